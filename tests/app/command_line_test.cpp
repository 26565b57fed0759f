// The screen program's command line: the options taken out, the words left for the colours, and
// any other word with a dash refused before the screen starts.
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vx {
namespace {

TEST(CommandLineTest, OptionsAreTakenOutAndTheWordsStay) {
  const CommandLine cl = ParseCommandLine(
      {"white", "--drive", "D=/tmp", "Color", "--printer=file:/tmp/x", "-", "RGB"});
  EXPECT_EQ(cl.error, "");
  ASSERT_EQ(cl.drives.size(), 1u);
  EXPECT_EQ(cl.drives[0].first, 'D');
  EXPECT_EQ(cl.printer, "file:/tmp/x");
  EXPECT_EQ(cl.words, (std::vector<std::string>{"white", "Color", "-", "RGB"}));
  EXPECT_EQ(JoinWords(cl.words), "white Color - RGB");
}

TEST(CommandLineTest, UnknownOptionsAreRefused) {
  const struct {
    std::vector<std::string> args;
    const char* error;
  } cases[] = {
      {{"--bogus"}, "unknown option --bogus"},
      {{"WHITE", "-x"}, "unknown option -x"},
      {{"--white"}, "unknown option --white"},
      {{"--drive"}, "--drive needs a value"},
      {{"--help", "--verbose"}, "unknown option --verbose"},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseCommandLine(c.args).error, c.error) << c.args.back();
}

}  // namespace
}  // namespace vx
