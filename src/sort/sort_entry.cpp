/*
 * Packs a record into one run of bytes and finds its parts again from the lengths in its head.
 * Decoding copies nothing: the views point into the caller's bytes, which must stay in place while
 * they are used.
 */
#include "sort/sort_entry.h"

#include <cstring>

namespace vx {
namespace {

struct Head {
  std::uint32_t key;
  std::uint32_t line;
  std::uint16_t subject;
  std::uint16_t subheading;
};
// The head is copied to and from entries as raw bytes, so it must have no padding.
static_assert(sizeof(Head) == kEntryHeadSize);

// Copied out, not cast, since entries of any length stand back to back and a head may be
// unaligned.
Head ReadHead(const char* p) {
  Head h;
  std::memcpy(&h, p, sizeof h);
  return h;
}

}  // namespace

// The key "AB" gives 0x4142000000000000.
std::uint64_t KeyPrefix(std::string_view key) {
  unsigned char bytes[8] = {};
  std::memcpy(bytes, key.data(), key.size() < 8 ? key.size() : 8);
  std::uint64_t v = 0;
  for (const unsigned char b : bytes) v = (v << 8) | b;
  return v;
}

std::string_view EntryKey(const char* head) {
  std::uint32_t length;
  std::memcpy(&length, head, sizeof length);
  return std::string_view(head + kEntryHeadSize, length);
}

std::size_t EntrySize(const char* head) {
  const Head h = ReadHead(head);
  return kEntryHeadSize + h.key + h.line;
}

EntryView DecodeEntry(const char* head) {
  const Head h = ReadHead(head);
  EntryView e;
  e.Bytes = std::string_view(head, kEntryHeadSize + h.key + h.line);
  e.Key = std::string_view(head + kEntryHeadSize, h.key);
  e.Line = std::string_view(head + kEntryHeadSize + h.key, h.line);
  e.SubjectLength = h.subject;
  e.SubheadingLength = h.subheading;
  e.Prefix = KeyPrefix(e.Key);
  return e;
}

void AppendEntry(std::string& out, std::string_view key, const IndexRecord& record,
                 StringSink& line) {
  // The line is made before `out` is touched, so a record that fails to be written leaves `out` as
  // it was.
  line.text.clear();
  WriteIndexRecord(line, record);  // fields within kMaxFieldLength, so their lengths fit 16 bits
  const Head h{static_cast<std::uint32_t>(key.size()), static_cast<std::uint32_t>(line.text.size()),
               static_cast<std::uint16_t>(record.Subject.size()),
               static_cast<std::uint16_t>(record.Subheading.size())};
  const std::size_t at = out.size();
  out.resize(at + sizeof h);
  std::memcpy(out.data() + at, &h, sizeof h);
  out.append(key);
  out.append(line.text);
}

}  // namespace vx
