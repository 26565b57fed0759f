// A sink that passes code page 437 text on as UTF-8: each byte as its character, the control
// bytes that make the lines (the line ends, the form feed of a new page, and the others below 32)
// as they are.
#pragma once

#include <string>
#include <string_view>

#include "files/byte_writer.h"

namespace vx {

class Utf8Sink final : public ByteSink {
 public:
  explicit Utf8Sink(ByteSink& out) : out_(out) {}
  void Write(std::string_view cp437) override;

 private:
  ByteSink& out_;
  std::string utf8_;
};

}  // namespace vx
