// Key texts: one byte for an ordinary key, NUL and the scan code for an extended key.
#pragma once

#include <string>
#include <string_view>

namespace vx::keys {

inline const std::string kEnter = "\r";
inline const std::string kEsc = "\x1b";
inline const std::string kBackspace = "\b";
inline const std::string kSpace = " ";

// The NUL is made by count because a plain "\0" literal would convert to an empty string.
// Extended(0x48) gives the two bytes 00 48.
inline std::string Extended(char scan) {
  return std::string(1, '\0') + scan;
}

// 'B' is 0x42 and 'D' below is 0x44: scan codes like the others, written as letters.
inline const std::string kF8 = Extended('B');
inline const std::string kF10 = Extended('D');
inline const std::string kHome = Extended(0x47);
inline const std::string kUp = Extended(0x48);
inline const std::string kPgUp = Extended(0x49);
inline const std::string kLeft = Extended(0x4B);
inline const std::string kRight = Extended(0x4D);
inline const std::string kEnd = Extended(0x4F);
inline const std::string kDown = Extended(0x50);
inline const std::string kPgDn = Extended(0x51);
inline const std::string kIns = Extended(0x52);
inline const std::string kDel = Extended(0x53);
inline const std::string kCtrlLeft = Extended(0x73);
inline const std::string kCtrlRight = Extended(0x74);

// The size is tested first, so an empty text is never indexed and gives false, as an ordinary
// one-byte key does.
inline bool IsExtended(std::string_view key) {
  return key.size() == 2 && key[0] == '\0';
}

}  // namespace vx::keys
