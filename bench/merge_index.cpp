// merge_index: merges two sorted index files on the host without a terminal, as option 8 does,
// and tells the counts and the time taken (for the merge benchmark, bench/bench_merge.sh).
#include <fcntl.h>

#include <chrono>
#include <cstdio>

#include "files/failure.h"
#include "indexfile/sort_key.h"
#include "merge/merge_files.h"

// Ends with 0 after a merge, 2 for a wrong number of arguments and 1 for anything that stops the
// merge, so a script can tell them apart.
int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: merge_index FIRST.IND SECOND.IND MERGED.IND\n");
    return 2;
  }
  const auto start = std::chrono::steady_clock::now();
  try {
    const int fd1 = open(argv[1], O_RDONLY);
    const int fd2 = open(argv[2], O_RDONLY);
    // The output is emptied here, before anything is read, so it must not name the same file as
    // either input.
    const int fd3 = open(argv[3], O_WRONLY | O_CREAT | O_TRUNC, 0666);
    if (fd1 < 0 || fd2 < 0 || fd3 < 0) {
      std::perror("merge_index");
      return 1;
    }
    vx::ByteReader in1 = vx::ByteReader::FromDescriptor(fd1, argv[1]);
    vx::ByteReader in2 = vx::ByteReader::FromDescriptor(fd2, argv[2]);
    vx::ByteWriter out(fd3, argv[3]);
    vx::FoldTable table = vx::BuildFoldTable();
    const vx::MergeFilesResult r = vx::MergeIndexFiles(in1, in2, out, table);
    // Closed before the clock is read, so the time printed covers opening, merging and finishing
    // the output.
    out.Close();
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Mismatched or unsorted inputs come back as a result, not as a Failure. The output was
    // already created above, and main does not remove it.
    if (!r.Merged) {
      std::fprintf(stderr, "merge_index: the files are mismatched or unsorted\n");
      return 1;
    }
    const vx::MergeCounts& c = r.Counts;
    std::printf("read %llu + %llu, written %llu, combined %llu, problems %llu, %.3f s\n",
                static_cast<unsigned long long>(c.Read1), static_cast<unsigned long long>(c.Read2),
                static_cast<unsigned long long>(c.Written),
                static_cast<unsigned long long>(c.Combined()),
                static_cast<unsigned long long>(c.Problems), seconds);
  } catch (const vx::Failure& f) {
    std::fprintf(stderr, "merge_index: error %d %s\n", f.code, f.path.c_str());
    return 1;
  }
  return 0;
}
