/*
 * Builds the list of ignored words from a file, from typed text or, failing a file, from the
 * built-in list. Both readers pass each piece through ListWord, skip what comes back empty and
 * sort the cells last. They differ at the limit: a file's surplus words are left unread, while
 * surplus typed words refuse the whole list.
 */
#include "convert/ignore_words.h"

#include <string>

#include "files/failure.h"
#include "indexfile/sort_key.h"
#include "indexfile/text_ops.h"

namespace vx {
namespace {

std::string SmallLetters(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

// One word of a list as it is kept: trimmed, in small letters, without the double quotes and
// bytes 0 a header cannot hold; empty when nothing is left.
std::string ListWord(std::string_view text) {
  // Quotes go before the trim, so that blanks inside them are trimmed too: "\" The \"" gives
  // "the".
  return SmallLetters(TrimBlanks(DeleteChars(text, std::string_view("\"\0", 2))));
}

}  // namespace

IgnoredWords ReadIgnoreWordList(ByteReader& in) {
  IgnoredWords words;
  std::string line;
  while (words.size() < kMaxIgnoredWords && in.ReadLine(line)) {
    const std::string word = ListWord(line);
    if (!word.empty()) words.push_back(IgnoredWordCell(word));
  }
  SortIgnoredWords(words);
  return words;
}

std::optional<IgnoredWords> IgnoredWordsFromText(std::string_view list) {
  IgnoredWords words;
  // A text of n characters has at most n + 1 fields, so this limit never cuts the list short.
  for (const std::string& field : SplitFields(list, ",", list.size() + 1).values) {
    const std::string word = ListWord(field);
    if (word.empty()) continue;
    // Tested after empty fields are skipped, so 50 words and a closing comma still pass.
    if (words.size() == kMaxIgnoredWords) return std::nullopt;
    words.push_back(IgnoredWordCell(word));
  }
  SortIgnoredWords(words);
  return words;
}

bool LoadIgnoreWordList(const Drives& drives, std::initializer_list<std::string_view> directories,
                        IgnoredWords& words) {
  for (std::string_view dir : directories) {
    const std::string path = std::string(dir) + std::string(kIgnoreFileName);
    if (FindFirstFile(drives, path) != 0) continue;
    try {
      ByteReader in = OpenForReading(drives, path);
      words = ReadIgnoreWordList(in);
      return true;
    } catch (const Failure&) {
      // A file that is found but fails to read ends the search; later directories are not tried.
      break;
    }
  }
  LoadDefaultIgnoredWords(words);
  return false;
}

}  // namespace vx
