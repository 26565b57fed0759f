#include "styled/tex_runs.h"

#include <array>

#include "files/byte_scan.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vx {
namespace {

// What a byte is to TeX: 0 itself, 1 itself unless TeX joins it with the next one, 2 anything
// else.
constexpr auto kClass = [] {
  std::array<unsigned char, 256> cls{};
  cls.fill(2);
  for (int c = 'a'; c <= 'z'; ++c) cls[c] = cls[c - 32] = 0;
  for (int c = '0'; c <= '9'; ++c) cls[c] = 0;
  for (const char c : std::string_view(" .;:()/=+*@[]")) cls[static_cast<unsigned char>(c)] = 0;
  for (const char c : std::string_view(",!?-`'")) cls[static_cast<unsigned char>(c)] = 1;
  return cls;
}();

#if defined(__SSE2__)
// The bytes of `v` that TeX does not take as they are, `w` holding the byte after each.
unsigned Stops(__m128i v, __m128i w) {
  const auto is = [](__m128i x, char c) { return _mm_cmpeq_epi8(x, _mm_set1_epi8(c)); };
  // Between `lo` and `hi`; bytes of 128 and more are negative, below every range.
  const auto within = [](__m128i x, char lo, char hi) {
    return _mm_and_si128(_mm_cmpgt_epi8(x, _mm_set1_epi8(static_cast<char>(lo - 1))),
                         _mm_cmplt_epi8(x, _mm_set1_epi8(static_cast<char>(hi + 1))));
  };
  const auto any = [](auto... xs) {
    __m128i r = _mm_setzero_si128();
    ((r = _mm_or_si128(r, xs)), ...);
    return r;
  };
  // Letters (either case), "./0-9:;", "()*+", and " =@[]".
  const __m128i always =
      any(within(_mm_or_si128(v, _mm_set1_epi8(0x20)), 'a', 'z'), within(v, '.', ';'),
          within(v, '(', '+'), is(v, ' '), is(v, '='), is(v, '@'), is(v, '['), is(v, ']'));
  const __m128i quote_v = _mm_or_si128(is(v, '`'), is(v, '\''));
  const __m128i may_join = any(is(v, ','), is(v, '!'), is(v, '?'), is(v, '-'), quote_v);
  const __m128i joins = any(_mm_and_si128(is(v, '-'), is(w, '-')),
                            _mm_and_si128(quote_v, _mm_or_si128(is(w, '`'), is(w, '\''))),
                            _mm_and_si128(is(v, ','), is(w, ',')),
                            _mm_and_si128(_mm_or_si128(is(v, '!'), is(v, '?')), is(w, '`')));
  const __m128i taken = _mm_or_si128(always, _mm_andnot_si128(joins, may_join));
  return ~static_cast<unsigned>(_mm_movemask_epi8(taken)) & 0xFFFFu;
}
#endif

}  // namespace

bool TexTakesAlways(char b) {
  return kClass[static_cast<unsigned char>(b)] == 0;
}

bool TexMayJoin(char b) {
  return kClass[static_cast<unsigned char>(b)] == 1;
}

bool TexJoins(char b, char next) {
  return (b == '-' && next == '-') || ((b == '`' || b == '\'') && (next == '`' || next == '\'')) ||
         (b == ',' && next == ',') || ((b == '!' || b == '?') && next == '`');
}

std::size_t TexPlainEnd(std::string_view t, std::size_t i) {
#if defined(__SSE2__)
  const char* const p = t.data();
  for (; i + 17 <= t.size(); i += 16) {
    const unsigned m = Stops(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i)),
                             _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i + 1)));
    if (m != 0) return i + static_cast<std::size_t>(__builtin_ctz(m));
  }
  // The last bytes, sixteen at most: the byte after the last is none (it joins nothing).
  if (i == t.size()) return i;
  const std::size_t n = t.size() - i;
  const unsigned m = Stops(LoadUpTo16(p + i, n), LoadUpTo16(p + i + 1, n - 1)) | (1u << n);
  return i + static_cast<std::size_t>(__builtin_ctz(m));
#else
  for (; i < t.size(); ++i) {
    if (TexTakesAlways(t[i])) continue;
    if (!TexMayJoin(t[i]) || (i + 1 < t.size() && TexJoins(t[i], t[i + 1]))) break;
  }
  return i;
#endif
}

}  // namespace vx
