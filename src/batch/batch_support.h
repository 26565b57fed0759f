// What the batch commands share: their options, their messages on stderr, and their failures.
#pragma once

#include <cstdio>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "files/failure.h"

namespace vx {

constexpr int kExitDone = 0;
constexpr int kExitRefused = 1;
constexpr int kExitUsage = 2;

// A usage error: the message says what was wrong.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The words of a batch command: its positional arguments and its "--name value" options.
struct BatchArgs {
  std::vector<std::string> positional;
  std::map<std::string, std::string> options;  // name without "--" -> value
  bool quiet = false;
};

// The value an option names among `words` (the answer of a choice field); `current` when the
// option is not given. Any other word is a UsageError that names the words offered.
template <class Value>
Value WordAnswer(const BatchArgs& a, const std::string& name,
                 const std::vector<std::pair<std::string, Value>>& words, Value current) {
  const auto it = a.options.find(name);
  if (it == a.options.end()) return current;
  std::string allowed;
  for (const auto& [word, value] : words) {
    if (it->second == word) return value;
    allowed += (allowed.empty() ? "" : "|") + word;
  }
  throw UsageError("--" + name + " wants " + allowed + ", not '" + it->second + "'");
}

// Splits `args` (after the command's name). `valued` lists the options that take a value; any
// other option, or a missing value, is a UsageError. --quiet is always accepted.
BatchArgs ParseBatchArgs(const std::vector<std::string>& args,
                         const std::vector<std::string>& valued);

// The value of the option --`name` as given (after "=" or as the next word). A value that begins
// with "--" is the next option, so the value is missing: a UsageError.
const std::string& OptionValue(const std::string& name, const std::string& value);

// The word after the option --`name` at args[i] as its value, `i` moved on to it; none is a
// missing value, as is a word that OptionValue refuses.
std::string NextOptionValue(const std::vector<std::string>& args, std::size_t& i,
                            const std::string& name);

// The program's message for a failure, both lines, as one text for stderr; names are shown with
// their control bytes escaped. `output_incomplete`: a direct output has received part of its bytes.
std::string FailureText(const Failure& failure, bool output_incomplete = false);

// A name or word of the command line as messages show it: "-" as the standard stream it stands
// for (`stream`), anything else with its control bytes escaped.
std::string ShownName(const std::string& name, const char* stream);

// Prints "vellumax: " and the text to stderr (the text already escaped).
void PrintError(const std::string& text);

}  // namespace vx
