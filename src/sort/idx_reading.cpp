#include "sort/idx_reading.h"

#include <algorithm>
#include <vector>

#include "indexfile/text_ops.h"
#include "sort/cp437_lines.h"
#include "sort/line_failure.h"
#include "sort/page_pieces.h"
#include "sort/tex_text.h"

namespace vx {
namespace {

constexpr std::string_view kEntryCommand = "\\indexentry";
// The characters that mean something in a key.
constexpr const char* kKeyMarks = "\\\"{}!@|";
constexpr const char* kThirdLevelNote = "Third levels joined to the second";
constexpr const char* kFormatNote = " not known, the page kept plain";

// One level of a key as written: its sort text, and its shown text when it has an "@".
struct Level {
  std::string sort;
  std::string shown;
  bool has_at = false;
};

// The key as the levels, the page's format, and whether a "|" began one.
struct Key {
  std::vector<Level> levels;
  std::string format;
  bool has_format = false;
};

// Whether a backslash before `c` makes it TeX's own: a brace that is no brace, a backslash, and
// in a key a double quote that is no quote.
bool IsEscaped(char c, bool in_key) {
  return c == '{' || c == '}' || c == '\\' || (in_key && c == '"');
}

void SkipBlanks(std::string_view line, std::size_t& i) {
  while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
}

// The key that begins after the "{" at `i`, read to its closing "}": the levels cut at "!", each
// cut at "@", and the format after the first "|", all at the key's own brace level; a quoted
// character is plain ("{" and "}" quoted become \{ and \}, the braces TeX text holds as text);
// \{, \}, \\ and \" stay as they are.
// Gives the position after the "}".
std::size_t ReadKey(std::string_view line, std::size_t i, Key& key) {
  key.levels.assign(1, Level{});
  int depth = 0;
  auto text = [&]() -> std::string& {
    if (key.has_format) return key.format;
    Level& level = key.levels.back();
    return level.has_at ? level.shown : level.sort;
  };
  for (; i < line.size(); ++i) {
    const char c = line[i];
    if (c == '\\' && i + 1 < line.size() && IsEscaped(line[i + 1], true)) {
      text() += line.substr(i, 2);
      ++i;
    } else if (c == '"') {
      if (++i == line.size()) break;
      const char quoted = line[i];
      if (quoted == '{' || quoted == '}') text() += '\\';
      text() += quoted;
    } else if (c == '{') {
      ++depth;
      text() += c;
    } else if (c == '}') {
      if (depth == 0) return i + 1;
      --depth;
      text() += c;
    } else if (depth > 0 || key.has_format || (c != '!' && c != '@' && c != '|')) {
      // This character and the run after it of those that mean nothing to the key.
      const std::size_t end = std::min(line.find_first_of(kKeyMarks, i + 1), line.size());
      text().append(line, i, end - i);
      i = end - 1;
    } else if (c == '!') {
      key.levels.emplace_back();
    } else if (c == '@') {
      if (key.levels.back().has_at) throw LineFailure(kErrorTwoSortTexts);
      key.levels.back().has_at = true;
    } else {  // "|"
      key.has_format = true;
    }
  }
  throw LineFailure(kErrorUnbalancedBraces);
}

// The page that begins after the "{" at `i`, to its closing "}"; gives the position after it.
std::size_t ReadPage(std::string_view line, std::size_t i, std::string& page) {
  int depth = 0;
  for (; i < line.size(); ++i) {
    const char c = line[i];
    if (c == '\\' && i + 1 < line.size() && IsEscaped(line[i + 1], false)) {
      page += line.substr(i, 2);
      ++i;
      continue;
    }
    if (c == '}' && depth-- == 0) return i + 1;
    if (c == '{') ++depth;
    page += c;
  }
  throw LineFailure(kErrorUnbalancedBraces);
}

// The TeX text as index-file text without the blanks at its ends.
std::string Converted(std::string_view tex, ReadingNotes& notes, std::uint64_t line) {
  std::string out;
  AppendTexText(tex, out, notes, line);
  return TrimBlanks(out);
}

// The field of the levels `first` to `end` (not included), joined with ", ": the shown texts, and
// the sort texts in braces after them where they differ.
std::string Field(const std::vector<Level>& levels, std::size_t first, std::size_t end,
                  ReadingNotes& notes, std::uint64_t line) {
  std::string sort, shown;
  for (std::size_t i = first; i < end; ++i) {
    const Level& level = levels[i];
    const std::string s = Converted(level.sort, notes, line);
    const std::string p = level.has_at ? Converted(level.shown, notes, line) : s;
    if (s.empty() || p.empty()) throw LineFailure(kErrorEmptyLevel);
    if (i > first) {
      sort += ", ";
      shown += ", ";
    }
    sort += s;
    shown += p;
  }
  if (sort != shown) shown += "{" + sort + "}";
  return shown;
}

// The text inside the braces that `text` is made of ("{X}", the braces balanced), or false.
bool InBraces(std::string_view text, std::string_view& inside) {
  if (text.size() < 2 || text.front() != '{' || text.back() != '}') return false;
  int depth = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\') {
      ++i;
    } else if (text[i] == '{') {
      ++depth;
    } else if (text[i] == '}' && --depth == 0 && i + 1 != text.size()) {
      return false;
    }
  }
  inside = text.substr(1, text.size() - 2);
  return true;
}

// The piece of a page with the format `format` (after the "|").
std::string Piece(std::string_view format, const std::string& page, ReadingNotes& notes,
                  std::uint64_t line) {
  PieceKind kind = PieceKind::kPage;
  if (!format.empty() && (format[0] == '(' || format[0] == ')')) {
    kind = format[0] == '(' ? PieceKind::kRangeStart : PieceKind::kRangeEnd;
    format.remove_prefix(1);
  }
  // hyperref's forms: a link to the page, or a format as its argument.
  std::string_view inside;
  if (format == "hyperpage") format = {};
  if (format.starts_with("hyperindexformat") && InBraces(format.substr(16), inside) &&
      inside.starts_with("\\"))
    format = inside.substr(1);
  const std::size_t name_end = std::min(format.find('{'), format.size());
  const std::string_view name = format.substr(0, name_end);
  if ((name == "see" || name == "seealso") && InBraces(format.substr(name_end), inside)) {
    return MakePiece(name == "see" ? PieceKind::kSee : PieceKind::kSeeAlso, ' ',
                     Converted(inside, notes, line));
  }
  char letter = ' ';
  if (!format.empty()) {
    if (const char span = TexSpanLetter(format); span != 0)
      letter = span;
    else
      notes.AtLine("Page format |" + std::string(format) + kFormatNote, line);
  }
  return MakePiece(kind, letter, page);
}

}  // namespace

bool ReadIdxEntry(std::string_view line, std::uint64_t line_number, IndexRecord& record,
                  std::string& scratch, ReadingNotes& notes) {
  line = Cp437Line(line, TextEncoding::kUtf8, scratch);
  std::size_t i = 0;
  SkipBlanks(line, i);
  if (i == line.size()) return false;
  if (line.substr(i, kEntryCommand.size()) != kEntryCommand)
    throw LineFailure(kErrorNotAnIndexEntry);
  i += kEntryCommand.size();
  SkipBlanks(line, i);
  if (i == line.size() || line[i] != '{') throw LineFailure(kErrorNotAnIndexEntry);
  Key key;
  i = ReadKey(line, i + 1, key);
  SkipBlanks(line, i);
  if (i == line.size()) throw LineFailure(kErrorMissingPage);
  if (line[i] == '}') throw LineFailure(kErrorUnbalancedBraces);
  if (line[i] != '{') throw LineFailure(kErrorNotAnIndexEntry);
  std::string page_tex;
  i = ReadPage(line, i + 1, page_tex);
  SkipBlanks(line, i);
  if (i != line.size()) {
    throw LineFailure(line.find('}', i) != std::string_view::npos ? kErrorUnbalancedBraces
                                                                  : kErrorNotAnIndexEntry);
  }
  const std::string page = Converted(page_tex, notes, line_number);
  if (page.empty()) throw LineFailure(kErrorMissingPage);

  const std::size_t levels = key.levels.size();
  record.Subject = Field(key.levels, 0, 1, notes, line_number);
  record.Subheading = Field(key.levels, 1, levels, notes, line_number);
  if (levels > 2) notes.AtLine(kThirdLevelNote, line_number);
  record.Citations = Piece(key.format, page, notes, line_number);
  return true;
}

}  // namespace vx
