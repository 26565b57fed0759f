// A block of memory that grows, and shrinks, in place: its pages are taken from the system only
// as they are written, and a change of size moves the pages, never copies their bytes, so that
// the block is never held twice. It lets a run take memory as its records come, up to its limit.
#pragma once

#include <cstddef>

namespace vx {

class GrowingBlock {
 public:
  GrowingBlock() = default;
  GrowingBlock(const GrowingBlock&) = delete;
  GrowingBlock& operator=(const GrowingBlock&) = delete;
  ~GrowingBlock();

  char* Data() const { return data_; }
  std::size_t Size() const { return size_; }
  // Makes the block `size` bytes, keeping the bytes it holds up to the lesser of the two sizes;
  // the block may move. The system's refusal throws std::bad_alloc and leaves the block as it
  // was.
  void Resize(std::size_t size);

 private:
  char* data_ = nullptr;
  std::size_t size_ = 0;    // as asked
  std::size_t mapped_ = 0;  // in whole pages
};

}  // namespace vx
