// Shared by the merge tests: the fixture files, the fixed clock of the expected headers, and
// index files written for a test from header values.
#pragma once

#include <fstream>
#include <sstream>
#include <string>

#include "files/clock.h"

namespace vx::test {

inline std::string ReadFixture(const std::string& name) {
  std::ifstream in(std::string(VX_FIXTURES) + "/" + name, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The date and time in the headers of the expected files.
inline const DateTime kMergeClock{1994, 3, 15, 10, 20, 30};

struct FixedMergeClock {
  FixedMergeClock() { SetClockForTests(&kMergeClock); }
  ~FixedMergeClock() { SetClockForTests(nullptr); }
};

// The fixture pairs: X1.IND and X2.IND merge into X.EXP.
struct MergePair {
  const char* stem;
  unsigned long long read1, read2, written, combined, problems;
};
inline const MergePair kMergePairs[] = {
    {"INTER", 3, 4, 7, 0, 0},   // interleaved, no entry shared
    {"COMB", 5, 4, 5, 4, 1},    // the same entries in both; one shares a citation
    {"EQKEY", 2, 2, 4, 0, 0},   // equal keys, different raw text
    {"RUNOUT", 2, 4, 5, 1, 0},  // word by word; file 1 ends on a combined entry
    {"HAND", 1, 2, 3, 0, 0},    // hand-edited: a record with an empty subject left pending
    // Records of every shape and mark (quotes left out, items around quoted parts, lone LFs,
    // braces, markup, ignored words, ligatures, byte 225, Ctrl-Z inside a line), merged as
    // they stand though they are not in order: MIXL letter by letter in one alphabet, MIXW word
    // by word with names first, Mac sinking and byte 225 the eszett.
    {"MIXL", 120, 120, 238, 2, 9},
    {"MIXW", 120, 120, 239, 1, 3},
};

// A header as the companion program writes it, with the given status word, the four sort words
// and the ignored words (each already in double quotes, comma-separated; "" for none).
inline std::string IndexHeader(const std::string& status, const std::string& sort_words,
                               const std::string& ignored) {
  return "*** FILE HEADER [DO NOT MODIFY] ***\r\nSCRIVO version:\r\n     \"8.02\"\r\n"
         "Last item entered:\r\n     \"x\",\"\",\"1\"\r\nDate, time, status:\r\n"
         "     \"01-02-1993\",\"08:00:00\",\"" +
         status + "\"\r\nSort parameters:\r\n     " + sort_words +
         "\r\nWords to be ignored in sorting:\r\n     " + ignored +
         "\r\n*** USER'S DATA FOLLOWS BELOW ***\r\n";
}

inline const std::string kLetterSort = "\"Merged\",\"Letter-by-letter\",\"Float\",\"Greek\"";

}  // namespace vx::test
