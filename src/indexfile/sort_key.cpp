// The sort key of a record, step by step in the order the companion program makes it, and its
// comparison.
#include "indexfile/sort_key.h"

#include <array>
#include <cstdint>
#include <cstring>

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
  kUpper = 8,   // A-Z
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
bool OnePassKey(std::string& k, std::string_view subject, std::string_view subheading,
                const SortParameters& parameters, const SortKeyWords& words,
                const FoldTable& table) {
  if (!words.plain) return false;
  const unsigned char rare = parameters.GreekBeta != 1 ? (kRare | kBeta) : kRare;
  unsigned char first_letter = 'a';
  bool letter_seen = parameters.SortKind != 2;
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

  // The word being read.
  std::uint32_t from = 0;
  std::uint32_t length = 0;
  char text[16];

  const std::string_view parts[] = {" ", subject, " ", "\\", " ", subheading, " "};
  const std::size_t part_count = subheading.empty() ? 3 : 7;
  for (std::size_t part = 0; part < part_count; ++part) {
    const auto* p = reinterpret_cast<const unsigned char*>(parts[part].data());
    const auto* const stop = p + parts[part].size();
    for (; p != stop; ++p) {
      unsigned char c = *p;
      const unsigned char cls = kKeyClasses[c];
      if (cls & (rare | kGone | kBlank)) {
        if (cls & rare) return false;
        if (cls & kGone) continue;
        if (length != 0) {
          // The end of a word: is it an ignored word?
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
          KeyWord& word = list[count++];
          word.from = from;
          word.to = static_cast<std::uint32_t>(out - begin);
          word.blanks_before = blanks;
          word.same_as = same_as;
          blanks = 0;
          length = 0;
        }
        ++blanks;
        // Blanks before the first word are trimmed, and so are those after the last.
        if (count > 0 && folded_blank != 0) *out++ = folded_blank;
        continue;
      }
      if (cls & (kUpper | kLower)) {
        if (!letter_seen) {
          first_letter = c;
          letter_seen = true;
        }
        if (cls & kUpper) c = static_cast<unsigned char>(c - 'A' + 'a');
      }
      if (length == 0) {
        if (count == kMostWords) return false;
        from = static_cast<std::uint32_t>(out - begin);
      }
      if (length < sizeof text) text[length] = static_cast<char>(c);
      ++length;
      const unsigned char f = table[c];
      if (f != 0) *out++ = static_cast<char>(f);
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
                     const FoldTable& table) {
  if (!OnePassKey(key, subject, subheading, parameters, words, table))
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
