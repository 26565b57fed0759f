// One line cut off the front of a paragraph.
#include "format/line_break.h"

#include <algorithm>

#include "indexfile/text_ops.h"

namespace vx {
namespace {

constexpr std::string_view kFlag = " ###";

// 1-based position of the last `c` at or before position `limit`, 0 when there is none.
long long LastAtOrBefore(const std::string& text, char c, long long limit) {
  if (limit < 1) return 0;
  const auto at = text.rfind(c, static_cast<std::size_t>(limit - 1));
  return at == std::string::npos ? 0 : static_cast<long long>(at) + 1;
}

// Whether the break position `pos` lies beyond the half of the room from the first non-blank
// character `first` to the window's end `window` (exactly the half does not count).
bool BeyondHalf(long long pos, long long first, long long window) {
  return 2 * (pos - first) > window - first;
}

char LowerAscii(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
}

}  // namespace

bool BreakLine(std::string& paragraph, std::string& line, int width, std::string_view turnover,
               std::int64_t& flagged) {
  const std::string& l = paragraph;
  const auto length = static_cast<long long>(l.size());

  // The window: the raw length that holds `width` printing characters, each angle bracket
  // standing for a markup pair of two characters.
  long long n = width;
  for (;;) {
    const auto upto = static_cast<std::size_t>(std::min(n, length));
    const auto brackets =
        std::count_if(l.begin(), l.begin() + upto, [](char c) { return c == '<' || c == '>'; });
    const long long a = 2 * static_cast<long long>(brackets);
    if (a == 0 || n - a >= width) break;
    n = width + a;
  }
  const bool markup_seen = n != width;

  const auto nonblank = l.find_first_not_of(' ');
  const long long s = nonblank == std::string::npos ? 0 : static_cast<long long>(nonblank) + 1;

  std::string rest;
  const long long b = LastAtOrBefore(l, ' ', n + 1);
  const long long h = std::max(LastAtOrBefore(l, '-', n), LastAtOrBefore(l, '/', n));
  if (BeyondHalf(b, s, n)) {
    // At a blank, which is dropped; the line keeps any blanks before it.
    line = l.substr(0, static_cast<std::size_t>(b - 1));
    rest = l.substr(static_cast<std::size_t>(b));
  } else if (BeyondHalf(h, s, n)) {
    // After a hyphen or slash, which ends the line.
    line = l.substr(0, static_cast<std::size_t>(h));
    rest = l.substr(static_cast<std::size_t>(h));
  } else {
    // Inside a word. A paragraph that fits the window, its printing characters no more than
    // the width once markup pairs are left out, is not cut: it stands as a last line, unflagged.
    if (length <= n) return false;
    auto at = [&](long long pos) { return pos >= 1 && pos <= length ? l[pos - 1] : '\0'; };
    long long c = n - 1;
    if (at(c) == '>' || at(c + 1) == '<') c -= 1;  // split neither a closing nor an opening pair
    line = l.substr(0, static_cast<std::size_t>(c));
    line.push_back('-');
    rest = l.substr(static_cast<std::size_t>(c));
    if (!rest.ends_with(kFlag)) {
      rest.append(kFlag);
      ++flagged;
    }
  }
  rest = TrimBlanks(rest);
  if (markup_seen) CarryMarkup(line, rest);
  paragraph.assign(turnover);
  paragraph.append(rest);
  return true;
}

void CarryMarkup(std::string& line, std::string& rest) {
  const auto first = line.find('<');
  if (first == std::string::npos || first == 0) return;
  std::string open;  // the opening pairs still open, outermost first
  std::size_t p = first;
  for (;;) {
    const auto lt = line.find('<', p);
    const auto gt = line.find('>', p);
    if (lt == std::string::npos && gt == std::string::npos) break;
    if (lt != std::string::npos && (gt == std::string::npos || lt < gt)) {
      open.push_back(LowerAscii(line[lt - 1]));
      open.push_back('<');
      p = lt + 1;
    } else {
      if (!open.empty()) open.resize(open.size() - 2);
      p = gt + 1;
    }
  }
  if (open.empty()) return;
  rest.insert(0, open);
  for (std::size_t i = open.size(); i >= 2; i -= 2) {
    line.push_back('>');
    line.push_back(open[i - 2]);
  }
}

}  // namespace vx
