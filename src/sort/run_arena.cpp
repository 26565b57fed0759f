/*
 * Collects entries in one block and sorts them by moving small slots instead of the entries. Add
 * fills the block from both ends until it returns false; Sort then orders the slots in pieces, and
 * Clear makes the arena ready for another run. Offsets serve both to find an entry and to remember
 * input order.
 */
#include "sort/run_arena.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <new>
#include <system_error>
#include <thread>

#include "files/signals_held.h"
#include "indexfile/sort_key.h"

namespace vx {
namespace {

// Capacities are multiples of this, so slots counted back from the block's end are properly
// aligned.
constexpr std::size_t kAlign = 16;

std::size_t RoundUp(std::size_t n) {
  return (n + kAlign - 1) / kAlign * kAlign;
}

std::size_t BlockFor(std::size_t budget) {
  return std::max(budget / kAlign * kAlign, kAlign);
}

}  // namespace

RunArena::RunArena(std::size_t budget) : budget_(budget) {
  Allocate(BlockFor(budget));
}

void RunArena::Allocate(std::size_t capacity) {
  // new char[] leaves the bytes as they are: the system gives a page only when it is written.
  data_.reset(new char[capacity]);
  capacity_ = capacity;
  used_ = 0;
  count_ = 0;
  bounds_.clear();
}

bool RunArena::Add(std::string_view entry) {
  const std::size_t need = entry.size() + sizeof(Slot);
  // The entries, the slots already there and the new entry with its slot must all fit.
  if (used_ + need + count_ * sizeof(Slot) > capacity_) {
    if (count_ != 0) return false;
    // Nothing is stored yet, so the block can be replaced without copying. An entry of 100 bytes
    // needs 116 with its slot, rounded up to 128.
    Allocate(RoundUp(need));
  }
  std::memcpy(data_.get() + used_, entry.data(), entry.size());
  ++count_;
  // The count is raised first because FirstSlot steps back by it, which lands on the free place
  // below the earlier slots.
  new (FirstSlot()) Slot{KeyPrefix(EntryKey(data_.get() + used_)), used_};
  used_ += entry.size();
  bounds_.clear();
  return true;
}

void RunArena::SortPart(std::size_t p) const {
  const char* base = data_.get();
  std::sort(FirstSlot() + bounds_[p], FirstSlot() + bounds_[p + 1],
            [base](const Slot& a, const Slot& b) {
              // Differing prefixes settle the order without touching the entries; equal ones need
              // the full keys, then the entries themselves.
              if (a.prefix != b.prefix) return a.prefix < b.prefix;
              const char* ea = base + a.offset;
              const char* eb = base + b.offset;
              int c = CompareSortKeys(EntryKey(ea), EntryKey(eb));
              if (c == 0) c = CompareEntries(DecodeEntry(ea).Order(), DecodeEntry(eb).Order());
              // std::sort is not stable, so the offset, which grows with input order, breaks the
              // tie.
              return c != 0 ? c < 0 : a.offset < b.offset;
            });
}

void RunArena::Sort(unsigned parts, const std::function<void(std::size_t)>& then) {
  // The slots were laid down backwards: turned round they stand in input order.
  std::reverse(FirstSlot(), FirstSlot() + count_);
  // 10000 entries with 8 parts asked for give 10000 / 4096 + 1 = 3 pieces, bounded at 0, 3333,
  // 6666 and 10000.
  const std::size_t n = std::max<std::size_t>(1, std::min<std::size_t>(parts, count_ / 4096 + 1));
  bounds_.assign(1, 0);
  for (std::size_t p = 1; p <= n; ++p) bounds_.push_back(count_ * p / n);
  std::vector<std::exception_ptr> failed(n);
  auto work = [&](std::size_t p) {
    try {
      SortPart(p);
      if (then) then(p);
    } catch (...) {
      // An exception leaving a thread would end the program, so it is kept until all are joined.
      failed[p] = std::current_exception();
    }
  };
  std::vector<std::thread> threads;
  {
    const SignalsHeld held;  // the threads leave the cleanup signals to this one
    for (std::size_t p = 1; p < n; ++p) {
      try {
        threads.emplace_back(work, p);
      } catch (const std::system_error&) {
        // When no thread can be started, the piece is sorted here.
        work(p);
      }
    }
  }
  work(0);
  for (std::thread& t : threads) t.join();
  for (const std::exception_ptr& f : failed)
    if (f) std::rethrow_exception(f);
}

void RunArena::Clear() {
  // A block grown for one oversized entry is given up, so that later runs keep to the budget.
  if (capacity_ > BlockFor(budget_)) {
    Allocate(BlockFor(budget_));
    return;
  }
  used_ = 0;
  count_ = 0;
  bounds_.clear();
}

}  // namespace vx
