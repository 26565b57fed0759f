// The steps of option 10 and what they hand on to each other.
#pragma once

#include <string>

#include "dialogs/program_state.h"
#include "files/byte_reader.h"
#include "indexfile/file_header.h"
#include "split/part_names.h"
#include "split/split_index.h"
#include "split/split_rule.h"

namespace vx {

// The title of every screen of the option (the title bar shows it upper-cased).
inline const std::string kSplitTitle = "Split an oversized .IND file";

// What one run of the option knows; made afresh at every start of the option.
struct SplitRun {
  std::string input_path;  // the full DOS path
  std::string directory;   // of the parts, ending in "\"
  std::string stem;        // of the parts' names
  FileHeader header;       // of the input, once checked
  SplitRule rule;

  std::string PartPath(int number) const { return directory + PartFileName(stem, number); }
  std::string PatternPath() const { return directory + PartNamePattern(stem); }
};

// The input file and the parts' directory, the test that no part would be the input, and the
// overwrite warning for the set. F10 leaves for the menu; refusals are thrown.
void AskSplitFiles(ProgramState& st, SplitRun& run);

// Opens the input under "Checking files" and checks its header (210, 211, 212 thrown).
ByteReader OpenSplitInput(ProgramState& st, SplitRun& run);

// How to cut: by number of records (in hundreds, 1000-9900, 5000 unless changed) or at the
// letters typed. F10 in a field leaves for the menu.
void AskSplitRule(ProgramState& st, SplitRun& run);

// The running counts while the parts are written; the parts written so far are removed when a
// failure ends the writing, and the failure goes on.
SplitCounts WriteSplitParts(ProgramState& st, const SplitRun& run, ByteReader& in);

// The table of the parts, a page at a time, each closed with the space bar.
void ShowSplitSummary(ProgramState& st, const SplitRun& run, const SplitCounts& counts);

}  // namespace vx
