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

constexpr std::size_t kAlign = 16;
// What a run takes at first; it doubles from there as records come, up to its budget.
constexpr std::size_t kFirstBlock = std::size_t{1} << 20;

std::size_t RoundUp(std::size_t n) {
  return (n + kAlign - 1) / kAlign * kAlign;
}

std::size_t BlockFor(std::size_t budget) {
  return std::max(budget / kAlign * kAlign, kAlign);
}

}  // namespace

RunArena::RunArena(std::size_t budget) : budget_(budget) {
  Grow(std::min(BlockFor(budget), kFirstBlock));
}

void RunArena::Grow(std::size_t capacity) {
  // The slots stand at the end of the block: they move to its new end.
  const std::size_t slots = count_ * sizeof(Slot);
  block_.Resize(capacity);
  if (slots != 0)
    std::memmove(block_.Data() + capacity - slots, block_.Data() + capacity_ - slots, slots);
  capacity_ = capacity;
}

bool RunArena::Add(std::string_view entry) {
  const std::size_t need = entry.size() + sizeof(Slot);
  const std::size_t total = used_ + need + count_ * sizeof(Slot);
  if (total > capacity_) {
    const std::size_t limit = BlockFor(budget_);
    if (total <= limit)
      Grow(std::min(limit, std::max(RoundUp(total), 2 * capacity_)));
    else if (count_ == 0)
      Grow(RoundUp(need));  // one entry larger than the whole budget
    else
      return false;
  }
  char* const data = block_.Data();
  std::memcpy(data + used_, entry.data(), entry.size());
  ++count_;
  new (FirstSlot()) Slot{KeyPrefix(EntryKey(data + used_)), used_};
  used_ += entry.size();
  bounds_.clear();
  return true;
}

void RunArena::SortPart(std::size_t p) const {
  const char* base = block_.Data();
  std::sort(FirstSlot() + bounds_[p], FirstSlot() + bounds_[p + 1],
            [base](const Slot& a, const Slot& b) {
              if (a.prefix != b.prefix) return a.prefix < b.prefix;
              const char* ea = base + a.offset;
              const char* eb = base + b.offset;
              int c = CompareSortKeys(EntryKey(ea), EntryKey(eb));
              if (c == 0) c = CompareEntries(DecodeEntry(ea).Order(), DecodeEntry(eb).Order());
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
  used_ = 0;
  count_ = 0;
  bounds_.clear();
  // A block grown for one entry beyond the budget comes back to the budget.
  if (capacity_ > BlockFor(budget_)) Grow(BlockFor(budget_));
}

}  // namespace vx
