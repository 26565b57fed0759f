// The layout of a styled file in parts on arbitrary records behind a valid sorted header: byte 1
// picks the settings (aligned or run-in, initials spaced, Chicago's cross references, a
// Names/Subjects index) and the threads, byte 2 the size of a part (1 to 64 bytes), the rest are
// the records. Laid out in parts, read from a file, the records tell the sink and the progress
// exactly what the one layout of them tells, a failure included.
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <string>

#include "files/failure.h"
#include "format/print_file_writer.h"
#include "fuzz_support.h"
#include "indexfile/file_header.h"
#include "styled/paragraphs_ahead.h"

namespace {

// Every call, written down.
struct CallLog : vx::ParagraphSink, vx::RunProgress {
  std::string calls;
  void BeginSubject(std::string_view subject) override {
    calls += "s";
    calls += subject;
    calls += '\n';
  }
  void Paragraph(vx::ParagraphLevel level, std::string_view lead, std::string_view text) override {
    calls += level == vx::ParagraphLevel::kSubject ? "p" : "h";
    calls += lead;
    calls += '|';
    calls += text;
    calls += '\n';
  }
  void SubjectBreak(vx::SubjectSeparation separation) override {
    calls += "b" + std::to_string(static_cast<int>(separation)) + "\n";
  }
  void Poll() override { calls += "?\n"; }
  void Counted(const vx::RunCounts& c) override {
    calls += "c" + std::to_string(c.Read1) + " " + std::to_string(c.BytesRead) + "\n";
  }
};

// The file in memory, as a file: each reader of it reads from a description of its own.
vx::ByteReader OpenAgain(int fd) {
  const std::string path = "/proc/self/fd/" + std::to_string(fd);
  return vx::ByteReader::FromDescriptor(::open(path.c_str(), O_RDONLY), path);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const unsigned bits = data[0];
  const unsigned long long part_bytes = 1 + data[1] % 64;
  const std::string body(reinterpret_cast<const char*>(data + 2), size - 2);

  vx::FileHeader header;
  const bool names = (bits & 8) != 0;
  header.FileStatus = names ? vx::kStatusSortedNamesSubjects : vx::kStatusSortedMerged;
  header.SortParameters.SortKind = names ? 2 : 1;
  vx::LoadDefaultIgnoredWords(header.IgnoredWords);
  vx::StringSink head;
  vx::WriteFileHeader(head, header);
  const std::string file = head.text + body;

  vx::FormatSettings settings = vx::DefaultFormatSettings();
  if (bits & 1) settings.SubheadingStyle = vx::SubheadingStyle::kRunIn;
  if (bits & 2) settings.InitialsStyle = vx::InitialsStyle::kSeparate;
  vx::LocatorStyle locators;
  if (bits & 4) locators.CrossReferences = vx::CrossReferenceStyle::kChicago;
  const vx::SubjectBreakState breaks = vx::BreakStateForFileStatus(header.FileStatus);
  const vx::FoldTable fold = vx::BuildFoldTable();

  // The one layout.
  CallLog one;
  int one_failure = 0;
  {
    vx::ByteReader in = vx::ByteReader::FromString(file);
    vx::FileHeader read;
    FUZZ_CHECK(vx::ReadFileHeader(in, read).HeaderCheck == 0);
    vx::LayoutState state;
    vx::BeginLayout(state, settings, breaks, fold, static_cast<vx::ParagraphSink&>(one),
                    static_cast<vx::RunProgress&>(one));
    state.Locators = locators;
    vx::RecordLayout layout(in, state, one);
    try {
      while (layout.LayOutNext()) {
      }
    } catch (const vx::Failure& f) {
      one_failure = f.code;
    }
  }

  // In parts, from a file.
  const int fd = memfd_create("index", 0);
  FUZZ_CHECK(fd >= 0);
  FUZZ_CHECK(write(fd, file.data(), file.size()) == static_cast<ssize_t>(file.size()));
  CallLog parts;
  int parts_failure = 0;
  {
    vx::ByteReader in = OpenAgain(fd);
    vx::FileHeader read;
    FUZZ_CHECK(vx::ReadFileHeader(in, read).HeaderCheck == 0);
    vx::LayoutInParts::Parts how;
    how.reopen = [fd] { return OpenAgain(fd); };
    how.bytes = part_bytes;
    how.threads = 2 + ((bits >> 4) & 1);
    try {
      vx::ParagraphsAhead laid_out(in, settings, locators, breaks, fold, true, how);
      FUZZ_CHECK(laid_out.InParts() || body.size() < 2 * part_bytes);
      while (laid_out.Replay(parts, parts)) {
      }
    } catch (const vx::Failure& f) {
      parts_failure = f.code;
    }
  }
  close(fd);
  FUZZ_CHECK(parts_failure == one_failure);
  FUZZ_CHECK(parts.calls == one.calls);
  return 0;
}
