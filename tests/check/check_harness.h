// Shared by the check tests: index files written for a test, and a check run on them that keeps
// what it reports.
#pragma once

#include <string>
#include <vector>

#include "check/check_index.h"

namespace vx::test {

inline constexpr const char* kMergedLetters = "\"Merged\",\"Letter-by-letter\",\"Float\",\"Greek\"";
inline constexpr const char* kNamesWords =
    "\"Names/Subjects\",\"Word-by-word\",\"Float\",\"Greek\"";

// A twelve-line header with the status word, the four sort words and the ignored words (each in
// double quotes, comma-separated).
inline std::string CheckHeader(const std::string& status = "Sorted",
                               const std::string& sort_words = kMergedLetters,
                               const std::string& ignored = "\"a\",\"the\"") {
  return "*** FILE HEADER [DO NOT MODIFY] ***\r\nSCRIVO version:\r\n     \"8.02\"\r\n"
         "Last item entered:\r\n     \"x\",\"\",\"1\"\r\nDate, time, status:\r\n"
         "     \"01-02-2026\",\"08:00:00\",\"" +
         status + "\"\r\nSort parameters:\r\n     " + sort_words +
         "\r\nWords to be ignored in sorting:\r\n     " + ignored +
         "\r\n*** USER'S DATA FOLLOWS BELOW ***\r\n";
}

// One record line.
inline std::string Rec(const std::string& subject, const std::string& subheading,
                       const std::string& citations) {
  return "\"" + subject + "\",\"" + subheading + "\",\"" + citations + "\"\r\n";
}

struct Checked {
  std::vector<Finding> findings;
  CheckCounts counts;
  // "LINE kind" of each finding, space-separated, for comparing at a glance.
  std::string Summary() const {
    std::string s;
    for (const Finding& f : findings)
      s += (s.empty() ? "" : " ") + std::to_string(f.Line) + " " +
           std::string(FindingKindName(f.Kind));
    return s;
  }
};

inline Checked CheckText(const std::string& text, const CheckOptions& options = {}) {
  Checked c;
  ByteReader in = ByteReader::FromString(text);
  c.counts = CheckIndexFile(in, options, [&](const Finding& f) { c.findings.push_back(f); });
  return c;
}

}  // namespace vx::test
