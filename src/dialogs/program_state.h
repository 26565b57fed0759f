// The program-wide state: the console, the running option, the error being reported, the file
// slots and remembered answers of the file prompts, the drives, and the start-up options.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "files/drives.h"
#include "files/failure.h"
#include "screen/console.h"

namespace vx {

struct StartOptions {
  std::string printer;  // --printer WHERE, empty for the default
  std::string words;    // the command-line words left after the options
};

// An output being written: its full DOS path and the regular file made or emptied under it.
struct WrittenOutput {
  std::string path;
  FileId file;
};

struct ProgramState : Console {
  explicit ProgramState(Backend& b) : Console(b) {}

  int CurrentOption = -1;
  int ErrorCode = 0;
  bool AbortAfterReport = false;
  // The file a report of 53 or 61 names (a full DOS path), set by the handler that reports it.
  std::string ErrorFile;
  // The regular file a failed write had created or emptied under that name: the only file a
  // report of 61 may delete.
  std::optional<FileId> ErrorFileWritten;
  // The output the running option has created or emptied and not yet closed complete: the file a
  // signal that ends the program deletes (unfinished_output.h).
  std::optional<WrittenOutput> UnfinishedOutput;

  // File slots 1..3 of the running operation (index 0 unused).
  std::array<std::string, 4> SlotDirectory;
  std::array<std::string, 4> SlotFileName;
  // Remembered answers per option 8..11 and slot 1..3, kept for the whole run.
  std::array<std::array<std::string, 4>, 12> RememberedDirectory;
  std::array<std::array<std::string, 4>, 12> RememberedName;
  bool PrintFileMode = false;

  // The 256-byte collation table, built at start-up; each merge sets its blank entry.
  std::array<unsigned char, 256> FoldTable{};

  Drives drives;
  StartOptions options;

  // The full DOS path of a slot's file.
  std::string SlotPath(int slot) const { return SlotDirectory[slot] + SlotFileName[slot]; }
  // Clears the per-operation tables (menu entry).
  void ClearOperationTables();
};

}  // namespace vx
