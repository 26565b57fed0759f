// Hidden text: the parts of a field in braces that are for sorting only and are not printed.
#pragma once

#include <string>

namespace vx {

// Removes every "{...}" (text for sorting only); then trims blanks and turns " ," into ",".
// A text without "{" comes back unchanged; an unmatched "{" and what follows it stay.
std::string StripHiddenText(std::string text);

}  // namespace vx
