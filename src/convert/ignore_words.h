// The word-list file IGNORE.DEF: the words to be ignored in sorting, one a line.
#pragma once

#include <initializer_list>
#include <optional>
#include <string_view>

#include "files/byte_reader.h"
#include "files/drives.h"
#include "indexfile/file_header.h"

namespace vx {

inline constexpr std::string_view kIgnoreFileName = "IGNORE.DEF";

// Reads a word list: each line is trimmed of blanks and put in small letters, empty lines are
// skipped, every other line gives one word cut to its first 8 characters, and at most 50 words are
// taken. Double quotes and bytes 0 are dropped from the words, since the header could not hold
// them. The cells come back sorted. Read failures throw.
IgnoredWords ReadIgnoreWordList(ByteReader& in);

// The words of a comma-separated list (as typed on a command line), by the rules of a word list:
// each trimmed, in small letters, cut to its first 8 characters, without double quotes and bytes
// 0; empty ones skipped; the cells sorted. More than 50 words give nothing (a header could not
// hold them); an empty list gives no words.
std::optional<IgnoredWords> IgnoredWordsFromText(std::string_view list);

// Looks for IGNORE.DEF in each DOS directory (ending in "\") in turn and reads the first one found.
// True when its words were taken; false when there is none or it could not be read, and then
// `words` holds the built-in list. Never throws a Failure.
bool LoadIgnoreWordList(const Drives& drives, std::initializer_list<std::string_view> directories,
                        IgnoredWords& words);

}  // namespace vx
