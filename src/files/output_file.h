// Outputs that replace their target only when they are complete. A regular file, or a name not yet
// taken, gets the new contents in a temporary file beside it, which is brought to the disk and
// renamed onto it: a failure, a signal or a power cut leaves the old file or the new one, never a
// part of it. The temporary file has no name while it is written where the file system allows it,
// so that even a process killed outright leaves nothing behind. A link is followed: the file it
// leads to is replaced, with its mode (and, for root, its owner and group), and the link stays.
// A device, a pipe and "-" (standard output) cannot be replaced: they are written directly, and
// nothing that is not a regular file is ever unlinked or renamed over. A name that stands for a
// descriptor (/dev/stdout, /proc/self/fd/N, see files/followed_name.h) is written through that
// descriptor as "-" is, whatever file is behind it.
#pragma once

#include <sys/stat.h>

#include <optional>
#include <string>
#include <vector>

#include "files/byte_writer.h"
#include "files/signals_held.h"

namespace vx {

class AtomicOutput {
 public:
  // Opens the output for `target` as typed ("-" for standard output). Failures throw a Failure
  // naming `target`: 75 for a directory, a socket or a name too long, 76 for a missing directory,
  // the others mapped from the host's.
  explicit AtomicOutput(std::string target);
  AtomicOutput(const AtomicOutput&) = delete;
  AtomicOutput& operator=(const AtomicOutput&) = delete;
  // Abandons the output unless Commit succeeded: the temporary file goes, the target stays as it
  // was. A direct output keeps what has reached it; what is still buffered is dropped.
  ~AtomicOutput();

  ByteWriter& Writer() { return *writer_; }
  // Completes the output: flushed, synced to the disk, renamed onto the target, the directory
  // synced. A direct output is flushed and closed. Failures throw and leave the target as it was.
  void Commit();
  // Completes the contents without putting them in place: flushed, given the mode the target will
  // keep, synced to the disk, the writer closed (an unnamed file stays open without it). Commit,
  // or CommitTogether, then only names the file and renames it onto the target. Failures throw
  // and leave the target as it was.
  void Seal();

  // Puts a set of outputs in place together (the parts of a split): each sealed, every target
  // checked, then each named and at once renamed, one after the other, with the cleanup signals
  // held back, so that a signal finds either none of them replaced or all, and a kill at most one
  // temporary name; each directory is synced once after. A failure before the renames leaves
  // every target as it was; should a naming or a rename still fail, the targets already renamed
  // are unlinked again, so that no output of the set stays.
  static void CommitTogether(const std::vector<AtomicOutput*>& outputs);
  // Whether the bytes go straight to the target (standard output, a device, a pipe).
  bool WritesDirectly() const { return direct_; }
  // Whether the target has received any byte yet; after a failure it is then incomplete.
  bool TargetTouched() const { return direct_ && writer_ && writer_->BytesFlushed() > 0; }

 private:
  void OpenDescriptor(int fd);
  bool OpenDirect(const std::string& path);
  void OpenTemporary();
  void NameUnnamedFile(int fd);
  std::optional<struct stat> TargetNow() const;
  void NameHeldFile();
  void Rename();
  void SyncDirectory() const;

  std::string target_;     // as typed
  std::string real_;       // the file replaced, links followed
  std::string directory_;  // the directory of real_
  std::string temp_;       // the temporary file's name while it has one
  int slot_ = -1;          // its entry among the names removed on a signal
  bool unnamed_ = false;   // written without a name, given one at Commit
  bool direct_ = false;
  bool sealed_ = false;
  bool committed_ = false;
  int held_ = -1;  // an unnamed file's descriptor kept after Seal, until it is named
  std::optional<ByteWriter> writer_;
};

// Unlinks the named temporary files of the outputs not yet complete (room for a split's 99 parts
// waiting to be committed together, and more). Safe in a signal handler.
void RemoveTemporaryOutputs() noexcept;

}  // namespace vx
