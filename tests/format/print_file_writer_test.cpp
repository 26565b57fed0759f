// The title line of the print file: the column at which "INDEX" starts.
#include <gtest/gtest.h>

#include "format/print_file_writer.h"

namespace vx {
namespace {

TEST(TitleColumn, CentredOverTheLineWithAHalfGoingToTheEvenNeighbour) {
  struct Case {
    int chars_per_line;
    int column;
  };
  // (CharsPerLine - 5) / 2 + 6: 30 gives 18.5, 72 gives 39.5.
  const Case cases[] = {{30, 18}, {31, 19}, {32, 20}, {65, 36}, {72, 40}, {kUnlimitedWidth, 39}};
  for (const auto& c : cases)
    EXPECT_EQ(TitleColumn(c.chars_per_line), c.column) << c.chars_per_line;
}

}  // namespace
}  // namespace vx
