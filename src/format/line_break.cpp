// One line cut off the front of a paragraph.
#include "format/line_break.h"

#include <algorithm>

namespace vx {
namespace {

constexpr std::string_view kFlag = " ###";

// 1-based position of the last `c` at or before position `limit`, 0 when there is none.
long long LastAtOrBefore(std::string_view text, char c, long long limit) {
  if (limit < 1) return 0;
  const auto at = text.rfind(c, static_cast<std::size_t>(limit - 1));
  return at == std::string_view::npos ? 0 : static_cast<long long>(at) + 1;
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

bool BreakLineInto(std::string_view l, std::string& line, std::string& next, int width,
                   std::string_view turnover, std::int64_t& flagged, std::string& open) {
  const auto length = static_cast<long long>(l.size());

  // The window: the raw length that holds `width` printing characters, each angle bracket
  // standing for a markup pair of two characters. The brackets are counted once each as the
  // window grows.
  long long n = width;
  long long counted = 0;
  long long brackets = 0;
  for (;;) {
    const long long upto = std::min(n, length);
    for (; counted < upto; ++counted) {
      const char c = l[static_cast<std::size_t>(counted)];
      if (c == '<' || c == '>') ++brackets;
    }
    const long long a = 2 * brackets;
    if (a == 0 || n - a >= width) break;
    n = width + a;
  }
  const bool markup_seen = n != width;

  const auto nonblank = l.find_first_not_of(' ');
  const long long s = nonblank == std::string_view::npos ? 0 : static_cast<long long>(nonblank) + 1;

  // The rest is l[r0, r1), followed by the flag when a cut inside a word added it.
  std::size_t r0 = 0;
  bool flag = false;
  const long long b = LastAtOrBefore(l, ' ', n + 1);
  const long long h = std::max(LastAtOrBefore(l, '-', n), LastAtOrBefore(l, '/', n));
  if (BeyondHalf(b, s, n)) {
    // At a blank, which is dropped; the line keeps any blanks before it.
    line.assign(l.substr(0, static_cast<std::size_t>(b - 1)));
    r0 = static_cast<std::size_t>(b);
  } else if (BeyondHalf(h, s, n)) {
    // After a hyphen or slash, which ends the line.
    line.assign(l.substr(0, static_cast<std::size_t>(h)));
    r0 = static_cast<std::size_t>(h);
  } else {
    // Inside a word. A paragraph that fits the window, its printing characters no more than
    // the width once markup pairs are left out, is not cut: it stands as a last line, unflagged.
    if (length <= n) return false;
    auto at = [&](long long pos) { return pos >= 1 && pos <= length ? l[pos - 1] : '\0'; };
    long long c = n - 1;
    if (at(c) == '>' || at(c + 1) == '<') c -= 1;  // split neither a closing nor an opening pair
    line.assign(l.substr(0, static_cast<std::size_t>(c)));
    line.push_back('-');
    r0 = static_cast<std::size_t>(c);
    if (!l.substr(r0).ends_with(kFlag)) {
      flag = true;
      ++flagged;
    }
  }
  // The rest without the blanks at its ends.
  std::size_t r1 = l.size();
  while (r0 < r1 && l[r0] == ' ') ++r0;
  std::string_view flag_text = kFlag;
  if (flag) {
    if (r0 == r1) flag_text.remove_prefix(1);
  } else {
    while (r1 > r0 && l[r1 - 1] == ' ') --r1;
  }
  open.clear();
  if (markup_seen) CloseOpenSpans(line, open);
  next.assign(turnover);
  next.append(open);
  next.append(l.substr(r0, r1 - r0));
  if (flag) next.append(flag_text);
  return true;
}

bool BreakLine(std::string& paragraph, std::string& line, int width, std::string_view turnover,
               std::int64_t& flagged) {
  std::string next;
  std::string open;
  if (!BreakLineInto(paragraph, line, next, width, turnover, flagged, open)) return false;
  paragraph.swap(next);
  return true;
}

void CloseOpenSpans(std::string& line, std::string& open) {
  open.clear();
  const auto first = line.find('<');
  if (first == std::string::npos || first == 0) return;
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
  for (std::size_t i = open.size(); i >= 2; i -= 2) {
    line.push_back('>');
    line.push_back(open[i - 2]);
  }
}

void CarryMarkup(std::string& line, std::string& rest) {
  std::string open;
  CloseOpenSpans(line, open);
  rest.insert(0, open);
}

}  // namespace vx
