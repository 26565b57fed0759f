// Fuzzes the check: a valid header with the input as its records (under each sort kind) is either
// checked to the end or stopped at a record that cannot be read, never crashes; the findings point
// at lines of the file, come in line order up to those about cross references, and add up to the
// counts, and every finding's report lines are single lines (the findings settled at the end of the
// file, those about cross references and the styles of the ranges, last). The repaired copy holds
// as many records, and checked again none of the kinds repaired.
#include <algorithm>
#include <cstdint>
#include <string>

#include "check/check_index.h"
#include "check/check_report.h"
#include "fuzz_support.h"

namespace {

std::string Header(const char* status, const char* sort) {
  return std::string(
             "*** FILE HEADER [DO NOT MODIFY] ***\r\nSCRIVO version:\r\n     \"8.02\"\r\n"
             "Last item entered:\r\n     \"x\",\"\",\"1\"\r\nDate, time, status:\r\n"
             "     \"01-02-2026\",\"10:00:00\",\"") +
         status + "\"\r\nSort parameters:\r\n     " + sort +
         "\r\nWords to be ignored in sorting:\r\n     \"a\",\"the\"\r\n"
         "*** USER'S DATA FOLLOWS BELOW ***\r\n";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string records(reinterpret_cast<const char*>(data), size);
  const std::size_t lines =
      12 + static_cast<std::size_t>(std::count(records.begin(), records.end(), '\n')) +
      static_cast<std::size_t>(std::count(records.begin(), records.end(), '\r'));
  for (const auto& [status, sort] :
       {std::pair{"Sorted", "\"Merged\",\"Letter-by-letter\",\"Float\",\"Greek\""},
        std::pair{"Sorted", "\"Names/Subjects\",\"Word-by-word\",\"Sink\",\"German\""},
        std::pair{"Unsorted", "\"Merged\",\"Word-by-word\",\"Float\",\"Greek\""}}) {
    vx::ByteReader in = vx::ByteReader::FromString(Header(status, sort) + records);
    vx::CheckOptions options;
    options.LastPage = 100;
    options.MaxLocators = 2;
    std::uint64_t findings = 0, last_line = 0;
    bool settling = false;
    try {
      const vx::CheckCounts counts = vx::CheckIndexFile(in, options, [&](const vx::Finding& f) {
        ++findings;
        FUZZ_CHECK(f.Line >= 7 && f.Line <= lines + 1);
        const bool reference =
            f.Kind == vx::FindingKind::kSeeAlsoTarget || f.Kind == vx::FindingKind::kSeeTarget ||
            f.Kind == vx::FindingKind::kSeeCircle || f.Kind == vx::FindingKind::kSeeToSee ||
            f.Kind == vx::FindingKind::kMixedRanges;
        if (reference && !settling) {
          settling = true;
          last_line = 0;
        }
        FUZZ_CHECK(f.Line >= last_line);
        if (!reference) FUZZ_CHECK(!settling);
        last_line = f.Line;
        const std::string line = vx::FindingLine(f);
        FUZZ_CHECK(line.find('\n') == line.size() - 1);
        const std::string json = vx::FindingJson(f);
        FUZZ_CHECK(json.find('\n') == json.size() - 1);
      });
      FUZZ_CHECK(counts.Total() == findings);
      FUZZ_CHECK(counts.Records <= size);
    } catch (const vx::UnreadableRecord& e) {
      FUZZ_CHECK(e.failure.code >= 230 && e.failure.code <= 232);
      FUZZ_CHECK(e.line > 12 && e.line <= lines + 1);
      continue;
    }

    vx::ByteReader again = vx::ByteReader::FromString(Header(status, sort) + records);
    const vx::FileHeader header = vx::ReadCheckedHeader(again);
    vx::StringSink copy;
    vx::CheckExtras extras;
    extras.Repaired = &copy;
    extras.Ranges = vx::RangeStyle::kFull;
    const vx::CheckCounts fixed = vx::CheckIndexRecords(
        again, header, options, [](const vx::Finding&) {}, {}, extras);
    vx::ByteReader repaired = vx::ByteReader::FromString(copy.text);
    const vx::CheckCounts after = vx::CheckIndexFile(repaired, options, [](const vx::Finding&) {});
    FUZZ_CHECK(after.Records == fixed.Records);
    for (const vx::FindingKind k : {vx::FindingKind::kConsecutivePages, vx::FindingKind::kPageTwice,
                                    vx::FindingKind::kInsideRange, vx::FindingKind::kMixedRanges,
                                    vx::FindingKind::kSeeAlsoOrder})
      FUZZ_CHECK(after.ByKind[static_cast<std::size_t>(k)] == 0);
  }
  return 0;
}
