/*
 * Writes findings, counts and figures either as text for reading or as JSON with one object a
 * line. Both forms take the kind names from FindingKindName, and texts of the index file are
 * turned from CP437 into UTF-8 first, because JsonString escapes UTF-8 bytes. The functions share
 * no state and return whole lines with their line end, except JsonString, which returns a bare
 * quoted string.
 */
#include "check/check_report.h"

#include <cstdio>

#include "files/cp437.h"

namespace vx {

namespace {

// A row of the report's tables: the name padded to 20 columns.
std::string Row(std::string_view name, const std::string& value) {
  // Only the name passes through the buffer, which holds names of up to 60 characters whole. The
  // value is added afterwards and may have any length; a heading can be long.
  char row[64];
  std::snprintf(row, sizeof row, "  %-20s ", std::string(name).c_str());
  return row + value + "\n";
}

// A number written with `decimals` decimals.
std::string Decimals(double value, int decimals) {
  char text[32];
  // The number of decimals is passed for the star in the format: 1.5 with 2 decimals gives 1.50,
  // and 200 with 0 decimals gives 200.
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

}  // namespace

std::string FindingLine(const Finding& finding) {
  return std::to_string(finding.Line) + (finding.Repair ? ": fixed: " : ": ") +
         std::string(FindingKindName(finding.Kind)) + ": " + Cp437ToUtf8(finding.Text) + "\n";
}

std::string CountsText(const CheckCounts& counts, std::string_view name) {
  std::string out = std::string(name) + ": " + std::to_string(counts.Records) + " record(s), " +
                    std::to_string(counts.Total()) + " finding(s)";
  if (counts.Repairing) out += ", " + std::to_string(counts.Repairs) + " repair(s)";
  out += "\n";
  // Kinds without findings get no row here, while CountsJson writes every kind.
  for (std::size_t k = 0; k < kFindingKinds; ++k)
    if (counts.ByKind[k] != 0)
      out += Row(FindingKindName(static_cast<FindingKind>(k)), std::to_string(counts.ByKind[k]));
  return out;
}

std::string JsonString(std::string_view utf8) {
  std::string out = "\"";
  for (const char c : utf8) {
    // A plain char may be signed. Without the cast a UTF-8 byte such as 0xC3 could be negative,
    // pass the test for control characters and be escaped wrongly.
    const auto b = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (b < 0x20) {
      char esc[8];
      // Six characters and the closing zero fit in the 8 bytes: a tab, value 9, is written as a
      // backslash and u0009.
      std::snprintf(esc, sizeof esc, "\\u%04x", b);
      out += esc;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

std::string FindingJson(const Finding& finding) {
  std::string out = "{\"line\":" + std::to_string(finding.Line);
  // For a repair "kind" is always "fixed", and the kind it mends moves to "fixes", so a reader of
  // the JSON can tell repairs from findings by one key.
  if (finding.Repair)
    out += ",\"kind\":\"fixed\",\"fixes\":" + JsonString(FindingKindName(finding.Kind));
  else
    out += ",\"kind\":" + JsonString(FindingKindName(finding.Kind));
  out += ",\"text\":" + JsonString(Cp437ToUtf8(finding.Text));
  // A finding about the header leaves out both keys; a record without a subheading gives an empty
  // string instead.
  if (finding.OnRecord) {
    out += ",\"subject\":" + JsonString(Cp437ToUtf8(finding.Subject));
    out += ",\"subheading\":" + JsonString(Cp437ToUtf8(finding.Subheading));
  }
  return out + "}\n";
}

std::string StatsText(const IndexStats& stats) {
  std::string out = "Figures of the index:\n";
  out += Row("entries", std::to_string(stats.Entries));
  out += Row("subheadings", std::to_string(stats.Subheadings));
  out += Row("locators", std::to_string(stats.Locators));
  out += Row("cross-references", std::to_string(stats.CrossReferences));
  // The test also keeps the division from a page count of 0. With 300 locators and a last page of
  // 200 the row says 1.50 (of 200 pages).
  if (stats.LastPage > 0)
    out +=
        Row("locators a page", Decimals(static_cast<double>(stats.Locators) / stats.LastPage, 2) +
                                   " (of " + Decimals(stats.LastPage, 0) + " pages)");
  // Only the first row carries the label. The others pass an empty name, which is padded to the
  // same width and so keeps the values in one column.
  for (std::size_t k = 0; k < stats.Longest.size(); ++k) {
    const LongLocators& l = stats.Longest[k];
    out += Row(k == 0 ? "most locators" : "", std::to_string(l.Locators) + " " +
                                                  Cp437ToUtf8(l.Heading) + " (line " +
                                                  std::to_string(l.Line) + ")");
  }
  if (stats.PrintFile)
    out += Row("print file", std::to_string(stats.PrintLines) + " lines, " +
                                 std::to_string(stats.PrintPages) + " pages of " +
                                 std::to_string(kLinesPerPage) + " lines");
  else
    out += Row("print file", "not laid out: the header does not mark the file Sorted");
  return out;
}

std::string CountsJson(const CheckCounts& counts, const IndexStats* stats) {
  std::string out = "{\"records\":" + std::to_string(counts.Records) +
                    ",\"findings\":" + std::to_string(counts.Total());
  if (counts.Repairing) out += ",\"repairs\":" + std::to_string(counts.Repairs);
  out += ",\"counts\":{";
  // Zero counts are written as well, so each object has the same keys under "counts".
  for (std::size_t k = 0; k < kFindingKinds; ++k) {
    if (k > 0) out += ",";
    out += JsonString(FindingKindName(static_cast<FindingKind>(k))) + ":" +
           std::to_string(counts.ByKind[k]);
  }
  out += "}";
  if (stats) {
    out += ",\"stats\":{\"entries\":" + std::to_string(stats->Entries) +
           ",\"subheadings\":" + std::to_string(stats->Subheadings) +
           ",\"locators\":" + std::to_string(stats->Locators) +
           ",\"cross_references\":" + std::to_string(stats->CrossReferences);
    // A figure that was not worked out is left out as a key, not written as 0 or null; the same
    // holds for the print lines and pages below.
    if (stats->LastPage > 0)
      out += ",\"locators_a_page\":" +
             Decimals(static_cast<double>(stats->Locators) / stats->LastPage, 2);
    out += ",\"most_locators\":[";
    for (std::size_t k = 0; k < stats->Longest.size(); ++k) {
      const LongLocators& l = stats->Longest[k];
      if (k > 0) out += ",";
      out += "{\"line\":" + std::to_string(l.Line) +
             ",\"heading\":" + JsonString(Cp437ToUtf8(l.Heading)) +
             ",\"locators\":" + std::to_string(l.Locators) + "}";
    }
    out += "]";
    if (stats->PrintFile)
      out += ",\"print_lines\":" + std::to_string(stats->PrintLines) +
             ",\"print_pages\":" + std::to_string(stats->PrintPages);
    out += "}";
  }
  return out + "}\n";
}

}  // namespace vx
