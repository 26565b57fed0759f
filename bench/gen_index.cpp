// gen_index: writes a large sorted index file (a valid header marked sorted, records in the order
// of their sort keys) for benchmarks and for trying the program on big files.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "files/failure.h"
#include "index_generator.h"

namespace {

// Goes to stderr even for --help. The text is itself the format string, so the percent sign in the
// --offset line has to be doubled.
void Usage() {
  std::fprintf(stderr,
               "usage: gen_index [options] OUTPUT.IND\n"
               "  --records N    records to write (default 1000000)\n"
               "  --seed S       which index to generate (default 1)\n"
               "  --every M      use only every M-th entry ... (default 1)\n"
               "  --offset K     ... the one whose number %% M is K (default 0)\n"
               "  --names        sort names first, then subjects (Names/Subjects)\n"
               "  --word         word-by-word (default letter-by-letter)\n"
               "  --sink         Mac and Mc sink (default they float)\n"
               "  --german       byte 225 is the eszett (default the Greek beta)\n"
               "  --old          the old (pre-8.00) layout, for the conversion\n"
               "  --pages P      draw the page citations from seed P (files with different P\n"
               "                 give the entries they share different citations)\n"
               "  --faults       plant in about one entry in eight a fault that vellumax\n"
               "                 check --fix repairs\n"
               "Two files of the same seed and different offsets hold different entries;\n"
               "with --every 2 --offset 0 and --every 3 --offset 0 they share every 6th.\n");
}

// Accepts a number only when it runs to the end of the argument: for "12x" strtoull stops at the
// x, and for "" it leaves end at text, so both are refused. The value is overwritten even then, so
// a caller must not use it after false.
bool Number(const char* text, std::uint64_t& value) {
  char* end = nullptr;
  value = std::strtoull(text, &end, 10);
  return end != text && *end == '\0';
}

}  // namespace

int main(int argc, char** argv) {
  vx::bench::GeneratorOptions o;
  std::string path;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // The options that take a number share one parse: target is the field to fill, and nullptr
    // passes the argument on to the flags and the output path.
    std::uint64_t* target = a == "--records"  ? &o.records
                            : a == "--seed"   ? &o.seed
                            : a == "--every"  ? &o.every
                            : a == "--offset" ? &o.offset
                            : a == "--pages"  ? &o.pages
                                              : nullptr;
    if (target) {
      // The bound is tested before ++i, which also makes the loop skip the value.
      if (i + 1 >= argc || !Number(argv[++i], *target)) {
        Usage();
        return 2;
      }
    } else if (a == "--names") {
      // The parameters start at 1, and each of these four flags moves one of them to 2.
      o.parameters.SortKind = 2;
    } else if (a == "--word") {
      o.parameters.LetterByLetter = 2;
    } else if (a == "--sink") {
      o.parameters.MacFloat = 2;
    } else if (a == "--german") {
      o.parameters.GreekBeta = 2;
    } else if (a == "--old") {
      o.old_layout = true;
    } else if (a == "--faults") {
      o.faults = true;
    } else if (a == "--help" || a.empty() || a[0] == '-' || !path.empty()) {
      // An unknown option, an empty argument or a second output path also ends here, with status
      // 2.
      Usage();
      return a == "--help" ? 0 : 2;
    } else {
      path = a;
    }
  }
  if (path.empty()) {
    Usage();
    return 2;
  }
  // Status 1 means that the generator failed, 2 that the command line was wrong.
  try {
    const std::uint64_t n = vx::bench::WriteSortedIndex(path, o);
    std::printf("%s: %llu records\n", path.c_str(), static_cast<unsigned long long>(n));
  } catch (const vx::Failure& f) {
    std::fprintf(stderr, "gen_index: %s: error %d\n", path.c_str(), f.code);
    return 1;
  }
  return 0;
}
