// The sample index under examples/ is what its header says: sorted, records in the order of
// their sort keys (and of their own text where keys are equal), each entry once.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "indexfile/file_header.h"
#include "indexfile/index_record.h"
#include "indexfile/sort_key.h"

namespace vx::test {
namespace {

// Reads the sample header first, because its sort parameters and ignored words go into each key,
// and then the records up to their end. Each record's key is compared with that of the record
// before it, so one predecessor held in memory is enough to check the order of the whole file.
const std::string kSample = std::string(VX_FIXTURES) + "/../../../examples/COAST.IND";

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // A fatal assertion cannot be used in a function that returns a string, so a missing file
  // records a failure and the caller gets an empty string.
  EXPECT_TRUE(in) << "missing " << path;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(SampleIndexTest, SortedByTheProgramsSortKeys) {
  ByteReader in = ByteReader::FromString(ReadAll(kSample));
  FileHeader header;
  ASSERT_EQ(ReadFileHeader(in, header).HeaderCheck, 0);
  EXPECT_EQ(header.FileStatus, kStatusSortedNamesSubjects);
  FoldTable table = BuildFoldTable();
  SetFoldTableBlank(table, header.SortParameters);

  IndexRecord previous, record;
  std::string previous_key;
  int count = 0;
  while (!AtEndOfRecords(in)) {
    ReadIndexRecord(in, record);
    const std::string key = MakeSortKey(record.Subject, record.Subheading, header.SortParameters,
                                        header.IgnoredWords, table);
    if (count > 0) {
      const int c = CompareSortKeys(previous_key, key);
      EXPECT_LE(c, 0) << previous.Subject << " / " << previous.Subheading << " before "
                      << record.Subject << " / " << record.Subheading;
      if (c == 0) {
        // The comparison is strict: equal keys pass the check above, but a repeated subject and
        // subheading fails here.
        EXPECT_LT(std::tie(previous.Subject, previous.Subheading),
                  std::tie(record.Subject, record.Subheading))
            << record.Subject << " / " << record.Subheading;
      }
    }
    previous = record;
    previous_key = key;
    ++count;
  }
  // Without this floor a file whose records end early would pass with few or no comparisons.
  EXPECT_GE(count, 200);
}

}  // namespace
}  // namespace vx::test
