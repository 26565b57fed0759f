// The parts of a text around a view into it: what stands before the view and what follows it.
// The citation lists are read as views into their field, so that each part can be written back
// with the bytes keyed around it.
#pragma once

#include <cstddef>
#include <string_view>

namespace vx {

// The part of `whole` from its start to where `part` (a view into it) begins.
inline std::string_view TextBefore(std::string_view whole, std::string_view part) {
  return whole.substr(0, static_cast<std::size_t>(part.data() - whole.data()));
}

// The part of `whole` from where `part` (a view into it) ends.
inline std::string_view TextAfter(std::string_view whole, std::string_view part) {
  return whole.substr(static_cast<std::size_t>(part.data() - whole.data()) + part.size());
}

}  // namespace vx
