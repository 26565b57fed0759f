/*
 * Keeps the default style of each span letter and turns assignments such as "k=bold" into changes
 * of that table, with kNames as the one list of style names for both directions.
 */
#include "styled/span_styles.h"

namespace vx {
namespace {

constexpr std::pair<SpanStyle, std::string_view> kNames[] = {
    {SpanStyle::kItalic, "italic"},       {SpanStyle::kBold, "bold"},
    {SpanStyle::kUnderline, "underline"}, {SpanStyle::kSmallCaps, "smallcaps"},
    {SpanStyle::kPlain, "plain"},
};

bool IsLetterOrDigit(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

}  // namespace

SpanStyles::SpanStyles() {
  // The fill comes first, so that any byte has a style and the four letters below then replace
  // theirs.
  styles_.fill(SpanStyle::kPlain);
  Set('i', SpanStyle::kItalic);
  Set('b', SpanStyle::kBold);
  Set('u', SpanStyle::kUnderline);
  Set('s', SpanStyle::kSmallCaps);
}

std::string_view SpanStyleName(SpanStyle style) {
  for (const auto& [s, name] : kNames)
    if (s == style) return name;
  return "plain";
}

bool SetSpanStyle(SpanStyles& styles, std::string_view assignment) {
  if (assignment.size() < 3 || assignment[1] != '=' || !IsLetterOrDigit(assignment[0]))
    return false;
  const std::string_view name = assignment.substr(2);
  for (const auto& [style, n] : kNames) {
    // The name must match in full and in lower case: "i=Bold" is refused and leaves the table
    // unchanged.
    if (n == name) {
      styles.Set(assignment[0], style);
      return true;
    }
  }
  return false;
}

}  // namespace vx
