#include "merge/entry_order.h"

#include <algorithm>
#include <cstring>

#include "indexfile/sort_key.h"

namespace vx {
namespace {

// A raw text as its three pieces: subject, backslash, subheading.
struct RawPieces {
  std::string_view piece[3];
  int at = 0;              // the piece being read
  std::size_t offset = 0;  // within it

  RawPieces(std::string_view subject, std::string_view subheading)
      : piece{subject, "\\", subheading} {}
  // Skips the pieces read to their end; false when nothing is left.
  bool More() {
    while (at < 3 && offset == piece[at].size()) {
      ++at;
      offset = 0;
    }
    return at < 3;
  }
  std::string_view Rest() const { return piece[at].substr(offset); }
};

}  // namespace

int CompareRawText(std::string_view subject_a, std::string_view subheading_a,
                   std::string_view subject_b, std::string_view subheading_b) {
  RawPieces a(subject_a, subheading_a);
  RawPieces b(subject_b, subheading_b);
  for (;;) {
    const bool more_a = a.More();
    const bool more_b = b.More();
    if (!more_a || !more_b) return more_a ? 1 : more_b ? -1 : 0;
    const std::string_view ra = a.Rest();
    const std::string_view rb = b.Rest();
    const std::size_t n = std::min(ra.size(), rb.size());
    if (const int c = std::memcmp(ra.data(), rb.data(), n); c != 0) return c;
    a.offset += n;
    b.offset += n;
  }
}

int CompareEntries(const EntryOrderView& a, const EntryOrderView& b) {
  const int c = CompareSortKeys(a.Key, b.Key);
  if (c != 0) return c;
  return CompareRawText(a.Subject, a.Subheading, b.Subject, b.Subheading);
}

}  // namespace vx
