/*
 * Converts old records by two routes that must give the same result. WriteConvertedRecord works on
 * views and writes the line directly, but hands a record with "#" in its citations to
 * ConvertOldRecord, which edits whole strings and can renew the problem flag. A change to how
 * fields are split, joined or translated must be made in both.
 */
#include "convert/old_record.h"

#include <array>
#include <string>

#include "files/byte_scan.h"
#include "files/failure.h"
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

std::string_view Trimmed(std::string_view t) {
  while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
  while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
  return t;
}

bool Holds(std::string_view text, char a, char b, char c, char d) {
  const char* const end = text.data() + text.size();
  return FindFirstOf(text.data(), end, a, b, c, d) != end;
}

// Appends first and translates in place afterwards, so the pointers are taken only once the string
// has stopped growing. Each byte gives one byte, which keeps the length as it was.
void AppendTranslated(std::string& line, std::string_view text, bool markup) {
  const std::size_t at = line.size();
  line.append(text);
  if (!markup) return;
  const unsigned char* const table = ConversionTable().data();
  char* p = line.data() + at;
  char* const end = p + text.size();
  for (; p != end; ++p) *p = static_cast<char>(table[static_cast<unsigned char>(*p)]);
}

}  // namespace

// A backslash in the subject splits off a subheading, and a second field without a backslash joins
// the subject. Thus "Lamps" and "oil" give "Lamps, oil" with no subheading, while "Ships\masts"
// and "iron" give "Ships, iron" with the subheading "masts".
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
    // The text before the backslash is dropped.
    field2 = TrimBlanks(std::string_view(field2).substr(slash + 1));
  } else if (!field2.empty()) {
    field1 += ", ";
    field1 += field2;
    field2.clear();
  }
  // Set last, so a subheading split from the subject replaces whatever the second field left.
  if (kept) field2 = std::move(subheading);

  field1 = TranslateChars(field1, ConversionTable());
  field2 = TranslateChars(field2, ConversionTable());
  field3 = TranslateChars(field3, ConversionTable());

  // A "###" anywhere in the citations ends up as one "### " at the front.
  if (field3.find("###") != std::string::npos) field3 = "### " + ClearProblemFlag(field3);
}

void WriteConvertedRecord(ByteSink& out, const RecordView& record, std::string& line,
                          IndexRecord& scratch) {
  const std::string_view field1 = record.Subject;
  const std::string_view field2 = record.Subheading;
  const std::string_view field3 = record.Citations;
  if (field3.find('#') != std::string_view::npos) {
    // Perhaps a problem flag to be made anew: the general way.
    scratch.Subject.assign(field1);
    scratch.Subheading.assign(field2);
    scratch.Citations.assign(field3);
    ConvertOldRecord(scratch);
    WriteIndexRecord(out, scratch);
    return;
  }
  // Markup characters to translate, in one look at the whole line when there is one.
  const auto holds_markup = [](std::string_view text) { return Holds(text, '<', '{', '>', '}'); };
  // Without a whole line to search, the three fields are searched one by one.
  const bool markup = !record.Line.empty()
                          ? holds_markup(record.Line)
                          : holds_markup(field1) || holds_markup(field2) || holds_markup(field3);
  const std::size_t slash1 = field1.find('\\');
  // Nothing to move and nothing to translate: the line as it stands.
  if (!markup && slash1 == std::string_view::npos && field2.empty() && !record.Line.empty()) {
    WriteRecordView(out, record);
    return;
  }
  std::string_view subject = field1;
  std::string_view joined;  // more subject text after ", "
  std::string_view subheading = field2;
  // These are views into the record's fields; nothing is copied until the line is built.
  if (slash1 != std::string_view::npos) subject = Trimmed(field1.substr(0, slash1));
  if (const std::size_t slash2 = field2.find('\\'); slash2 != std::string_view::npos) {
    subheading = Trimmed(field2.substr(slash2 + 1));
  } else if (!field2.empty()) {
    joined = field2;
    subheading = {};
  }
  // Comes after the second field is settled, since the subject's own subheading wins, as in
  // ConvertOldRecord.
  if (slash1 != std::string_view::npos) subheading = Trimmed(field1.substr(slash1 + 1));

  // Joining can make the subject longer than either field, so its new length is checked before
  // anything is written: 10 and 5 characters give 17 with the ", ". The subheading is only ever
  // cut shorter.
  const std::size_t subject_length = subject.size() + (joined.empty() ? 0 : 2 + joined.size());
  if (subject_length > kMaxFieldLength) throw Failure(kErrorFieldTooLong);
  line.assign("\"");
  AppendTranslated(line, subject, markup);
  if (!joined.empty()) {
    line.append(", ");
    AppendTranslated(line, joined, markup);
  }
  line.append("\",\"");
  AppendTranslated(line, subheading, markup);
  line.append("\",\"");
  // No flag needs making here, because citations with a "#" have already taken the other route.
  AppendTranslated(line, field3, markup);
  line.append("\"\r\n");
  out.Write(line);
}

}  // namespace vx
