// The running counts of option 10 while the parts are written, and the parts themselves as the
// screen writes them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "dialogs/program_state.h"
#include "files/byte_writer.h"
#include "files/failure.h"
#include "split/screens/split_run.h"

namespace vx {

// Clears rows 2-25 and shows the input with its records read; each part, as it is written, on the
// row below with its own count. The parts are written as the other options write their outputs
// (created, or emptied, under their names); RemoveParts takes them away again after a failure
// or a signal that ends the program.
// The split does not look at the keyboard: the counts are brought to the display a few times a
// second.
class SplitProgressScreen : public RunProgress, public PartOutputs {
 public:
  SplitProgressScreen(ProgramState& st, const SplitRun& run);
  void Counted(const RunCounts& counts) override;
  ByteSink& Open(int number) override;
  void Close(int number) override;
  // Deletes every part written so far (the one being written too), each only while its name still
  // leads to the regular file the split wrote.
  void RemoveParts();

 private:
  struct Written {
    std::string path;
    FileId id;
  };

  ProgramState& st_;
  const SplitRun& run_;
  std::optional<ByteWriter> out_;
  std::vector<Written> written_;
  RunCounts shown_;               // the counts on the screen
  std::uint64_t part_start_ = 0;  // the records written before the part being written
};

}  // namespace vx
