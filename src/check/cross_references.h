// The cross-reference check: the targets of See and See also references, settled against the
// subjects of the whole file once it is read; references to the entry that holds them; references
// to a heading that is itself only a plain See; and the plain See references that go round.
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
#include "locators/citation_list.h"
#include "locators/heading_order.h"

namespace vx {

// What is held until the end of the file: a hash for each subject (of its sort key, and of its
// printed form when it holds hidden text, so that a reference may name either), each record with
// references with the targets it names, and the subjects that are only a plain See.
class CrossReferences {
 public:
  explicit CrossReferences(const FileHeader& header);

  // A subject, given when a record begins one (records of one subject stand together).
  void AddSubject(std::string_view subject);
  // The references of one record (its citations read into `list`); a plain See of a main entry
  // also joins the circle check. A target that names the record's own entry (its subject, or its
  // subject, a comma and its subheading) is reported at once, into `out`.
  void AddReferences(std::uint64_t line, const IndexRecord& record, const CitationList& list,
                     std::vector<Finding>& out);
  // The subject added last is only a plain See: its main entry has one, and no page citations,
  // no See also and no subheadings. A reference to it sends the reader on twice.
  void LastSubjectIsOnlyASee();
  // The findings, in line order: references without a target, targets that name no subject, targets
  // that name a subject that is only a plain See, and the circles. A target is found when its
  // key is a subject's: the key of its name (without one final "." or ","), of the name with the
  // period it was keyed with ("Eads, James B." names the subject "Eads, James B."), of its
  // printed form (hidden text left out), or of its text before one of its commas, as in
  // "subject, subheading". Call once, after the last record.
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
    std::string Text;  // the target's name; empty for a reference without one
    bool Period;       // keyed with a final period after the name
  };
  struct OnlyASee {
    std::uint64_t Hash;
    std::size_t Record;
    std::string Targets;  // the targets of its See, as keyed
  };
  // The hashes a target's name may be looked up by, whole (not before its commas).
  std::vector<std::uint64_t> NameHashes(const Target& target) const;
  bool Found(const Target& target);
  Finding FindingOn(const Referring& r, FindingKind kind, std::string text) const;

  // The key of a heading (the sort key of the text as a subject without subheading, under the
  // file's sort parameters and ignored words but in one alphabet), and how targets and subjects
  // are matched by its hash.
  HeadingOrder keys_;
  SubjectKeySet subjects_;
  std::vector<Referring> records_;
  std::vector<Target> targets_;
  std::vector<SeeEdge> edges_;
  std::uint64_t last_subject_ = 0;
  // The last subject's main entry with a plain See, as a record of records_ and its targets.
  bool last_see_known_ = false;
  std::size_t last_see_ = 0;
  std::string last_see_targets_;
  std::vector<OnlyASee> only_a_see_;
  std::vector<std::uint64_t> hashes_;  // of the subject or target being matched
};

}  // namespace vx
