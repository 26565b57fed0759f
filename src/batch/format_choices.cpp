#include "batch/format_choices.h"

#include <utility>

namespace vx {
namespace {

// The value an option names among `words`; `current` when it is not given.
template <class Value>
Value Choice(const BatchArgs& a, const std::string& name,
             const std::vector<std::pair<std::string, Value>>& words, Value current) {
  const auto it = a.options.find(name);
  if (it == a.options.end()) return current;
  std::string allowed;
  for (const auto& [word, value] : words) {
    if (it->second == word) return value;
    allowed += (allowed.empty() ? "" : "|") + word;
  }
  throw UsageError("--" + name + " wants " + allowed + ", not '" + it->second + "'");
}

}  // namespace

FormatChoices FormatChoicesFromOptions(const BatchArgs& a, bool join, bool styled) {
  FormatChoices c;
  const bool chicago = Choice<bool>(a, "house", {{"keyed", false}, {"chicago", true}}, false);
  if (chicago) {
    c.Locators.Ranges = RangeStyle::kChicago;
    c.Locators.JoinConsecutive = true;
    c.Locators.FrontMatter = FrontMatterStyle::kFirst;
    c.Locators.CrossReferences = CrossReferenceStyle::kChicago;
  } else if (a.options.count("house")) {
    c.Dash = RangeDash::kHyphen;
  }
  c.Locators.Ranges = Choice<RangeStyle>(a, "ranges",
                                         {{"keyed", RangeStyle::kKeyed},
                                          {"full", RangeStyle::kFull},
                                          {"chicago", RangeStyle::kChicago}},
                                         c.Locators.Ranges);
  if (join) c.Locators.JoinConsecutive = true;
  c.Locators.FrontMatter = Choice<FrontMatterStyle>(
      a, "front-matter", {{"keyed", FrontMatterStyle::kKeyed}, {"first", FrontMatterStyle::kFirst}},
      c.Locators.FrontMatter);
  c.Locators.CrossReferences = Choice<CrossReferenceStyle>(
      a, "cross-refs",
      {{"keyed", CrossReferenceStyle::kKeyed}, {"chicago", CrossReferenceStyle::kChicago}},
      c.Locators.CrossReferences);
  c.Utf8 = Choice<bool>(a, "encoding", {{"cp437", false}, {"utf-8", true}}, false);
  if (styled && a.options.count("encoding"))
    throw UsageError("--encoding applies only to the print file (a styled file is UTF-8 or RTF)");
  return c;
}

}  // namespace vx
