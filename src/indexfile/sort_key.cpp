// The sort key of a record, step by step in the order the companion program makes it, and its
// comparison.
#include "indexfile/sort_key.h"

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
// after the inserted blank.
void RemoveIgnoredWord(std::string& part, std::string_view word, std::string& pattern) {
  pattern.assign(1, ' ');
  pattern.append(word);
  pattern.push_back(' ');
  std::size_t at = part.find(pattern);
  if (at == std::string::npos) return;
  std::string out;
  out.reserve(part.size());
  std::size_t pos = 0;
  while (at != std::string::npos) {
    out.append(part, pos, at - pos);
    out.push_back(' ');
    pos = at + pattern.size();
    at = part.find(pattern, pos);
  }
  out.append(part, pos, std::string::npos);
  part.swap(out);
}

void RemoveIgnoredWords(std::string& part, const IgnoredWords& words) {
  std::string pattern;
  for (const std::string& cell : words) {
    std::size_t n = cell.size();
    while (n > 0 && cell[n - 1] == ' ') --n;
    RemoveIgnoredWord(part, std::string_view(cell).substr(0, n), pattern);
  }
}

}  // namespace

SortPortion TakeSortPortion(std::string_view field) {
  SortPortion p;
  p.Text.reserve(field.size() + 2);
  p.Text.push_back(' ');
  const std::size_t brace = field.find('{');
  if (brace != std::string_view::npos) {
    p.HadBrace = true;
    for (const char c : field.substr(brace + 1))
      if (c != '}') p.Text.push_back(c);
  } else {
    p.Text.append(field);
  }
  p.Text.push_back(' ');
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

std::string MakeSortKey(std::string_view subject, std::string_view subheading,
                        const SortParameters& parameters, const IgnoredWords& words,
                        const FoldTable& table) {
  // 1-3: the sort portions, joined by a backslash; the raw key is kept for the fallback.
  SortPortion s = TakeSortPortion(subject);
  const bool fs = s.HadBrace;
  bool fh = false;
  std::string k = std::move(s.Text);
  if (!subheading.empty()) {
    SortPortion t = TakeSortPortion(subheading);
    fh = t.HadBrace;
    k.push_back('\\');
    k.append(t.Text);
  }
  const std::string raw = k;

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
  if (!(fs && fh) && !words.empty()) {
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
      k = "m1" + k.substr(3);
  }
  // 15: names upper-cased, so they sort before every subject.
  if (parameters.SortKind == 2 && first_letter <= 'Z') {
    for (char& c : k)
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  // 16: nothing left (or only a word space): the raw key without its first and last byte.
  if (k.empty() || k == "\x0a") k = raw.substr(1, raw.size() - 2);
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
