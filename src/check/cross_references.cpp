/*
 * Gathers hashes of the subjects, the targets of references and the links made by plain See
 * references while records stream past, then judges them all in Settle, since a reference may name
 * a subject that comes later. AddSubject goes before AddReferences for the records of that
 * subject, and LastSubjectIsOnlyASee before the next AddSubject. Headings are matched by hash, and
 * their texts are kept for the messages. Targets, links and circles point to records by their
 * index in `records_`.
 */
#include "check/cross_references.h"

#include <algorithm>

#include "indexfile/hidden_text.h"
#include "indexfile/text_ops.h"
#include "locators/cross_reference.h"

namespace vx {
namespace {

std::string ReferenceWord(bool see_also) {
  return see_also ? "See also" : "See";
}

}  // namespace

CrossReferences::CrossReferences(const FileHeader& header) : keys_(header) {}

void CrossReferences::AddSubject(std::string_view subject) {
  hashes_.clear();
  keys_.SubjectHashes(subject, hashes_);
  // The first hash stands for the subject in `only_a_see_`. SubjectHashes must give at least one,
  // as front() on an empty vector is undefined.
  last_subject_ = hashes_.front();
  for (const std::uint64_t h : hashes_) subjects_.Add(h);
  // Forgets the See of the subject before, which would otherwise be credited to this one.
  last_see_known_ = false;
}

std::vector<std::uint64_t> CrossReferences::NameHashes(const Target& t) const {
  std::vector<std::uint64_t> hashes;
  keys_.NameHashes(t.Text, t.Period, hashes);
  return hashes;
}

void CrossReferences::AddReferences(std::uint64_t line, const IndexRecord& record,
                                    const CitationList& list, std::vector<Finding>& out) {
  if (list.References.empty()) return;
  // An index stays good when the vector grows and moves its elements; a pointer would not.
  const std::size_t at = records_.size();
  records_.push_back({line, record.Subject, record.Subheading});
  // The entry's own headings as printed, for references that name it: a subject whose sort
  // text names another heading ("x St.{Saint} Louis" sorts as "Saint Louis") is not that heading.
  const std::string subject = StripHiddenText(record.Subject);
  // For subject "Paris" and subheading "history" these are the hashes of "Paris" and "Paris,
  // history", so a reference to either counts as naming its own entry.
  std::vector<std::uint64_t> own = {keys_.HashOf(subject)};
  if (!record.Subheading.empty())
    own.push_back(keys_.HashOf(subject + ", " + StripHiddenText(record.Subheading)));
  const bool main_entry = record.Subheading.empty();
  const std::uint64_t from = keys_.HashOf(record.Subject);
  for (const CrossReference& r : list.References) {
    bool named = false;
    for (const vx::Target& keyed : list.TargetsOf(r)) {
      if (keyed.Name.empty()) continue;
      named = true;
      const std::string_view tail = TrimBlanksView(keyed.Keyed);
      // Period is true when the keyed text ends in a period that the name lacks: keyed "Smith, J."
      // with the name "Smith, J". The period may belong to the heading or just end the reference,
      // so both readings are tried.
      const Target t{at, r.Also, std::string(keyed.Name),
                     tail.size() > keyed.Name.size() && tail.back() == '.'};
      const std::string printed = StripHiddenText(t.Text);
      const bool self = std::any_of(own.begin(), own.end(), [&](std::uint64_t h) {
        return h == keys_.HashOf(printed) || (t.Period && h == keys_.HashOf(printed + "."));
      });
      if (self) {
        out.push_back(RecordFinding(
            line, FindingKind::kSeeSelf,
            ReferenceWord(r.Also) + " \"" + t.Text + "\" names the entry it stands in", record));
        // A reference to its own entry is reported now and kept out of `targets_` and `edges_`, so
        // Settle does not judge it again.
        continue;
      }
      targets_.push_back(t);
      // Both ends are made by HashOf, so that the end of one link can match the start of another.
      // See also references and those under a subheading make no links.
      if (!r.Also && main_entry) edges_.push_back({from, keys_.HashOf(t.Text), at});
    }
    // The empty text marks a reference without any heading, which Settle reports as naming none.
    if (!named) targets_.push_back({at, r.Also, std::string(), false});
    // With several plain Sees on the main entry the last one is kept, for the message about a
    // heading that is only a See.
    if (!r.Also && main_entry) {
      last_see_known_ = true;
      last_see_ = at;
      last_see_targets_ = TrimBlanks(r.TargetText);
    }
  }
}

void CrossReferences::LastSubjectIsOnlyASee() {
  if (last_see_known_) only_a_see_.push_back({last_subject_, last_see_, last_see_targets_});
}

// One matching hash is enough. Settle seals `subjects_` before it asks here.
bool CrossReferences::Found(const Target& target) {
  hashes_.clear();
  keys_.TargetHashes(target.Text, target.Period, hashes_);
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

// Meant to be called once, after the last record: it seals the subjects and empties the targets
// and links.
std::vector<Finding> CrossReferences::Settle() {
  subjects_.Seal();
  std::vector<Finding> findings;
  const std::vector<std::vector<std::size_t>> circles = FindSeeCircles(edges_);
  std::vector<bool> in_circle(records_.size(), false);
  for (const std::vector<std::size_t>& circle : circles)
    for (const std::size_t r : circle) in_circle[r] = true;
  // Sorted by hash for the binary search below.
  std::sort(only_a_see_.begin(), only_a_see_.end(),
            [](const OnlyASee& a, const OnlyASee& b) { return a.Hash < b.Hash; });

  for (const Target& t : targets_) {
    const std::string see = ReferenceWord(t.SeeAlso);
    const Referring& from = records_[t.Record];
    if (t.Text.empty()) {
      findings.push_back(
          FindingOn(from, t.SeeAlso ? FindingKind::kSeeAlsoTarget : FindingKind::kSeeTarget,
                    see + " names no heading"));
      continue;
    }
    if (!Found(t)) {
      findings.push_back(
          FindingOn(from, t.SeeAlso ? FindingKind::kSeeAlsoTarget : FindingKind::kSeeTarget,
                    see + " \"" + t.Text + "\" names no subject of the index"));
      continue;
    }
    // See also references go on to the next check even when their record is part of a circle.
    if (!t.SeeAlso && in_circle[t.Record]) continue;  // the circle is the finding
    for (const std::uint64_t h : NameHashes(t)) {
      const auto it =
          std::lower_bound(only_a_see_.begin(), only_a_see_.end(), h,
                           [](const OnlyASee& o, std::uint64_t hash) { return o.Hash < hash; });
      if (it == only_a_see_.end() || it->Hash != h) continue;
      findings.push_back(FindingOn(from, FindingKind::kSeeToSee,
                                   see + " \"" + t.Text +
                                       "\" names a heading that is only a See: " +
                                       records_[it->Record].Subject + ", See " + it->Targets));
      // One finding a target is enough, even if more of its hashes match.
      break;
    }
  }
  // Each circle gives one finding, on its first record. The first subject is repeated at the end
  // to close it: "Cars -> Autos -> Cars".
  for (const std::vector<std::size_t>& circle : circles) {
    std::string text = "See references go round in a circle: ";
    for (const std::size_t r : circle) text += records_[r].Subject + " -> ";
    text += records_[circle.front()].Subject;
    findings.push_back(FindingOn(records_[circle.front()], FindingKind::kSeeCircle, text));
  }
  // The circles were added after all the targets, so sorting by line brings them in among the
  // others.
  std::stable_sort(findings.begin(), findings.end(), [](const Finding& a, const Finding& b) {
    return a.Line != b.Line ? a.Line < b.Line : a.Kind < b.Kind;
  });
  targets_.clear();
  edges_.clear();
  return findings;
}

}  // namespace vx
