// Plain See references that go round in a circle: a heading sends the reader on to another that
// sends them on again until they are back where they started.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vx {

// One plain See of a main entry: the heading's key hash, the target's, and who made it.
struct SeeEdge {
  std::uint64_t From = 0;
  std::uint64_t To = 0;
  std::size_t Reference = 0;  // the caller's number of the reference, in file order
};

// The circles, as the references along each, from its first reference in file order round to the
// one that leads back to that reference's heading. Headings that lead round to one another are
// reported once, by one circle through the first of their references; the circles are listed in
// the order of those first references. A heading that refers to itself is a circle of one.
std::vector<std::vector<std::size_t>> FindSeeCircles(const std::vector<SeeEdge>& edges);

}  // namespace vx
