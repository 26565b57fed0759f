/*
 * Turns headings into sort keys and the keys into hashes, so that a reference's target can be
 * matched with a subject by comparing numbers. Both sides go through the same parameters, ignored
 * words and fold table, so hashes are comparable only between orders built from the same settings.
 * A name or a subject may yield several hashes, which are appended without removing duplicates.
 */
#include "locators/heading_order.h"

#include "indexfile/hidden_text.h"
#include "indexfile/text_ops.h"

namespace vx {

HeadingOrder::HeadingOrder() : HeadingOrder(FileHeader{}) {}

HeadingOrder::HeadingOrder(const FileHeader& header)
    : parameters_(header.SortParameters),
      words_(PrepareSortKeyWords(header.IgnoredWords)),
      table_(BuildFoldTable()) {
  // Replaces the header's own SortKind, so that headings are keyed alike whatever kind the index
  // is sorted by.
  parameters_.SortKind = 1;
  SetFoldTableBlank(table_, header.SortParameters);
}

std::string HeadingOrder::KeyOf(std::string_view heading) const {
  std::string key;
  KeyOf(heading, key);
  return key;
}

void HeadingOrder::KeyOf(std::string_view heading, std::string& key) const {
  MakeSortKeyInto(key, heading, "", parameters_, words_, table_);
}

namespace {

// The hash of a key with its capitals made small.
std::uint64_t MatchHash(std::string& key) {
  for (char& c : key)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return KeyHash(key);
}

}  // namespace

std::uint64_t HeadingOrder::HashOf(std::string_view heading) const {
  thread_local std::string key;  // its room is reused from heading to heading
  // A ">" without any "<" gets an opening pair put before it: "harbours>i" is keyed as
  // "x<harbours>i".
  if (heading.find('>') != std::string_view::npos && heading.find('<') == std::string_view::npos) {
    thread_local std::string opened;
    opened.assign("x<");
    opened.append(heading);
    KeyOf(opened, key);
  } else {
    KeyOf(heading, key);
  }
  return MatchHash(key);
}

void HeadingOrder::NameHashes(std::string_view name, bool keyed_with_period,
                              std::vector<std::uint64_t>& hashes) const {
  hashes.push_back(HashOf(name));
  if (keyed_with_period) hashes.push_back(HashOf(std::string(name) + "."));
  if (name.find('{') != std::string_view::npos)
    hashes.push_back(HashOf(StripHiddenText(std::string(name))));
}

void HeadingOrder::TargetHashes(std::string_view name, bool keyed_with_period,
                                std::vector<std::uint64_t>& hashes) const {
  NameHashes(name, keyed_with_period, hashes);
  // "keepers, training, pay" adds the hashes of "keepers" and "keepers, training"; the whole name
  // is already in from NameHashes.
  for (std::size_t comma = name.find(','); comma != std::string_view::npos;
       comma = name.find(',', comma + 1))
    hashes.push_back(HashOf(name.substr(0, comma)));
}

void HeadingOrder::SubjectHashes(std::string_view subject,
                                 std::vector<std::uint64_t>& hashes) const {
  thread_local std::string key;
  SubjectHashes(subject, hashes, key);
}

void HeadingOrder::SubjectHashes(std::string_view subject, std::vector<std::uint64_t>& hashes,
                                 std::string& key) const {
  KeyOf(subject, key);
  thread_local std::string lowered;
  // MatchHash changes its argument, so it works on a copy and the caller's key keeps its capitals.
  lowered.assign(key);
  hashes.push_back(MatchHash(lowered));
  if (subject.find('{') != std::string_view::npos)
    hashes.push_back(HashOf(StripHiddenText(std::string(subject))));
}

std::uint64_t KeyHash(std::string_view key) {
  std::uint64_t h = 0xcbf29ce484222325ULL;
  for (const char c : key) {
    // The cast keeps bytes above 127 from being sign-extended where char is signed, which would
    // give other hashes there.
    h ^= static_cast<unsigned char>(c);
    h *= 0x100000001b3ULL;
  }
  h ^= h >> 33;
  h *= 0xff51afd7ed558ccdULL;
  h ^= h >> 33;
  h *= 0xc4ceb9fe1a85ec53ULL;
  h ^= h >> 33;
  return h;
}

bool KeyedWithPeriod(const Target& target) {
  const std::string_view keyed = TrimBlanksView(target.Keyed);
  // Name has already lost its final mark, so a longer keyed text shows that one was there:
  // "lights." against "lights" is true, "lights," is false by its last byte.
  return keyed.size() > target.Name.size() && keyed.back() == '.';
}

}  // namespace vx
