// How a styled format writes the bytes of code page 437 text, in a table made once for the
// document: the printable ASCII bytes as they are, but for up to four of the format's own; each of
// the others (those four, the control bytes, 127 and more) as the format's text for its character.
// Text is written a run of plain bytes at a time (found sixteen bytes at a time), each byte that
// ends a run looked up.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "styled/document_text.h"
#include "styled/text_runs.h"

namespace vx {

class ByteEscapes {
 public:
  // The format's text for a character, appended to `out`.
  using CharacterText = void (*)(std::string& out, char32_t c);

  // `specials` are the printable ASCII bytes that the format writes otherwise; `text` gives the
  // format's text of those bytes, and of the code point (Cp437ToUnicode) of each byte that is not
  // printable ASCII. Every escape is at most kLongest bytes.
  ByteEscapes(std::string_view specials, CharacterText text);

  static constexpr std::size_t kLongest = 22;

  // How the format writes `byte`.
  std::string_view Of(unsigned char byte) const {
    const Escape& e = escapes_[byte];
    return {e.text, e.size};
  }

  // Appends `cp437` as the format writes it.
  void Append(DocumentText& out, std::string_view cp437) const {
    while (!cp437.empty()) {
      const std::size_t n = PlainRun(cp437);
      out.Append(cp437.substr(0, n));
      if (n == cp437.size()) return;
      out.Append(Of(static_cast<unsigned char>(cp437[n])));
      cp437.remove_prefix(n + 1);
    }
  }

 private:
  // The number of bytes at the start of `text` written as they are: up to four specials are
  // looked for sixteen bytes at a time, more a byte at a time.
  std::size_t PlainRun(std::string_view text) const {
    if (scanned_) return PlainAsciiRun(text, specials_);
    std::size_t i = 0;
    while (i < text.size() && escapes_[static_cast<unsigned char>(text[i])].plain) ++i;
    return i;
  }

  struct Escape {
    bool plain = false;  // the byte itself
    std::uint8_t size = 0;
    char text[kLongest];
  };
  bool scanned_;
  std::array<char, 4> specials_;
  std::array<Escape, 256> escapes_;
};

}  // namespace vx
