// How far a text runs on in bytes a styled file writes as they are, sixteen at a time, is what
// looking at each byte tells: for texts of every length up to some beyond two vectors, with a
// control byte, a byte of 127 or more, or one of the format's own bytes anywhere, for formats of
// one, four and five special bytes; and a finder asked again and again finds each in turn.
#include "styled/text_runs.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "support/scanned_texts.h"

namespace vx {
namespace {

std::size_t NaiveRun(std::string_view text, std::string_view specials) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 32 || c >= 127 || specials.find(text[i]) != std::string_view::npos) break;
    ++i;
  }
  return i;
}

// Every length and place of a byte that ends a run, for one set of a format's specials.
template <std::size_t N>
void CheckRuns(const std::array<char, N>& specials) {
  const std::string_view named(specials.data(), N);
  auto run_of = [&](const std::string& text) {
    const test::HeapText heap(text);
    EXPECT_EQ(PlainAsciiRun(heap.View(), specials), NaiveRun(heap.View(), named))
        << named << ": " << text;
    return PlainAsciiRun(heap.View(), specials);
  };
  for (std::size_t length = 0; length <= test::kLongestScanned; ++length)
    EXPECT_EQ(run_of(test::Letters(length)), length);
  std::string ends = {'\0', '\x1F', '\x7F', '\x80', '\xFF'};
  ends += named;
  for (const char end : ends) {
    test::ForEachPlace(end, [&](const std::string& text, std::size_t at) {
      EXPECT_EQ(run_of(text), at) << named << ": " << text.size() << " " << at;
    });
  }
}

// Asked in turn from places further and further on, a finder gives the first byte found from
// each: stepping by one, by a few, and past a whole vector.
TEST(TextRuns, AFinderAskedAgainFindsTheNextByteFromWhereItIsAsked) {
  const std::array<char, 3> stops{'\\', '{', '}'};
  const std::string_view named(stops.data(), stops.size());
  for (std::size_t length = 0; length <= test::kLongestScanned; ++length) {
    for (std::size_t every = 1; every <= 7; ++every) {
      std::string text(length, 'x');
      for (std::size_t i = 0; i < length; i += every) text[i] = i % 2 ? '{' : '\x90';
      const test::HeapText heap(text);
      for (const std::size_t step : {1, 3, 17}) {
        StopFinder finder(heap.View(), stops);
        for (std::size_t from = 0; from <= length; from += step)
          ASSERT_EQ(finder.Next(from), from + NaiveRun(heap.View().substr(from), named))
              << length << " every " << every << " step " << step << " from " << from;
      }
    }
  }
}

TEST(TextRuns, APlainRunEndsWhereEachByteLookedAtEndsIt) {
  CheckRuns(std::array<char, 4>{'&', '<', '>', '"'});
  CheckRuns(std::array<char, 5>{'\\', '{', '}', '<', '>'});
  CheckRuns(std::array<char, 1>{'&'});
}

}  // namespace
}  // namespace vx
