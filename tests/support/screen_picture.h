// Whole screens as pictures: the 25 x 80 screen compared with a picture of its characters and,
// where the attributes matter, with a picture of its attributes.
//
// A character picture is a raw string of 25 lines, each row written as the screen shows it (the
// code page 437 glyphs in UTF-8: "═", "▌", "►"). A line shorter than 80 columns goes on in blanks.
// The picture starts with a line feed right after R"( and ends with the line feed of row 25 just
// before )", so that every row stands on a line of its own; every row is written out, the empty
// ones too, and a picture of more or fewer than 25 lines is refused:
//
//   EXPECT_TRUE(ScreenIs(st.screen, R"(
//   ═════════════════════════╡ VELLUMAX PROFESSIONAL 8.02 ╞═════════════════════════
//   ...
//   )"));
//
// An attribute picture has the same shape with one letter a cell:
//   n   the scheme's NormalAttr;
//   h   the scheme's HighlightAttr;
//   [ ] the two markers of a marked text: HighlightAttr on the scheme's MarkLeft or MarkRight
//       character, so that a marked text (PutMarked) reads "[hhhh]" and the colour preset's blank
//       markers are checked as markers too;
//   and any other letter the test names for an attribute of its own ({'r', 0x4F}).
// A line shorter than 80 letters repeats its last letter to column 80 ("h" is a highlighted row,
// "nnnn[hhh]n" is normal again after the marked text); an empty line is refused.
//
// Both return a ::testing::AssertionResult for EXPECT_TRUE or ASSERT_TRUE. On a difference the
// message numbers each differing row, shows the expected row above the actual one with a caret
// under every differing column, and ends with the whole actual picture, ready to be pasted into
// the test once it has been checked.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <initializer_list>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "files/cp437.h"
#include "screen/color_scheme.h"
#include "screen/screen_model.h"

namespace vx::test {

namespace picture_detail {

// The 25 lines of a picture, or an error text in `error`.
inline std::vector<std::string> Lines(std::string_view picture, std::string& error) {
  if (picture.empty() || picture.front() != '\n') {
    error = "the picture must start with a line feed right after R\"(";
    return {};
  }
  picture.remove_prefix(1);
  if (picture.empty() || picture.back() != '\n') {
    error = "the picture must end with the line feed of its last row, just before )\"";
    return {};
  }
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = picture.find('\n', start)) != std::string_view::npos;
       start = end + 1)
    lines.emplace_back(picture.substr(start, end - start));
  if (static_cast<int>(lines.size()) != kScreenRows)
    error = "the picture has " + std::to_string(lines.size()) + " lines; a screen has 25";
  return lines;
}

inline std::string RowLabel(int row) {
  char label[16];
  std::snprintf(label, sizeof label, "row %2d", row);
  return label;
}

inline std::string Trimmed(std::string s) {
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}

inline std::string Carets(const std::vector<int>& columns) {
  std::string line;
  for (int c : columns) {
    line.resize(static_cast<std::size_t>(c - 1), ' ');
    line.push_back('^');
  }
  return line;
}

inline std::string Hex(unsigned v) {
  char text[8];
  std::snprintf(text, sizeof text, "0x%02X", v);
  return text;
}

}  // namespace picture_detail

// Whether the characters of `screen` are those of the picture (see the top of this file).
inline ::testing::AssertionResult ScreenIs(const ScreenModel& screen, std::string_view picture) {
  using namespace picture_detail;
  std::string error;
  const std::vector<std::string> lines = Lines(picture, error);
  if (!error.empty()) return ::testing::AssertionFailure() << "bad screen picture: " << error;

  std::string report;
  int differing = 0;
  for (int r = 1; r <= kScreenRows; ++r) {
    const std::string& line = lines[static_cast<std::size_t>(r - 1)];
    std::string expected = Utf8ToCp437(line);
    if (Cp437ToUtf8(expected) != line)
      return ::testing::AssertionFailure()
             << "bad screen picture: row " << r << " holds a character without a code page 437 "
             << "form: " << line;
    if (static_cast<int>(expected.size()) > kScreenCols)
      return ::testing::AssertionFailure() << "bad screen picture: row " << r << " is "
                                           << expected.size() << " columns wide: " << line;
    expected.resize(kScreenCols, ' ');
    const std::string actual = RowBytes(screen, r);
    if (actual == expected) continue;

    ++differing;
    std::vector<int> columns;
    std::string unseen;  // differences that the glyphs do not show
    for (int c = 1; c <= kScreenCols; ++c) {
      const auto e = static_cast<unsigned char>(expected[static_cast<std::size_t>(c - 1)]);
      const auto a = static_cast<unsigned char>(actual[static_cast<std::size_t>(c - 1)]);
      if (e == a) continue;
      columns.push_back(c);
      if (Cp437ToUnicode(e) == Cp437ToUnicode(a))
        unseen += "  (column " + std::to_string(c) + ": byte " + Hex(e) + " expected, " + Hex(a) +
                  " on the screen)";
    }
    const std::string pad(RowLabel(r).size(), ' ');
    report += RowLabel(r) + " |" + Cp437ToUtf8(Trimmed(expected)) + "\n";
    report += pad + " |" + RowUtf8(screen, r) + "\n";
    report += pad + " |" + Carets(columns) + unseen + "\n";
  }
  if (differing == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "the screen differs from the picture in " << differing
         << (differing == 1 ? " row" : " rows")
         << " (expected above actual, ^ under each differing column):\n"
         << report << "The whole screen:\nR\"(\n"
         << ScreenDump(screen) << ")\"\n";
}

// One letter of an attribute picture with the attribute it stands for.
struct AttrLetter {
  char letter;
  unsigned char attr;
};

// Whether the attributes of `screen` are those of the picture (see the top of this file), with
// the letters n, h, [ and ] of `scheme` and the test's own `more`.
inline ::testing::AssertionResult AttributesAre(const ScreenModel& screen, std::string_view picture,
                                                const ColorScheme& scheme,
                                                std::initializer_list<AttrLetter> more = {}) {
  using namespace picture_detail;
  for (const AttrLetter& l : more)
    if (l.letter == 'n' || l.letter == 'h' || l.letter == '[' || l.letter == ']' || l.letter == '?')
      return ::testing::AssertionFailure()
             << "bad attribute legend: '" << l.letter << "' is a letter of its own";
  std::string error;
  const std::vector<std::string> lines = Lines(picture, error);
  if (!error.empty()) return ::testing::AssertionFailure() << "bad attribute picture: " << error;

  const auto known = [&](char letter) {
    if (letter == 'n' || letter == 'h' || letter == '[' || letter == ']') return true;
    for (const AttrLetter& l : more)
      if (l.letter == letter) return true;
    return false;
  };
  const auto matches = [&](char letter, const Cell& cell) {
    switch (letter) {
      case 'n':
        return cell.attr == scheme.NormalAttr;
      case 'h':
        return cell.attr == scheme.HighlightAttr;
      case '[':
        return cell.attr == scheme.HighlightAttr && cell.ch == scheme.MarkLeft;
      case ']':
        return cell.attr == scheme.HighlightAttr && cell.ch == scheme.MarkRight;
    }
    for (const AttrLetter& l : more)
      if (l.letter == letter) return cell.attr == l.attr;
    return false;
  };
  std::set<unsigned> unnamed;
  // The letter shown for a cell: the expected one when it matches, else the first that does.
  const auto shown = [&](char expected, const Cell& cell) {
    if (matches(expected, cell)) return expected;
    if (cell.attr == scheme.NormalAttr) return 'n';
    if (cell.attr == scheme.HighlightAttr) return 'h';
    for (const AttrLetter& l : more)
      if (cell.attr == l.attr) return l.letter;
    unnamed.insert(cell.attr);
    return '?';
  };

  std::string report, whole;
  int differing = 0;
  for (int r = 1; r <= kScreenRows; ++r) {
    std::string expected = lines[static_cast<std::size_t>(r - 1)];
    if (expected.empty())
      return ::testing::AssertionFailure() << "bad attribute picture: row " << r << " is empty";
    if (static_cast<int>(expected.size()) > kScreenCols)
      return ::testing::AssertionFailure() << "bad attribute picture: row " << r << " is "
                                           << expected.size() << " letters wide: " << expected;
    for (char letter : expected)
      if (!known(letter))
        return ::testing::AssertionFailure()
               << "bad attribute picture: row " << r << " holds the letter '" << letter
               << "', which the legend does not name";
    expected.resize(kScreenCols, expected.back());

    std::string actual;
    std::vector<int> columns;
    for (int c = 1; c <= kScreenCols; ++c) {
      const char e = expected[static_cast<std::size_t>(c - 1)];
      actual.push_back(shown(e, screen.At(r, c)));
      if (actual.back() != e) columns.push_back(c);
    }
    std::string compact = actual;
    while (compact.size() > 1 && compact[compact.size() - 1] == compact[compact.size() - 2])
      compact.pop_back();
    whole += compact + "\n";
    if (columns.empty()) continue;

    ++differing;
    const std::string pad(RowLabel(r).size(), ' ');
    report += RowLabel(r) + " |" + RowUtf8(screen, r) + "\n";
    report += pad + " |" + expected + "\n";
    report += pad + " |" + actual + "\n";
    report += pad + " |" + Carets(columns) + "\n";
  }
  if (differing == 0) return ::testing::AssertionSuccess();
  auto failure = ::testing::AssertionFailure();
  failure << "the attributes differ from the picture in " << differing
          << (differing == 1 ? " row" : " rows")
          << " (the row's text, then expected above actual, ^ under each differing column):\n"
          << report;
  if (!unnamed.empty()) {
    failure << "? stands for an attribute the legend does not name:";
    for (unsigned a : unnamed) failure << " " << Hex(a);
    failure << "\n";
  }
  failure << "The whole attribute picture:\nR\"(\n" << whole << ")\"\n";
  return failure;
}

}  // namespace vx::test
