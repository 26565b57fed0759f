// The mechanical repairs of a citations field, each reported, and every other byte kept; and the
// order of See also targets.
#include "locators/citation_repair.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "locators/target_order.h"

namespace vx {
namespace {

struct Repaired {
  std::string field;
  std::string repairs;  // "kind: keyed -> written" of each, separated by " | "
  bool changed = false;
};

Repaired RepairField(const std::string& field, RangeStyle ranges = RangeStyle::kKeyed) {
  static const HeadingOrder kOrder;
  CitationList list;
  ReadCitations(field, list);
  LocatorReview review;
  ReviewCitations(list, ReviewRules{}, review);
  RepairChoices choices;
  choices.Ranges = ranges;
  choices.Order = &kOrder;
  CitationRepairer repairer;
  std::vector<CitationRepair> repairs;
  Repaired r;
  r.changed = repairer.Repair(list, review, choices, r.field, repairs);
  static const char* const kNames[] = {"joined", "twice", "inside", "range", "targets"};
  for (const CitationRepair& c : repairs) {
    if (!r.repairs.empty()) r.repairs += " | ";
    r.repairs += std::string(kNames[static_cast<int>(c.Kind)]) + ": " + c.Keyed + " -> " +
                 c.Written + (c.Of.empty() ? "" : " of " + c.Of);
  }
  return r;
}

TEST(CitationRepairer, MakesTheMechanicalRepairsAndKeepsEveryOtherByte) {
  struct Case {
    const char* keyed;
    const char* written;
    const char* repairs;
  };
  const Case cases[] = {
      // Nothing to repair: the field as keyed, byte for byte.
      {"6, 12, 23-9, 52 n6, 112, 140-3", "6, 12, 23-9, 52 n6, 112, 140-3", ""},
      {" 3 ,9;  See also  b<lights>b", " 3 ,9;  See also  b<lights>b", ""},
      {"ix, x, 21", "ix, x, 21", ""},
      {"000", "000", ""},
      {"See also fog signals; lights.", "See also fog signals; lights.", ""},
      // Runs joined, the separators of the other citations kept.
      {"3,23, 24, 25 ,40", "3,23-25 ,40", "joined: 23, 24, 25 -> 23-25"},
      {"ix, x, xi, 3", "ix-xi, 3", "joined: ix, x, xi -> ix-xi"},
      {"b<4>b, b<5>b, b<6>b", "b<4-6>b", "joined: b<4>b, b<5>b, b<6>b -> b<4-6>b"},
      {"101, 102, 103", "101-103", "joined: 101, 102, 103 -> 101-103"},
      // Citations left out with their commas.
      {"12, 23, 23, 40", "12, 23, 40", "twice: 23 ->  of 23"},
      {"235-9, 236", "235-9", "inside: 236 ->  of 235-9"},
      {" 236, 235-9, 240", " 235-9, 240", "inside: 236 ->  of 235-9"},
      {"23, 24, 24, 25", "23-25", "joined: 23, 24, 25 -> 23-25 | twice: 24 ->  of 24"},
      {"45, 46, 47, 46n, 46", "45-47, 46n", "joined: 45, 46, 47 -> 45-47 | twice: 46 ->  of 46"},
      // The merge's repeats are the author's to settle; the rest is repaired.
      {"### 45, 45", "### 45, 45", ""},
      {"### 45, 45, 60, 61, 62", "### 45, 45, 60-62", "joined: 60, 61, 62 -> 60-62"},
      // See also targets in order; what ends the reference stays at its end.
      {"12. See also lights; fog signals.", "12. See also fog signals; lights.",
       "targets: lights; fog signals. -> fog signals; lights."},
      {"See also lights; Beacons; fog", "See also Beacons; fog; lights",
       "targets: lights; Beacons; fog -> Beacons; fog; lights"},
      {"i<See also>i  c ;b", "i<See also>i  b;c", "targets: c ;b -> b;c"},
      // The period of an initial stays with its name; the blanks that end the field stay last.
      {"See also beaver; Ashley, William H.", "See also Ashley, William H.; beaver",
       "targets: beaver; Ashley, William H. -> Ashley, William H.; beaver"},
      {"See also U.S. ; beaver; Ashley, W. H.  ", "See also Ashley, W. H.; beaver; U.S.  ",
       "targets: U.S. ; beaver; Ashley, W. H. -> Ashley, W. H.; beaver; U.S."},
      {"See also caf\x82; cafe", "See also caf\x82; cafe", ""},  // the same key: kept
      {"See also b; a,,", "See also b; a,,", ""},                // a name ending in a mark: kept
      {"See lights; beacons", "See lights; beacons", ""},        // a plain See: as keyed
      {"12, coffee also b; a", "12, coffee also b; a", ""},
      // Leaving out the 33 would make "3see also" of the text that runs on into "ee also".
      {"30-35, 3s, 33ee also x", "30-35, 3s, 33ee also x", ""},
      {"i<See also lights; harbours>i", "i<See also lights; harbours>i", ""},
  };
  for (const Case& c : cases) {
    const Repaired r = RepairField(c.keyed);
    EXPECT_EQ(r.field, c.written) << c.keyed;
    EXPECT_EQ(r.repairs, c.repairs) << c.keyed;
    EXPECT_EQ(r.changed, *c.repairs != 0) << c.keyed;
  }
}

TEST(CitationRepairer, WritesRangesInTheStyleAskedFor) {
  const Repaired full = RepairField("101-3, 321-28, 34-36, ix-xii, 45-40, 7", RangeStyle::kFull);
  EXPECT_EQ(full.field, "101-103, 321-328, 34-36, ix-xii, 45-40, 7");
  EXPECT_EQ(full.repairs, "range: 101-3 -> 101-103 | range: 321-28 -> 321-328");
  const Repaired chicago = RepairField(" 101-103 ,1496-1500, 5, 6, 7", RangeStyle::kChicago);
  EXPECT_EQ(chicago.field, " 101-3 ,1496-500, 5-7");
  EXPECT_EQ(chicago.repairs,
            "range: 101-103 -> 101-3 | range: 1496-1500 -> 1496-500 | joined: 5, 6, 7 -> 5-7");
  EXPECT_EQ(RepairField("101, 102, 103", RangeStyle::kChicago).field, "101-3");
}

TEST(TargetOrder, SortsNamedTargetsByTheirHeadingKeys) {
  const HeadingOrder order;
  struct Case {
    const char* field;
    bool out_of_order;
  };
  const Case cases[] = {
      {"See also a; b", false},    {"See also b; a", true},
      {"See also The b; a", true}, {"See also i<b>i; a", true},
      {"See also b; ; a", true},   {"See also B; a", true},
      {"See also a; A", false},    {"See also \x90mile; emile", false},
      {"See also lights", false},  {"See also x.; y", false},
  };
  for (const Case& c : cases) {
    CitationList list;
    ReadCitations(c.field, list);
    TargetOrder sorter;
    EXPECT_EQ(sorter.Sort(list, *list.SeeAlso(), order), c.out_of_order) << c.field;
  }
}

}  // namespace
}  // namespace vx
