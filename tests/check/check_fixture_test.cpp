// The check on whole files: a fixture holding one of each finding, its report byte for byte
// (plain and JSON), a fixture of ordinary forms that are no faults, large generated indexes that
// are clean, and the repaired copy of files with faults.
#include <fcntl.h>
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "check/check_report.h"
#include "check_harness.h"
#include "index_generator.h"
#include "support/temp_dir.h"

namespace vx {
namespace {

std::string ReadFixture(const std::string& name) {
  std::ifstream in(std::string(VX_FIXTURES) + "/" + name, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

struct Report {
  CheckCounts counts;
  std::string plain, json;
};

Report CheckFixture(const std::string& name, const CheckOptions& options) {
  Report r;
  const test::Checked c = test::CheckText(ReadFixture(name), options);
  for (const Finding& f : c.findings) {
    r.plain += FindingLine(f);
    r.json += FindingJson(f);
  }
  r.counts = c.counts;
  r.plain += CountsText(c.counts, name);
  r.json += CountsJson(c.counts);
  return r;
}

// ONEOF.IND holds one of each finding that a sorted file can have; UNSORTED.IND is marked
// Unsorted (the one finding a sorted file cannot have) and has records out of order, which are
// then not reported.
TEST(CheckFixtures, ReportEachFindingOnceWithItsLine) {
  CheckOptions last_page_400;
  last_page_400.LastPage = 400;
  const struct {
    const char* stem;
    CheckOptions options;
  } cases[] = {{"ONEOF", last_page_400}, {"UNSORTED", {}}};
  for (const auto& c : cases) {
    const std::string stem = c.stem;
    const Report r = CheckFixture(stem + ".IND", c.options);
    EXPECT_EQ(r.plain, ReadFixture(stem + ".TXT")) << stem;
    EXPECT_EQ(r.json, ReadFixture(stem + ".JSON")) << stem;
    for (std::size_t k = 0; k < kFindingKinds; ++k) {
      const bool status = static_cast<FindingKind>(k) == FindingKind::kFileStatus;
      EXPECT_EQ(r.counts.ByKind[k], (stem == "ONEOF") != status ? 1u : 0u)
          << stem << " " << FindingKindName(static_cast<FindingKind>(k));
    }
  }
}

// The false alarms and the other forms of an ordinary index: markup around See and See
// also, targets with initials and final periods, roman front matter, notes, See inside a span,
// accented targets, sort text in braces.
TEST(CheckFixtures, AnIndexOfOrdinaryFormsGivesNoFinding) {
  CheckOptions options;
  options.LastPage = 200;
  const test::Checked c = test::CheckText(ReadFixture("ORDINARY.IND"), options);
  EXPECT_EQ(c.counts.Records, 17u);
  EXPECT_EQ(c.Summary(), "");
}

TEST(CheckFixtures, AGeneratedIndexOfAHundredThousandRecordsIsClean) {
  test::TempDir dir;
  const std::string path = dir.At("BOOK.IND");
  bench::GeneratorOptions o;
  o.records = 100000;
  ASSERT_EQ(bench::WriteSortedIndex(path, o), 100000u);
  auto check = [&](const CheckOptions& options) {
    ByteReader in = ByteReader::FromDescriptor(::open(path.c_str(), O_RDONLY), path);
    test::Checked c;
    c.counts = CheckIndexFile(in, options, [&](const Finding& f) { c.findings.push_back(f); });
    return c;
  };
  const test::Checked clean = check({});
  EXPECT_EQ(clean.counts.Records, 100000u);
  EXPECT_EQ(clean.counts.Total(), 0u);
  EXPECT_EQ(clean.Summary(), "");
  // So is one of the other kind, names before subjects, word by word.
  o.parameters = {2, 2, 1, 1};
  o.records = 30000;
  ASSERT_EQ(bench::WriteSortedIndex(path, o), 30000u);
  EXPECT_EQ(check({}).Summary(), "");
  o = bench::GeneratorOptions();
  o.records = 100000;
  ASSERT_EQ(bench::WriteSortedIndex(path, o), 100000u);

  // The file gives the checks work: it has See also references to settle, and a stricter limit
  // and an earlier last page find what is there.
  std::ifstream text(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(text)), std::istreambuf_iterator<char>());
  EXPECT_NE(bytes.find("; see also "), std::string::npos);
  CheckOptions strict;
  strict.MaxLocators = 3;
  strict.LastPage = 300;
  const test::Checked found = check(strict);
  EXPECT_GT(found.counts.ByKind[static_cast<std::size_t>(FindingKind::kLongLocators)], 0u);
  EXPECT_GT(found.counts.ByKind[static_cast<std::size_t>(FindingKind::kPastLastPage)], 0u);
  EXPECT_EQ(found.counts.Total(), found.findings.size());
}

// A check that writes the repaired copy, and what it found and repaired.
struct Repaired {
  test::Checked checked;
  std::string copy;
};

Repaired CheckAndRepair(const std::string& text, RangeStyle ranges) {
  ByteReader in = ByteReader::FromString(text);
  HeaderLines lines;
  const FileHeader header = ReadCheckedHeader(in, &lines);
  StringSink sink;
  CheckExtras extras;
  extras.Repaired = &sink;
  extras.HeaderAsRead = &lines;
  extras.Ranges = ranges;
  Repaired r;
  CheckOptions options;
  options.LastPage = 400;
  r.checked.counts = CheckIndexRecords(
      in, header, options, [&](const Finding& f) { r.checked.findings.push_back(f); }, {}, extras);
  r.copy = sink.text;
  return r;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = text.find("\r\n", at);
    lines.push_back(text.substr(at, end - at));
    at = end + 2;
  }
  return lines;
}

constexpr FindingKind kRepairedKinds[] = {FindingKind::kConsecutivePages, FindingKind::kPageTwice,
                                          FindingKind::kInsideRange, FindingKind::kMixedRanges,
                                          FindingKind::kSeeAlsoOrder};

std::uint64_t RepairedKindsFound(const CheckCounts& counts, RangeStyle ranges) {
  std::uint64_t n = 0;
  for (const FindingKind k : kRepairedKinds)
    if (k != FindingKind::kMixedRanges || ranges != RangeStyle::kKeyed)
      n += counts.ByKind[static_cast<std::size_t>(k)];
  return n;
}

// The copy differs from the input only in the time of its header and on the lines of the repairs
// reported, each of which it changes; checked again, it has none of the kinds repaired; and a
// second repair changes nothing but the time.
void ExpectRepairedOnlyWhereReported(const std::string& input, RangeStyle ranges,
                                     const std::string& what) {
  const Repaired r = CheckAndRepair(input, ranges);
  std::set<std::uint64_t> repaired;
  for (const Finding& f : r.checked.findings)
    if (f.Repair) repaired.insert(f.Line);
  EXPECT_EQ(r.checked.counts.Repairs > 0, RepairedKindsFound(r.checked.counts, ranges) > 0) << what;
  const std::vector<std::string> in = Lines(input), out = Lines(r.copy);
  ASSERT_EQ(in.size(), out.size()) << what;
  std::set<std::uint64_t> changed;
  for (std::size_t i = 0; i < in.size(); ++i)
    if (in[i] != out[i]) changed.insert(i + 1);
  changed.erase(7);
  EXPECT_EQ(changed, repaired) << what;
  EXPECT_EQ(out[6].substr(out[6].rfind(',')), in[6].substr(in[6].rfind(','))) << what;

  const Repaired again = CheckAndRepair(r.copy, ranges);
  EXPECT_EQ(RepairedKindsFound(again.checked.counts, ranges), 0u) << what;
  EXPECT_EQ(again.checked.counts.Repairs, 0u) << what;
  EXPECT_EQ(Lines(again.copy).size(), out.size()) << what;
}

TEST(CheckFixtures, TheRepairedCopyChangesOnlyWhatItReports) {
  // The one of each finding, blank lines kept as lines.
  const std::string oneof = ReadFixture("ONEOF.IND");
  const std::string spaced = oneof.substr(0, oneof.find("\"anchors\"")) + "\r\n\r\n" +
                             oneof.substr(oneof.find("\"anchors\""));
  for (const RangeStyle ranges : {RangeStyle::kKeyed, RangeStyle::kFull, RangeStyle::kChicago}) {
    ExpectRepairedOnlyWhereReported(oneof, ranges, "ONEOF");
    ExpectRepairedOnlyWhereReported(spaced, ranges, "ONEOF with blank lines");
  }
  const Repaired r = CheckAndRepair(oneof, RangeStyle::kFull);
  std::string told;
  for (const Finding& f : r.checked.findings)
    if (f.Repair) told += FindingLine(f);
  EXPECT_EQ(told,
            "21: fixed: consecutive-pages: Joined \"3, 4, 5\" as \"3-5\"\n"
            "22: fixed: page-twice: Left out \"12\", given twice\n"
            "23: fixed: inside-range: Left out \"236\", inside \"235-239\"\n"
            "30: fixed: see-also-order: Put the See also targets in order: \"wicks; lights\" as "
            "\"lights; wicks\"\n"
            "39: fixed: mixed-ranges: Wrote \"101-3\" as \"101-103\"\n");
  EXPECT_EQ(r.checked.counts.Repairs, 5u);
  EXPECT_EQ(CountsText(r.checked.counts, "ONEOF.IND").substr(0, 52),
            "ONEOF.IND: 29 record(s), 21 finding(s), 5 repair(s)\n");

  // Ordinary forms need no repair: the copy is the file, but for the time of its header.
  ExpectRepairedOnlyWhereReported(ReadFixture("ORDINARY.IND"), RangeStyle::kKeyed, "ORDINARY");
}

TEST(CheckFixtures, GeneratedIndexesWithFaultsPlantedAreRepaired) {
  test::TempDir dir;
  const std::string path = dir.At("FAULTS.IND");
  bench::GeneratorOptions o;
  o.records = 20000;
  o.faults = true;
  for (const SortParameters parameters : {SortParameters{1, 1, 1, 1}, SortParameters{2, 2, 1, 1}}) {
    o.parameters = parameters;
    ASSERT_EQ(bench::WriteSortedIndex(path, o), 20000u);
    std::ifstream file(path, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(file)),
                           std::istreambuf_iterator<char>());
    const test::Checked before = test::CheckText(text);
    for (const FindingKind k : kRepairedKinds)
      EXPECT_GT(before.counts.ByKind[static_cast<std::size_t>(k)], 0u) << FindingKindName(k);
    for (const RangeStyle ranges : {RangeStyle::kFull, RangeStyle::kChicago})
      ExpectRepairedOnlyWhereReported(text, ranges, "generated");
  }
}

}  // namespace
}  // namespace vx
