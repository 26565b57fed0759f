// The page citations of entries read from LaTeX's .idx lines. Each line gives its entry one piece
// (a page, the start or the end of a range, a See or a See also), held in the citations field of
// the line's record while the sort runs; the pieces of one entry, in input order, then become its
// citations as makeindex makes its page list: each page once, in page order, a range from its
// start to its end in place of the pages within it, the references after the pages.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "sort/reading_notes.h"

namespace vx {

enum class PieceKind : char {
  kPage = 'p',
  kRangeStart = '(',
  kRangeEnd = ')',
  kSee = 's',
  kSeeAlso = 'a',
};

// A piece: its kind, the span letter of the page's format (a blank for none), then the page or
// the target of the reference.
std::string MakePiece(PieceKind kind, char letter, std::string_view text);

// The piece as the citations of a record of its own: the page in its span ("b<12>b"), a range's
// page alone, "See X", "See also X".
std::string PieceCitations(std::string_view piece);

// The citations of one entry made from its pieces.
class PageList {
 public:
  // The next piece of the entry, in input order.
  void Add(std::string_view piece);
  // The citations of the pieces added since the last call: the pages and ranges joined with ", "
  // in page order (CitationValue, pages that have no number first, in input order), each in its
  // span; then ". " before "See X; Y" and before "See also X; Y". A range's start without an end
  // stands for its page alone, and so does an end without a start; each is noted on the entry
  // (`subject` and `subheading`, named as in a record line), as is a second start before the end.
  void Take(std::string& citations, ReadingNotes& notes, std::string_view subject,
            std::string_view subheading);

 private:
  struct Page {
    std::string text;  // without the span
    char letter = ' ';
    bool range = false;
    double first = 0;  // CitationValue of the page, or of a range's start
    double last = 0;   // of a range's end
  };
  void AddPage(char letter, std::string_view text, bool range, double last);

  std::vector<Page> pages_;
  bool open_ = false;  // a range's start is waiting for its end
  Page start_;
  std::vector<std::string> see_, see_also_;
  std::vector<const char*> notes_;  // on this entry
};

}  // namespace vx
