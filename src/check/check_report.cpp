/*
 * Turns findings and counts into text, either plain lines or JSON objects, one to a line. Both
 * forms take kind names from FindingKindName, and text from the index file is converted to UTF-8
 * before JsonString escapes it.
 */
#include "check/check_report.h"

#include <cstdio>

#include "files/cp437.h"

namespace vx {

std::string FindingLine(const Finding& finding) {
  return std::to_string(finding.Line) + ": " + std::string(FindingKindName(finding.Kind)) + ": " +
         Cp437ToUtf8(finding.Text) + "\n";
}

std::string CountsText(const CheckCounts& counts, std::string_view name) {
  std::string out = std::string(name) + ": " + std::to_string(counts.Records) + " record(s), " +
                    std::to_string(counts.Total()) + " finding(s)\n";
  for (std::size_t k = 0; k < kFindingKinds; ++k) {
    // Kinds without findings are left out here, while CountsJson writes them with 0.
    if (counts.ByKind[k] == 0) continue;
    char line[64];
    // The longest name has 19 characters, so the column of 20 keeps the counts aligned, and even a
    // count of 20 digits fits the buffer.
    std::snprintf(line, sizeof line, "  %-20s %llu\n",
                  std::string(FindingKindName(static_cast<FindingKind>(k))).c_str(),
                  static_cast<unsigned long long>(counts.ByKind[k]));
    out += line;
  }
  return out;
}

std::string JsonString(std::string_view utf8) {
  std::string out = "\"";
  for (const char c : utf8) {
    const auto b = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (b < 0x20) {
      char esc[8];
      std::snprintf(esc, sizeof esc, "\\u%04x", b);
      out += esc;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

std::string FindingJson(const Finding& finding) {
  std::string out = "{\"line\":" + std::to_string(finding.Line) +
                    ",\"kind\":" + JsonString(FindingKindName(finding.Kind)) +
                    ",\"text\":" + JsonString(Cp437ToUtf8(finding.Text));
  // A finding about the header leaves both keys out instead of giving them empty values.
  if (finding.OnRecord) {
    out += ",\"subject\":" + JsonString(Cp437ToUtf8(finding.Subject));
    out += ",\"subheading\":" + JsonString(Cp437ToUtf8(finding.Subheading));
  }
  return out + "}\n";
}

std::string CountsJson(const CheckCounts& counts) {
  std::string out = "{\"records\":" + std::to_string(counts.Records) +
                    ",\"findings\":" + std::to_string(counts.Total()) + ",\"counts\":{";
  for (std::size_t k = 0; k < kFindingKinds; ++k) {
    // The comma goes before every entry but the first, so none trails.
    if (k > 0) out += ",";
    out += JsonString(FindingKindName(static_cast<FindingKind>(k))) + ":" +
           std::to_string(counts.ByKind[k]);
  }
  return out + "}}\n";
}

}  // namespace vx
