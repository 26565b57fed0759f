// Generated paragraphs of words, markup spans, hyphens and over-long words, laid out at every
// width from 30 to 72: no line prints more than the width, every line closes the spans it
// opens, and the words come out in order, nothing lost or repeated.
#include <gtest/gtest.h>

#include <random>

#include "format/layout_harness.h"

namespace vx {
namespace {

// The text as printed: each "<" goes with the character before it, each ">" with the one after.
std::string Printed(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '<') {
      if (!out.empty()) out.pop_back();
    } else if (text[i] == '>') {
      ++i;
    } else {
      out.push_back(text[i]);
    }
  }
  return out;
}

// Whether every span opened on the line is closed on it, innermost first, by its own letter.
bool SpansClosedOnTheLine(std::string_view line) {
  std::string open;
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '<' && i > 0) {
      open.push_back(line[i - 1]);
    } else if (line[i] == '>') {
      if (open.empty() || i + 1 >= line.size() || line[i + 1] != open.back()) return false;
      open.pop_back();
    }
  }
  return open.empty();
}

std::string Trimmed(const std::string& s) {
  const auto a = s.find_first_not_of(' ');
  if (a == std::string::npos) return {};
  return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

class ParagraphMaker {
 public:
  explicit ParagraphMaker(unsigned seed) : rng_(seed) {}

  int Pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }

  std::string Word() {
    const int kind = Pick(0, 19);
    int len = kind == 0 ? Pick(20, 90) : Pick(1, 11);  // now and then longer than a line
    std::string w;
    for (int i = 0; i < len; ++i) w.push_back(static_cast<char>('a' + Pick(0, 25)));
    if (kind >= 17 && len >= 2) {
      // a hyphen or slash inside the word, never at its ends
      w.insert(static_cast<std::size_t>(Pick(1, len - 1)), 1, kind == 19 ? '/' : '-');
    }
    return w;
  }

  // One word in a span, about as long as the line, whose markup takes it past the width.
  std::string SpannedWord(int width) {
    const char letter = static_cast<char>('a' + Pick(0, 25));
    std::string w(1, letter);
    w.push_back('<');
    for (int i = Pick(width - 4, width); i > 0; --i)
      w.push_back(static_cast<char>('a' + Pick(0, 25)));
    w.push_back('>');
    w.push_back(letter);
    return w;
  }

  // Words with spans around runs of them, some spans holding a second one inside.
  std::string Paragraph() {
    std::string text;
    const int words = Pick(1, 40);
    int i = 0;
    while (i < words) {
      if (!text.empty()) text.push_back(' ');
      if (Pick(0, 5) == 0) {
        const char outer = static_cast<char>('a' + Pick(0, 25));
        const int run = Pick(1, 5);
        text.push_back(outer);
        text.push_back('<');
        for (int k = 0; k < run; ++k) {
          if (k > 0) text.push_back(' ');
          if (k == 1 && Pick(0, 2) == 0) {
            const char inner = static_cast<char>('a' + Pick(0, 25));
            text += std::string(1, inner) + "<" + Word() + ">" + std::string(1, inner);
          } else {
            text += Word();
          }
        }
        text.push_back('>');
        text.push_back(outer);
        i += run;
      } else {
        text += Word();
        ++i;
      }
    }
    return text;
  }

 private:
  std::mt19937 rng_;
};

// Whether `input` is `joined` with some of the hyphens at the line ends in `cuts` left out.
bool MatchesWithoutCutHyphens(const std::string& input, const std::string& joined,
                              const std::vector<bool>& cuts) {
  const std::size_t w = joined.size() + 1;
  std::vector<char> seen((input.size() + 1) * w, 0);
  std::vector<std::pair<std::size_t, std::size_t>> todo{{0, 0}};
  while (!todo.empty()) {
    auto [i, j] = todo.back();
    todo.pop_back();
    if (seen[i * w + j]) continue;
    seen[i * w + j] = 1;
    if (j == joined.size()) {
      if (i == input.size()) return true;
      continue;
    }
    if (cuts[j]) todo.push_back({i, j + 1});
    if (i < input.size() && input[i] == joined[j]) todo.push_back({i + 1, j + 1});
  }
  return false;
}

TEST(LineBreakProperty, LinesFitAndWordsSurviveInOrder) {
  ParagraphMaker make(20240601);
  int flagged_paragraphs = 0;
  int lines_written = 0;
  for (int width = 30; width <= 72; ++width) {
    for (int trial = 0; trial < 60; ++trial) {
      FormatSettings s;
      s.CharsPerLine = static_cast<std::int16_t>(width);
      s.LineTurnover = static_cast<std::int16_t>(make.Pick(1, 8));
      const bool as_subheading = make.Pick(0, 1) == 1;
      s.SubheadingIndent = static_cast<std::int16_t>(make.Pick(1, s.LineTurnover));
      s.SubheadingPrefix = static_cast<SubheadingPrefix>(make.Pick(0, 1));
      const std::string text = make.Pick(0, 9) == 0 ? make.SpannedWord(width) : make.Paragraph();

      std::vector<test::Entry> entries;
      if (as_subheading) entries.push_back({"Topic", "", "000"});
      entries.push_back({"Topic", as_subheading ? text : "", "000"});
      if (!as_subheading) entries.back().subject = text;
      const auto out = test::LayOutEntries(s, entries);

      // Split into lines; each starts with the margin and prints at most `width` characters.
      std::vector<std::string> lines;
      for (std::size_t at = 0; at < out.text.size();) {
        const auto end = out.text.find("\r\n", at);
        ASSERT_NE(end, std::string::npos);
        std::string line = out.text.substr(at, end - at);
        at = end + 2;
        ASSERT_EQ(line.substr(0, 7), "       ") << line;
        line.erase(0, 7);
        EXPECT_LE(Printed(line).size(), static_cast<std::size_t>(width))
            << "width " << width << ": " << line << "\nfrom: " << text;
        EXPECT_TRUE(SpansClosedOnTheLine(line)) << line << "\nfrom: " << text;
        lines.push_back(line);
      }
      if (as_subheading) {
        ASSERT_EQ(lines.front(), "Topic");
        lines.erase(lines.begin());
        std::string lead(static_cast<std::size_t>(s.SubheadingIndent), ' ');
        if (s.SubheadingPrefix == SubheadingPrefix::kYes) lead[0] = '-';
        ASSERT_EQ(lines.front().substr(0, lead.size()), lead);
        lines.front().erase(0, lead.size());
      }
      lines_written += static_cast<int>(lines.size());

      // Join the printed lines back: a line ending in "-" or "/" runs on into the next, any
      // other line end was a blank. A "-" at a line end may be one a cut inside a word added.
      std::string joined;
      std::vector<bool> cuts;
      for (std::size_t k = 0; k < lines.size(); ++k) {
        const std::string printed = Trimmed(Printed(lines[k]));
        if (k > 0 && !joined.empty() && joined.back() != '-' && joined.back() != '/') {
          joined.push_back(' ');
          cuts.push_back(false);
        }
        joined += printed;
        cuts.resize(joined.size(), false);
        if (k + 1 < lines.size() && !printed.empty() && printed.back() == '-')
          cuts[joined.size() - 1] = true;
      }
      // A cut inside a word carries letters over: it never leaves the flag alone after it.
      for (std::size_t k = 0; k + 1 < lines.size(); ++k) {
        const std::string printed = Trimmed(Printed(lines[k]));
        EXPECT_FALSE(printed.ends_with("-") && Trimmed(Printed(lines[k + 1])) == "###")
            << lines[k] << "\nfrom: " << text;
      }
      const bool flagged = joined.ends_with("###");
      EXPECT_EQ(out.flagged, flagged ? 1 : 0) << text;
      if (flagged) {
        joined.resize(joined.size() - 3);
        if (!joined.empty() && joined.back() == ' ') joined.pop_back();
        cuts.resize(joined.size());
        flagged_paragraphs += 1;
      }
      EXPECT_TRUE(MatchesWithoutCutHyphens(Printed(text), joined, cuts))
          << "width " << width << "\nin:  " << Printed(text) << "\nout: " << joined;
    }
  }
  // The generated paragraphs reach the hard break and span many lines.
  EXPECT_GT(flagged_paragraphs, 100);
  EXPECT_GT(lines_written, 10000);
}

}  // namespace
}  // namespace vx
