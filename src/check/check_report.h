// The report of a check: one line a finding, then the counts by kind; or the same as JSON, one
// object a line. Texts of the file (CP437) come out as UTF-8.
#pragma once

#include <string>
#include <string_view>

#include "check/check_finding.h"
#include "check/index_stats.h"

namespace vx {

// "LINE: KIND: text" and a line end; a repair "LINE: fixed: KIND: text", KIND the kind it mends.
std::string FindingLine(const Finding& finding);
// The counts: "NAME: R record(s), F finding(s)" (and ", N repair(s)" when a repaired copy was
// written), then a line "  kind  count" for each kind found. `name` is the file's name as it is to
// be shown.
std::string CountsText(const CheckCounts& counts, std::string_view name);
// The figures of the index, a line each, after a line "Figures of the index:".
std::string StatsText(const IndexStats& stats);

// {"line":N,"kind":"...","text":"...","subject":"...","subheading":"..."} and a line end; a finding
// about the header has no subject and subheading; a repair has "kind":"fixed" and "fixes" the kind
// it mends.
std::string FindingJson(const Finding& finding);
// {"records":R,"findings":F,"counts":{"see-also-target":N,...}} with every kind ("repairs":N
// after the findings when a repaired copy was written; "stats":{...} after the counts when
// `stats` is given), and a line end.
std::string CountsJson(const CheckCounts& counts, const IndexStats* stats = nullptr);

// A JSON string of UTF-8 text, in double quotes, with quotes, backslashes and control
// characters escaped.
std::string JsonString(std::string_view utf8);

}  // namespace vx
