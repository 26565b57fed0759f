// The alphabetical order of headings named in cross references: the sort key each would have as a
// subject without subheading, under the index's sort parameters and ignored words, in one
// alphabet.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "indexfile/file_header.h"
#include "indexfile/sort_key.h"
#include "locators/cross_reference.h"

namespace vx {

class HeadingOrder {
 public:
  // Under the parameters and ignored words of a header as it stands before any is read
  // (letter by letter, no ignored words).
  HeadingOrder();
  // Under the header's sort parameters (names and subjects in one alphabet) and ignored words.
  explicit HeadingOrder(const FileHeader& header);
  // The key of a heading; keys compare with CompareSortKeys.
  std::string KeyOf(std::string_view heading) const;
  void KeyOf(std::string_view heading, std::string& key) const;
  // The hash by which headings are matched without being kept: the KeyHash of the heading's key
  // with the capitals that letters with accents keep there made small (a capital E with an
  // accent names a subject with the small one, as E names e). A name that closes a span opened
  // before it ("harbours>i" of "i<See also harbours>i") is keyed with the span's markup left out,
  // as the span's opening pair would leave it out.
  std::uint64_t HashOf(std::string_view heading) const;

  // How a reference's target is matched with the subjects. The hashes of a target's name whole
  // (Target::Name): of the name, of the name with its final period when it was keyed with one
  // ("Eads, James B." names the subject "Eads, James B."), and of its printed text when it holds
  // hidden text. The hashes a target may be found under: those, and the hashes of its text before
  // each of its commas, as "keepers, training" names the subject keepers. The hashes a subject
  // may be named by: of the subject, and of its printed text when it holds hidden text. Each is
  // appended to `hashes`.
  void NameHashes(std::string_view name, bool keyed_with_period,
                  std::vector<std::uint64_t>& hashes) const;
  void TargetHashes(std::string_view name, bool keyed_with_period,
                    std::vector<std::uint64_t>& hashes) const;
  void SubjectHashes(std::string_view subject, std::vector<std::uint64_t>& hashes) const;
  // The same, leaving in `key` the key of the subject itself.
  void SubjectHashes(std::string_view subject, std::vector<std::uint64_t>& hashes,
                     std::string& key) const;

 private:
  SortParameters parameters_;
  SortKeyWords words_;
  FoldTable table_;
};

// The 64-bit hash of a key (FNV-1a with a final mix).
std::uint64_t KeyHash(std::string_view key);

// Whether a target was keyed with a period after its name ("Eads, James B." of a name "Eads,
// James B").
bool KeyedWithPeriod(const Target& target);

}  // namespace vx
