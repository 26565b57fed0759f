// The checks that need all the records of one subject (which stand together in a sorted file):
// a main entry's long string of page citations when no subheading breaks it up, a plain See on a
// heading whose other records have page citations, subheadings that differ only in case, accents,
// blanks, punctuation or markup, and whether the subject is only a plain See. The findings of the
// subject's records (and the repairs of the repaired copy) wait here until its last record, so
// that the report stays in line order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "check/check_finding.h"
#include "check/compared_heading.h"
#include "check/record_checks.h"
#include "indexfile/index_record.h"

namespace vx {

using FindingSink = std::function<void(const Finding&)>;

class SubjectRun {
 public:
  explicit SubjectRun(std::size_t max_locators) : max_locators_(max_locators) {}

  // Whether a record of `subject` belongs to the subject being gathered.
  bool Continues(std::string_view subject) const { return started_ && subject == subject_; }
  // Begins the next subject.
  void Start(std::string_view subject);
  // One record of the subject, its facts and the findings of its own checks (taken over).
  void Add(std::uint64_t line, const IndexRecord& record, const RecordFacts& facts,
           std::vector<Finding>& findings);
  // Whether the subject so far is only a plain See: a main entry with one, and no page citations,
  // no See also and no subheadings.
  bool OnlyASee() const;
  // Ends the subject: settles what waited for its last record and reports every finding of its
  // records in line order (the repairs of a line after its findings).
  void Finish(const FindingSink& report);

 private:
  struct Earlier {
    std::uint64_t Line;
    std::string Text;
  };

  std::size_t max_locators_;
  bool started_ = false;
  std::string subject_;
  std::vector<Finding> findings_;
  bool has_subheadings_ = false;
  std::optional<Finding> long_main_;  // a main entry's long string, reported without subheadings
  std::optional<Finding> see_main_;   // a main entry's plain See, reported with pages elsewhere
  std::uint64_t pages_line_ = 0;      // the first record with page citations, 0 for none yet
  bool see_also_ = false;             // a See also on a record of the subject
  ComparedHeadings headings_;
  std::string compared_;
  std::unordered_map<std::string, Earlier> subheadings_;  // by their compared form
};

}  // namespace vx
