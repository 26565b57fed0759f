#include "convert/old_header.h"

#include <array>
#include <string>

#include "files/failure.h"
#include "indexfile/index_record.h"
#include "indexfile/text_ops.h"

namespace vx {
namespace {

constexpr std::string_view kValueSeparator = "\",\"";

std::string Capitals(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

// The three values of a value line; missing values are empty.
std::array<std::string, 3> ThreeValues(std::string_view line) {
  std::array<std::string, 3> out;
  // At most three values are asked for, and a short line leaves the remaining entries as empty
  // strings.
  const Fields fields = SplitFields(line, kValueSeparator, out.size());
  for (std::size_t i = 0; i < fields.values.size() && i < out.size(); ++i)
    out[i] = fields.values[i];
  return out;
}

}  // namespace

FileHeader ReadOldHeader(ByteReader& in) {
  std::array<std::string, 6> lines;
  for (std::string& line : lines)
    if (!in.ReadLine(line, kMaxOldHeaderLine, kErrorNotOldFile))
      throw Failure(kErrorPastEnd, in.Path());
  if (Capitals(TrimBlanks(lines[5])) != Capitals(kHeaderLine12) ||
      Capitals(TrimBlanks(lines[1])) == Capitals(kHeaderLine2))
    throw Failure(kErrorNotOldFile, in.Path());

  FileHeader header;
  const std::array<std::string, 3> last = ThreeValues(lines[2]);
  header.LastSubject = last[0];
  header.LastSubheading = last[1];
  header.LastCitations = last[2];

  // Blanks are removed so that spacing cannot hide the code: "sort 2 w" becomes "SORT2W", which
  // gives SortKind 2 and, by its last letter, LetterByLetter 2. An empty code gives 1 for both,
  // and must be tested for before back() is called.
  const std::string code = DeleteChars(Capitals(ThreeValues(lines[4])[2]), " ");
  header.SortParameters.SortKind = code.find("SORT2") != std::string::npos ? 2 : 1;
  header.SortParameters.LetterByLetter = !code.empty() && code.back() == 'W' ? 2 : 1;
  header.SortParameters.MacFloat = 1;
  header.SortParameters.GreekBeta = 1;
  header.FileStatus = kStatusUnsorted;
  return header;
}

}  // namespace vx
