// The letters of a cut as typed, and the names of the parts.
#include <gtest/gtest.h>

#include "split/part_names.h"
#include "split/record_spool.h"
#include "split/split_rule.h"

namespace vx {
namespace {

// One character that is not a letter refuses the whole string: "H P" gives nullopt, not "HP".
TEST(SplitLettersTest, LettersInAnyCaseAndOrderComeOutAscendingOnce) {
  const struct {
    const char* typed;
    std::optional<std::string> letters;
  } cases[] = {
      {"HP", "HP"},           {"ph", "HP"},          {"pHhP", "HP"},        {"", ""},
      {"zA", "AZ"},           {"H P", std::nullopt}, {"H_P", std::nullopt}, {"H1", std::nullopt},
      {"\x8E", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(SplitLetters(c.typed), c.letters) << c.typed;
}

// Either kind of slash ends the directory, and the stem stops at the first dot after it:
// my.book.ind gives MY, while the dot in x.y does not count.
TEST(PartNamesTest, TheInputsNameCutToSixThenTheNumber) {
  const struct {
    const char* input;
    const char* stem;
  } cases[] = {
      {"MYBOOK.IND", "MYBOOK"},
      {"OVERSIZED.IND", "OVERSI"},
      {"A.IND", "A"},
      {"C:\\BOOK\\COAST.IND", "COAST"},
      {"/tmp/x.y/coast.ind", "COAST"},
      {"my.book.ind", "MY"},
      {"NOEXT", "NOEXT"},
  };
  for (const auto& c : cases) EXPECT_EQ(PartStem(c.input), c.stem) << c.input;
  EXPECT_EQ(PartFileName("COAST", 1), "COAST01.IND");
  // Six letters and two digits fill the eight characters of a DOS name, so 99 is the highest
  // number that fits.
  EXPECT_EQ(PartFileName("OVERSI", 99), "OVERSI99.IND");
  EXPECT_EQ(PartNamePattern("COAST"), "COAST??.IND");
}

TEST(RecordSpoolTest, RecordsBeyondTheMemoryLimitComeBackInOrderFromTheTemporaryFile) {
  for (const std::size_t limit : {std::size_t{0}, std::size_t{20}, RecordSpool::kMemoryLimit}) {
    RecordSpool spool(limit);
    std::string expected;
    for (int i = 0; i < 3; ++i) {
      const IndexRecord r{"subject " + std::to_string(i), "sub", std::to_string(i)};
      spool.Add(r);
      StringSink line;
      // The expected text comes from the same record writer, so this loop checks order and
      // completeness; the literal at the end pins the format.
      WriteIndexRecord(line, r);
      expected += line.text;
    }
    EXPECT_EQ(spool.Count(), 3u);
    // Each line takes 23 bytes, 69 in all, so the first record alone already exceeds the limits 0
    // and 20.
    EXPECT_EQ(spool.Spilled(), limit < expected.size()) << limit;
    StringSink out;
    spool.MoveTo(out);
    EXPECT_EQ(out.text, expected) << limit;
    EXPECT_EQ(spool.Count(), 0u);
    EXPECT_FALSE(spool.Spilled());
    // Used again after it was emptied.
    spool.Add({"again", "", "1"});
    // A fresh sink, so any record left over from the first round would show as extra text.
    StringSink again;
    spool.MoveTo(again);
    EXPECT_EQ(again.text, "\"again\",\"\",\"1\"\r\n");
  }
}

}  // namespace
}  // namespace vx
