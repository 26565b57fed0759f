// The check on whole files: a fixture holding one of each finding, its report byte for byte
// (plain and JSON), and a large generated index that is clean.
#include <fcntl.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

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

}  // namespace
}  // namespace vx
