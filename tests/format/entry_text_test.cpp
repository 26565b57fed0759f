// The text rules of the layout: initials, and which subject begins the
// subjects of a Names/Subjects index.
#include <gtest/gtest.h>

#include "format/entry_text.h"
#include "format/layout_harness.h"
#include "format/subject_break.h"

namespace vx {
namespace {

struct TextCase {
  std::string in;
  std::string out;
};

TEST(SeparateInitials, BlankAfterEachInitial) {
  const TextCase cases[] = {
      {"Bach, C.P.E.", "Bach, C. P. E."},
      {"Bach,  J. S.", "Bach, J. S."},
      {"U.S.A.", "U. S. A."},
      {"3.14 and v.2", "3.14 and v.2"},
      {"5.A.", "5.A."},   // a digit before the period
      {".A.b", ".A. b"},  // a period in the first place is not looked at
      {"e.g.x", "e. g. x"},
      {" ", ""},
      {"   ", ""},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(SeparateInitials(c.in), c.out) << c.in;
}

TEST(StartsSubjects, FirstDecidingCharacter) {
  struct Case {
    std::string subject;
    bool subject_starts;
  };
  const Case cases[] = {
      {"apples", true},
      {"Paris", false},
      {"\x91sthetics", true},  // æ
      {"\x91", true},          // æ decides by itself
      {"\x92sop", false},      // Æ
      {"i<Hamlet>i", false},   // the markup letter is passed over
      {"i<apples>i", true},
      {"B<apples>B", false},  // only a small letter opens a pair to be passed over
      {"9th century", true},
      {"8th century", false},
      {"0 to 60", false},
      {"\xE0lpha", false},  // Greek alpha
      {"\x82lan", true},    // é
      {"\x90lan", false},   // É
      {"  (\"quoted\") words", true},
      {"... ,;", false},
      {"", false},
      {"a", true},  // a last small letter decides
      {"ST{saint} Louis", true},
      {"st{Saint} louis", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(StartsSubjects(c.subject, test::TestFoldTable()), c.subject_starts) << c.subject;
}

}  // namespace
}  // namespace vx
