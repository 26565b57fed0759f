// The sort key of a record, step by step in the order the companion program makes it, and its
// comparison.
#include "indexfile/sort_key.h"

#include <array>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// Steps 14-16 on a folded key.
void FinishKey(std::string& k, std::string_view subject, std::string_view subheading,
               const SortParameters& parameters, unsigned char first_letter) {
  // 14: Mac and Mc float as M1.
  if (parameters.MacFloat == 1 && !k.empty() && k[0] == 'm') {
    if (k.compare(0, 2, "mc") == 0)
      k[1] = '1';
    else if (k.compare(0, 3, "mac") == 0 && k.find('\x0c') != std::string::npos)
      k.replace(0, 3, "m1");
  }
  // 15: names upper-cased, so they sort before every subject.
  if (parameters.SortKind == 2 && first_letter <= 'Z') {
    for (char& c : k)
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  // 16: nothing left (or only a word space): the raw key without its first and last byte.
  if (k.empty() || k == "\x0a") {
    bool fs = false;
    bool fh = false;
    const std::string raw = RawKey(subject, subheading, fs, fh);
    k.assign(raw, 1, raw.size() - 2);
  }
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
  const std::string* same_as;  // the first ignored word that it is, or nullptr
};

// The blanks of a text of at most 64 bytes as a mask (bit i for byte i); false when the text
// holds a byte that a straight key cannot take.
bool ScanText(std::string_view text, bool german, std::uint64_t& blanks) {
  blanks = 0;
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t n = text.size();
#if defined(__SSE2__)
  if (n >= 16) {
    const __m128i blank = _mm_set1_epi8(' ');
    const __m128i leave[] = {_mm_set1_epi8('{'),
                             _mm_set1_epi8('<'),
                             _mm_set1_epi8('\''),
                             _mm_set1_epi8('`'),
                             _mm_set1_epi8(static_cast<char>(145)),
                             _mm_set1_epi8(static_cast<char>(146)),
                             _mm_set1_epi8(static_cast<char>(german ? 225 : 145))};
    unsigned bad = 0;
    // Sixteen bytes at a time; the last sixteen end at the end of the text, overlapping the
    // ones before them.
    for (std::size_t at = 0; at < n; at += 16) {
      const std::size_t from = at + 16 <= n ? at : n - 16;
      const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + from));
      const auto mask = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, blank)));
      blanks |= static_cast<std::uint64_t>(mask) << from;
      __m128i any = _mm_cmpeq_epi8(v, leave[0]);
      for (int i = 1; i < 7; ++i) any = _mm_or_si128(any, _mm_cmpeq_epi8(v, leave[i]));
      bad |= static_cast<unsigned>(_mm_movemask_epi8(any));
    }
    return bad == 0;
  }
#endif
  const unsigned char stop = german ? (kRare | kBeta | kGone) : (kRare | kGone);
  unsigned classes = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const unsigned char cls = kKeyClasses[p[i]];
    classes |= cls;
    blanks |= static_cast<std::uint64_t>((cls & kBlank) != 0) << i;
  }
  return (classes & stop) == 0;
}

// Whether a word of the text (with those blanks) is an ignored word.
bool HoldsIgnoredWord(std::string_view text, std::uint64_t blanks, const SortKeyWords& words) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  const auto n = static_cast<std::uint32_t>(text.size());
  const std::uint64_t all = n == 64 ? ~0ull : (1ull << n) - 1;
  const std::uint64_t other = ~blanks & all;
  std::uint64_t starts = other & ~(other << 1);
  std::uint64_t ends = other & ~(other >> 1);
  while (starts != 0) {
    const auto from = static_cast<std::uint32_t>(__builtin_ctzll(starts));
    const auto length = static_cast<std::uint32_t>(__builtin_ctzll(ends)) - from + 1;
    const unsigned char c = bytes[from];
    const auto first = static_cast<unsigned char>(c + ((kKeyClasses[c] & kUpper) << 2));
    if (length < 16 && (words.lengths_by_first[first] >> length) & 1u) {
      for (const std::string& w : words.words) {
        if (w.size() != length) continue;
        std::uint32_t i = 0;
        while (i < length && static_cast<unsigned char>(bytes[from + i] +
                                                        ((kKeyClasses[bytes[from + i]] & kUpper)
                                                         << 2)) == static_cast<unsigned char>(w[i]))
          ++i;
        if (i == length) return true;
      }
    }
    starts &= starts - 1;
    ends &= ends - 1;
  }
  return false;
}

// Appends the bytes [from, to) of a text lower-cased and folded (steps 9, 12 and 13), blanks
// as the table has them.
char* FoldRange(char* out, const unsigned char* from, const unsigned char* to,
                const FoldTable& table) {
  for (; from != to; ++from) {
    const unsigned char c = *from;
    // Lower case (step 9: kUpper is 8, so a capital gains 32) and fold (step 12).
    const unsigned char f = table[static_cast<unsigned char>(c + ((kKeyClasses[c] & kUpper) << 2))];
    *out = static_cast<char>(f);
    out += f != 0;
  }
  return out;
}

// The words of a text whose blanks are `blanks`, after `gap` blanks, into `list`; each checked
// against the ignored words. Gives the blanks after the last word (its own trailing blanks).
std::uint32_t AddWords(std::string_view text, std::uint64_t blanks, std::uint32_t gap,
                       const SortKeyWords& words, TextWord* list, std::size_t& count,
                       bool& ignored) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  const auto n = static_cast<std::uint32_t>(text.size());
  const std::uint64_t all = n == 64 ? ~0ull : (1ull << n) - 1;
  const std::uint64_t other = ~blanks & all;
  std::uint64_t starts = other & ~(other << 1);
  std::uint64_t ends = other & ~(other >> 1);  // the last byte of each word
  std::uint32_t next = 0;                      // the first byte not yet counted
  while (starts != 0) {
    const auto from = static_cast<std::uint32_t>(__builtin_ctzll(starts));
    const auto to = static_cast<std::uint32_t>(__builtin_ctzll(ends));
    const std::uint32_t length = to - from + 1;
    const unsigned char* const w0 = bytes + from;
    const std::string* same_as = nullptr;
    const auto first = static_cast<unsigned char>(w0[0] + ((kKeyClasses[w0[0]] & kUpper) << 2));
    if (length < 16 && (words.lengths_by_first[first] >> length) & 1u) {
      for (const std::string& w : words.words) {
        if (w.size() != length) continue;
        std::uint32_t i = 0;
        while (i < length &&
               static_cast<unsigned char>(w0[i] + ((kKeyClasses[w0[i]] & kUpper) << 2)) ==
                   static_cast<unsigned char>(w[i]))
          ++i;
        if (i == length) {
          same_as = &w;
          ignored = true;
          break;
        }
      }
    }
    list[count++] = {w0, length, gap + from - next, same_as};
    gap = 0;
    next = to + 1;
    starts &= starts - 1;
    ends &= ends - 1;
  }
  return gap + n - next;
}

// Step 10 on words, as RemoveIgnoredKeyWords does it: `order` and `gaps` (gaps[count] the
// blanks after the last word) are brought to the words left. Gives their number.
std::size_t RemoveIgnoredTextWords(const TextWord* list, std::size_t count, std::uint8_t* order,
                                   std::uint32_t* gaps, const SortKeyWords& words) {
  for (const std::string& w : words.words) {
    std::uint32_t usable = gaps[0];
    for (std::size_t j = 0; j < count;) {
      const TextWord& word = list[order[j]];
      const std::uint32_t after = gaps[j + 1];
      if (usable >= 1 && word.same_as != nullptr && *word.same_as == w) {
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

// Appends the words in `order` with the blanks between them, lower-cased and folded (steps 9, 12
// and 13); `lead` tells whether the blanks before the first of them go in too.
char* FoldWords(char* out, const TextWord* list, const std::uint8_t* order,
                const std::uint32_t* gaps, std::size_t count, bool lead, const FoldTable& table) {
  const auto folded_blank = static_cast<char>(table[' ']);
  for (std::size_t j = 0; j < count; ++j) {
    if ((j > 0 || lead) && folded_blank != 0)
      for (std::uint32_t b = 0; b < gaps[j]; ++b) *out++ = folded_blank;
    const TextWord& word = list[order[j]];
    for (std::uint32_t i = 0; i < word.length; ++i) {
      const unsigned char c = word.bytes[i];
      // Lower case (step 9: kUpper is 8, so a capital gains 32) and fold (step 12).
      const unsigned char f =
          table[static_cast<unsigned char>(c + ((kKeyClasses[c] & kUpper) << 2))];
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

// The usual key, for a subject and a subheading of at most 64 bytes each without backticks,
// apostrophes, braces, "<", ligatures or (in the German reading) byte 225: the words are found
// from a mask of the blanks, checked against the ignored words and taken out (step 10) as words,
// and only the bytes of the words left are folded. The key up to the subheading depends on the
// subject alone (the words on either side of the backslash are taken out independently), so
// with `cache` a record with the subject of the one before starts from its key's beginning.
// False when the record is not of that kind.
bool StraightKey(std::string& k, std::string_view subject, std::string_view subheading,
                 const SortParameters& parameters, const SortKeyWords& words,
                 const FoldTable& table, SortKeyCache* cache) {
  if (!words.plain || subject.size() > 64 || subheading.size() > 64) return false;
  const bool german = parameters.GreekBeta != 1;
  std::uint64_t subheading_blanks = 0;
  if (!ScanText(subheading, german, subheading_blanks)) return false;
  // The backslash that joins them is a word of its own, and may not be an ignored word here.
  static const unsigned char kJoin[] = {'\\'};
  if (!subheading.empty() && (words.lengths_by_first['\\'] & 2u)) return false;

  TextWord list[66];
  std::uint8_t order[66];
  std::uint32_t gaps[67];
  std::size_t count = 0;
  bool ignored = false;
  // The key is made here (at most 64 + 64 bytes and the join) and then copied into `k`.
  char buffer[160];
  char* const begin = buffer;
  char* out = begin;
  unsigned char first_letter = 0;

  const bool cached =
      cache != nullptr && cache->known && !subheading.empty() && subject == cache->subject;
  const auto folded_blank = static_cast<char>(table[' ']);
  if (cached) {
    std::memcpy(begin, cache->key_start.data(), cache->key_start.size());
    out = begin + cache->key_start.size();
    first_letter = cache->first_letter;
  } else {
    std::uint64_t subject_blanks = 0;
    if (!ScanText(subject, german, subject_blanks)) return false;
    if (parameters.SortKind == 2) first_letter = FirstLetter(subject);
    if (!HoldsIgnoredWord(subject, subject_blanks, words)) {
      // The subject from its first byte other than a blank: to its end and the blank after it
      // when the backslash follows, else to its last byte other than a blank (step 11).
      const auto* bytes = reinterpret_cast<const unsigned char*>(subject.data());
      const std::uint64_t all = subject.size() == 64 ? ~0ull : (1ull << subject.size()) - 1;
      const std::uint64_t other = ~subject_blanks & all;
      if (other != 0) {
        const unsigned first = static_cast<unsigned>(__builtin_ctzll(other));
        if (subheading.empty()) {
          const unsigned last = 63u - static_cast<unsigned>(__builtin_clzll(other));
          out = FoldRange(out, bytes + first, bytes + last + 1, table);
        } else {
          out = FoldRange(out, bytes + first, bytes + subject.size(), table);
          if (folded_blank != 0) *out++ = folded_blank;
        }
      }
      if (!subheading.empty()) *out++ = static_cast<char>(table['\\']);
    } else {
      std::uint32_t gap = AddWords(subject, subject_blanks, 1, words, list, count, ignored) + 1;
      if (!subheading.empty()) {
        list[count++] = {kJoin, 1, gap, nullptr};
        gap = 0;
      }
      for (std::size_t j = 0; j < count; ++j) {
        order[j] = static_cast<std::uint8_t>(j);
        gaps[j] = list[j].blanks_before;
      }
      gaps[count] = gap;
      const std::size_t left = RemoveIgnoredTextWords(list, count, order, gaps, words);
      out = FoldWords(out, list, order, gaps, left, false, table);
      count = 0;
      ignored = false;
    }
    if (cache != nullptr && !subheading.empty()) {
      cache->subject.assign(subject);
      cache->key_start.assign(begin, out);
      cache->first_letter = first_letter;
      cache->known = true;
    }
  }
  if (!subheading.empty()) {
    if (!HoldsIgnoredWord(subheading, subheading_blanks, words)) {
      // The blank after the backslash, then the subheading to its last byte other than a blank.
      const auto* bytes = reinterpret_cast<const unsigned char*>(subheading.data());
      const std::uint64_t all = subheading.size() == 64 ? ~0ull : (1ull << subheading.size()) - 1;
      const std::uint64_t other = ~subheading_blanks & all;
      if (other != 0) {
        const unsigned last = 63u - static_cast<unsigned>(__builtin_clzll(other));
        if (folded_blank != 0) *out++ = folded_blank;
        out = FoldRange(out, bytes, bytes + last + 1, table);
      }
    } else {
      // The blank after the backslash, then the words of the subheading.
      const std::uint32_t gap =
          AddWords(subheading, subheading_blanks, 1, words, list, count, ignored) + 1;
      for (std::size_t j = 0; j < count; ++j) {
        order[j] = static_cast<std::uint8_t>(j);
        gaps[j] = list[j].blanks_before;
      }
      gaps[count] = gap;
      const std::size_t left = RemoveIgnoredTextWords(list, count, order, gaps, words);
      // Its first word's blanks stand after the backslash, which is in the key already.
      out = FoldWords(out, list, order, gaps, left, true, table);
    }
    if (parameters.SortKind == 2 && first_letter == 0) first_letter = FirstLetter(subheading);
  }
  k.assign(begin, out);
  FinishKey(k, subject, subheading, parameters, first_letter == 0 ? 'a' : first_letter);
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
