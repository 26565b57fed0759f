// Cutting a paragraph into lines of at most W printing characters: a blank in the right half of
// the line first, then a hyphen or slash, else a cut inside a word marked "-" and flagged " ###".
// Markup pairs take no room, and spans cut by a break are closed and reopened.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vx {

// Cuts one line off the front of `paragraph` (which is longer than `width`) into `line`; the
// rest, trimmed and led by `turnover`, becomes the new paragraph. A cut inside a word adds " ###"
// to the end of the paragraph once and counts it in `flagged`.
// Returns false, changing nothing, when no blank or hyphen qualifies and the whole paragraph
// already fits the width once its markup pairs are left out: it is then a last line as it is.
bool BreakLine(std::string& paragraph, std::string& line, int width, std::string_view turnover,
               std::int64_t& flagged);

// BreakLine into buffers that are reused: the line into `line`, the new paragraph into `next`;
// `paragraph` stays as it is. `open` is scratch room for the spans carried over.
bool BreakLineInto(std::string_view paragraph, std::string& line, std::string& next, int width,
                   std::string_view turnover, std::int64_t& flagged, std::string& open);

// Closes at the end of `line` the spans still open there (innermost first) and reopens them at
// the start of `rest` (outermost first).
void CarryMarkup(std::string& line, std::string& rest);
// Closes at the end of `line` the spans still open there (innermost first) and gives their
// opening pairs in `open` (outermost first); `open` is empty when none is open.
void CloseOpenSpans(std::string& line, std::string& open);

}  // namespace vx
