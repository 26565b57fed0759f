// The cross-reference check: the targets of See and See also references, settled against the
// subjects of the whole file once it is read, and the plain See references that go round.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "check/check_finding.h"
#include "check/see_circles.h"
#include "check/subject_keys.h"
#include "indexfile/file_header.h"
#include "indexfile/index_record.h"
#include "locators/citation_parts.h"
#include "locators/heading_order.h"

namespace vx {

// What is held until the end of the file: a hash for each subject (of its sort key, and of its
// printed form when it holds hidden text, so that a reference may name either), and each record
// with references with the targets it names.
class CrossReferences {
 public:
  explicit CrossReferences(const FileHeader& header);

  // A subject, given when a record begins one (records of one subject stand together).
  void AddSubject(std::string_view subject);
  // The references of one record; a plain See of a main entry also joins the circle check.
  void AddReferences(std::uint64_t line, const IndexRecord& record, const CitationParts& parts);
  // The findings, in line order: references without a target, targets that name no subject (a
  // target is found when its key, or the key of its text before one of its commas, as in
  // "subject, subheading", is a subject's) and the circles. Call once, after the last record.
  std::vector<Finding> Settle();

 private:
  struct Referring {
    std::uint64_t Line;
    std::string Subject;
    std::string Subheading;
  };
  struct Target {
    std::size_t Record;
    bool SeeAlso;
    std::string Text;
  };
  bool Found(std::string_view target);
  Finding FindingOn(const Referring& r, FindingKind kind, std::string text) const;

  // The key of a heading (the sort key of the text as a subject without subheading, under the
  // file's sort parameters and ignored words but in one alphabet), and how targets and subjects
  // are matched by its hash.
  HeadingOrder keys_;
  SubjectKeySet subjects_;
  std::vector<Referring> records_;
  std::vector<Target> targets_;
  std::vector<SeeEdge> edges_;
  std::vector<std::uint64_t> hashes_;  // of the subject or target being matched
};

}  // namespace vx
