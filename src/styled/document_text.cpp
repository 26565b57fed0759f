#include "styled/document_text.h"

namespace vx {
namespace {

// Room for the text handed over at once and an entry or two beyond it.
constexpr std::size_t kFirstRoom = 1u << 15;

}  // namespace

DocumentText::DocumentText()
    : bytes_(kFirstRoom, '\0'), at_(bytes_.data()), end_(bytes_.data() + bytes_.size()) {}

void DocumentText::Grow(std::size_t n) {
  const std::size_t used = Size();
  bytes_.resize(2 * bytes_.size() + n);
  at_ = bytes_.data() + used;
  end_ = bytes_.data() + bytes_.size();
}

void DocumentText::SwapInto(std::string& out) {
  bytes_.resize(Size());
  bytes_.swap(out);
  // The room is what the string has: its old bytes are written over, only what lies beyond
  // them is cleared.
  bytes_.resize(bytes_.capacity() < kFirstRoom ? kFirstRoom : bytes_.capacity());
  at_ = bytes_.data();
  end_ = bytes_.data() + bytes_.size();
}

}  // namespace vx
