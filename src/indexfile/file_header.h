// The twelve-line header of an index file: its values in memory, building and writing it, and
// reading and checking it.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "files/byte_reader.h"
#include "files/byte_writer.h"

namespace vx {

// FileStatus values.
enum : std::int16_t {
  kStatusSortedMerged = 1,         // sorted, names and subjects in one alphabet
  kStatusSortedNamesSubjects = 2,  // sorted, names first, then subjects
  kStatusUnsorted = 3,
  kStatusEmpty = 4,  // empty, or any other status word
};

// The status words indexed by FileStatus 1-4 (8 characters each; written without their trailing
// blanks). Entry 0 is unused.
inline constexpr std::array<std::string_view, 5> kStatusWords = {"", "Sorted  ", "Sorted  ",
                                                                 "Unsorted", "Empty   "};
// The status word of a FileStatus; a value outside 1-4 gives the word of 4.
std::string_view StatusWord(int file_status);

// How a file is sorted. A flag means its first choice when it holds 1 and its second choice for
// any other value; after ReadFileHeader the three flags hold 1 or 0.
struct SortParameters {
  std::int16_t SortKind = 1;        // 1 Merged (one alphabet), 2 Names/Subjects
  std::int16_t LetterByLetter = 1;  // 1 letter-by-letter, else word-by-word
  std::int16_t MacFloat = 1;        // 1 Mac/Mc float, else they sink
  std::int16_t GreekBeta = 1;       // 1 byte 225 is beta, else eszett
  bool operator==(const SortParameters&) const = default;
};

// The words ignored in sorting: at most kMaxIgnoredWords cells, each exactly 8 bytes (the word cut
// to 8 characters and padded with blanks), in ascending byte order of the cells. Writers and the
// sort keys use each word without its trailing blanks.
using IgnoredWords = std::vector<std::string>;
inline constexpr std::size_t kMaxIgnoredWords = 50;
inline constexpr std::size_t kIgnoredWordCell = 8;
// The 8-character cell of a word: its first 8 characters, padded with blanks.
std::string IgnoredWordCell(std::string_view word);
// Sorts the cells ascending with SortWorkStrings.
void SortIgnoredWords(IgnoredWords& words);

// The decoded header: the header last read, or the values of the one about to be written.
struct FileHeader {
  std::string LastSubject;     // at most 55 characters when read
  std::string LastSubheading;  // at most 30
  std::string LastCitations;   // at most 25
  std::string HeaderDate;      // line 7 as read
  std::string HeaderTime;
  std::int16_t FileStatus = kStatusEmpty;
  vx::SortParameters SortParameters;
  vx::IgnoredWords IgnoredWords;
};

// The fixed texts of lines 1, 2, 4, 6, 8, 10 and 12, and the version written on line 3.
inline constexpr std::string_view kHeaderLine1 = "*** FILE HEADER [DO NOT MODIFY] ***";
inline constexpr std::string_view kHeaderLine2 = "SCRIVO version:";
inline constexpr std::string_view kHeaderLine4 = "Last item entered:";
inline constexpr std::string_view kHeaderLine6 = "Date, time, status:";
inline constexpr std::string_view kHeaderLine8 = "Sort parameters:";
inline constexpr std::string_view kHeaderLine10 = "Words to be ignored in sorting:";
inline constexpr std::string_view kHeaderLine12 = "*** USER'S DATA FOLLOWS BELOW ***";
inline constexpr std::string_view kHeaderVersion = "8.02";

// The twelve lines of a header, without line ends; index 0 is line 1.
using HeaderLines = std::array<std::string, 12>;

// When the text is longer than m, its first m - 4 characters and " ..." (exactly m characters);
// otherwise the text unchanged.
std::string ShortenWithEllipsis(std::string_view text, std::size_t m);

// A value line: five blanks, then each value in double quotes, separated by commas.
std::string ValueLine(std::initializer_list<std::string_view> values);

// The twelve header lines for `header`, dated with the clock (vx::Now()).
HeaderLines BuildFileHeader(const FileHeader& header);
// Writes BuildFileHeader(header), each line followed by CR LF.
void WriteFileHeader(ByteSink& out, const FileHeader& header);
// Writes twelve prepared lines (for a caller that replaced line 5), each followed by CR LF.
void WriteFileHeader(ByteSink& out, const HeaderLines& lines);

// The outcome of ReadFileHeader.
struct HeaderCheckResult {
  int HeaderCheck = 0;     // 0 valid, 2 corrupted, 3 old version
  int BadHeaderLine = 0;   // with 2: the number (1-12) of the first line found wrong
  bool OldLayout = false;  // the sixth line read is exactly kHeaderLine12 (old six-line header)
};

// Reads the next twelve lines (missing lines at the end of the file read as empty), checks them
// and, when they are valid, decodes them into `header`; otherwise `header` is left unchanged.
// Afterwards the reader stands at the first data record. Besides the checks of the fixed lines, a
// header is corrupted (2) when line 11 lists more than 50 words, when one of the value lines 5,
// 7, 9, 11 holds a byte 0, or at once when a line is longer than kMaxHeaderLine bytes (it is not
// read beyond that, and BadHeaderLine is its number). Read errors of the file throw Failure.
HeaderCheckResult ReadFileHeader(ByteReader& in, FileHeader& header);
// The same, with the lines as they were read (without their line ends) in `lines`, for a writer
// that keeps them.
HeaderCheckResult ReadFileHeader(ByteReader& in, FileHeader& header, HeaderLines& lines);
inline constexpr std::size_t kMaxHeaderLine = 32767;

// The error a caller raises for a header check: 0 when the header is valid; otherwise 211 (old
// version of .IND file) when the sixth line was the old layout's last line, else 210 (header
// corrupted). The decision rests on the sixth line alone, not on HeaderCheck.
int HeaderErrorNumber(const HeaderCheckResult& result);
// Throws Failure(HeaderErrorNumber(result), path) when the header is not valid.
void RaiseHeaderError(const HeaderCheckResult& result, const std::string& path);

}  // namespace vx
