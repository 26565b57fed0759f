#include "convert/old_record.h"

#include <array>
#include <string>

#include "indexfile/text_ops.h"

namespace vx {
namespace {

// Every byte to itself, except the markup characters that old files held as plain text.
std::array<unsigned char, 256> BuildConversionTable() {
  std::array<unsigned char, 256> table{};
  for (int b = 0; b < 256; ++b) table[b] = static_cast<unsigned char>(b);
  table['<'] = '[';
  table['{'] = '[';
  table['>'] = ']';
  table['}'] = ']';
  return table;
}

const std::array<unsigned char, 256>& ConversionTable() {
  static const std::array<unsigned char, 256> table = BuildConversionTable();
  return table;
}

}  // namespace

void ConvertOldRecord(IndexRecord& record) {
  std::string& field1 = record.Subject;
  std::string& field2 = record.Subheading;
  std::string& field3 = record.Citations;

  bool kept = false;
  std::string subheading;
  if (const std::size_t slash = field1.find('\\'); slash != std::string::npos) {
    subheading = TrimBlanks(std::string_view(field1).substr(slash + 1));
    field1 = TrimBlanks(std::string_view(field1).substr(0, slash));
    kept = true;
  }
  if (const std::size_t slash = field2.find('\\'); slash != std::string::npos) {
    field2 = TrimBlanks(std::string_view(field2).substr(slash + 1));
  } else if (!field2.empty()) {
    field1 += ", ";
    field1 += field2;
    field2.clear();
  }
  if (kept) field2 = std::move(subheading);

  field1 = TranslateChars(field1, ConversionTable());
  field2 = TranslateChars(field2, ConversionTable());
  field3 = TranslateChars(field3, ConversionTable());

  if (field3.find("###") != std::string::npos) field3 = "### " + ClearProblemFlag(field3);
}

}  // namespace vx
