// Finding, sixteen bytes at a time where the machine allows it, the bytes of a text that a styled
// file does not write as they are: those outside printable ASCII (32-126), and a format's few
// special ones (and the markup of an entry's spans).
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "files/byte_scan.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vx {

// The bytes of `text` outside printable ASCII or among `stops` (printable ones; a byte may be
// named twice), found in turn: each block of sixteen bytes is compared once, however many of its
// bytes are found.
template <std::size_t N>
class StopFinder {
 public:
  StopFinder(std::string_view text, const std::array<char, N>& stops) : text_(text) {
#if defined(__SSE2__)
    for (std::size_t k = 0; k < N; ++k) wanted_[k] = _mm_set1_epi8(stops[k]);
#endif
    stops_ = stops;
    Look(0);
  }

  // The offset of the first such byte at or after `from` (at most the text's size), or the
  // text's size when there is none. While `from` stays in the block looked at last, its bytes
  // are not compared again.
  std::size_t Next(std::size_t from) {
    if (from >= block_ && from < block_ + 16) {
      if (const unsigned m = mask_ >> (from - block_)) return from + Lowest(m);
      from = block_ + 16;
    }
    for (; from < text_.size(); from += 16) {
      Look(from);
      if (mask_ != 0) return from + Lowest(mask_);
    }
    return text_.size();
  }

 private:
  static std::size_t Lowest(unsigned m) {
    return static_cast<std::size_t>(__builtin_ctz(m));
  }

  // The bytes found among the sixteen from `at` (fewer at the end: the text's end counts as
  // found).
  void Look(std::size_t at) {
    block_ = at;
    const std::size_t n = text_.size() - at < 16 ? text_.size() - at : 16;
    unsigned found = n < 16 ? 1u << n : 0;
#if defined(__SSE2__)
    const __m128i v = n == 16 ? _mm_loadu_si128(reinterpret_cast<const __m128i*>(text_.data() + at))
                              : LoadUpTo16(text_.data() + at, n);
    const __m128i low = _mm_set1_epi8(32);  // signed: also every byte of 128 and more
    __m128i any = _mm_or_si128(_mm_cmplt_epi8(v, low), _mm_cmpeq_epi8(v, _mm_set1_epi8(127)));
    for (const __m128i w : wanted_) any = _mm_or_si128(any, _mm_cmpeq_epi8(v, w));
    found |= static_cast<unsigned>(_mm_movemask_epi8(any)) & ((1u << n) - 1);
#else
    for (std::size_t i = 0; i < n; ++i) {
      const char x = text_[at + i];
      bool stop = x < 32 || x >= 127;
      for (const char s : stops_) stop = stop || x == s;
      if (stop) found |= 1u << i;
    }
#endif
    mask_ = found;
  }

  std::string_view text_;
  std::array<char, N> stops_;
#if defined(__SSE2__)
  __m128i wanted_[N];
#endif
  std::size_t block_ = 0;  // the block looked at last
  unsigned mask_ = 0;      // bit i: its byte i is found (or the text ends there)
};

// The number of bytes at the start of `text` that are printable ASCII (32-126) and none of
// `specials`.
template <std::size_t N>
std::size_t PlainAsciiRun(std::string_view text, const std::array<char, N>& specials) {
  return StopFinder<N>(text, specials).Next(0);
}

}  // namespace vx
