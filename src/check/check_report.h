// The report of a check: one line a finding, then the counts by kind; or the same as JSON, one
// object a line. Texts of the file (CP437) come out as UTF-8.
#pragma once

#include <string>
#include <string_view>

#include "check/check_finding.h"

namespace vx {

// "LINE: KIND: text" and a line end.
std::string FindingLine(const Finding& finding);
// The counts: "NAME: R record(s), F finding(s)", then a line "  kind  count" for each kind found.
// `name` is the file's name as it is to be shown.
std::string CountsText(const CheckCounts& counts, std::string_view name);

// {"line":N,"kind":"...","text":"...","subject":"...","subheading":"..."} and a line end; a finding
// about the header has no subject and subheading.
std::string FindingJson(const Finding& finding);
// {"records":R,"findings":F,"counts":{"see-also-target":N,...}} with every kind, and a line end.
std::string CountsJson(const CheckCounts& counts);

// A JSON string of UTF-8 text, in double quotes, with quotes, backslashes and control
// characters escaped.
std::string JsonString(std::string_view utf8);

}  // namespace vx
