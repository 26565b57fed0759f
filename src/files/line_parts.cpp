/*
 * Cuts the rest of a file into parts and makes a reader for each. The bytes left are divided into
 * equal shares, and a probe reader moves the start of each share after the first on to a line with
 * content. Each cut ends one part and starts the next, so the parts neither overlap nor leave a
 * gap.
 */
#include "files/line_parts.h"

#include "files/byte_scan.h"

namespace vx {

std::optional<unsigned long long> NextFullLineStart(ByteReader& in, unsigned long long most) {
  // Every CR and LF ends a line (no line goes on past one): after a run of them a line starts.
  const unsigned long long from = in.Offset();
  // Kept across buffers, so that a CR ending one buffer and an LF starting the next count as one
  // run.
  bool in_ends = false;
  for (;;) {
    const std::string_view bytes = in.Available();
    if (bytes.empty() || (!in_ends && in.Offset() - from > most)) return std::nullopt;
    const char* const begin = bytes.data();
    const char* const end = begin + bytes.size();
    const char* p = begin;
    if (!in_ends) {
      p = FindFirstOf(begin, end, '\r', '\n');
      in_ends = p != end;
    }
    while (p != end && (*p == '\r' || *p == '\n')) ++p;
    in.Skip(static_cast<std::size_t>(p - begin));
    if (in_ends && p != end) return in.Offset();
  }
}

std::vector<ByteReader> ReadInLineParts(ByteReader in, const std::function<ByteReader()>& open,
                                        unsigned parts, std::uint64_t least) {
  std::vector<ByteReader> readers;
  unsigned long long left = 0;
  const unsigned long long from = in.Offset();
  if (parts < 2 || !in.ReadsWithoutWaiting(&left) || !in.HostFile() || least == 0 ||
      left / least < 2) {
    readers.push_back(std::move(in));
    return readers;
  }
  // With 250 bytes left, `least` 100 and 8 parts asked for, 2 are made.
  if (left / least < parts) parts = static_cast<unsigned>(left / least);
  // Each cut at the first full line that starts after its share of the bytes.
  std::vector<unsigned long long> cuts;
  for (unsigned i = 1; i < parts; ++i) {
    const unsigned long long share = from + left / parts * i;
    // A long line carried the last cut to this share or past it; probing from here could find that
    // cut again.
    if (!cuts.empty() && cuts.back() >= share) continue;
    ByteReader probe = open();
    probe.StartAt(share);
    const std::optional<unsigned long long> cut = NextFullLineStart(probe, left / parts);
    if (cut && *cut < from + left) cuts.push_back(*cut);
  }
  if (!cuts.empty()) in.EndAt(cuts.front());
  readers.push_back(std::move(in));
  for (std::size_t i = 0; i < cuts.size(); ++i) {
    ByteReader part = open();
    part.StartAt(cuts[i]);
    if (i + 1 < cuts.size()) part.EndAt(cuts[i + 1]);
    readers.push_back(std::move(part));
  }
  return readers;
}

}  // namespace vx
