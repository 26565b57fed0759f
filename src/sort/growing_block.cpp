/*
 * Keeps one anonymous private mapping sized in whole pages, so a resize within the same page count
 * only changes size_.
 */
#include "sort/growing_block.h"

#include <sys/mman.h>
#include <unistd.h>

#include <new>

namespace vx {
namespace {

// Rounds up: with pages of 4096 bytes, 1 gives 4096 and 4097 gives 8192.
std::size_t WholePages(std::size_t size) {
  static const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  return (size + page - 1) / page * page;
}

}  // namespace

GrowingBlock::~GrowingBlock() {
  if (mapped_ != 0) munmap(data_, mapped_);
}

void GrowingBlock::Resize(std::size_t size) {
  // A mapping of length zero would be refused.
  const std::size_t pages = WholePages(size == 0 ? 1 : size);
  if (pages != mapped_) {
    void* const at = mapped_ == 0 ? mmap(nullptr, pages, PROT_READ | PROT_WRITE,
                                         MAP_PRIVATE | MAP_ANONYMOUS, -1, 0)
                                  : mremap(data_, mapped_, pages, MREMAP_MAYMOVE);
    if (at == MAP_FAILED) throw std::bad_alloc();
    data_ = static_cast<char*>(at);
    mapped_ = pages;
  }
  size_ = size;
}

}  // namespace vx
