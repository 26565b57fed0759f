#include "files/utf8_sink.h"

#include "files/cp437.h"

namespace vx {

void Utf8Sink::Write(std::string_view cp437) {
  utf8_.clear();
  std::size_t from = 0;
  for (std::size_t i = 0; i < cp437.size(); ++i) {
    const auto b = static_cast<unsigned char>(cp437[i]);
    if (b < 127) continue;  // ASCII and the controls are the same bytes in UTF-8
    utf8_.append(cp437, from, i - from);
    AppendUtf8(utf8_, Cp437ToUnicode(b));
    from = i + 1;
  }
  if (from == 0) {
    out_.Write(cp437);
    return;
  }
  utf8_.append(cp437, from, cp437.size() - from);
  out_.Write(utf8_);
}

}  // namespace vx
