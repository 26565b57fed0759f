// A citations field read as a whole: the flag, the page citations and the cross references, with
// the markup around their words read either as it stands or as part of the reference.
#include "locators/citation_list.h"

#include <gtest/gtest.h>

#include <string>

namespace vx {
namespace {

// The reading shown in one line: the pages, then each reference with its parts in brackets.
std::string Shown(std::string_view field, ReferenceWords words) {
  CitationList list;
  ReadCitations(field, list, words);
  std::string s = "[" + std::string(list.Flag) + "][" + std::string(list.Pages) + "]";
  s += std::to_string(list.Locators.size());
  for (const CrossReference& r : list.References) {
    s += r.Also ? " also" : " see";
    for (const std::string_view part : {r.Before, r.Lead, r.Word, r.Trail})
      s += "[" + std::string(part) + "]";
    for (const Target& t : list.TargetsOf(r)) s += "(" + std::string(t.Name) + ")";
  }
  return s;
}

TEST(ReadCitations, CutsTheFieldIntoItsParts) {
  const std::pair<const char*, const char*> cases[] = {
      {"12, 40", "[][12, 40]2"},
      {"### 45, 45", "[### ][45, 45]2"},
      {"  ", "[][  ]0"},
      {"000", "[][000]1"},
      {"23, 55, See also geometry", "[][23, 55]2 also[, ][][See also][](geometry)"},
      {"See also fog signals; lights.", "[][]0 also[][][See also][](fog signals)(lights)"},
      {"45; see pilots", "[][45]1 see[; ][][see][](pilots)"},
      {"See lights. See also lamps", "[][]0 see[][][See][](lights) also[. ][][See also][](lamps)"},
      {"See also a;", "[][]0 also[][][See also][](a)()"},
      {"12, coffee also", "[][12, coff]2 also[][][ee also][]"},  // as the layout finds it
      {"12 see 14", "[][12 see 14]1"},
      {"i<See>i Harbours", "[][]0 see[][i<][See][>i](Harbours)"},
      {"5, i<See also>i flatboats", "[][5]1 also[, ][i<][See also][>i](flatboats)"},
  };
  for (const auto& [field, shown] : cases)
    EXPECT_EQ(Shown(field, ReferenceWords::kInSpans), shown) << field;
}

TEST(ReadCitations, LeavesTheMarkupAroundTheWordsToTheTextBesideThemWhenBare) {
  EXPECT_EQ(Shown("i<See>i Harbours", ReferenceWords::kBare), "[][i<See>i Harbours]1");
  EXPECT_EQ(Shown("5, i<See also>i flatboats", ReferenceWords::kBare),
            "[][5, i<]2 also[][][See also][](>i flatboats)");
}

TEST(ReadCitations, TellsAListWithoutPages) {
  CitationList list;
  for (const auto& [field, none] :
       {std::pair{"000", true}, std::pair{" 000 ", true}, std::pair{"### 000", true},
        std::pair{"000, See also x", true}, std::pair{"0000", false}, std::pair{"", false}}) {
    ReadCitations(field, list);
    EXPECT_EQ(list.NoPages(), none) << field;
  }
}

}  // namespace
}  // namespace vx
