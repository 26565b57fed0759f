/*
 * Fills the table of all 256 bytes once, when it is made, so that writing text later only looks
 * bytes up and never calls the format's function.
 */
#include "styled/byte_escapes.h"

#include <cstring>
#include <stdexcept>

#include "files/cp437.h"

namespace vx {

ByteEscapes::ByteEscapes(std::string_view specials, CharacterText text)
    : scanned_(!specials.empty() && specials.size() <= specials_.size()) {
  // Spare places repeat the first special, so "&<" becomes "&<&&" and the search stops at nothing
  // extra.
  for (std::size_t i = 0; i < specials_.size(); ++i)
    specials_[i] = specials.empty() ? ' ' : specials[i < specials.size() ? i : 0];
  std::string made;
  for (int b = 0; b < 256; ++b) {
    const auto byte = static_cast<unsigned char>(b);
    Escape& e = escapes_[byte];
    const bool printable = b >= 32 && b < 127;
    e.plain = printable && specials.find(static_cast<char>(byte)) == std::string_view::npos;
    made.clear();
    if (e.plain)
      made += static_cast<char>(byte);
    else
      text(made, printable ? static_cast<char32_t>(byte) : Cp437ToUnicode(byte));
    // Checked before the copy, as the entry's text has just kLongest bytes.
    if (made.size() > kLongest) throw std::logic_error("an escape longer than the table holds");
    e.size = static_cast<std::uint8_t>(made.size());
    std::memcpy(e.text, made.data(), made.size());
  }
}

}  // namespace vx
