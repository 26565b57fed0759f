// The letter headings: by the first letter of each subject's sort key, once a letter, each
// alphabet of a Names/Subjects index with its own.
#include "styled/letter_headings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vx {
namespace {

// The headings before each subject in turn ("-" for none); "|" starts a new alphabet.
std::string Headings(const FileHeader& header, const std::vector<std::string>& subjects) {
  LetterHeadings headings(header, BuildFoldTable());
  std::string shown;
  for (const std::string& s : subjects) {
    if (s == "|") {
      headings.StartAlphabet();
      continue;
    }
    const char letter = headings.HeadingBefore(s);
    shown += letter == 0 ? '-' : letter;
  }
  return shown;
}

FileHeader NamesSubjects() {
  FileHeader h;
  h.FileStatus = kStatusSortedNamesSubjects;
  h.SortParameters.SortKind = 2;
  h.SortParameters.MacFloat = 1;
  LoadDefaultIgnoredWords(h.IgnoredWords);
  return h;
}

TEST(LetterHeadings, FollowTheSortKeys) {
  EXPECT_EQ(Headings(NamesSubjects(),
                     {// Before A, no heading; then each letter once, as the keys sort it.
                      "19th century", "Abernethy, Clara", "Aird, Walter",
                      "\x8E"
                      "gypten",
                      "The Beatles", "i<Bounty>i", "McArthur, Hugh", "MacBeth, Ann", "Mzilikazi",
                      "St.{Saint} Louis",
                      // The subjects: a new alphabet.
                      "|", "apprentices", "\x91sthetics", "beacons", "b<commissioners>b"}),
            "-A--B-M--S"
            "A-BC");
}

TEST(LetterHeadings, OneAlphabetWithoutABreak) {
  FileHeader h;
  h.FileStatus = kStatusSortedMerged;
  LoadDefaultIgnoredWords(h.IgnoredWords);
  EXPECT_EQ(Headings(h, {"apples", "Apricots", "\xE0 rays", "bananas", "Bath"}), "A--B-");
}

TEST(HeadingLetter, IsTheKeysFirstLetterAsACapital) {
  EXPECT_EQ(HeadingLetter("apple"), 'A');
  EXPECT_EQ(HeadingLetter("ZEBRA"), 'Z');
  EXPECT_EQ(HeadingLetter(std::string(1, '\x14')), 0);  // a digit's byte
  EXPECT_EQ(HeadingLetter(""), 0);
}

}  // namespace
}  // namespace vx
