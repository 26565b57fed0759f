/*
 * Cuts braced parts out of a field one by one, then closes the gap left before a comma: "Smith
 * {x}, A" becomes "Smith, A".
 */
#include "indexfile/hidden_text.h"

#include "indexfile/text_ops.h"

namespace vx {

std::string StripHiddenText(std::string text) {
  if (text.find('{') == std::string::npos) return text;
  std::size_t from = 0;
  for (;;) {
    const auto open = text.find('{', from);
    if (open == std::string::npos) break;
    const auto close = text.find('}', from);
    if (close == std::string::npos || close < open) break;
    text.erase(open, close - open + 1);
    from = open;
  }
  return ReplaceAll(TrimBlanks(text), " ,", ",");
}

}  // namespace vx
