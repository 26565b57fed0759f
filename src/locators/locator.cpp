#include "locators/locator.h"

#include <charconv>
#include <cstdint>

#include "indexfile/hidden_text.h"
#include "indexfile/sort_key.h"
#include "indexfile/text_ops.h"
#include "locators/page_numbers.h"

namespace vx {
namespace {

double DigitsValue(std::string_view digits) {
  if (digits.size() <= 15) {  // exactly a double
    std::uint64_t whole = 0;
    for (const char c : digits) whole = whole * 10 + static_cast<std::uint64_t>(c - '0');
    return static_cast<double>(whole);
  }
  double value = 0;
  std::from_chars(digits.data(), digits.data() + digits.size(), value);
  return value;
}

// The value of a page number of the numbering, 0 when the text is none.
double PageValue(std::string_view text, PageNumbering& numbering) {
  if (IsArabicPage(text)) {
    numbering = PageNumbering::kArabic;
    return DigitsValue(text);
  }
  if (const int roman = RomanPageValue(text)) {
    numbering = PageNumbering::kRoman;
    return roman;
  }
  return -1;
}

// The printed text of a citation that holds markup or hidden text, taken out of the keyed one
// where it stands in one piece: blanks and opening pairs before it, blanks, closing pairs and
// hidden text after it. Empty when the rest is not only that.
std::string_view CoreOf(std::string_view keyed) {
  std::string_view t = keyed;
  for (;;) {
    if (!t.empty() && t.front() == ' ') {
      t.remove_prefix(1);
    } else if (t.size() >= 2 && t[1] == '<') {
      t.remove_prefix(2);
    } else {
      break;
    }
  }
  for (;;) {
    if (!t.empty() && t.back() == ' ') {
      t.remove_suffix(1);
    } else if (!t.empty() && t.back() == '}') {
      const std::size_t open = t.rfind('{');
      if (open == std::string_view::npos) break;
      t = t.substr(0, open);
    } else if (t.size() >= 2 && t[t.size() - 2] == '>') {
      t.remove_suffix(2);
    } else {
      break;
    }
  }
  return t;
}

bool IsPageCharacter(char c) {
  return (c >= '0' && c <= '9') || c == 'i' || c == 'v' || c == 'x' || c == 'l' || c == 'c';
}

void ReadRangeEnd(std::string_view start, std::string_view end, std::string_view whole,
                  Locator& loc);

// A range of arabic pages from `start` to `end` (digits both): its pages, whether it rises, and
// the ways it is keyed.
void ReadArabicRange(std::string_view start, std::string_view end, Locator& loc) {
  loc.Kind = LocatorKind::kRange;
  loc.Numbering = PageNumbering::kArabic;
  loc.First = DigitsValue(start);
  // The end as a whole number (the end of each way of keying it is the last digits of it).
  if (end.size() < start.size() && start.size() > 32) {
    std::string whole;
    AppendWholeRangeEnd(whole, start, end);
    ReadRangeEnd(start, end, whole, loc);
    return;
  }
  char room[32];
  std::string_view whole = end;
  if (end.size() < start.size()) {
    const std::size_t lead = start.size() - end.size();
    start.copy(room, lead);
    end.copy(room + lead, end.size());
    whole = std::string_view(room, start.size());
  }
  ReadRangeEnd(start, end, whole, loc);
}

// The last page of a range keyed from `start` to `end`, whose end written whole is `whole`.
void ReadRangeEnd(std::string_view start, std::string_view end, std::string_view whole,
                  Locator& loc) {
  loc.Last = DigitsValue(whole);
  loc.Rises = CompareDigits(start, whole) < 0;
  if (loc.Rises) {
    if (end.size() == whole.size()) loc.Forms |= kRangeWhole;
    if (ChicagoRangeEnd(start, whole).size() == end.size()) loc.Forms |= kRangeChicago;
    if (ShortestRangeEnd(start, whole).size() == end.size()) loc.Forms |= kRangeShortest;
  }
}

// The parts of a range in its Core `p`: its pages and the hyphen with the blanks around it.
void NoteRangeParts(std::string_view start, std::string_view end, Locator& loc) {
  loc.Start = start;
  loc.Dash = std::string_view(start.data() + start.size(),
                              static_cast<std::size_t>(end.data() - start.data()) - start.size());
  loc.End = end;
}

// Reads the printed text `p` into the locator's kind and pages. `parts` is true when `p` is the
// Core, a view into the keyed text, whose parts are then noted too.
void ReadPrinted(std::string_view p, bool parts, Locator& loc) {
  if (p.empty()) return;
  // Pages and ranges of arabic pages, the most citations, are known by their digits.
  std::size_t digits = 0;
  while (digits < p.size() && p[digits] >= '0' && p[digits] <= '9') ++digits;
  if (digits == p.size()) {
    loc.Kind = LocatorKind::kPage;
    loc.First = loc.Last = DigitsValue(p);
    if (parts) loc.Start = p;
    return;
  }
  if (digits > 0 && p[digits] == '-' && IsArabicPage(p.substr(digits + 1))) {
    ReadArabicRange(p.substr(0, digits), p.substr(digits + 1), loc);
    if (parts) NoteRangeParts(p.substr(0, digits), p.substr(digits + 1), loc);
    return;
  }
  PageNumbering numbering = PageNumbering::kArabic;
  if (const int roman = digits == 0 ? RomanPageValue(p) : 0) {
    loc.Kind = LocatorKind::kPage;
    loc.Numbering = PageNumbering::kRoman;
    loc.First = loc.Last = roman;
    if (parts) loc.Start = p;
    return;
  }
  loc.Kind = LocatorKind::kOther;
  const std::size_t hyphen = p.find('-');
  if (hyphen != std::string_view::npos) {
    const std::string_view start = TrimBlanksView(p.substr(0, hyphen));
    const std::string_view end = TrimBlanksView(p.substr(hyphen + 1));
    PageNumbering first_numbering = PageNumbering::kArabic, last_numbering = first_numbering;
    const double first = PageValue(start, first_numbering);
    const double last = PageValue(end, last_numbering);
    if (first < 0 || last < 0 || first_numbering != last_numbering) return;
    if (first_numbering == PageNumbering::kArabic) {
      ReadArabicRange(start, end, loc);
    } else {
      loc.Kind = LocatorKind::kRange;
      loc.Numbering = first_numbering;
      loc.First = first;
      loc.Last = last;
      loc.Rises = last > first;
    }
    if (parts) NoteRangeParts(start, end, loc);
    return;
  }
  // A note: a page, then "n" or "nn", perhaps a period, and the number of the note.
  digits = 0;
  while (digits < p.size() && IsPageCharacter(p[digits])) ++digits;
  const std::string_view start = p.substr(0, digits);
  const std::string_view rest = p.substr(digits);
  std::size_t i = 0;
  while (i < rest.size() && rest[i] == ' ') ++i;
  if (i == rest.size() || rest[i] != 'n') return;
  ++i;
  if (i < rest.size() && rest[i] == 'n') ++i;
  if (i < rest.size() && rest[i] == '.') ++i;
  while (i < rest.size() && rest[i] == ' ') ++i;
  while (i < rest.size() && rest[i] >= '0' && rest[i] <= '9') ++i;
  if (i != rest.size()) return;
  const double note_page = PageValue(start, numbering);
  if (note_page < 0) return;
  loc.Kind = LocatorKind::kNote;
  loc.Numbering = numbering;
  loc.First = loc.Last = note_page;
  if (parts) {
    loc.Start = start;
    loc.Note = rest;
  }
}

}  // namespace

std::string PrintedCitation(std::string_view citation) {
  if (citation.find_first_of("{<") == std::string_view::npos) return TrimBlanks(citation);
  std::string t = " " + StripHiddenText(std::string(citation));
  RemoveAttributeCodes(t);
  return TrimBlanks(t);
}

void ReadLocator(std::string_view citation, Locator& loc, std::string& room) {
  // Field by field: cheaper than the whole record at once.
  loc.Keyed = citation;
  loc.Kind = LocatorKind::kEmpty;
  loc.Numbering = PageNumbering::kArabic;
  loc.First = loc.Last = 0;
  loc.Rises = false;
  loc.Forms = 0;
  loc.Before = loc.Core = loc.After = loc.Start = loc.Dash = loc.End = loc.Note = {};
  const std::string_view trimmed = TrimBlanksView(citation);
  bool markup = false;
  for (const char c : trimmed) markup = markup || c == '{' || c == '<';
  if (!markup) {
    // The usual citation: what is keyed is what is printed.
    if (!trimmed.empty()) loc.Core = trimmed;
    ReadPrinted(trimmed, true, loc);
    return;
  }
  room = PrintedCitation(trimmed);
  const std::string_view core = CoreOf(trimmed);
  const bool whole = !room.empty() && core == room;
  if (whole) {
    loc.Before = trimmed.substr(0, static_cast<std::size_t>(core.data() - trimmed.data()));
    loc.Core = core;
    loc.After = trimmed.substr(loc.Before.size() + core.size());
  }
  ReadPrinted(whole ? core : std::string_view(room), whole, loc);
}

Locator ReadLocator(std::string_view citation) {
  Locator loc;
  std::string room;
  ReadLocator(citation, loc, room);
  return loc;
}

bool DressedAlike(const Locator& a, const Locator& b) {
  return !a.Core.empty() && !b.Core.empty() && a.Before == b.Before && a.After == b.After;
}

bool HasRangeDash(const Locator& loc) {
  return loc.Kind == LocatorKind::kRange && loc.Rises && !loc.Core.empty();
}

std::size_t RangeDashAt(std::string_view citation, Locator& scratch, std::string& room) {
  // The usual range, told in one look at its bytes: blanks, digits, a hyphen, digits, blanks.
  const char* const begin = citation.data();
  const char* first = begin;
  const char* last = begin + citation.size();
  while (first < last && *first == ' ') ++first;
  while (last > first && last[-1] == ' ') --last;
  auto digit = [](char c) { return c >= '0' && c <= '9'; };
  const char* hyphen = first;
  while (hyphen < last && digit(*hyphen)) ++hyphen;
  const char* end = hyphen + 1;
  while (end < last && digit(*end)) ++end;
  if (hyphen > first && hyphen + 1 < last && *hyphen == '-' && end == last) {
    const auto start_size = static_cast<std::size_t>(hyphen - first);
    const auto end_size = static_cast<std::size_t>(last - hyphen - 1);
    const char* const to = hyphen + 1;
    bool rises;
    if (end_size < start_size) {
      // The end takes the start's leading digits: it rises when its digits come after the
      // start's last ones in the order of the digits.
      const std::string_view tail(hyphen - end_size, end_size), end_digits(to, end_size);
      rises = end_digits.compare(tail) > 0;
    } else if (*first != '0' && *to != '0' && end_size == start_size) {
      rises = std::string_view(to, end_size).compare(std::string_view(first, start_size)) > 0;
    } else if (*first != '0' && *to != '0') {
      rises = true;  // the end has more digits
    } else {
      rises =
          CompareDigits(std::string_view(first, start_size), std::string_view(to, end_size)) < 0;
    }
    return rises ? static_cast<std::size_t>(hyphen - begin) : std::string_view::npos;
  }
  ReadLocator(citation, scratch, room);
  if (!HasRangeDash(scratch)) return std::string_view::npos;
  return static_cast<std::size_t>(scratch.Dash.data() - citation.data()) + scratch.Dash.find('-');
}

bool ContinuesRun(const Locator& page, const Locator& next) {
  auto joinable = [](const Locator& loc) {
    return loc.Kind == LocatorKind::kPage && !loc.Core.empty() && loc.Start[0] != '0';
  };
  return joinable(page) && joinable(next) && page.Numbering == next.Numbering &&
         DressedAlike(page, next) && next.First == page.First + 1;
}

bool WithinRange(const Locator& loc, const Locator& range) {
  if (range.Kind != LocatorKind::kRange || !range.Rises || loc.Numbering != range.Numbering)
    return false;
  if (loc.Kind != LocatorKind::kPage && !(loc.Kind == LocatorKind::kRange && loc.Rises))
    return false;
  return loc.First >= range.First && loc.Last <= range.Last;
}

}  // namespace vx
