// The choices of a check run.
#pragma once

#include <cstddef>

namespace vx {

struct CheckOptions {
  double LastPage = 0;          // the last page of the book; 0: pages are not checked against it
  std::size_t MaxLocators = 6;  // more page citations than this under one heading are a finding
};

}  // namespace vx
