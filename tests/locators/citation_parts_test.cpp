#include "locators/citation_parts.h"
#include "locators/cross_reference.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vx {
namespace {

std::string Joined(const std::vector<std::string_view>& parts) {
  std::string s;
  for (const std::string_view p : parts) s += (s.empty() ? "" : "|") + std::string(p);
  return s;
}

TEST(SplitCitationParts, CutsTheFieldWhereItsReferencesBegin) {
  struct Case {
    const char* field;
    const char* pages;
    const char* see;  // nullptr: no plain See
    const char* see_also;
  };
  const Case cases[] = {
      {"12, 40", "12, 40", nullptr, nullptr},
      {"See also fog signals; lights", "", nullptr, "fog signals; lights"},
      {"23, 55, See also geometry", "23, 55", nullptr, "geometry"},
      {"12, 40. see also maps.", "12, 40", nullptr, "maps."},
      {"12; see also history", "12", nullptr, "history"},
      {"See lights", "", "lights", nullptr},
      {"see lamps; lanterns", "", "lamps; lanterns", nullptr},
      {"45; see pilots", "45", "pilots", nullptr},
      {"45,see pilots", "45", "pilots", nullptr},
      {"See lights. See also lamps", "", "lights.", "lamps"},
      {"### See lights", "", "lights", nullptr},
      {"### 45, 45", "45, 45", nullptr, nullptr},
      {"000", "000", nullptr, nullptr},
      // Not references: "see" inside a word or not after a mark, and the words in capitals.
      {"12, overseen 14", "12, overseen 14", nullptr, nullptr},
      {"12 see 14", "12 see 14", nullptr, nullptr},
      {"SEE ALSO maps", "SEE ALSO maps", nullptr, nullptr},
      // "ee also" is found wherever it stands, as the layout engine finds it.
      {"12, coffee also", "12, coff", nullptr, ""},
      {"", "", nullptr, nullptr},
  };
  for (const Case& c : cases) {
    const CitationParts p = SplitCitationParts(c.field);
    EXPECT_EQ(p.Pages, c.pages) << c.field;
    EXPECT_EQ(p.HasSee, c.see != nullptr) << c.field;
    if (c.see) {
      EXPECT_EQ(p.SeeTargets, c.see) << c.field;
    }
    EXPECT_EQ(p.HasSeeAlso, c.see_also != nullptr) << c.field;
    if (c.see_also) {
      EXPECT_EQ(p.SeeAlsoTargets, c.see_also) << c.field;
    }
  }
}

TEST(SplitTargets, SplitsAtSemicolonsAndDropsTheFinalPoint) {
  const std::pair<const char*, const char*> cases[] = {
      {"fog signals; lights", "fog signals|lights"},
      {"maps.", "maps"},
      {"Abernethy, Clara; keepers, training.", "Abernethy, Clara|keepers, training"},
      {" birds ;; seals ; ", "birds|seals"},
      {"St.{Saint} Kilda", "St.{Saint} Kilda"},
      {"", ""},
  };
  for (const auto& [text, targets] : cases) EXPECT_EQ(Joined(SplitTargets(text)), targets) << text;
}

// A target whose markup would be cut when it is linked or moved keeps its place.
TEST(SpansBalanced, HoldsOnlyNamesWhosePairsCloseWhatTheyOpen) {
  const std::pair<const char*, bool> cases[] = {
      {"lights", true},           {"i<lights>i", true}, {"b<fog i<signals>i>b", true},
      {"<lights", true},           // a "<" with no character before it opens nothing
      {"harbours>i", false},       // closes a span opened before the name
      {"harbours>", false},        // so does a ">" at its very end
      {"i<harbours", false},       // opens one it does not close
      {"i<fog>>b<seals>b", true},  // ">" and the character after it close the span
  };
  for (const auto& [name, balanced] : cases) EXPECT_EQ(SpansBalanced(name), balanced) << name;
}

}  // namespace
}  // namespace vx
