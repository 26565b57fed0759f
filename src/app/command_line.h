// The command line: --drive, --printer, --help and --version taken out first; the rest are words.
// Any other word that starts with a dash is refused as an unknown option.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vx {

struct CommandLine {
  std::vector<std::pair<char, std::string>> drives;  // --drive X=DIR, in order
  std::string printer;                               // --printer WHERE
  bool help = false;
  bool version = false;
  std::vector<std::string> words;  // what remains, in order
  std::string error;               // non-empty when the command line is refused
};

CommandLine ParseCommandLine(const std::vector<std::string>& args);

// The words joined by blanks: the command-line tail the colour words are searched in.
std::string JoinWords(const std::vector<std::string>& words);

// The text --help prints.
std::string UsageText();

}  // namespace vx
