/*
 * Tallies, for each way of writing a range, how many ranges fit it and the first few that do not.
 * Add is called for each record and Settle once at the end, which turns the tallies into at most
 * one finding, placed on the first range that differs from the commonest way.
 */
#include "check/range_styles.h"

#include "indexfile/text_ops.h"

namespace vx {
namespace {

// Indexed by the bit number in Forms, as keyed_in_ and not_in_ are, so the order must match.
constexpr const char* kFormNames[] = {"written whole", "written as the Chicago Manual does",
                                      "shortened to the digits that change"};

}  // namespace

void RangeStyles::Add(std::uint64_t line, const IndexRecord& record,
                      const std::vector<Locator>& locators) {
  for (const Locator& loc : locators) {
    if (loc.Kind != LocatorKind::kRange || !loc.Rises || loc.Numbering != PageNumbering::kArabic ||
        loc.Core.empty())
      continue;
    ++ranges_;
    // One range that fits only the first two ways and another that fits only the third leave 0: no
    // way fits both.
    common_ &= loc.Forms;
    for (std::size_t f = 0; f < kForms; ++f) {
      // A range may fit several ways, so the tallies can add up to more than ranges_.
      if (loc.Forms & (1u << f)) {
        ++keyed_in_[f];
      } else if (not_in_[f].size() < kExamples) {
        not_in_[f].push_back({line, TrimBlanks(loc.Keyed), record.Subject, record.Subheading});
      }
    }
  }
}

std::optional<Finding> RangeStyles::Settle() const {
  if (ranges_ == 0 || common_ != 0) return std::nullopt;
  // The way most ranges are keyed (the first of the three on a tie).
  std::size_t most = 0;
  for (std::size_t f = 1; f < kForms; ++f)
    if (keyed_in_[f] > keyed_in_[most]) most = f;
  // Not empty here: common_ is 0, so each way has at least one range that does not fit it.
  const std::vector<Example>& examples = not_in_[most];
  // With 10 ranges, 7 of them fitting the commonest way, this gives 3.
  const std::uint64_t others = ranges_ - keyed_in_[most];
  Finding f;
  f.Kind = FindingKind::kMixedRanges;
  f.Line = examples.front().Line;
  f.Subject = examples.front().Subject;
  f.Subheading = examples.front().Subheading;
  f.Text = "Ranges keyed in more than one way: " + std::to_string(keyed_in_[most]) + " of the " +
           std::to_string(ranges_) + " ranges " + kFormNames[most] + ", " + std::to_string(others) +
           (others == 1 ? " otherwise: " : " otherwise, such as ");
  for (std::size_t k = 0; k < examples.size(); ++k) {
    if (k > 0) f.Text += ", ";
    f.Text += "\"" + examples[k].Keyed + "\" on line " + std::to_string(examples[k].Line);
  }
  return f;
}

}  // namespace vx
