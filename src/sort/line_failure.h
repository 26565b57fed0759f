// A failure of one line of a sort's input: the failure itself, the number of the line in the
// file, and what more a message can say about it (the character that was refused).
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "files/failure.h"

namespace vx {

class LineFailure : public Failure {
 public:
  explicit LineFailure(int code, std::string detail = {})
      : Failure(code), Detail(std::move(detail)) {}
  LineFailure(const Failure& failure, std::uint64_t line) : Failure(failure), Line(line) {}
  std::uint64_t Line = 0;  // 1-based; 0 until the reader that knows it fills it in
  std::string Detail;
};

}  // namespace vx
