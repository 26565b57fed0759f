// Headings as likely duplicates are compared.
#include "check/compared_heading.h"

#include <gtest/gtest.h>

namespace vx {
namespace {

TEST(ComparedHeading, LeavesOutMarkupBlanksPunctuationCaseAndAccents) {
  const ComparedHeadings headings;
  const std::pair<const char*, const char*> cases[] = {
      {"The  i<Sea>i Walls", "theseawalls"},
      {"caf\x82s", "cafes"},
      {"\x90"
       "cole",
       "ecole"},
      {"\x91sthetics", "aesthetics"},
      {"O'Brien, J. B.", "obrienjb"},
      {"fog-horns", "foghorns"},
      {"St.{Saint} Louis", "stsaintlouis"},  // hidden text decides the order: it counts
      {"19th century",
       "\x15\x1e"
       "thcentury"},
      {"", ""},
      {"-- .", ""},
  };
  for (const auto& [heading, compared] : cases)
    EXPECT_EQ(headings.Of(heading), compared) << heading;
}

}  // namespace
}  // namespace vx
