// Names and words from the command line as messages show them: a name can hold bytes that a
// terminal would take as commands (escape sequences, carriage returns, C1 controls), so those are
// shown as \xHH instead.
#pragma once

#include <string>
#include <string_view>

namespace vx {

// `text` with every control byte (0-31, 127), every C1 control (U+0080-U+009F) and every byte
// that is not part of valid UTF-8 written as \xHH; everything else as it is.
std::string ShownText(std::string_view text);

}  // namespace vx
