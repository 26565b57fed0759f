/*
 * Works out once what each byte becomes, then builds the compared form of a heading byte by byte
 * from that table.
 */
#include "check/compared_heading.h"

#include "indexfile/sort_key.h"

namespace vx {
namespace {

constexpr unsigned char kWordSpace = 10;
constexpr unsigned char kComma = 12;
constexpr unsigned char kPeriod = 14;
constexpr unsigned char kSmallAe = 145;
constexpr unsigned char kCapitalAe = 146;

}  // namespace

ComparedHeadings::ComparedHeadings() {
  const FoldTable table = BuildFoldTable();
  for (int c = 0; c < 256; ++c) {
    // Capitals are made small both before the lookup and after it, since the fold table may itself
    // give a capital.
    unsigned char f = table[static_cast<unsigned char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c)];
    // 0 means left out, so these join the bytes that the fold table already drops.
    if (f == kWordSpace || f == kComma || f == kPeriod) f = 0;
    if (f >= 'A' && f <= 'Z') f = static_cast<unsigned char>(f - 'A' + 'a');
    byte_[static_cast<std::size_t>(c)] = f;
  }
}

void ComparedHeadings::Append(std::string& out, std::string_view text) const {
  for (const char c : text) {
    const auto b = static_cast<unsigned char>(c);
    // One byte becomes two letters, which a table of single bytes cannot express.
    if (b == kSmallAe || b == kCapitalAe) {
      out.append("ae");
    } else if (const unsigned char f = byte_[b]) {
      out.push_back(static_cast<char>(f));
    }
  }
}

void ComparedHeadings::Into(std::string& out, std::string_view heading) const {
  out.clear();
  // Without a "<" there is no markup to remove, and the heading needs no copy.
  if (heading.find('<') == std::string_view::npos) {
    Append(out, heading);
    return;
  }
  std::string text = " ";
  text.append(heading);
  RemoveAttributeCodes(text);
  Append(out, text);
}

std::string ComparedHeadings::Of(std::string_view heading) const {
  std::string out;
  Into(out, heading);
  return out;
}

}  // namespace vx
