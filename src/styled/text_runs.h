// Finding, sixteen bytes at a time where the machine allows it, how far a text runs on in bytes
// that a styled file writes as they are: the printable ASCII characters other than a format's few
// special ones.
#pragma once

#include <cstddef>
#include <string_view>

#include "files/byte_scan.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vx {

// The number of bytes at the start of `text` that are printable ASCII (32-126) and none of `a`,
// `b`, `c`, `d` (repeat one to name fewer).
inline std::size_t PlainAsciiRun(std::string_view text, char a, char b, char c, char d) {
  auto plain = [&](char x) { return x >= 32 && x < 127 && x != a && x != b && x != c && x != d; };
  std::size_t i = 0;
#if defined(__SSE2__)
  const __m128i low = _mm_set1_epi8(32);  // signed: also every byte of 128 and more
  const __m128i del = _mm_set1_epi8(127);
  const __m128i va = _mm_set1_epi8(a), vb = _mm_set1_epi8(b);
  const __m128i vc = _mm_set1_epi8(c), vd = _mm_set1_epi8(d);
  for (; i + 16 <= text.size(); i += 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + i));
    const __m128i special =
        _mm_or_si128(_mm_or_si128(_mm_cmplt_epi8(v, low), _mm_cmpeq_epi8(v, del)),
                     _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, va), _mm_cmpeq_epi8(v, vb)),
                                  _mm_or_si128(_mm_cmpeq_epi8(v, vc), _mm_cmpeq_epi8(v, vd))));
    if (const unsigned m = static_cast<unsigned>(_mm_movemask_epi8(special)))
      return i + static_cast<std::size_t>(__builtin_ctz(m));
  }
  // The last bytes, fewer than sixteen, in one vector: the zeros after them count as special.
  if (i == text.size()) return i;
  const __m128i v = LoadUpTo16(text.data() + i, text.size() - i);
  const __m128i special =
      _mm_or_si128(_mm_or_si128(_mm_cmplt_epi8(v, low), _mm_cmpeq_epi8(v, del)),
                   _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, va), _mm_cmpeq_epi8(v, vb)),
                                _mm_or_si128(_mm_cmpeq_epi8(v, vc), _mm_cmpeq_epi8(v, vd))));
  return i + static_cast<std::size_t>(
                 __builtin_ctz(static_cast<unsigned>(_mm_movemask_epi8(special)) | 0x10000u));
#endif
  while (i < text.size() && plain(text[i])) ++i;
  return i;
}

}  // namespace vx
