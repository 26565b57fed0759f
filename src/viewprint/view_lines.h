// The lines of the print-file viewer: print-file lines read at most a screen wide, the buffer
// line each becomes, and the two marker lines.
#pragma once

#include <string>
#include <string_view>

#include "files/byte_reader.h"

namespace vx {

constexpr int kViewWidth = 80;

// The bar, "[ end-of-file ]" and the bar again; the bar is 20 double lines.
std::string EndMarkerLine();
// The bar, "[ new page ]" and the bar again: shown for a line holding only a form feed.
std::string NewPageMarkerLine();

// Reads the next line of a print file into `line`, keeping its first 80 bytes and passing over
// the rest, so that a line of any length costs no memory. False at the end of the file.
bool ReadViewLine(ByteReader& in, std::string& line);

// The 80 characters a line is shown as: a form-feed line becomes the new-page marker; any other
// line is padded with blanks or cut after its 80th character.
std::string ViewBufferLine(std::string_view line);

}  // namespace vx
