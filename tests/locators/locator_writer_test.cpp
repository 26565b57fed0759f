// Citation lists written back under each style: the ranges (the Chicago examples from whole and
// shortened keyed forms, whole from shortened ones), joined pages, the front matter first, the
// cross references, and what is always kept byte for byte.
#include "locators/locator_writer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vx {
namespace {

LocatorStyle Ranges(RangeStyle ranges) {
  LocatorStyle s;
  s.Ranges = ranges;
  return s;
}

// The first page of a range, its end written whole, and the end as Chicago writes it.
struct ChicagoExample {
  const char* first;
  const char* whole;
  const char* chicago;
};
constexpr ChicagoExample kChicagoExamples[] = {
    {"3", "10", "10"},         {"71", "72", "72"},         {"96", "117", "117"},
    {"100", "104", "104"},     {"1100", "1113", "1113"},   {"101", "108", "8"},
    {"808", "833", "33"},      {"1103", "1104", "4"},      {"321", "328", "28"},
    {"498", "532", "532"},     {"1087", "1089", "89"},     {"1496", "1500", "500"},
    {"11564", "11615", "615"}, {"12991", "13001", "3001"},
};

// The end with the fewest digits: from the first that differs from the first page's.
std::string Shortest(const ChicagoExample& e) {
  const std::string first = e.first, whole = e.whole;
  if (first.size() != whole.size()) return whole;
  std::size_t i = 0;
  while (first[i] == whole[i]) ++i;
  return whole.substr(i);
}

TEST(CitationWriter, WritesTheChicagoExamplesFromEveryKeyedForm) {
  for (const ChicagoExample& e : kChicagoExamples) {
    const std::string first = e.first;
    const std::string chicago = first + "-" + e.chicago;
    const std::string whole = first + "-" + e.whole;
    for (const std::string& keyed : {whole, first + "-" + Shortest(e), chicago}) {
      EXPECT_EQ(WriteCitationsText(keyed, Ranges(RangeStyle::kChicago)), chicago) << keyed;
      EXPECT_EQ(WriteCitationsText(keyed, Ranges(RangeStyle::kFull)), whole) << keyed;
      EXPECT_EQ(WriteCitationsText(keyed, Ranges(RangeStyle::kKeyed)), keyed) << keyed;
    }
  }
}

struct Case {
  const char* keyed;
  const char* written;
};

void ExpectWritten(const LocatorStyle& style, const std::vector<Case>& cases) {
  for (const Case& c : cases) EXPECT_EQ(WriteCitationsText(c.keyed, style), c.written) << c.keyed;
}

TEST(CitationWriter, WritesRangesWholeOrElidedInsideTheirMarkup) {
  ExpectWritten(Ranges(RangeStyle::kFull),
                {
                    {"23-9", "23-29"},
                    {"140-3", "140-143"},
                    {"1496-500", "1496-1500"},
                    {"6, 12, 23-9, 52 n6, 140-3", "6, 12, 23-29, 52 n6, 140-143"},
                    {"b<23-9>b", "b<23-29>b"},
                    {"23-9{0023}", "23-29{0023}"},
                    {"23 - 9", "23 - 29"},
                    {"ix-xii", "ix-xii"},
                    {"### 130-3, 130-3", "### 130-133, 130-133"},
                });
  ExpectWritten(Ranges(RangeStyle::kChicago), {
                                                  {"101-108, 321-328", "101-8, 321-28"},
                                                  {" 1087-1089 ,1103-1104", " 1087-89 ,1103-4"},
                                              });
}

TEST(CitationWriter, KeepsWhatItCannotReadOrWhatDoesNotRiseByteForByte) {
  const char* const keyed[] = {
      "45-40",     "450-12", "45-45",    "23-",     "-5",         "xii-ix",  "ix-12",    "passim",
      "23f, 23ff", "fig. 3", "b<2>b3-5", "{x}23-9", "23--9",      "23-9-12", "45$ 46-9", "000",
      "",          "  ",     ",",        "8, , 19", "### 45, 45", "mix-mx",  "023-9x",
  };
  const LocatorStyle every = LocatorStyle::Chicago();
  for (const char* k : keyed) {
    for (const LocatorStyle& style : {LocatorStyle{}, Ranges(RangeStyle::kFull), every})
      EXPECT_EQ(WriteCitationsText(k, style), k) << k;
  }
}

TEST(CitationWriter, JoinsConsecutivePagesOfOneKindAndDropsPagesInsideRanges) {
  LocatorStyle join;
  join.JoinConsecutive = true;
  ExpectWritten(join, {
                          {"23, 24, 25", "23-25"},
                          {"23, 24", "23, 24"},
                          {"1, 2, 3, 5, 6, 7, 8, 12", "1-3, 5-8, 12"},
                          {"123, 124, 125", "123-125"},
                          {"ix, x, xi, 4", "ix-xi, 4"},
                          {"b<23>b, b<24>b, b<25>b", "b<23-25>b"},
                          // Only pages dressed alike, of one numbering, never a note.
                          {"b<23>b, 24, 25", "b<23>b, 24, 25"},
                          {"23{a}, 24{b}, 25{c}", "23{a}, 24{b}, 25{c}"},
                          {"x, 11, 12", "x, 11, 12"},
                          {"45, 46n, 47", "45, 46n, 47"},
                          {"25, 24, 23", "25, 24, 23"},
                          {"235-9, 236", "235-9"},
                          {"236, 235-9, 240", "235-9, 240"},
                          {"235-9, b<236>b", "235-9, b<236>b"},
                          {"ix-xii, x, 10", "ix-xii, 10"},
                          {"235-9, 236-8", "235-9, 236-8"},
                          // Blanks around the list stay; inside it the program's own separator.
                          {" 3,4,5,  9 ", " 3-5, 9 "},
                      });
  join.Ranges = RangeStyle::kChicago;
  ExpectWritten(join, {{"123, 124, 125, 130-135", "123-25, 130-35"}});
}

TEST(CitationWriter, PutsRomanPagesFirstInTheirOrder) {
  LocatorStyle front;
  front.FrontMatter = FrontMatterStyle::kFirst;
  ExpectWritten(front, {
                           {"3, 21, 45n, ix, x", "ix, x, 3, 21, 45n"},
                           {"3, x, passim, ix-xii, xiv n2", "x, ix-xii, xiv n2, 3, passim"},
                           {"ix, x, 3", "ix, x, 3"},
                           {"3,ix", "ix, 3"},
                           {"3, xii{12}", "xii{12}, 3"},
                           {"3, 21", "3, 21"},
                       });
  front.JoinConsecutive = true;
  ExpectWritten(front, {
                           {"5, 6, 7, ix, x, xi", "ix-xi, 5-7"},
                           // Pages next to each other only once the roman ones are first.
                           {"5, ix, 6, x, 7, xi", "ix-xi, 5-7"},
                           {"ix-xii, 5, x, 6, 7", "ix-xii, 5-7"},
                           // Pages that run on into the words "ee also" stay where they are.
                           {"5, 6, 7, ixee also x", "5, 6, 7, ixee also x"},
                       });
}

TEST(CitationWriter, SetsCrossReferencesAsChicagoDoes) {
  LocatorStyle chicago;
  chicago.CrossReferences = CrossReferenceStyle::kChicago;
  ExpectWritten(chicago,
                {
                    // A reference that opens the list leaves the period to the caller.
                    {"See Missouri River", "See Missouri River"},
                    {", see Missouri River", "See Missouri River"},
                    {"12; see pilots", "12. See pilots"},
                    {"12-18, 40, See also Missouri Fur Company; Chouteau, Auguste",
                     "12-18, 40. See also Chouteau, Auguste; Missouri Fur Company"},
                    {"12 see also lamps;beacons;; ", "12. See also beacons; lamps"},
                    // A period that ended the list goes on ending it; one that belongs to a
                    // target that ends the list already is not doubled.
                    {"2, See also lights; fog signals.", "2. See also fog signals; lights."},
                    {"See also Eads, James B.; Chouteau, Auguste.",
                     "See also Chouteau, Auguste; Eads, James B."},
                    // The period of an initial stays with its name.
                    {"See also beaver; Ashley, William H.", "See also Ashley, William H.; beaver"},
                    {"See lights. see also lamps", "See lights. See also lamps"},
                    {"5, i<See also>i flatboats", "5. i<See also>i flatboats"},
                    // A target that closes a span opened before it keeps the targets in their
                    // order, so that the span still ends where it was keyed.
                    {"12, i<See also lights; harbours>i", "12. i<See also lights; harbours>i"},
                    // So does a See that the next reference runs on into.
                    {"See b; afee also c", "See b; afee also c"},
                    // Not a reference: written as keyed.
                    {"12, coffee also", "12, coffee also"},
                    {"4, See also", "4. See also"},
                });
  const FileHeader header = [] {
    FileHeader h;
    h.IgnoredWords = {IgnoredWordCell("the")};
    return h;
  }();
  const HeadingOrder ignoring_the(header);
  chicago.Order = &ignoring_the;
  ExpectWritten(chicago, {{"See also the apple; lamps", "See also the apple; lamps"}});
  chicago.Order = nullptr;
  ExpectWritten(chicago, {{"See also the apple; lamps", "See also lamps; the apple"}});
}

// Hooks that show each part: the dash, the words and the targets.
class MarkedHooks final : public LocatorHooks {
 public:
  std::string out;
  void Text(std::string_view t) override { out.append(t); }
  void RangeDash() override { out += "~"; }
  void BeginReferenceWord() override { out += "<w>"; }
  void EndReferenceWord() override { out += "</w>"; }
  void BeginTarget(std::string_view name) override { out += "<t " + std::string(name) + ">"; }
  void EndTarget() override { out += "</t>"; }
};

TEST(CitationWriter, TellsTheHooksTheDashTheWordsAndTheTargets) {
  const Case cases[] = {
      {"23-9, 45-40, 7 - 9", "23~9, 45-40, 7 ~ 9"},
      {"12, See also fog signals; lights.",
       "12, <w>See also</w> <t fog signals>fog signals</t>;"
       " <t lights>lights</t>."},
      {"45; see pilots. See also i<Harbours>i",
       "45; <w>see</w> <t pilots>pilots</t>. <w>See also</w> <t i<Harbours>i>i<Harbours>i</t>"},
      {"i<See>i Harbours", "i<<w>See</w>>i <t Harbours>Harbours</t>"},
      {"12, coffee also milk", "12, coffee also milk"},
  };
  CitationList list;
  CitationWriter writer;
  for (const Case& c : cases) {
    ReadCitations(c.keyed, list);
    MarkedHooks hooks;
    writer.Write(list, LocatorStyle{}, hooks);
    EXPECT_EQ(hooks.out, c.written) << c.keyed;
  }
}

}  // namespace
}  // namespace vx
