// Sort keys: the fold table, the sort portion of a field, the markup pairs, the built-in ignored
// words, and the key of a record with its comparison.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "indexfile/file_header.h"

namespace vx {

// Entry c is the byte that byte c becomes in a sort key; 0 drops the byte.
using FoldTable = std::array<unsigned char, 256>;

// The collation table, with the blank's entry 0.
FoldTable BuildFoldTable();
// Sets the blank's entry for a merge: 0 for letter-by-letter (LetterByLetter = 1), else 10.
void SetFoldTableBlank(FoldTable& table, const SortParameters& parameters);

// A field's sort portion: blank + text + blank, where the text is the field, or, when the field
// holds a "{", the text after its first "{" with every "}" deleted.
struct SortPortion {
  std::string Text;
  bool HadBrace = false;
};
SortPortion TakeSortPortion(std::string_view field);

// Takes the markup pairs of emphasis spans out of a key in the making: when the key holds a "<",
// every "<" with a character before it goes with that character, then every ">" goes with the
// character after it. Without a "<" the key is left as it is.
void RemoveAttributeCodes(std::string& key);

// The ignored words as the keys look for them: each cell without its trailing blanks (a word w is
// looked for as blank, w, blank). A caller that makes many keys prepares them once.
struct SortKeyWords {
  std::vector<std::string> words;
  std::vector<bool> has_blank;  // the word holds a blank inside it
  // Every word has 1 to 15 bytes and no blank, so it can only be a whole blank-delimited run of
  // a key; then bit n of `lengths_by_first[c]` tells whether a word of n bytes begins with c.
  bool plain = true;
  std::array<std::uint16_t, 256> lengths_by_first{};
  std::uint32_t longest = 0;  // bytes of the longest word of less than 16
  // For each word, the number of the first word equal to it (its own, unless it stands twice).
  std::vector<std::uint8_t> first_same;
  // Bit (h % 1024) is set for the hash h of each word (SortKeyWordHash): a word of a key whose
  // bit is clear is none of them.
  std::array<std::uint8_t, 128> hashes{};
};
// The hash of SortKeyWords::hashes: h = 31 h + byte over the word's bytes, from 0.
inline std::uint32_t SortKeyWordHash(std::string_view word) {
  std::uint32_t h = 0;
  for (const char c : word) h = h * 31 + static_cast<unsigned char>(c);
  return h;
}
SortKeyWords PrepareSortKeyWords(const IgnoredWords& words);

// The sort key of a record under the parameters and ignored words in force, through `table`
// (whose blank entry the caller has set).
std::string MakeSortKey(std::string_view subject, std::string_view subheading,
                        const SortParameters& parameters, const SortKeyWords& words,
                        const FoldTable& table);
// The same into `key`, whose room is reused. A record without sort text in braces, markup,
// ligatures or (in the German reading) byte 225, none of whose words is an ignored word, has its
// key made in one pass over its bytes; any other goes through every step in order.
// `cache`, kept by a caller that makes the keys of one file's records in order under the same
// parameters, words and table, lets a record with the subject of the record before start from
// the part of its key that the subject decides.
struct SortKeyCache {
  bool known = false;
  std::string subject;
  std::string key_start;  // the key up to and with the backslash's byte, before steps 14-16
  unsigned char first_letter = 0;
  // Whether the table folds the bytes below 128 as BuildFoldTable does (the blank's entry
  // aside): 0 not yet known, 1 it does, 2 it does not.
  unsigned char table_known = 0;
};
void MakeSortKeyInto(std::string& key, std::string_view subject, std::string_view subheading,
                     const SortParameters& parameters, const SortKeyWords& words,
                     const FoldTable& table, SortKeyCache* cache = nullptr);
// Every step in order, whatever the record holds (what the one pass is held to).
void MakeSortKeyByEveryStep(std::string& key, std::string_view subject, std::string_view subheading,
                            const SortParameters& parameters, const SortKeyWords& words,
                            const FoldTable& table);
// The same, preparing the words for this one key.
std::string MakeSortKey(std::string_view subject, std::string_view subheading,
                        const SortParameters& parameters, const IgnoredWords& words,
                        const FoldTable& table);

// Sets the built-in list: &, a, an, and, in, of, on, the.
void LoadDefaultIgnoredWords(IgnoredWords& words);

// Keys compare byte by byte as unsigned values; a key that begins another sorts first.
// Negative, zero or positive.
int CompareSortKeys(std::string_view a, std::string_view b);
inline bool SortKeyLess(std::string_view a, std::string_view b) {
  return CompareSortKeys(a, b) < 0;
}

}  // namespace vx
