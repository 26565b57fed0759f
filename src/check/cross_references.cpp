#include "check/cross_references.h"

#include <algorithm>

#include "locators/cross_reference.h"

namespace vx {

CrossReferences::CrossReferences(const FileHeader& header) : keys_(header) {}

void CrossReferences::AddSubject(std::string_view subject) {
  hashes_.clear();
  keys_.SubjectHashes(subject, hashes_);
  for (const std::uint64_t h : hashes_) subjects_.Add(h);
}

void CrossReferences::AddReferences(std::uint64_t line, const IndexRecord& record,
                                    const CitationParts& parts) {
  if (!parts.HasSee && !parts.HasSeeAlso) return;
  const std::size_t at = records_.size();
  records_.push_back({line, record.Subject, record.Subheading});
  if (parts.HasSee) {
    const std::uint64_t from = keys_.HashOf(record.Subject);
    const std::vector<std::string_view> targets = SplitTargets(parts.SeeTargets);
    if (targets.empty()) targets_.push_back({at, false, std::string()});
    for (const std::string_view target : targets) {
      targets_.push_back({at, false, std::string(target)});
      if (record.Subheading.empty()) edges_.push_back({from, keys_.HashOf(target), at});
    }
  }
  if (parts.HasSeeAlso) {
    const std::vector<std::string_view> targets = SplitTargets(parts.SeeAlsoTargets);
    if (targets.empty()) targets_.push_back({at, true, std::string()});
    for (const std::string_view target : targets)
      targets_.push_back({at, true, std::string(target)});
  }
}

bool CrossReferences::Found(std::string_view target) {
  hashes_.clear();
  keys_.TargetHashes(target, hashes_);
  for (const std::uint64_t h : hashes_)
    if (subjects_.Contains(h)) return true;
  return false;
}

Finding CrossReferences::FindingOn(const Referring& r, FindingKind kind, std::string text) const {
  Finding f;
  f.Line = r.Line;
  f.Kind = kind;
  f.Text = std::move(text);
  f.Subject = r.Subject;
  f.Subheading = r.Subheading;
  return f;
}

std::vector<Finding> CrossReferences::Settle() {
  subjects_.Seal();
  std::vector<Finding> findings;
  for (const Target& t : targets_) {
    if (!t.Text.empty() && Found(t.Text)) continue;
    const std::string see = t.SeeAlso ? "See also" : "See";
    findings.push_back(FindingOn(
        records_[t.Record], t.SeeAlso ? FindingKind::kSeeAlsoTarget : FindingKind::kSeeTarget,
        t.Text.empty() ? see + " names no heading"
                       : see + " \"" + t.Text + "\" names no subject of the index"));
  }
  for (const std::vector<std::size_t>& circle : FindSeeCircles(edges_)) {
    std::string text = "See references go round in a circle: ";
    for (const std::size_t r : circle) text += records_[r].Subject + " -> ";
    text += records_[circle.front()].Subject;
    findings.push_back(FindingOn(records_[circle.front()], FindingKind::kSeeCircle, text));
  }
  std::stable_sort(findings.begin(), findings.end(), [](const Finding& a, const Finding& b) {
    return a.Line != b.Line ? a.Line < b.Line : a.Kind < b.Kind;
  });
  targets_.clear();
  edges_.clear();
  return findings;
}

}  // namespace vx
