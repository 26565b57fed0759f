// The sort key of a record, step by step in the order the companion program makes it, and its
// comparison.
#include "indexfile/sort_key.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include "files/byte_scan.h"
#include "indexfile/text_ops.h"

namespace vx {
namespace {

// Replaces every occurrence of one byte with a two-byte text.
void SpellOut(std::string& k, char c, std::string_view two) {
  if (k.find(c) == std::string::npos) return;
  std::string out;
  out.reserve(k.size() + 8);
  for (const char b : k) {
    if (b == c)
      out.append(two);
    else
      out.push_back(b);
  }
  k.swap(out);
}

void RemoveBytes(std::string& k, char a, char b) {
  std::size_t w = 0;
  for (const char c : k)
    if (c != a && c != b) k[w++] = c;
  k.resize(w);
}

// Every blank + word + blank in `part` becomes one blank, scanning from the left and going on
// after the inserted blank. Done in place: the text only gets shorter.
void RemoveIgnoredWord(std::string& part, std::string_view word) {
  const std::size_t n = part.size();
  const std::size_t len = word.size();
  if (n < len + 2) return;
  char* const p = part.data();
  std::size_t r = 0;
  std::size_t w = 0;
  while (r < n) {
    if (p[r] == ' ' && r + len + 1 < n && p[r + len + 1] == ' ' &&
        (len == 0 || (p[r + 1] == word[0] && std::memcmp(p + r + 1, word.data(), len) == 0))) {
      p[w++] = ' ';
      r += len + 2;
    } else {
      p[w++] = p[r++];
    }
  }
  part.resize(w);
}

// The positions of the blanks of `part`; false when there are more than the array holds.
template <std::size_t N>
bool FindBlanks(const std::string& part, std::array<std::uint32_t, N>& at, std::size_t& count) {
  count = 0;
  for (std::size_t i = 0; i < part.size(); ++i) {
    if (part[i] != ' ') continue;
    if (count == N) return false;
    at[count++] = static_cast<std::uint32_t>(i);
  }
  return true;
}

// Each ignored word in list order (RemoveIgnoredWord). A word without blanks can only stand
// between two neighbouring blanks, so the blank positions tell cheaply whether a word is there
// at all; only then is the text rewritten.
void RemoveIgnoredWords(std::string& part, const SortKeyWords& words) {
  std::array<std::uint32_t, 64> blank;
  std::size_t blanks = 0;
  bool known = FindBlanks(part, blank, blanks);
  for (std::size_t i = 0; i < words.words.size(); ++i) {
    const std::string& word = words.words[i];
    const std::size_t len = word.size();
    bool present = !known || words.has_blank[i];
    for (std::size_t j = 0; !present && j + 1 < blanks; ++j)
      present = blank[j + 1] - blank[j] - 1 == len &&
                std::memcmp(part.data() + blank[j] + 1, word.data(), len) == 0;
    if (!present) continue;
    const std::size_t before = part.size();
    RemoveIgnoredWord(part, word);
    if (part.size() != before) known = FindBlanks(part, blank, blanks);
  }
}

// Appends TakeSortPortion(field) to k; true when the field holds a "{".
bool AppendSortPortion(std::string& k, std::string_view field) {
  k.push_back(' ');
  const std::size_t brace = field.find('{');
  const bool had_brace = brace != std::string_view::npos;
  if (had_brace) {
    for (const char c : field.substr(brace + 1))
      if (c != '}') k.push_back(c);
  } else {
    k.append(field);
  }
  k.push_back(' ');
  return had_brace;
}

// Steps 1-3 of the key: the sort portions of subject and subheading, joined by a backslash.
std::string RawKey(std::string_view subject, std::string_view subheading, bool& fs, bool& fh) {
  std::string k;
  k.reserve(subject.size() + subheading.size() + 8);
  fs = AppendSortPortion(k, subject);
  fh = false;
  if (!subheading.empty()) {
    k.push_back('\\');
    fh = AppendSortPortion(k, subheading);
  }
  return k;
}

// Steps 14 and 15 on the folded key of `size` bytes at `k`; false when step 16 is to be taken
// instead (the key is empty or a single word space).
bool FinishFolded(char* k, std::size_t& size, const SortParameters& parameters,
                  unsigned char first_letter) {
  // 14: Mac and Mc float as M1.
  if (parameters.MacFloat == 1 && size >= 2 && k[0] == 'm') {
    if (k[1] == 'c') {
      k[1] = '1';
    } else if (size >= 3 && k[1] == 'a' && k[2] == 'c' && std::memchr(k, '\x0c', size) != nullptr) {
      k[1] = '1';
      std::memmove(k + 2, k + 3, size - 3);
      --size;
    }
  }
  // 15: names upper-cased, so they sort before every subject.
  if (parameters.SortKind == 2 && first_letter <= 'Z') {
    for (std::size_t i = 0; i < size; ++i)
      if (k[i] >= 'a' && k[i] <= 'z') k[i] = static_cast<char>(k[i] - 'a' + 'A');
  }
  return !(size == 0 || (size == 1 && k[0] == '\x0a'));
}

// 16: nothing left (or only a word space): the raw key without its first and last byte.
void UnfoldedKey(std::string& k, std::string_view subject, std::string_view subheading) {
  bool fs = false;
  bool fh = false;
  const std::string raw = RawKey(subject, subheading, fs, fh);
  k.assign(raw, 1, raw.size() - 2);
}

// Steps 14-16 on a folded key.
void FinishKey(std::string& k, std::string_view subject, std::string_view subheading,
               const SortParameters& parameters, unsigned char first_letter) {
  std::size_t size = k.size();
  if (FinishFolded(k.data(), size, parameters, first_letter))
    k.resize(size);
  else
    UnfoldedKey(k, subject, subheading);
}

// What a byte means to the one-pass key.
enum : unsigned char {
  kRare = 1,    // "{", "<", the ligatures: the record needs every step
  kGone = 2,    // backtick and apostrophe: deleted before anything else looks at the key
  kBlank = 4,   // ends a word
  kUpper = 8,   // A-Z (the value matters: 8 << 2 is the step from a capital to its small letter)
  kLower = 16,  // a-z
  kBeta = 32,   // byte 225: spelt ss in the German reading
};

constexpr std::array<unsigned char, 256> MakeKeyClasses() {
  std::array<unsigned char, 256> t{};
  t['{'] = kRare;
  t['<'] = kRare;
  t[145] = kRare;
  t[146] = kRare;
  t['`'] = kGone;
  t['\''] = kGone;
  t[' '] = kBlank;
  for (int c = 'A'; c <= 'Z'; ++c) t[c] = kUpper;
  for (int c = 'a'; c <= 'z'; ++c) t[c] = kLower;
  t[225] = kBeta;
  return t;
}
constexpr std::array<unsigned char, 256> kKeyClasses = MakeKeyClasses();

// A word of a key in the making (a run of bytes between blanks) and where its folded bytes are.
struct KeyWord {
  std::uint32_t from, to;  // its folded bytes in the key
  std::uint32_t blanks_before;
  const std::string* same_as;  // the first ignored word that it is, or nullptr
};

// Step 10 on the words of a one-pass key: for each ignored word in list order, from the left,
// every blank + word + blank becomes one blank, the scan going on after the inserted blank (so of
// two equal words with one blank between them only the first goes). Then the key is put together
// again from the words left, without the blanks at its ends (step 11).
void RemoveIgnoredKeyWords(std::string& k, KeyWord* list, std::size_t count,
                           std::uint32_t trailing_blanks, const SortKeyWords& words,
                           char folded_blank) {
  std::uint8_t order[32];
  std::uint32_t gap[33];  // gap[j]: the blanks before word order[j]; gap[count]: after the last
  for (std::size_t j = 0; j < count; ++j) {
    order[j] = static_cast<std::uint8_t>(j);
    gap[j] = list[j].blanks_before;
  }
  gap[count] = trailing_blanks;
  for (const std::string& w : words.words) {
    std::uint32_t usable = gap[0];  // blanks before the next word that the scan has not passed
    for (std::size_t j = 0; j < count;) {
      const KeyWord& word = list[order[j]];
      const std::uint32_t after = gap[j + 1];
      if (usable >= 1 && word.same_as != nullptr && *word.same_as == w) {
        gap[j + 1] = gap[j] + after - 1;
        for (std::size_t i = j; i + 1 < count; ++i) order[i] = order[i + 1];
        for (std::size_t i = j; i < count; ++i) gap[i] = gap[i + 1];
        --count;
        usable = after - 1;
      } else {
        usable = after;
        ++j;
      }
    }
  }
  // Every word's bytes only move towards the front, so the key is rebuilt in place.
  char* const p = k.data();
  std::size_t w = 0;
  for (std::size_t j = 0; j < count; ++j) {
    if (j > 0 && folded_blank != 0)
      for (std::uint32_t b = 0; b < gap[j]; ++b) p[w++] = folded_blank;
    const KeyWord& word = list[order[j]];
    std::memmove(p + w, p + word.from, word.to - word.from);
    w += word.to - word.from;
  }
  k.resize(w);
}

// Steps 1-13 in one pass over " " + subject + " " [+ "\\ " + subheading + " "], for a record
// without sort text in braces, markup pairs, ligatures or (in the German reading) byte 225 and
// of at most 32 words: every byte is deleted, lower-cased and folded as it comes, and each word
// is checked against the ignored words; only when one is among them are the words put together
// again without it. False when the pass does not apply.
bool WordByWordKey(std::string& k, std::string_view subject, std::string_view subheading,
                   const SortParameters& parameters, const SortKeyWords& words,
                   const FoldTable& table) {
  if (!words.plain) return false;
  const unsigned char stop =
      parameters.GreekBeta != 1 ? (kRare | kBeta | kGone | kBlank) : (kRare | kGone | kBlank);
  // Step 8, for a Names/Subjects sort: the first ASCII letter (a record whose deletions or
  // markup would change it leaves the pass below anyway).
  unsigned char first_letter = 'a';
  if (parameters.SortKind == 2) {
    for (const std::string_view part : {subject, subheading}) {
      bool found = false;
      for (const char ch : part) {
        const auto c = static_cast<unsigned char>(ch);
        if (kKeyClasses[c] & (kUpper | kLower)) {
          first_letter = c;
          found = true;
          break;
        }
      }
      if (found) break;
    }
  }
  const char folded_blank = static_cast<char>(table[' ']);

  constexpr std::size_t kMostWords = 32;
  KeyWord list[kMostWords];
  std::size_t count = 0;
  std::uint32_t blanks = 0;  // since the last word
  bool ignored = false;

  const std::size_t room = subject.size() + subheading.size() + 8;
  if (k.size() < room) k.resize(room);
  char* const begin = k.data();
  char* out = begin;
  char* word_start = begin;  // where the folded bytes of the next word begin
  std::uint32_t length = 0;  // of the word being read
  char text[16];             // its first bytes, lower-cased

  const std::string_view parts[] = {" ", subject, " ", "\\", " ", subheading, " "};
  const std::size_t part_count = subheading.empty() ? 3 : 7;
  for (std::size_t part = 0; part < part_count; ++part) {
    const auto* p = reinterpret_cast<const unsigned char*>(parts[part].data());
    const auto* const last = p + parts[part].size();
    for (; p != last; ++p) {
      const unsigned char c = *p;
      const unsigned char cls = kKeyClasses[c];
      if (cls & stop) {
        if (cls & (kRare | kBeta | kGone)) return false;
        // A blank ends a word: is it an ignored word?
        if (length != 0) {
          if (count == kMostWords) return false;
          const std::string* same_as = nullptr;
          if (length < 16 &&
              (words.lengths_by_first[static_cast<unsigned char>(text[0])] >> length) & 1u) {
            for (const std::string& w : words.words) {
              if (w.size() == length && std::memcmp(w.data(), text, length) == 0) {
                same_as = &w;
                ignored = true;
                break;
              }
            }
          }
          list[count++] = {static_cast<std::uint32_t>(word_start - begin),
                           static_cast<std::uint32_t>(out - begin), blanks, same_as};
          blanks = 0;
          length = 0;
        }
        ++blanks;
        // Blanks before the first word are trimmed, and so are those after the last.
        if (count > 0 && folded_blank != 0) *out++ = folded_blank;
        word_start = out;
        continue;
      }
      // Lower case (step 9: kUpper is 8, so a capital gains 32) and fold (step 12).
      const auto lower = static_cast<unsigned char>(c + ((cls & kUpper) << 2));
      text[length & 15] = static_cast<char>(lower);
      ++length;
      const unsigned char f = table[lower];
      *out = static_cast<char>(f);
      out += f != 0;
    }
  }
  if (ignored) {
    RemoveIgnoredKeyWords(k, list, count, blanks, words, folded_blank);
  } else {
    k.resize(count == 0 ? 0 : list[count - 1].to);
  }
  FinishKey(k, subject, subheading, parameters, first_letter);
  return true;
}

// A word of the text of a key (a run of bytes other than the blank) for StraightKey.
struct TextWord {
  const unsigned char* bytes;
  std::uint32_t length;
  std::uint32_t blanks_before;
  int ignored;  // the number of the first ignored word that it is, or -1
};

// A byte as StraightKey reads it: its class (kKeyClasses) in the high byte, its lower case (step
// 9: A-Z only) in the low byte.
constexpr std::array<std::uint16_t, 256> MakeKeyBytes() {
  std::array<std::uint16_t, 256> t{};
  for (int c = 0; c < 256; ++c) {
    const int lower = c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c;
    t[c] = static_cast<std::uint16_t>(kKeyClasses[c] << 8 | lower);
  }
  return t;
}
constexpr std::array<std::uint16_t, 256> kKeyBytes = MakeKeyBytes();

// One field of at most 64 bytes as the key has it once its apostrophes and backticks are
// deleted (step 4): lower-cased (step 9), with a mask of its blanks.
struct ScannedField {
  // Room for a vector of sixteen bytes at any place of a field (vectors are stored whole).
  unsigned char text[64 + 16];
  unsigned char folded[64 + 16];  // the vectors' folded bytes, before the dropped ones go
  std::uint32_t length = 0;
  std::uint64_t blanks = 0;  // bit i: text[i] is a blank
  unsigned classes = 0;      // of all the field's bytes
  // Bit i: text[i] is not a blank.
  std::uint64_t Other() const { return ~blanks & (length == 64 ? ~0ull : (1ull << length) - 1); }
  // The blanks before its first other byte, and after its last (all of them when it has none).
  std::uint32_t Leading() const {
    const std::uint64_t other = Other();
    return other == 0 ? length : static_cast<std::uint32_t>(__builtin_ctzll(other));
  }
  std::uint32_t Trailing() const {
    const std::uint64_t other = Other();
    return other == 0 ? length : length - 64 + static_cast<std::uint32_t>(__builtin_clzll(other));
  }
};

// Reads `field` into `scan` and appends it to `out` lower-cased and folded (steps 9, 12 and 13),
// each blank as the table has it, in one pass over its bytes without a branch. Gives the new end
// of `out`.
char* ScanField(std::string_view field, const FoldTable& table, ScannedField& scan, char* out) {
  std::uint64_t blanks = 0;
  unsigned classes = 0;
  std::uint32_t n = 0;
  for (const char ch : field) {
    const std::uint16_t entry = kKeyBytes[static_cast<unsigned char>(ch)];
    const unsigned cls = entry >> 8;
    const auto lower = static_cast<unsigned char>(entry);
    const unsigned kept = (cls & kGone) == 0;
    classes |= cls;
    scan.text[n] = lower;
    blanks |= static_cast<std::uint64_t>((cls & kBlank) != 0) << n;
    const unsigned char f = table[lower];
    *out = static_cast<char>(f);
    out += kept & (f != 0);
    n += kept;
  }
  scan.length = n;
  scan.blanks = blanks;
  scan.classes = classes;
  return out;
}

#if defined(__SSE2__)
// Whether entries 0-127 of the table, the blank's aside, are those of BuildFoldTable: then
// FoldVector folds those bytes by the same rules instead of through the table.
bool StandardBelow128(const FoldTable& table) {
  static const FoldTable standard = BuildFoldTable();
  unsigned differ = 0;
  for (int i = 0; i < 8; ++i) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(table.data() + 16 * i));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(standard.data() + 16 * i));
    unsigned same = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(a, b)));
    if (i == 2) same |= 1u;  // the blank (32), set by the merge
    differ |= same ^ 0xFFFFu;
  }
  return differ == 0;
}

__m128i Between(__m128i v, char low, char high) {
  return _mm_and_si128(_mm_cmpgt_epi8(v, _mm_set1_epi8(static_cast<char>(low - 1))),
                       _mm_cmpgt_epi8(_mm_set1_epi8(static_cast<char>(high + 1)), v));
}

// Sixteen bytes, lower-cased (step 9): the bytes below 128 folded as BuildFoldTable folds
// them, with `blank` for the blank; bytes from 128 on become 0 (they are looked up one by one).
__m128i FoldVector(__m128i v, __m128i lowered, __m128i blank) {
  __m128i f = _mm_and_si128(Between(lowered, 'a', 'z'), lowered);
  // "0" to "8" become 20 to 28, "9" 30.
  const __m128i digit =
      _mm_sub_epi8(_mm_sub_epi8(v, _mm_set1_epi8(28)), _mm_cmpeq_epi8(v, _mm_set1_epi8('9')));
  f = _mm_or_si128(f, _mm_and_si128(Between(v, '0', '9'), digit));
  // The comma becomes 12 and the period 14; the backslash 8.
  const __m128i mark =
      _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8(',')), _mm_cmpeq_epi8(v, _mm_set1_epi8('.')));
  f = _mm_or_si128(f, _mm_and_si128(mark, _mm_sub_epi8(v, _mm_set1_epi8(32))));
  f = _mm_or_si128(f, _mm_and_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('\\')), _mm_set1_epi8(8)));
  return _mm_or_si128(f, _mm_and_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8(' ')), blank));
}

// The bytes after which the straight key cannot go on with the vectors: "{", "<", the
// ligatures, byte 225 in the German reading (`beta`, else "{" again), apostrophe and backtick.
__m128i Special(__m128i v, __m128i beta) {
  const __m128i a =
      _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('{')), _mm_cmpeq_epi8(v, _mm_set1_epi8('<')));
  const __m128i b = _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8(static_cast<char>(145))),
                                 _mm_cmpeq_epi8(v, _mm_set1_epi8(static_cast<char>(146))));
  const __m128i c =
      _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('\'')), _mm_cmpeq_epi8(v, _mm_set1_epi8('`')));
  return _mm_or_si128(_mm_or_si128(a, b), _mm_or_si128(c, _mm_cmpeq_epi8(v, beta)));
}

std::uint64_t Mask(__m128i m) {
  return static_cast<unsigned>(_mm_movemask_epi8(m));
}

// ScanField for a table whose entries below 128 are standard, sixteen bytes at a time: the
// masks of the blanks, of the bytes kept and of the bytes that need more than the vectors; the
// bytes below 128 folded by rule and the others through the table; then the runs of bytes kept
// copied to `out` whole. False, with `out` as it was, for a field with any byte of Special.
bool ScanFieldVectors(std::string_view field, const FoldTable& table, bool german,
                      ScannedField& scan, char*& out) {
  const std::size_t n = field.size();
  const char* const p = field.data();
  const __m128i blank = _mm_set1_epi8(static_cast<char>(table[' ']));
  const __m128i beta = _mm_set1_epi8(german ? static_cast<char>(225) : '{');
  std::uint64_t blanks = 0;
  std::uint64_t special = 0;
  std::uint64_t high = 0;
  std::uint64_t dropped = 0;
  for (std::size_t at = 0; at < n; at += 16) {
    const __m128i v = LoadUpTo16(p + at, n - at < 16 ? n - at : 16);
    const __m128i upper = Between(v, 'A', 'Z');
    const __m128i lowered = _mm_add_epi8(v, _mm_and_si128(upper, _mm_set1_epi8(32)));
    const __m128i f = FoldVector(v, lowered, blank);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(scan.text + at), lowered);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(scan.folded + at), f);
    blanks |= Mask(_mm_cmpeq_epi8(v, _mm_set1_epi8(' '))) << at;
    special |= Mask(Special(v, beta)) << at;
    high |= Mask(v) << at;
    dropped |= Mask(_mm_cmpeq_epi8(f, _mm_setzero_si128())) << at;
  }
  if (special != 0) return false;
  // The bytes beyond the field were 0, and so are their folds: they are not kept.
  std::uint64_t kept = ~dropped & (n == 64 ? ~0ull : (1ull << n) - 1);
  // Bytes from 128 on, through the table.
  for (; high != 0; high &= high - 1) {
    const auto i = static_cast<unsigned>(__builtin_ctzll(high));
    const unsigned char f = table[static_cast<unsigned char>(p[i])];
    scan.folded[i] = f;
    kept |= static_cast<std::uint64_t>(f != 0) << i;
  }
  // The runs of bytes kept, sixteen at a time (`out` has room beyond the key for that).
  std::uint64_t starts = kept & ~(kept << 1);
  std::uint64_t ends = kept & ~(kept >> 1);
  for (; starts != 0; starts &= starts - 1, ends &= ends - 1) {
    const auto from = static_cast<unsigned>(__builtin_ctzll(starts));
    const auto to = static_cast<unsigned>(__builtin_ctzll(ends)) + 1;
    for (unsigned at = from; at < to; at += 16)
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out + (at - from)),
                       _mm_loadu_si128(reinterpret_cast<const __m128i*>(scan.folded + at)));
    out += to - from;
  }
  scan.length = static_cast<std::uint32_t>(n);
  scan.blanks = blanks;
  scan.classes = 0;
  return true;
}
#endif

// One field read for StraightKey: its bytes folded onto `out` and `scan` filled, by vectors where
// they can; false when the field holds a byte that only the full sequence takes.
bool ReadField(std::string_view field, const FoldTable& table, bool vectors, unsigned stop,
               ScannedField& scan, char*& out) {
#if defined(__SSE2__)
  if (vectors && ScanFieldVectors(field, table, (stop & kBeta) != 0, scan, out)) return true;
#else
  (void)vectors;
#endif
  out = ScanField(field, table, scan, out);
  return (scan.classes & stop) == 0;
}

// The number of the first ignored word that the `length` bytes at `text` (lower-cased) are, or
// -1.
int IgnoredWordAt(const unsigned char* text, std::uint32_t length, const SortKeyWords& words) {
  if (length >= 16 || !((words.lengths_by_first[text[0]] >> length) & 1u)) return -1;
  for (std::size_t i = 0; i < words.words.size(); ++i) {
    const std::string& w = words.words[i];
    if (w.size() != length) continue;
    std::uint32_t same = 0;
    while (same < length && static_cast<unsigned char>(w[same]) == text[same]) ++same;
    if (same == length) return static_cast<int>(i);
  }
  return -1;
}

// Whether a word of the scanned field (which stands between blanks) is an ignored word: the
// mask of the blanks shows the words no longer than the longest ignored word, and only they are
// looked up.
bool HoldsIgnoredWord(const ScannedField& scan, const SortKeyWords& words) {
  const std::uint64_t other = scan.Other();
  std::uint64_t longer = other;  // bit i: text[i] and the `longest` bytes after it are no blanks
  for (std::uint32_t n = 1; n <= words.longest; ++n) longer &= other >> n;
  for (std::uint64_t start = other & ~(other << 1) & ~longer; start != 0; start &= start - 1) {
    const auto from = static_cast<unsigned>(__builtin_ctzll(start));
    const std::uint64_t rest = ~other >> from;  // the blank after the word, or the field's end
    const auto length = rest == 0 ? 64 - from : static_cast<unsigned>(__builtin_ctzll(rest));
    if (IgnoredWordAt(scan.text + from, length, words) >= 0) return true;
  }
  return false;
}

// The words of a scanned field, after `gap` blanks, into `list`, each checked against the
// ignored words (bit n of `present` set for the ignored word n that one of them is). Gives the
// blanks after the last word (the field's own trailing blanks).
std::uint32_t AddWords(const ScannedField& scan, std::uint32_t gap, const SortKeyWords& words,
                       TextWord* list, std::size_t& count, std::uint64_t& present) {
  const std::uint64_t other = scan.Other();
  std::uint64_t starts = other & ~(other << 1);
  std::uint64_t ends = other & ~(other >> 1);  // the last byte of each word
  std::uint32_t next = 0;                      // the first byte not yet counted
  while (starts != 0) {
    const auto from = static_cast<std::uint32_t>(__builtin_ctzll(starts));
    const auto to = static_cast<std::uint32_t>(__builtin_ctzll(ends));
    const std::uint32_t length = to - from + 1;
    const int ignored = IgnoredWordAt(scan.text + from, length, words);
    if (ignored >= 0) present |= 1ull << ignored;
    list[count++] = {scan.text + from, length, gap + from - next, ignored};
    gap = 0;
    next = to + 1;
    starts &= starts - 1;
    ends &= ends - 1;
  }
  return gap + scan.length - next;
}

// Step 10 on words, as RemoveIgnoredKeyWords does it: `order` and `gaps` (gaps[count] the
// blanks after the last word) are brought to the words left. Only the ignored words in
// `present` are looked for (a word that stands twice in the list by its first number). Gives
// the number of words left.
std::size_t RemoveIgnoredTextWords(const TextWord* list, std::size_t count, std::uint8_t* order,
                                   std::uint32_t* gaps, const SortKeyWords& words,
                                   std::uint64_t present) {
  for (std::size_t n = 0; n < words.words.size(); ++n) {
    const int w = words.first_same[n];
    if (!((present >> w) & 1u)) continue;
    std::uint32_t usable = gaps[0];
    for (std::size_t j = 0; j < count;) {
      const TextWord& word = list[order[j]];
      const std::uint32_t after = gaps[j + 1];
      if (usable >= 1 && word.ignored == w) {
        gaps[j + 1] = gaps[j] + after - 1;
        for (std::size_t i = j; i + 1 < count; ++i) order[i] = order[i + 1];
        for (std::size_t i = j; i < count; ++i) gaps[i] = gaps[i + 1];
        --count;
        usable = after - 1;
      } else {
        usable = after;
        ++j;
      }
    }
  }
  return count;
}

// Step 10 on the words of a scanned field that stands `gap` blanks after what is before it in
// the key, followed by the word `join` when it is given; the words left are appended folded
// (steps 12, 13) with the blanks between them, and with those before the first when `lead`.
char* FoldWordsLeft(char* out, const ScannedField& scan, std::uint32_t gap, const TextWord* join,
                    bool lead, const SortKeyWords& words, const FoldTable& table) {
  TextWord list[66];
  std::uint8_t order[66];
  std::uint32_t gaps[67];
  std::size_t count = 0;
  std::uint64_t present = 0;
  std::uint32_t after = AddWords(scan, gap, words, list, count, present) + 1;
  if (join != nullptr) {
    list[count] = *join;
    list[count++].blanks_before = after;
    after = 0;
  }
  for (std::size_t j = 0; j < count; ++j) {
    order[j] = static_cast<std::uint8_t>(j);
    gaps[j] = list[j].blanks_before;
  }
  gaps[count] = after;
  count = RemoveIgnoredTextWords(list, count, order, gaps, words, present);
  const auto folded_blank = static_cast<char>(table[' ']);
  for (std::size_t j = 0; j < count; ++j) {
    if ((j > 0 || lead) && folded_blank != 0)
      for (std::uint32_t b = 0; b < gaps[j]; ++b) *out++ = folded_blank;
    const TextWord& word = list[order[j]];
    for (std::uint32_t i = 0; i < word.length; ++i) {
      const unsigned char f = table[word.bytes[i]];
      *out = static_cast<char>(f);
      out += f != 0;
    }
  }
  return out;
}

unsigned char FirstLetter(std::string_view text) {
  for (const char ch : text)
    if (kKeyClasses[static_cast<unsigned char>(ch)] & (kUpper | kLower))
      return static_cast<unsigned char>(ch);
  return 0;
}

// The usual key, for a subject and a subheading of at most 64 bytes each without braces, "<",
// ligatures or (in the German reading) byte 225: each field is read once, its apostrophes and
// backticks left out, lower-cased and folded as it comes, with a mask of its blanks; the mask
// shows the words that have the length of an ignored word, and only when one of them is an
// ignored word is the field taken apart into words (step 10). The blanks at the ends of the key
// (step 11) go by the counts of the masks. The key up to the subheading depends on the subject
// alone (the words on either side of the backslash are taken out independently), so with
// `cache` a record with the subject of the one before starts from its key's beginning.
// False when the record is not of that kind.
bool StraightKey(std::string& k, std::string_view subject, std::string_view subheading,
                 const SortParameters& parameters, const SortKeyWords& words,
                 const FoldTable& table, SortKeyCache* cache) {
  if (!words.plain || subject.size() > 64 || subheading.size() > 64) return false;
  const bool join = !subheading.empty();
  // The backslash that joins them is a word of its own, and may not be an ignored word here.
  static const unsigned char kJoin[] = {'\\'};
  const TextWord join_word{kJoin, 1, 0, -1};
  if (join && (words.lengths_by_first['\\'] & 2u)) return false;
  const unsigned stop = parameters.GreekBeta != 1 ? (kRare | kBeta) : kRare;
  // Each blank of a field leaves one byte in the key, or none when the table drops it.
  const auto blank = static_cast<char>(table[' ']);

  // The key is made here (at most 64 + 64 bytes, the join and its blanks, and room for a vector
  // stored beyond them) and then copied.
  char buffer[160];
  char* out = buffer;
  ScannedField scan;
  unsigned char first_letter = 0;
#if defined(__SSE2__)
  bool vectors = false;
  if (cache == nullptr) {
    vectors = StandardBelow128(table);
  } else {
    if (cache->table_known == 0) cache->table_known = StandardBelow128(table) ? 1 : 2;
    vectors = cache->table_known == 1;
  }
#else
  const bool vectors = false;
#endif

  if (cache != nullptr && cache->known && join && subject == cache->subject) {
    std::memcpy(buffer, cache->key_start.data(), cache->key_start.size());
    out += cache->key_start.size();
    first_letter = cache->first_letter;
  } else {
    if (!ReadField(subject, table, vectors, stop, scan, out)) return false;
    if (parameters.SortKind == 2) first_letter = FirstLetter(subject);
    if (!HoldsIgnoredWord(scan, words)) {
      // The blanks before the first word go, and so do those after the last when no subheading
      // follows; else the blank after the subject stays (when anything is before it).
      if (blank != 0) {
        const std::uint32_t lead = scan.Leading();
        if (lead != 0)
          std::memmove(buffer, buffer + lead, static_cast<std::size_t>(out - buffer) - lead);
        out -= lead;
        if (!join)
          out -= lead == scan.length ? 0 : scan.Trailing();
        else if (lead != scan.length)
          *out++ = blank;
      }
      if (join) {
        const auto joint = static_cast<char>(table['\\']);
        *out = joint;
        out += joint != 0;
      }
    } else {
      out = FoldWordsLeft(buffer, scan, 1, join ? &join_word : nullptr, false, words, table);
    }
    if (cache != nullptr && join) {
      cache->subject.assign(subject);
      cache->key_start.assign(buffer, out);
      cache->first_letter = first_letter;
      cache->known = true;
    }
  }
  if (join) {
    char* const joined = out;
    if (blank != 0) *out++ = blank;  // the blank after the backslash
    if (!ReadField(subheading, table, vectors, stop, scan, out)) return false;
    if (!HoldsIgnoredWord(scan, words)) {
      // The blanks after its last word go; with nothing but blanks, the blank before it too.
      if (blank != 0) out = scan.Leading() == scan.length ? joined : out - scan.Trailing();
    } else {
      out = FoldWordsLeft(joined, scan, 1, nullptr, true, words, table);
    }
    if (parameters.SortKind == 2 && first_letter == 0) first_letter = FirstLetter(subheading);
  }
  std::size_t size = static_cast<std::size_t>(out - buffer);
  if (FinishFolded(buffer, size, parameters, first_letter == 0 ? 'a' : first_letter))
    k.assign(buffer, size);
  else
    UnfoldedKey(k, subject, subheading);
  return true;
}

bool OnePassKey(std::string& k, std::string_view subject, std::string_view subheading,
                const SortParameters& parameters, const SortKeyWords& words, const FoldTable& table,
                SortKeyCache* cache) {
  return StraightKey(k, subject, subheading, parameters, words, table, cache) ||
         WordByWordKey(k, subject, subheading, parameters, words, table);
}

}  // namespace

SortPortion TakeSortPortion(std::string_view field) {
  SortPortion p;
  p.Text.reserve(field.size() + 2);
  p.HadBrace = AppendSortPortion(p.Text, field);
  return p;
}

void RemoveAttributeCodes(std::string& k) {
  if (k.size() < 2 || k.find('<', 1) == std::string::npos) return;
  std::size_t at = k.find('<');
  while (at != std::string::npos) {
    if (at == 0) {
      at = k.find('<', 1);
      continue;
    }
    k.erase(at - 1, 2);
    at = k.find('<', at - 1);
  }
  at = k.find('>');
  while (at != std::string::npos) {
    k.erase(at, 2);
    at = k.find('>', at);
  }
}

SortKeyWords PrepareSortKeyWords(const IgnoredWords& words) {
  SortKeyWords prepared;
  // The words are told apart by their numbers in a mask of 64 bits.
  if (words.size() > 64) prepared.plain = false;
  for (const std::string& cell : words) {
    std::size_t len = cell.size();
    while (len > 0 && cell[len - 1] == ' ') --len;
    prepared.words.push_back(cell.substr(0, len));
    const std::string& word = prepared.words.back();
    prepared.has_blank.push_back(word.find(' ') != std::string::npos);
    if (word.empty() || word.size() > 15 || prepared.has_blank.back())
      prepared.plain = false;
    else
      prepared.lengths_by_first[static_cast<unsigned char>(word[0])] |=
          static_cast<std::uint16_t>(1u << word.size());
    if (word.size() < 16) prepared.longest = std::max<std::uint32_t>(prepared.longest, word.size());
    std::size_t first = 0;
    while (prepared.words[first] != word) ++first;
    prepared.first_same.push_back(static_cast<std::uint8_t>(first % 64));
    const std::uint32_t h = SortKeyWordHash(word) % 1024;
    prepared.hashes[h / 8] |= static_cast<std::uint8_t>(1u << (h % 8));
  }
  return prepared;
}

std::string MakeSortKey(std::string_view subject, std::string_view subheading,
                        const SortParameters& parameters, const IgnoredWords& words,
                        const FoldTable& table) {
  return MakeSortKey(subject, subheading, parameters, PrepareSortKeyWords(words), table);
}

std::string MakeSortKey(std::string_view subject, std::string_view subheading,
                        const SortParameters& parameters, const SortKeyWords& words,
                        const FoldTable& table) {
  std::string key;
  MakeSortKeyInto(key, subject, subheading, parameters, words, table);
  return key;
}

void MakeSortKeyInto(std::string& key, std::string_view subject, std::string_view subheading,
                     const SortParameters& parameters, const SortKeyWords& words,
                     const FoldTable& table, SortKeyCache* cache) {
  if (!OnePassKey(key, subject, subheading, parameters, words, table, cache))
    MakeSortKeyByEveryStep(key, subject, subheading, parameters, words, table);
}

void MakeSortKeyByEveryStep(std::string& key, std::string_view subject, std::string_view subheading,
                            const SortParameters& parameters, const SortKeyWords& words,
                            const FoldTable& table) {
  // 1-3: the sort portions, joined by a backslash (made again for the fallback of step 16).
  bool fs = false;
  bool fh = false;
  std::string& k = key;
  k.clear();
  k.reserve(subject.size() + subheading.size() + 8);
  fs = AppendSortPortion(k, subject);
  if (!subheading.empty()) {
    k.push_back('\\');
    fh = AppendSortPortion(k, subheading);
  }

  // 4: apostrophes and backticks go without leaving a gap.
  RemoveBytes(k, '`', '\'');
  // 5: the ligatures are spelt out.
  SpellOut(k, static_cast<char>(145), "aE");
  SpellOut(k, static_cast<char>(146), "AE");
  // 6: the German reading spells byte 225 as ss.
  if (parameters.GreekBeta != 1) SpellOut(k, static_cast<char>(225), "ss");
  // 7: markup pairs.
  RemoveAttributeCodes(k);
  // 8: the first ASCII letter tells a name (capital) from a subject.
  unsigned char first_letter = 'a';
  if (parameters.SortKind == 2) {
    const std::size_t at = FindCharClass(k, kClassLetter);
    if (at != 0) first_letter = static_cast<unsigned char>(k[at - 1]);
  }
  // 9: lower case, A-Z only.
  for (char& c : k)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  // 10: ignored words, outside the parts that hold sort text in braces.
  if (!(fs && fh) && !words.words.empty()) {
    const std::size_t slash = k.find('\\');
    if (fs) {
      if (slash != std::string::npos) {
        std::string working = k.substr(slash);
        RemoveIgnoredWords(working, words);
        k.resize(slash);
        k.append(working);
      }
    } else if (fh) {
      std::string working = k.substr(0, slash);
      RemoveIgnoredWords(working, words);
      if (slash != std::string::npos)
        k = working + k.substr(slash);
      else
        k.swap(working);
    } else {
      RemoveIgnoredWords(k, words);
    }
  }
  // 11: trimmed.
  std::size_t begin = 0;
  std::size_t end = k.size();
  while (begin < end && k[begin] == ' ') ++begin;
  while (end > begin && k[end - 1] == ' ') --end;
  // 12, 13: folded through the table; dropped bytes go.
  std::size_t w = 0;
  for (std::size_t i = begin; i < end; ++i) {
    const unsigned char f = table[static_cast<unsigned char>(k[i])];
    if (f != 0) k[w++] = static_cast<char>(f);
  }
  k.resize(w);
  FinishKey(k, subject, subheading, parameters, first_letter);
}

void LoadDefaultIgnoredWords(IgnoredWords& words) {
  words.clear();
  for (const std::string& w : SplitFields("&,a,an,and,in,of,on,the", ",", kMaxIgnoredWords).values)
    words.push_back(IgnoredWordCell(w));
}

int CompareSortKeys(std::string_view a, std::string_view b) {
  const std::size_t n = a.size() < b.size() ? a.size() : b.size();
  const int c = n == 0 ? 0 : std::memcmp(a.data(), b.data(), n);
  if (c != 0) return c;
  return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

}  // namespace vx
