// The records of one run in memory, within a budget of bytes: the entries are laid down from the
// front of one block in input order, and a slot for each (its key prefix and where it stands)
// from the back, so that the run is full when the two meet. The block grows as the entries come
// (GrowingBlock), doubling up to the budget, so that a small input under a large budget takes
// little memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "sort/growing_block.h"
#include "sort/sort_entry.h"

namespace vx {

class RunArena {
 public:
  // The block begins small and grows with the entries; its pages are taken from the system only
  // as they are written. A block that cannot grow throws std::bad_alloc.
  explicit RunArena(std::size_t budget);

  // Adds one entry (its bytes as AppendEntry lays them out); false when it does not fit in what
  // is left. An empty arena takes any entry, growing for one larger than the whole budget.
  bool Add(std::string_view entry);
  // Sorts the run in `parts` pieces, neighbours in input order, each on a thread of its own (the
  // caller's for the first), into the order of the sorted file; entries that compare equal (one
  // entry read more than once) keep their input order. The pieces are then merged as sources of
  // their own, in their order (ArenaSource). `then`, when given, is called with each piece's
  // number on its thread once the piece is sorted; the first failure it throws is thrown here
  // when all threads are done.
  void Sort(unsigned parts = 1, const std::function<void(std::size_t)>& then = {});
  std::size_t Count() const { return count_; }
  bool Empty() const { return count_ == 0; }
  // After Sort: the pieces, and the i-th entry of piece p in sorted order.
  std::size_t Parts() const { return bounds_.empty() ? 0 : bounds_.size() - 1; }
  std::size_t PartCount(std::size_t p) const { return bounds_[p + 1] - bounds_[p]; }
  EntryView PartAt(std::size_t p, std::size_t i) const {
    return DecodeEntry(block_.Data() + FirstSlot()[bounds_[p] + i].offset);
  }
  // Asks the processor to fetch that entry, which is read soon (the sorted order leaps through
  // the block).
  void Prefetch(std::size_t p, std::size_t i) const {
    if (i < PartCount(p)) __builtin_prefetch(block_.Data() + FirstSlot()[bounds_[p] + i].offset);
  }
  // Forgets the entries; the block is kept for the next run (at most the budget).
  void Clear();

 private:
  struct Slot {
    std::uint64_t prefix;
    std::uint64_t offset;  // of the entry in the block; later entries stand further on
  };
  // The slots stand at the end of the block, the first added last.
  Slot* FirstSlot() const { return reinterpret_cast<Slot*>(block_.Data() + capacity_) - count_; }
  // Makes the block `capacity` bytes (a multiple of 16), the slots kept at its end.
  void Grow(std::size_t capacity);
  void SortPart(std::size_t p) const;

  std::size_t budget_;
  std::size_t capacity_ = 0;
  GrowingBlock block_;
  std::size_t used_ = 0;  // bytes of entries at the front
  std::size_t count_ = 0;
  std::vector<std::size_t> bounds_;  // after Sort: piece p is slots bounds_[p] to bounds_[p + 1]
};

}  // namespace vx
