// The batch commands, each taking the words after its name.
#pragma once

#include <string>
#include <vector>

#include "batch/batch_support.h"
#include "format/format_settings.h"

namespace vx {

int RunFormatCommand(const std::vector<std::string>& args);
int RunMergeCommand(const std::vector<std::string>& args);
int RunConvertCommand(const std::vector<std::string>& args);
int RunPrintCommand(const std::vector<std::string>& args);

// vellumax sort: an index file of any status, or entries in plain text, into a sorted index file.
int RunSortCommand(const std::vector<std::string>& args);

// vellumax check: the proofreading pass (exit 0 nothing found, 1 findings, 2 usage or unreadable).
int RunCheckCommand(const std::vector<std::string>& args);

// vellumax split: option 10's split of an index file into parts.
int RunSplitCommand(const std::vector<std::string>& args);

// The settings the format options give for an index of `file_status`. Each option answers its
// field on the settings screen, and an option left out is Enter at that field, so that the
// options give what the screen gives; a value the screen cannot give, or an option for a field
// it does not ask, is a UsageError.
FormatSettings FormatSettingsFromOptions(const BatchArgs& args, int file_status);

}  // namespace vx
