#include "check/compared_heading.h"

namespace vx {
namespace {

constexpr unsigned char kWordSpace = 10;
constexpr unsigned char kComma = 12;
constexpr unsigned char kPeriod = 14;

void AppendFolded(std::string& out, unsigned char c, const FoldTable& table) {
  if (c == 145 || c == 146) {  // æ and Æ, spelt out
    out.append("ae");
    return;
  }
  if (c >= 'A' && c <= 'Z') c = static_cast<unsigned char>(c - 'A' + 'a');
  unsigned char f = table[c];
  if (f == 0 || f == kWordSpace || f == kComma || f == kPeriod) return;
  if (f >= 'A' && f <= 'Z') f = static_cast<unsigned char>(f - 'A' + 'a');
  out.push_back(static_cast<char>(f));
}

}  // namespace

void ComparedHeadingInto(std::string& out, std::string_view heading, const FoldTable& table) {
  out.clear();
  if (heading.find('<') == std::string_view::npos) {
    for (const char c : heading) AppendFolded(out, static_cast<unsigned char>(c), table);
    return;
  }
  std::string text = " ";
  text.append(heading);
  RemoveAttributeCodes(text);
  for (const char c : text) AppendFolded(out, static_cast<unsigned char>(c), table);
}

std::string ComparedHeading(std::string_view heading, const FoldTable& table) {
  std::string out;
  ComparedHeadingInto(out, heading, table);
  return out;
}

}  // namespace vx
