// Printout text for a spooler, whose text filter reads UTF-8.
#include "files/cp437.h"

#include "printer/printer_kinds.h"

namespace vx {

std::string TextForSpooler(std::string_view cp437) {
  std::string out;
  out.reserve(cp437.size() + cp437.size() / 4);
  for (char ch : cp437) {
    const auto b = static_cast<unsigned char>(ch);
    if (b < 0x80) {
      out.push_back(ch);
      continue;
    }
    AppendUtf8(out, Cp437ToUnicode(b));
  }
  return out;
}

}  // namespace vx
