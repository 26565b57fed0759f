/*
 * Turns an error number into message text with a single switch that keeps no state, so calls may
 * come in any order. Some numbers share a text, and a number without a case still yields a line,
 * so the first string is never empty. The file name is inserted exactly as the caller passes it.
 */
#include "messages/error_messages.h"

namespace vx {

std::pair<std::string, std::string> ErrorMessage(int code, const std::string& file) {
  switch (code) {
    // The device printer throws 27 when a write fails with ENOSPC and 25 for its other failures;
    // both read the same here.
    case 25:
    case 27:
      return {"Printer not ready.", ""};
    case 53:
      return {"File " + file + " not found", ""};
    case 61:
      return {"Insufficient disk space for " + file, "Replace with another disk."};
    case 67:
      // The sentence runs on into the second string, so both must be shown.
      return {"Drive not available; or too many files; or", "invalid filename entered."};
    case 70:
      return {"Disk write-protected.", ""};
    case 71:
      return {"Disk not ready", ""};
    case 72:
      return {"Disk Media Error", ""};
    case 75:
      return {"Drive:\\path is invalid.", ""};
    case 76:
      return {"Path not found.", ""};
    case 200:
      return {"Input file is not an old .IND file.", ""};
    case 201:
    // The merge also throws 221 when the output reaches an input under another name, so the two
    // names may differ.
    case 221:
      return {"Output file cannot have same name as input file.", ""};
    case 203:
      return {"File not found.", ""};
    case 205:
      return {"Too many periods in filename.", ""};
    case 206:
      return {"Print file must bear extension .PRT", ""};
    case 207:
      return {"Input file must bear extension .IND", ""};
    case 208:
      return {"Invalid filename", ""};
    case 210:
      return {"File header (TOC) has been corrupted.  Use your word processor",
              "to correct the header.  Consult the Manual for further directions."};
    case 211:
      return {"Old version of .IND file.  It must be run through Option 11 in VELLUMAX",
              "and Option 4 in SCRIVO."};
    case 212:
      return {"File is empty or unsorted.  It cannot be formatted.", "Use Option 4 in SCRIVO."};
    // The split of option 10 and of vellumax split.
    case 213:
      return {"The file would need more than 99 parts.  Choose a larger number",
              "of records per part."};
    case 214:
      return {"Only the letters A to Z can start a part.", ""};
    case 219:
      return {"Excess number of page citations on input record.  Output",
              "file is incomplete.  Cannot continue."};
    // Equal file names in different directories also raise this in the merge.
    case 220:
      return {"File cannot be merged with itself.", ""};
    // An input the commands without the screen may not read.
    case 235:
      return {"File " + file + " cannot be read.", "Permission denied."};
    // For example, 18 gives "Error code: 18" and an empty second line.
    default:
      return {"Error code: " + std::to_string(code), ""};
  }
}

}  // namespace vx
