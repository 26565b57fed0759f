// The batch commands: format, merge, convert and print run from the command line on host paths,
// with no terminal, through the same code as options 8, 9 and 11 and the printer output.
#pragma once

#include <string>
#include <vector>

namespace vx {

// Whether `word` (the first word of the command line) names a batch command.
bool IsBatchCommand(const std::string& word);

// Runs the command in `args` (args[0] is the command's name). Returns the exit status: 0 done,
// 1 the data was refused or a file failed, 2 a usage error.
int RunBatchCommand(const std::vector<std::string>& args);

// The part of --help that lists the commands.
std::string BatchUsageText();

}  // namespace vx
