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
    prepared.has_blank.push_back(prepared.words.back().find(' ') != std::string::npos);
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
  // 1-3: the sort portions, joined by a backslash (made again for the fallback of step 16).
  bool fs = false;
  bool fh = false;
  std::string k = RawKey(subject, subheading, fs, fh);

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
    k = RawKey(subject, subheading, fs, fh);
    k = k.substr(1, k.size() - 2);
  }
  return k;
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
