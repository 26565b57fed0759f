// Holds the locators' write-back to what it promises, for any citations field (the input as it
// is, and mapped mostly onto the bytes of citation lists so that pages, ranges and references
// are common), read either way:
//  - as keyed, the field comes back byte for byte (a hyphen for the dash of a range);
//  - with the ranges written whole or elided, the field reads back into as many citations, each of
//    the same kind and with the same pages;
//  - under every style, writing what was written changes nothing more;
//  - the layout's quick marking of the parts of printed citations marks what writing them back
//    marks, and the quick finding of a range's dash finds what reading the citation finds.
//  - the field repaired (CitationRepairer) leaves nothing for a review to join or leave out and no
//    See also out of order, and repairing it again changes nothing.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "format/citation_text.h"
#include "fuzz_support.h"
#include "locators/citation_repair.h"
#include "locators/locator_writer.h"

namespace {

std::string Written(std::string_view field, const vx::LocatorStyle& style, vx::ReferenceWords words,
                    vx::CitationList& list) {
  vx::ReadCitations(field, list, words);
  std::string out;
  vx::PlainLocatorHooks hooks(out);
  vx::CitationWriter writer;
  writer.Write(list, style, hooks);
  return out;
}

// The field repaired under `ranges`; `changed` tells whether it changed.
std::string Repaired(std::string_view field, vx::RangeStyle ranges, bool& changed) {
  static const vx::HeadingOrder kOrder;
  vx::CitationList list;
  vx::ReadCitations(field, list);
  vx::LocatorReview review;
  vx::ReviewCitations(list, vx::ReviewRules{}, review);
  vx::RepairChoices choices;
  choices.Ranges = ranges;
  choices.Order = &kOrder;
  vx::CitationRepairer repairer;
  std::vector<vx::CitationRepair> repairs;
  std::string out;
  changed = repairer.Repair(list, review, choices, out, repairs);
  FUZZ_CHECK(changed == !repairs.empty());
  FUZZ_CHECK(changed || out == field);
  return out;
}

void CheckRepairs(std::string_view field) {
  for (const vx::RangeStyle ranges :
       {vx::RangeStyle::kKeyed, vx::RangeStyle::kFull, vx::RangeStyle::kChicago}) {
    bool changed = false;
    const std::string once = Repaired(field, ranges, changed);
    vx::CitationList list;
    vx::ReadCitations(once, list);
    vx::LocatorReview review;
    vx::ReviewCitations(list, vx::ReviewRules{}, review);
    FUZZ_CHECK(review.Runs.empty() && review.Dropped.empty());
    const std::string twice = Repaired(once, ranges, changed);
    FUZZ_CHECK(!changed && twice == once);
  }
}

void Check(std::string_view field) {
  CheckRepairs(field);
  vx::CitationList list, again;
  for (const vx::ReferenceWords words : {vx::ReferenceWords::kBare, vx::ReferenceWords::kInSpans}) {
    FUZZ_CHECK(Written(field, vx::LocatorStyle{}, words, list) == field);

    for (const vx::RangeStyle ranges : {vx::RangeStyle::kFull, vx::RangeStyle::kChicago}) {
      vx::LocatorStyle style;
      style.Ranges = ranges;
      const std::string out = Written(field, style, words, list);
      vx::ReadCitations(out, again, words);
      FUZZ_CHECK(again.Locators.size() == list.Locators.size());
      FUZZ_CHECK(again.References.size() == list.References.size());
      for (std::size_t i = 0; i < list.Locators.size(); ++i) {
        const vx::Locator& a = list.Locators[i];
        const vx::Locator& b = again.Locators[i];
        FUZZ_CHECK(a.Kind == b.Kind && a.Numbering == b.Numbering);
        FUZZ_CHECK(a.First == b.First && a.Last == b.Last && a.Rises == b.Rises);
      }
    }

    vx::LocatorStyle every;
    every.Ranges = vx::RangeStyle::kChicago;
    every.JoinConsecutive = true;
    every.FrontMatter = vx::FrontMatterStyle::kFirst;
    every.CrossReferences = vx::CrossReferenceStyle::kChicago;
    const std::string once = Written(field, every, words, list);
    FUZZ_CHECK(Written(once, every, words, again) == once);
  }

  vx::Locator loc, scratch;
  std::string room;
  for (std::string_view rest = field;;) {
    const std::size_t comma = rest.find(',');
    const std::string_view citation = rest.substr(0, comma);
    vx::ReadLocator(citation, loc, room);
    const std::size_t read =
        vx::HasRangeDash(loc)
            ? static_cast<std::size_t>(loc.Dash.data() - citation.data()) + loc.Dash.find('-')
            : std::string_view::npos;
    FUZZ_CHECK(vx::RangeDashAt(citation, scratch, room) == read);
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }

  vx::CitationText text;
  std::string quick = "x, " + std::string(field), full = quick;
  text.Mark(quick, 3);
  text.MarkByWritingBack(full, 3);
  FUZZ_CHECK(quick == full);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  Check(text);
  static const char kCitations[] =
      "0123456789012345678901234567890123456789,,,,,,;;.. ----  ivxlcniiixSe e also e also"
      "See see also b<i<>b>i{}#$";
  std::string mapped = text;
  for (char& c : mapped) c = kCitations[static_cast<unsigned char>(c) % (sizeof kCitations - 1)];
  Check(mapped);
  return 0;
}
