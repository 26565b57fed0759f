/*
 * Encodes one citation as a short string and later builds an entry's citation text from such
 * strings. Add sorts pieces into pages, references and notes, pairing range starts with ends
 * through open_ and start_. Take settles a range still open, orders and thins the pages, appends
 * the references and resets the list, so it must run before the first piece of another entry is
 * added.
 */
#include "sort/page_pieces.h"

#include <algorithm>
#include <array>
#include <unordered_set>

#include "merge/merge_citations.h"

namespace vx {
namespace {

constexpr const char* kRangeNotClosed = "Ranges never closed, their first page kept alone";
constexpr const char* kRangeNotOpened =
    "Ranges closed but never opened, their last page kept alone";
constexpr const char* kRangeOpenedAgain =
    "Ranges opened again before they closed, the second start left out";

void AppendInSpan(std::string& out, char letter, std::string_view text) {
  if (letter == ' ') {
    out += text;
    return;
  }
  out += letter;
  out += '<';
  out += text;
  out += '>';
  out += letter;
}

void AppendReferences(std::string& out, std::string_view word,
                      const std::vector<std::string>& targets) {
  if (targets.empty()) return;
  if (!out.empty()) out += ". ";
  out += word;
  for (std::size_t i = 0; i < targets.size(); ++i) {
    if (i > 0) out += "; ";
    out += targets[i];
  }
}

// The linear search keeps the targets in the order they first came.
void AddOnce(std::vector<std::string>& targets, std::string_view target) {
  if (std::find(targets.begin(), targets.end(), target) == targets.end())
    targets.emplace_back(target);
}

}  // namespace

// Kind and letter take one byte each, so the text begins at offset 2: kPage, 'b' and "12" give
// "pb12".
std::string MakePiece(PieceKind kind, char letter, std::string_view text) {
  std::string piece;
  piece.reserve(text.size() + 2);
  piece += static_cast<char>(kind);
  piece += letter;
  piece += text;
  return piece;
}

std::string PieceCitations(std::string_view piece) {
  std::string out;
  if (piece.size() < 2) return out;
  const std::string_view text = piece.substr(2);
  switch (static_cast<PieceKind>(piece[0])) {
    case PieceKind::kSee:
      return "See " + std::string(text);
    case PieceKind::kSeeAlso:
      return "See also " + std::string(text);
    default:
      AppendInSpan(out, piece[1], text);
      return out;
  }
}

void PageList::AddPage(char letter, std::string_view text, bool range, double last) {
  Page page;
  page.text = text;
  page.letter = letter;
  page.range = range;
  page.first = CitationValue(text);
  page.last = last;
  pages_.push_back(std::move(page));
}

void PageList::Add(std::string_view piece) {
  if (piece.size() < 2) return;
  const char letter = piece[1];
  const std::string_view text = piece.substr(2);
  switch (static_cast<PieceKind>(piece[0])) {
    case PieceKind::kPage:
      AddPage(letter, text, false, 0);
      break;
    case PieceKind::kRangeStart:
      // The first start stays open, so the next end closes the range from there.
      if (open_) {
        notes_.push_back(kRangeOpenedAgain);
        break;
      }
      open_ = true;
      start_.text = text;
      start_.letter = letter;
      break;
    case PieceKind::kRangeEnd:
      if (!open_) {
        notes_.push_back(kRangeNotOpened);
        AddPage(letter, text, false, 0);
        break;
      }
      open_ = false;
      // A range that starts and ends on the same page becomes a plain page. The span letter is the
      // start's in both branches; the end's is not used.
      if (text == start_.text) {
        AddPage(start_.letter, text, false, 0);
      } else {
        const double last = CitationValue(text);
        // Starts "(" 10 and ")" 14 become the one text "10-14". Changing start_ in place is
        // harmless, since the next start assigns it anew.
        start_.text += '-';
        start_.text += text;
        AddPage(start_.letter, start_.text, true, last);
      }
      break;
    case PieceKind::kSee:
      AddOnce(see_, text);
      break;
    case PieceKind::kSeeAlso:
      AddOnce(see_also_, text);
      break;
  }
}

void PageList::Take(std::string& citations, ReadingNotes& notes, std::string_view subject,
                    std::string_view subheading) {
  // This must come before the short path below, which would otherwise miss the page and its note.
  if (open_) {
    notes_.push_back(kRangeNotClosed);
    AddPage(start_.letter, start_.text, false, 0);
    open_ = false;
  }
  citations.clear();
  if (pages_.size() == 1 && see_.empty() && see_also_.empty() && notes_.empty()) {
    AppendInSpan(citations, pages_[0].letter, pages_[0].text);  // the usual entry: one page
    pages_.clear();
    return;
  }
  // Page order; a range before a page of its first page, so that the page is found within it.
  std::stable_sort(pages_.begin(), pages_.end(), [](const Page& a, const Page& b) {
    // Equal pages keep their input order because the sort is stable.
    if (a.first != b.first) return a.first < b.first;
    return a.range && !b.range;
  });
  // How far the ranges of each span reach at each point of the list.
  std::array<double, 256> reach{};
  std::unordered_set<std::string> seen;
  std::string shown;
  // Pages 12, 10-14 and 10 in one span sort to 10-14, 10, 12; the range sets the reach to 14 and
  // both single pages are dropped. A 12 in another span stays, as each letter has its own reach.
  // Ranges are not tested against the reach, so 10-14 and 12-16 both appear.
  for (const Page& page : pages_) {
    // A plain char may be negative, which could not index the array.
    const auto letter = static_cast<unsigned char>(page.letter);
    if (page.range && page.first > 0 && page.last > reach[letter]) reach[letter] = page.last;
    if (!page.range && page.first > 0 && page.first <= reach[letter]) continue;
    shown.clear();
    AppendInSpan(shown, page.letter, page.text);
    // Catches what the reach does not: the same page twice outside a range, or the same range
    // twice. The span is part of the comparison.
    if (!seen.insert(shown).second) continue;
    if (!citations.empty()) citations += ", ";
    citations += shown;
  }
  // The pages must already be in place, since the ". " is added only after existing text: "3,
  // 10-14. See X; Y", but just "See X" for an entry without pages.
  AppendReferences(citations, "See ", see_);
  AppendReferences(citations, "See also ", see_also_);
  for (const char* what : notes_) {
    notes.OnEntry(what, "\"" + std::string(subject) + "\",\"" + std::string(subheading) + "\"");
  }
  pages_.clear();
  see_.clear();
  see_also_.clear();
  notes_.clear();
}

}  // namespace vx
