// DOS path syntax: drive letter, backslash components, 8.3 names and wildcard patterns.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vx {

struct DosPath {
  char drive = 'C';                     // A-Z
  std::vector<std::string> components;  // as typed; empty components (doubled "\") dropped
};

// Splits "X:\DIR\NAME.EXT" (the drive letter in either case). nullopt when the text does not
// start with a letter, ":" and "\". The components are not checked here.
std::optional<DosPath> ParseDosPath(std::string_view text);

// Whether a name fits 8.3: a base of 1 to 8 characters, optionally a period and up to 3 more,
// printable ASCII only, none of the characters DOS refuses in names (blank " * + , / : ; < = >
// ? [ \ ] |). "." and ".." do not fit. With `wildcards`, "*" and "?" are allowed as well.
bool FitsDosName(std::string_view name, bool wildcards = false);

// The name with ASCII letters in capitals (DOS names compare ignoring case).
std::string DosUpper(std::string_view name);

// Whether an 8.3 name matches a pattern in the DOS way: both are spread over 8 + 3 positions,
// a "*" fills the rest of its part with "?", and a "?" matches any character or none.
bool MatchesDosPattern(std::string_view pattern, std::string_view name);

// The path in one spelling: capitals, a single "\" between components. Texts that do not parse
// are only put in capitals.
std::string NormalDosPath(std::string_view text);

}  // namespace vx
