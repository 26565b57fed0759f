// Finding the first of a few given bytes in a run of bytes, sixteen at a time where the machine
// allows it: the line ends, quotes and markup that the readers and the layout look for.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vx {

#if defined(__SSE2__)
// The `n` bytes from `from` (n at most 16) in a vector whose other bytes are 0, reading no byte
// outside them: two overlapping loads of 8, 4 or 1 bytes put together.
inline __m128i LoadUpTo16(const char* from, std::size_t n) {
  if (n == 16) return _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
  std::uint64_t low = 0;
  std::uint64_t high = 0;
  if (n >= 8) {
    std::memcpy(&low, from, 8);
    if (n > 8) {
      std::memcpy(&high, from + n - 8, 8);
      high >>= 8 * (16 - n);
    }
  } else if (n >= 4) {
    std::uint32_t first = 0;
    std::uint32_t last = 0;
    std::memcpy(&first, from, 4);
    std::memcpy(&last, from + n - 4, 4);
    low = first | (static_cast<std::uint64_t>(last) >> (8 * (8 - n)) << 32);
  } else if (n > 0) {
    const auto* u = reinterpret_cast<const unsigned char*>(from);
    low = u[0] | static_cast<std::uint64_t>(u[n / 2]) << (8 * (n / 2)) |
          static_cast<std::uint64_t>(u[n - 1]) << (8 * (n - 1));
  }
  return _mm_set_epi64x(static_cast<long long>(high), static_cast<long long>(low));
}
#endif

// The first byte in [from, to) that is one of `a`, `b`, `c`, `d` (repeat a byte to look for
// fewer), or `to` when there is none. Reads no byte outside [from, to).
inline const char* FindFirstOf(const char* from, const char* to, char a, char b, char c, char d) {
#if defined(__SSE2__)
  const __m128i va = _mm_set1_epi8(a);
  const __m128i vb = _mm_set1_epi8(b);
  const __m128i vc = _mm_set1_epi8(c);
  const __m128i vd = _mm_set1_epi8(d);
  auto matches = [&](const char* at) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    const __m128i eq = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, va), _mm_cmpeq_epi8(v, vb)),
                                    _mm_or_si128(_mm_cmpeq_epi8(v, vc), _mm_cmpeq_epi8(v, vd)));
    return static_cast<unsigned>(_mm_movemask_epi8(eq));
  };
  const char* p = from;
  if (to - p >= 16) {
    for (; to - p >= 16; p += 16)
      if (const unsigned m = matches(p)) return p + __builtin_ctz(m);
    if (p == to) return to;
    // The last bytes: the sixteen that end at `to`, without those already looked at.
    const unsigned m = matches(to - 16) >> (16 - (to - p));
    return m ? p + __builtin_ctz(m) : to;
  }
  // Fewer than sixteen (the short runs of an entry's text, most often): put together in one
  // vector, the bytes beyond them left out of the matches.
  const auto n = static_cast<std::size_t>(to - p);
  if (n == 0) return to;
  const __m128i v = LoadUpTo16(p, n);
  const __m128i eq = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, va), _mm_cmpeq_epi8(v, vb)),
                                  _mm_or_si128(_mm_cmpeq_epi8(v, vc), _mm_cmpeq_epi8(v, vd)));
  const unsigned m = static_cast<unsigned>(_mm_movemask_epi8(eq)) & ((1u << n) - 1);
  return m ? p + __builtin_ctz(m) : to;
#else
  for (const char* p = from; p < to; ++p)
    if (*p == a || *p == b || *p == c || *p == d) return p;
  return to;
#endif
}

// Bit i is set when from[i] is one of `a`, `b`, `c`, `d`, for the 64 bytes from `from` (all of
// which must be readable).
inline unsigned long long MaskOf64(const char* from, char a, char b, char c, char d) {
#if defined(__SSE2__)
  const __m128i va = _mm_set1_epi8(a);
  const __m128i vb = _mm_set1_epi8(b);
  const __m128i vc = _mm_set1_epi8(c);
  const __m128i vd = _mm_set1_epi8(d);
  unsigned long long mask = 0;
  for (int i = 0; i < 4; ++i) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + 16 * i));
    const __m128i eq = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, va), _mm_cmpeq_epi8(v, vb)),
                                    _mm_or_si128(_mm_cmpeq_epi8(v, vc), _mm_cmpeq_epi8(v, vd)));
    mask |= static_cast<unsigned long long>(static_cast<unsigned>(_mm_movemask_epi8(eq)))
            << (16 * i);
  }
  return mask;
#else
  unsigned long long mask = 0;
  for (int i = 0; i < 64; ++i) {
    const char x = from[i];
    if (x == a || x == b || x == c || x == d) mask |= 1ull << i;
  }
  return mask;
#endif
}

// The first of two bytes `c` that stand together in [from, to), or `to` when none do. Reads no
// byte outside [from, to).
inline const char* FindDoubled(const char* from, const char* to, char c) {
  const char* p = from;
#if defined(__SSE2__)
  const __m128i vc = _mm_set1_epi8(c);
  for (; to - p >= 17; p += 16) {
    const __m128i here = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 1));
    if (const unsigned m = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(here, vc), _mm_cmpeq_epi8(next, vc)))))
      return p + __builtin_ctz(m);
  }
#endif
  for (; to - p >= 2; ++p)
    if (p[0] == c && p[1] == c) return p;
  return to;
}

inline const char* FindFirstOf(const char* from, const char* to, char a, char b, char c) {
  return FindFirstOf(from, to, a, b, c, c);
}

inline const char* FindFirstOf(const char* from, const char* to, char a, char b) {
  return FindFirstOf(from, to, a, b, b, b);
}

}  // namespace vx
