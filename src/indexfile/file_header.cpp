// Building, writing, reading and checking the twelve-line header of an index file.
#include "indexfile/file_header.h"

#include <cstdio>

#include "files/clock.h"
#include "files/failure.h"
#include "indexfile/text_ops.h"

namespace vx {
namespace {

// Closes one value and opens the next, so a line built with it needs only an outer quote at each
// end.
constexpr std::string_view kQuoteCommaQuote = "\",\"";
constexpr std::string_view kFiveBlanks = "     ";

// Changes only the bytes A to Z, whatever the locale, so accented letters stay as they are.
std::string LowerCase(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

std::string TrailingBlanksRemoved(std::string_view text) {
  std::size_t end = text.size();
  while (end > 0 && text[end - 1] == ' ') --end;
  return std::string(text.substr(0, end));
}

// The remainder keeps the result to two digits for a clock value: 7 gives "07".
std::string Two(int n) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02d", n % 100);
  return buf;
}

// One header line: everything up to CR, LF or the end; CR LF counts as one line end. No header
// line is longer than kMaxHeaderLine bytes: a longer one is not read further, and false returned.
bool ReadHeaderLine(ByteReader& in, std::string& line) {
  // The text is copied before the reader moves on. A line that is too long is not taken, so the
  // reader stays in front of it.
  std::string_view text;
  const ByteReader::LineState state = in.PeekLine(text, kMaxHeaderLine);
  line.assign(text);
  if (state == ByteReader::LineState::kTooLong) return false;
  in.TakeLine();
  return true;
}

std::string CutTo(std::string text, std::size_t n) {
  if (text.size() > n) text.resize(n);
  return text;
}

}  // namespace

// The range check also keeps the index inside kStatusWords.
std::string_view StatusWord(int file_status) {
  if (file_status < 1 || file_status > 4) file_status = kStatusEmpty;
  return kStatusWords[file_status];
}

std::string IgnoredWordCell(std::string_view word) {
  std::string cell(word.substr(0, kIgnoredWordCell));
  cell.resize(kIgnoredWordCell, ' ');
  return cell;
}

// With no words, size() - 1 would wrap round to the largest std::size_t, hence the test.
void SortIgnoredWords(IgnoredWords& words) {
  if (!words.empty()) SortWorkStrings(words, 0, words.size() - 1);
}

// With m = 10, a text of 12 characters keeps its first 6 and gains the 4 of " ...".
std::string ShortenWithEllipsis(std::string_view text, std::size_t m) {
  if (text.size() <= m) return std::string(text);
  std::string out(text.substr(0, m >= 4 ? m - 4 : 0));
  out += " ...";
  return out;
}

std::string ValueLine(std::initializer_list<std::string_view> values) {
  std::string line(kFiveBlanks);
  line += '"';
  bool first = true;
  for (const std::string_view v : values) {
    if (!first) line += kQuoteCommaQuote;
    line += v;
    first = false;
  }
  line += '"';
  return line;
}

HeaderLines BuildFileHeader(const FileHeader& h) {
  HeaderLines lines;
  lines[0] = kHeaderLine1;
  lines[1] = kHeaderLine2;
  lines[3] = kHeaderLine4;
  lines[5] = kHeaderLine6;
  lines[7] = kHeaderLine8;
  lines[9] = kHeaderLine10;
  lines[11] = kHeaderLine12;

  lines[2] = "\"" + std::string(kHeaderVersion) + "\"";

  // Widths count the opening quote and the separators. Without a subheading, 1 + 47 + 3 makes
  // exactly 51. With one, the subject takes at most 1 + 24 + 3 = 28, leaving 23 for the
  // subheading.
  std::string s = ShortenWithEllipsis(h.LastSubject, h.LastSubheading.empty() ? 47 : 24);
  s = "\"" + s + std::string(kQuoteCommaQuote) + h.LastSubheading;
  if (s.size() > 51) s = ShortenWithEllipsis(s, 51);
  // At most 51 + 3 = 54 characters stand here, so at least 19 remain for the citations before the
  // limit of 73. The closing quote and five blanks bring the longest line to 79.
  s += kQuoteCommaQuote;
  s += h.LastCitations;
  if (s.size() > 73) s = ShortenWithEllipsis(s, 73);
  s += '"';
  lines[4] = s;

  // The clock is read once, so date and time belong to the same moment.
  const DateTime now = Now();
  char year[8];
  std::snprintf(year, sizeof year, "%04d", now.year % 10000);
  const std::string date = Two(now.month) + "-" + Two(now.day) + "-" + year;
  const std::string time = Two(now.hour) + ":" + Two(now.minute) + ":" + Two(now.second);
  lines[6] = "\"" + date + std::string(kQuoteCommaQuote) + time + std::string(kQuoteCommaQuote) +
             TrailingBlanksRemoved(StatusWord(h.FileStatus)) + "\"";

  // ReadFileHeader recognises these choices by the words "merged", "letter", "float" and "greek";
  // a change of wording here must be matched there.
  const SortParameters& p = h.SortParameters;
  lines[8] = "\"" + std::string(p.SortKind == 1 ? "Merged" : "Names/Subjects") +
             std::string(kQuoteCommaQuote) +
             (p.LetterByLetter == 1 ? "Letter-by-letter" : "Word-by-word") +
             std::string(kQuoteCommaQuote) + (p.MacFloat == 1 ? "Float" : "Sink") +
             std::string(kQuoteCommaQuote) + (p.GreekBeta == 1 ? "Greek" : "German") + "\"";

  if (h.IgnoredWords.empty()) {
    lines[10] = "\"\"";
  } else {
    std::string w = "\"";
    for (const std::string& word : h.IgnoredWords) {
      w += TrailingBlanksRemoved(word);
      w += kQuoteCommaQuote;
    }
    // The loop leaves a separator after the last word. Dropping its comma and second quote keeps
    // the closing quote: "of","the"," becomes "of","the".
    w.resize(w.size() - 2);
    lines[10] = w;
  }

  for (const int i : {2, 4, 6, 8, 10}) lines[i].insert(0, kFiveBlanks);
  return lines;
}

void WriteFileHeader(ByteSink& out, const HeaderLines& lines) {
  for (const std::string& line : lines) {
    out.Write(line);
    out.Write("\r\n");
  }
}

void WriteFileHeader(ByteSink& out, const FileHeader& header) {
  WriteFileHeader(out, BuildFileHeader(header));
}

HeaderCheckResult ReadFileHeader(ByteReader& in, FileHeader& header) {
  HeaderLines lines;
  return ReadFileHeader(in, header, lines);
}

HeaderCheckResult ReadFileHeader(ByteReader& in, FileHeader& header, HeaderLines& line) {
  HeaderCheckResult result;
  // Returns a copy of result, so OldLayout must be set before this is called.
  auto corrupted = [&result](int number) {
    result.HeaderCheck = 2;
    result.BadHeaderLine = number;
    return result;
  };
  // All twelve lines are read before any text is compared. If reading stops early, the sixth line
  // counts only when i > 5, since the caller's array may still hold older text there.
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (!ReadHeaderLine(in, line[i])) {
      // Longer than any header line: corrupted at once, without reading on (an endless line
      // such as a device that never ends would be read forever).
      result.OldLayout = i > 5 && line[5] == kHeaderLine12;
      return corrupted(static_cast<int>(i) + 1);
    }
  }
  result.OldLayout = line[5] == kHeaderLine12;

  if (line[0] != kHeaderLine1) return corrupted(1);
  if (line[1].find("SCRIVO") == std::string::npos) {
    result.HeaderCheck = 3;
    return result;
  }
  const std::pair<int, std::string_view> fixed[] = {{4, kHeaderLine4},
                                                    {6, kHeaderLine6},
                                                    {8, kHeaderLine8},
                                                    {10, kHeaderLine10},
                                                    {12, kHeaderLine12}};
  for (const auto& [number, text] : fixed)
    if (line[number - 1] != text) return corrupted(number);
  // Value lines that cannot be a written header's: a byte 0 would split a value in two.
  for (const int number : {5, 7, 9, 11})
    if (line[number - 1].find('\0') != std::string::npos) return corrupted(number);

  const Fields words = SplitFields(line[10], kQuoteCommaQuote, kMaxIgnoredWords);
  if (words.overflow) return corrupted(11);

  // Decoding fills a local header, so the caller's one is untouched until everything has passed.
  FileHeader h;
  // The maximum of 3 matches the sizes of limits and targets; raising it means extending both
  // arrays.
  const Fields last = SplitFields(line[4], kQuoteCommaQuote, 3);
  const std::size_t limits[] = {55, 30, 25};
  std::string* targets[] = {&h.LastSubject, &h.LastSubheading, &h.LastCitations};
  for (std::size_t i = 0; i < last.values.size(); ++i)
    *targets[i] = CutTo(last.values[i], limits[i]);

  // Values missing from the line stay empty, and an empty status counts as kStatusEmpty.
  const Fields when = SplitFields(line[6], kQuoteCommaQuote, 3);
  if (when.values.size() > 0) h.HeaderDate = when.values[0];
  if (when.values.size() > 1) h.HeaderTime = when.values[1];
  const std::string status = when.values.size() > 2 ? LowerCase(when.values[2]) : std::string();
  h.FileStatus = status == "sorted"     ? kStatusSortedMerged
                 : status == "unsorted" ? kStatusUnsorted
                                        : kStatusEmpty;

  // The whole line is searched, so the position of a word does not matter. A word not found
  // selects the second choice: 2 for SortKind, 0 for the flags.
  const std::string sort = LowerCase(line[8]);
  SortParameters& p = h.SortParameters;
  p.SortKind = sort.find("merged") != std::string::npos ? 1 : 2;
  // Both sorted states are written as "Sorted", so the sort kind tells them apart. This relies on
  // SortKind and FileStatus sharing the numbers 1 and 2: "Names/Subjects" turns status 1 into 2.
  if (h.FileStatus == kStatusSortedMerged) h.FileStatus = p.SortKind;
  p.LetterByLetter = sort.find("letter") != std::string::npos ? 1 : 0;
  p.MacFloat = sort.find("float") != std::string::npos ? 1 : 0;
  p.GreekBeta = sort.find("greek") != std::string::npos ? 1 : 0;

  // Cells are cut and padded before sorting, because the order is that of the 8-byte cells; the
  // order in the file is not relied on.
  for (const std::string& w : words.values) h.IgnoredWords.push_back(IgnoredWordCell(w));
  SortIgnoredWords(h.IgnoredWords);

  header = std::move(h);
  return result;
}

// An old layout gives 211 even when HeaderCheck is 2 or 3.
int HeaderErrorNumber(const HeaderCheckResult& result) {
  if (result.HeaderCheck == 0) return 0;
  return result.OldLayout ? 211 : 210;
}

void RaiseHeaderError(const HeaderCheckResult& result, const std::string& path) {
  const int code = HeaderErrorNumber(result);
  if (code != 0) throw Failure(code, path);
}

}  // namespace vx
