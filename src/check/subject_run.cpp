/*
 * Holds back the findings of one subject's records and releases them together. Start resets the
 * state, Add takes each record in turn, and Finish settles the two findings that depend on the
 * whole subject: a main entry's long citations, dropped once a subheading turns up, and its plain
 * See, kept only if pages turn up. Start leaves findings_ alone, so Finish must come before the
 * next Start, and OnlyASee must be asked before Finish.
 */
#include "check/subject_run.h"

#include <algorithm>

#include "check/compared_heading.h"

namespace vx {

void SubjectRun::Start(std::string_view subject) {
  started_ = true;
  subject_.assign(subject);
  has_subheadings_ = false;
  long_main_.reset();
  see_main_.reset();
  pages_line_ = 0;
  see_also_ = false;
  // clear() would wipe every bucket a large subject left behind, for each subject after it.
  if (!subheadings_.empty()) decltype(subheadings_)().swap(subheadings_);
}

void SubjectRun::Add(std::uint64_t line, const IndexRecord& record, const RecordFacts& facts,
                     std::vector<Finding>& findings) {
  for (Finding& f : findings) findings_.push_back(std::move(f));
  findings.clear();
  auto finding = [&](FindingKind kind, std::string text) {
    return RecordFinding(line, kind, std::move(text), record);
  };
  auto long_text = [&](const char* under) {
    return std::to_string(facts.PageCount) + " page citations " + under + " (more than " +
           std::to_string(max_locators_) + ")";
  };

  if (record.Subheading.empty()) {
    // A count equal to the limit passes, and only the first main entry over it is held.
    if (facts.PageCount > max_locators_ && !long_main_)
      long_main_ =
          finding(FindingKind::kLongLocators, long_text("and no subheadings to break them up"));
    if (facts.See() && facts.PageCount == 0 && !see_main_) {
      see_main_ = finding(FindingKind::kSeeWithPages,
                          "See \"" + std::string(facts.SeeTargets()) + "\" on a heading");
    }
  } else {
    has_subheadings_ = true;
    if (facts.PageCount > max_locators_)
      findings_.push_back(finding(FindingKind::kLongLocators, long_text("under one subheading")));
    // A subheading of punctuation alone has nothing to compare.
    headings_.Into(compared_, record.Subheading);
    if (!compared_.empty()) {
      const auto [it, fresh] =
          subheadings_.try_emplace(compared_, Earlier{line, record.Subheading});
      if (!fresh)
        findings_.push_back(finding(FindingKind::kSimilarSubheadings,
                                    "Differs only in case, accents, blanks, punctuation or markup "
                                    "from \"" +
                                        it->second.Text + "\" on line " +
                                        std::to_string(it->second.Line)));
    }
  }
  if (facts.SeeAlso()) see_also_ = true;
  // A main entry's plain See counts only when it has no page citations of its own (with them
  // it is reported at once), so the pages found here are always on another record.
  if (facts.PageCount > 0 && pages_line_ == 0) pages_line_ = line;
}

bool SubjectRun::OnlyASee() const {
  return started_ && see_main_ && !has_subheadings_ && pages_line_ == 0 && !see_also_;
}

void SubjectRun::Finish(const FindingSink& report) {
  if (!started_) return;
  if (long_main_ && !has_subheadings_) findings_.push_back(std::move(*long_main_));
  if (see_main_ && pages_line_ != 0) {
    see_main_->Text += " that has page citations on line " + std::to_string(pages_line_);
    findings_.push_back(std::move(*see_main_));
  }
  // The held findings were appended last but may belong to earlier lines, so without this sort the
  // report would leave line order; findings equal in line, repair and kind keep the order they
  // arrived in.
  std::stable_sort(findings_.begin(), findings_.end(), [](const Finding& a, const Finding& b) {
    if (a.Line != b.Line) return a.Line < b.Line;
    if (a.Repair != b.Repair) return b.Repair;
    return a.Kind < b.Kind;
  });
  for (const Finding& f : findings_) report(f);
  findings_.clear();
  // From here Continues refuses even the same subject until Start, and a second Finish reports
  // nothing.
  started_ = false;
}

}  // namespace vx
