// How far a text runs on in bytes that TeX takes as they are, sixteen at a time where the machine
// allows it: letters, digits, " .;:()/=+*@[]", and ",!?-`'" unless TeX would join one with the
// byte after it into another character (a dash, quotation marks, inverted marks).
#pragma once

#include <cstddef>
#include <string_view>

namespace vx {

// Whether TeX takes `b` as it is whatever follows it (the first group above).
bool TexTakesAlways(char b);
// Whether `b` is one of ",!?-`'", which TeX takes as it is unless Joins.
bool TexMayJoin(char b);
// Whether TeX would join `b` and the character after it.
bool TexJoins(char b, char next);

// The offset of the first byte from `i` on that TeX does not take as it is, or the text's size.
std::size_t TexPlainEnd(std::string_view text, std::size_t i);

}  // namespace vx
