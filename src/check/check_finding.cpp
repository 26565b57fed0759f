/*
 * Gives each kind its name in the report, builds findings about a record and adds up the counts by
 * kind.
 */
#include "check/check_finding.h"

namespace vx {

std::string_view FindingKindName(FindingKind kind) {
  // Indexed by the value of the kind, so the names must stand in the order of FindingKind: a kind
  // put in the middle needs its name at the same place here.
  static constexpr std::array<std::string_view, kFindingKinds> kNames = {
      "see-also-target",   "see-target",     "see-with-pages",   "see-circle",
      "see-self",          "see-to-see",     "see-also-order",   "problem-case",
      "long-locators",     "past-last-page", "odd-citation",     "empty-citation",
      "consecutive-pages", "page-twice",     "inside-range",     "falling-range",
      "mixed-ranges",      "empty-subject",  "similar-subjects", "similar-subheadings",
      "out-of-order",      "file-status"};
  return kNames[static_cast<std::size_t>(kind)];
}

Finding RecordFinding(std::uint64_t line, FindingKind kind, std::string text,
                      const IndexRecord& record) {
  // OnRecord keeps its default of true, so an empty subheading is still reported as a field.
  Finding f;
  f.Line = line;
  f.Kind = kind;
  f.Text = std::move(text);
  f.Subject = record.Subject;
  f.Subheading = record.Subheading;
  return f;
}

std::uint64_t CheckCounts::Total() const {
  std::uint64_t total = 0;
  for (const std::uint64_t n : ByKind) total += n;
  return total;
}

}  // namespace vx
