#include "styled/document_text.h"

namespace vx {
namespace {

// Room for the text handed over at once and an entry or two beyond it.
constexpr std::size_t kFirstRoom = 1u << 15;

}  // namespace

DocumentText::DocumentText()
    : bytes_(new char[kFirstRoom]), at_(bytes_.get()), end_(bytes_.get() + kFirstRoom) {}

void DocumentText::Grow(std::size_t n) {
  const std::size_t used = Size();
  const std::size_t room = 2 * static_cast<std::size_t>(end_ - bytes_.get()) + n;
  std::unique_ptr<char[]> bigger(new char[room]);
  std::memcpy(bigger.get(), bytes_.get(), used);
  bytes_ = std::move(bigger);
  at_ = bytes_.get() + used;
  end_ = bytes_.get() + room;
}

}  // namespace vx
