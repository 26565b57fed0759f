/*
 * Builds the choices in layers: --house sets a base, and each later WordAnswer call passes the
 * value already there as its default. With --house chicago --ranges full, the ranges become kFull
 * while the front matter stays as LocatorStyle::Chicago() gave it.
 */
#include "batch/format_choices.h"

namespace vx {

FormatChoices FormatChoicesFromOptions(const BatchArgs& a, bool join, bool styled) {
  FormatChoices c;
  const bool chicago = WordAnswer<bool>(a, "house", {{"keyed", false}, {"chicago", true}}, false);
  if (chicago) {
    c.Locators = LocatorStyle::Chicago();
  } else if (a.options.count("house")) {
    // `chicago` is false both for "keyed" and for no --house at all; only the former gives up the
    // en dash.
    c.Dash = RangeDash::kHyphen;
  }
  c.Locators.Ranges = WordAnswer<RangeStyle>(a, "ranges",
                                             {{"keyed", RangeStyle::kKeyed},
                                              {"full", RangeStyle::kFull},
                                              {"chicago", RangeStyle::kChicago}},
                                             c.Locators.Ranges);
  if (join) c.Locators.JoinConsecutive = true;
  c.Locators.FrontMatter = WordAnswer<FrontMatterStyle>(
      a, "front-matter", {{"keyed", FrontMatterStyle::kKeyed}, {"first", FrontMatterStyle::kFirst}},
      c.Locators.FrontMatter);
  c.Locators.CrossReferences = WordAnswer<CrossReferenceStyle>(
      a, "cross-refs",
      {{"keyed", CrossReferenceStyle::kKeyed}, {"chicago", CrossReferenceStyle::kChicago}},
      c.Locators.CrossReferences);
  c.Utf8 = WordAnswer<bool>(a, "encoding", {{"cp437", false}, {"utf-8", true}}, false);
  // Presence alone is refused, so even --encoding utf-8 fails for a styled file.
  if (styled && a.options.count("encoding"))
    throw UsageError("--encoding applies only to the print file (a styled file is UTF-8 or RTF)");
  return c;
}

}  // namespace vx
