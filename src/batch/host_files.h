// Host paths for the batch commands: inputs opened for reading and the tests that keep an output
// from being one of the inputs. "-" is standard input as an input (for one input at most) and
// standard output as the output; outputs themselves are AtomicOutput (files/output_file.h). A
// name that stands for a descriptor (/dev/stdin, /dev/fd/N, /proc/self/fd/N) is read through
// that descriptor, as "-" is, and /dev/stdin counts as standard input.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "files/byte_reader.h"

namespace vx {

inline const std::string kStandardStream = "-";

// Opens a host file for reading ("-": standard input), with failures mapped to the program's
// error numbers (75 for a directory, kErrorCannotRead for a file the program may not read).
ByteReader OpenHostFile(const std::string& path);

// Opens a file that must be a regular one, as a file found by its name rather than named by the
// user: a pipe, a device or a directory is refused with 75 without waiting on it.
ByteReader OpenRegularFile(const std::string& path);

// The size of an input in bytes, 0 when it cannot be known (a pipe) or read.
std::uint64_t FileSize(const std::string& path);

// Whether `path` is "-" or a name of a descriptor: a stream, which has no directory, no name of
// a file of its own and no extension.
bool IsStreamName(const std::string& path);

// A UsageError when more than one of the inputs is standard input ("-", /dev/stdin).
void RefuseTwoStandardInputs(const std::vector<std::string>& inputs);

// Whether two inputs are one file: the same name, or the same device and inode.
bool SameInputs(const std::string& a, const std::string& b);

// Whether writing `output` would write the file `input` is read from: the same name (other than
// "-", which is two streams), or the same device and inode through any name or link. A terminal
// (a character device) can be read and written at once and is never the same.
bool OutputIsInput(const std::string& input, const std::string& output);

// $TMPDIR, when it is set and not empty.
std::optional<std::string> Tmpdir();

// Where the work files of a run that writes `output` go: $TMPDIR when it is set, else beside the
// output (on the disk it is written to), else /tmp for standard output or another descriptor, a
// device or a pipe.
std::string WorkDirectory(const std::string& output);

}  // namespace vx
