// Printing a print file: the READY PRINTER prompt, the exact bytes a printer gets (through
// --printer file:PATH and a device path), F10 at the prompt and while printing, the printing
// error trap, and a printer that is the print file itself.
#include "viewprint/screens/printer_output.h"

#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "files/host_io.h"
#include "printer/printer.h"
#include "support/disk_filling_up.h"
#include "support/screen_test.h"
#include "support/temp_dir.h"

namespace vx {
namespace {

using test::ScreenTest;
using test::TempDir;

// The fixture maps drive C: to the test's temporary directory, so this is the file that WriteFile
// makes there as BOOK.PRT.
const std::string kPath = "C:\\BOOK.PRT";
// A page ends with the form feed on a line of its own, so its line end belongs to the expected
// bytes too.
const std::string kFormFeed = "\x0c\r\n";

// "L<from>" .. "L<to>", each with its line end.
std::string Lines(int from, int to, const std::string& end = "\r\n") {
  std::string text;
  for (int i = from; i <= to; ++i) text += "L" + std::to_string(i) + end;
  return text;
}

// The printer is a file beside the print file, and it is not created here. A test can therefore
// tell a printer never written to ("<missing>") from one that exists but got nothing ("").
class PrinterOutputTest : public ScreenTest {
 protected:
  PrinterOutputTest() {
    st.drives.Map('C', dir.path());
    st.options.printer = "file:" + dir.At("lpt1.out");
  }
  // Tests put their own functions into the shared call tables. Without these resets a full disk or
  // a scripted port status would carry over into the next test.
  ~PrinterOutputTest() override {
    ResetPrinterCalls();
    ResetHost();
  }

  void WriteFile(const std::string& bytes) { dir.Write("BOOK.PRT", bytes); }
  // True means the key script ran out while the program waited for a key, which here is the prompt
  // being up again. False means SendToPrinter returned by itself, after printing or after F10.
  bool Print() {
    return Run([&] { SendToPrinter(st, kPath); });
  }
  std::string Printed() const { return dir.Read("lpt1.out"); }

  TempDir dir;
};

// No key is scripted, so the run stops at the prompt's first wait and the checks read the screen
// as it stands there.
TEST_F(PrinterOutputTest, PromptShowsTheReadyPrinterScreen) {
  WriteFile(Lines(1, 3));
  EXPECT_TRUE(Print());
  EXPECT_EQ(backend.beeps, 1);
  EXPECT_EQ(Row(3), std::string(33, ' ') + "READY PRINTER");
  EXPECT_EQ(Row(4), std::string(9, ' ') +
                        "(Position top of page about 1 inch [2.5 cms.] above print head.)");
  EXPECT_EQ(Text(7, 25, 31), " Press <Space-Bar> to continue ");
  // The 31 characters of the text from column 25 end at column 55, so the highlight covers its
  // outer blanks as well.
  EXPECT_TRUE(AttrRun(7, 25, 55, st.scheme.HighlightAttr));
  EXPECT_EQ(Text(25, 1, 80),
            std::string(24, ' ') + " Press <F10> to abort printout. " + std::string(24, ' '));
  EXPECT_TRUE(AttrRun(25, 1, 80, st.scheme.HighlightAttr));
  EXPECT_EQ(st.screen.cursor_row, 7);
  EXPECT_EQ(st.screen.cursor_col, 25);
  EXPECT_EQ(Printed(), "<missing>");
}

// The letter and Enter come before F10 to show that neither of them starts the printout or leaves
// the prompt.
TEST_F(PrinterOutputTest, F10AtThePromptSendsNothing) {
  WriteFile(Lines(1, 3));
  backend.Type("x");
  backend.Key(keys::kEnter);
  backend.Key(keys::kF10);
  st.ExitArmed = true;  // as the format run's closing menu leaves it: F10 only leaves the prompt
  EXPECT_FALSE(Print());
  EXPECT_EQ(Printed(), "<missing>");
  for (int r = 1; r <= 25; ++r) EXPECT_EQ(Row(r), "") << "row " << r;
}

// The name becomes the last part of the test's name, so it must be unique within the suite and
// hold only letters, digits and underscores.
struct BytesCase {
  const char* name;
  std::string file;
  std::string printed;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BytesCase. It makes failures show the case's name instead of its raw contents.
void PrintTo(const BytesCase& c, std::ostream* os) {
  *os << c.name;
}

class PrinterBytesTest : public PrinterOutputTest,
                         public ::testing::WithParamInterface<BytesCase> {};

TEST_P(PrinterBytesTest, SendsTheLinesInPagesOf54) {
  WriteFile(GetParam().file);
  backend.Type(" ");
  EXPECT_FALSE(Print());
  EXPECT_EQ(Printed(), GetParam().printed);
  for (int r = 1; r <= 25; ++r) EXPECT_EQ(Row(r), "") << "row " << r;
}

INSTANTIATE_TEST_SUITE_P(
    Pages, PrinterBytesTest,
    ::testing::Values(
        BytesCase{"OnePageOfThree", Lines(1, 3), Lines(1, 3) + kFormFeed},
        BytesCase{"Exactly54Lines", Lines(1, 54), Lines(1, 54) + kFormFeed},
        BytesCase{"FiftyFiveLines", Lines(1, 55), Lines(1, 54) + kFormFeed + "L55\r\n" + kFormFeed},
        BytesCase{"TwoFullPages", Lines(1, 108),
                  Lines(1, 54) + kFormFeed + Lines(55, 108) + kFormFeed},
        BytesCase{"EmptyLinesAtTheTopOfAPageAreSkipped",
                  "\r\n\r\n" + Lines(1, 54) + "\r\n\r\nX\r\n\r\nY\r\n",
                  Lines(1, 54) + kFormFeed + "X\r\n\r\nY\r\n" + kFormFeed},
        BytesCase{"EmptyLinesAfterTheNewPageLineArePrinted", "A\r\n\x0c\r\n\r\n\r\nB\r\n",
                  "A\r\n\x0c\r\n\r\n\r\nB\r\n" + kFormFeed},
        BytesCase{"NewPageLineCountsTowardsThe54", Lines(1, 52) + "\x0c\r\n\r\nC\r\n",
                  Lines(1, 52) + "\x0c\r\n\r\n" + kFormFeed + "C\r\n" + kFormFeed},
        BytesCase{"BlanksAreNotAnEmptyLine", "   \r\n", "   \r\n" + kFormFeed},
        BytesCase{"LineFeedEndsAndNoEndOnTheLastLine", "A\nB", "A\r\nB\r\n" + kFormFeed},
        BytesCase{"EmptyFileSendsNothing", "", "<missing>"},
        BytesCase{"OnlyEmptyLinesSendNothing", "\r\n\r\n\r\n", "<missing>"}),
    [](const auto& info) { return info.param.name; });

// The screen while the lines go out, seen from the keyboard looks of the printing loop.
class PollWatchingBackend : public MemoryBackend {
 public:
  // Only the first look is copied, so `during` holds the screen as printing begins. The base class
  // still answers with the scripted key.
  std::string PollKey(const ScreenModel& screen) override {
    if (!seen) during = screen;
    seen = true;
    return MemoryBackend::PollKey(screen);
  }
  // This flag hides the base class's member of the same name, the list of recorded screens that
  // other tests read.
  bool seen = false;
  ScreenModel during;
};

TEST(PrinterScreenTest, PromptRowIsBlankedInTheConsoleColoursWhilePrinting) {
  TempDir dir;
  dir.Write("BOOK.PRT", Lines(1, 3));
  PollWatchingBackend backend;
  ProgramState st(backend);
  st.drives.Map('C', dir.path());
  st.options.printer = "file:" + dir.At("lpt1.out");
  backend.Type(" ");
  // Either way of ending will do here, because the checks read the copied screen and not the final
  // one.
  try {
    SendToPrinter(st, kPath);
  } catch (const ScriptEnded&) {
  }
  ASSERT_TRUE(backend.seen);
  const ScreenModel& s = backend.during;
  EXPECT_EQ(RowUtf8(s, 3), std::string(33, ' ') + "READY PRINTER");
  EXPECT_EQ(RowUtf8(s, 7), "");
  for (int c = 1; c <= 80; ++c) EXPECT_EQ(s.At(7, c).attr, st.scheme.NormalAttr) << "column " << c;
  EXPECT_EQ(RowUtf8(s, 25), std::string(24, ' ') + " Press <F10> to abort printout.");
  EXPECT_EQ(s.cursor_row, 7);
  EXPECT_EQ(s.cursor_col, 79);
}

TEST_F(PrinterOutputTest, EachPrintoutIsAppended) {
  WriteFile("A\r\n");
  backend.Type(" ");
  EXPECT_FALSE(Print());
  backend.Type(" ");
  EXPECT_FALSE(Print());
  EXPECT_EQ(Printed(), "A\r\n" + kFormFeed + "A\r\n" + kFormFeed);
}

// The loop looks for a key before each line: three looks take an x, the fourth finds F10, and L4
// is never sent. The three lines already on the page still get their form feed.
TEST_F(PrinterOutputTest, F10WhilePrintingEjectsThePartialPage) {
  WriteFile(Lines(1, 60));
  backend.Type(" ");
  for (int i = 0; i < 3; ++i) backend.KeyAhead("x");  // taken and ignored, one per line
  backend.KeyAhead(keys::kF10);
  EXPECT_FALSE(Print());
  EXPECT_EQ(Printed(), Lines(1, 3) + kFormFeed);
}

// F10 is found at the 55th look, when the form feed after L54 has already gone out and the new
// page is empty. A second form feed would waste a sheet.
TEST_F(PrinterOutputTest, F10AfterAFullPageEjectsNothingMore) {
  WriteFile(Lines(1, 60));
  backend.Type(" ");
  for (int i = 0; i < 54; ++i) backend.KeyAhead("x");
  backend.KeyAhead(keys::kF10);
  EXPECT_FALSE(Print());
  EXPECT_EQ(Printed(), Lines(1, 54) + kFormFeed);
}

// A device path: the status comes from the port, as the LPGETSTATUS ioctl reads it.
class DevicePrinterOutputTest : public PrinterOutputTest {
 protected:
  // The base constructor has already chosen a file printer; a path without "file:" replaces it.
  // The file must exist beforehand, since a missing device counts as not ready.
  DevicePrinterOutputTest() {
    dir.Write("lp0", "");
    st.options.printer = dir.At("lp0");
  }
  // Hides the base version so that these tests read the device. As lp0 exists from the start, a
  // printer that got nothing reads as "" here.
  std::string Printed() const { return dir.Read("lp0"); }

  // Port status lines: selected 0x10, error 0x08 (high: no error), paper out 0x20, not busy 0x80.
  static inline std::vector<int> statuses;
  static inline std::size_t asked = 0;
  // Gives the statuses in turn and then repeats the last one: with {0x98, 0x98, 0xB8} the third
  // and every later question gets 0xB8. The list must hold at least one status. It is kept in
  // statics because the lambda captures nothing.
  static void AnswerStatuses(std::vector<int> s) {
    statuses = std::move(s);
    asked = 0;
    PrinterCalls().lp_status = [](int, int* status) {
      *status = statuses[std::min(asked++, statuses.size() - 1)];
      return 0;
    };
  }
};

// 0x98 is 0x80 + 0x10 + 0x08: not busy, selected and no error.
TEST_F(DevicePrinterOutputTest, ReadyPortGetsTheLines) {
  AnswerStatuses({0x98});
  WriteFile(Lines(1, 2));
  backend.Type(" ");
  EXPECT_FALSE(Print());
  EXPECT_EQ(Printed(), Lines(1, 2) + kFormFeed);
}

TEST_F(DevicePrinterOutputTest, PortThatDoesNotAnswerCountsAsReady) {
  WriteFile(Lines(1, 2));  // a plain file refuses the ioctl
  backend.Type(" ");
  EXPECT_FALSE(Print());
  EXPECT_EQ(Printed(), Lines(1, 2) + kFormFeed);
}

struct NotReadyCase {
  const char* name;
  int port_status;
};
void PrintTo(const NotReadyCase& c, std::ostream* os) {
  *os << c.name;
}

class PrinterNotReadyTest : public DevicePrinterOutputTest,
                            public ::testing::WithParamInterface<NotReadyCase> {};

// A screen is recorded at each wait for a key: the prompt, the report, and the prompt again, where
// the script ends. That makes three screens for two keys.
TEST_P(PrinterNotReadyTest, ReportsPrinterNotReadyBeforeTheFirstLineAndPromptsAgain) {
  AnswerStatuses({GetParam().port_status});
  WriteFile(Lines(1, 5));
  backend.record = true;
  backend.Type(" ");  // print
  backend.Type(" ");  // close the report
  EXPECT_TRUE(Print());
  ASSERT_EQ(backend.seen.size(), 3u);
  EXPECT_EQ(RowUtf8(backend.seen[1], 22), "║ Printer not ready." + std::string(59, ' ') + "║");
  EXPECT_EQ(Row(3), std::string(33, ' ') + "READY PRINTER");
  EXPECT_EQ(Text(7, 25, 31), " Press <Space-Bar> to continue ");
  EXPECT_EQ(Text(25, 25, 32), " Press <F10> to abort printout. ");
  EXPECT_EQ(backend.beeps, 3);  // prompt, report, prompt
  EXPECT_EQ(Printed(), "");
}

// Each value spoils one condition of the ready status 0x98: 0x88 lacks the selected bit, 0xB8 adds
// paper out, and 0x90 lacks the high bit that means no error.
INSTANTIATE_TEST_SUITE_P(Ports, PrinterNotReadyTest,
                         ::testing::Values(NotReadyCase{"OffLine", 0x88},
                                           NotReadyCase{"OutOfPaper", 0xB8},
                                           NotReadyCase{"Fault", 0x90}),
                         [](const auto& info) { return info.param.name; });

TEST_F(DevicePrinterOutputTest, MissingDeviceIsNotReady) {
  // The directory usb does not exist either, and the last check makes sure that the attempt to
  // print creates no file there.
  st.options.printer = dir.At("usb/lp9");
  WriteFile(Lines(1, 5));
  backend.record = true;
  backend.Type("  ");
  EXPECT_TRUE(Print());
  ASSERT_EQ(backend.seen.size(), 3u);
  EXPECT_EQ(RowUtf8(backend.seen[1], 22), "║ Printer not ready." + std::string(59, ' ') + "║");
  EXPECT_EQ(dir.Read("usb/lp9"), "<missing>");
}

// The status is asked once before each line, so the third answer stops the printout with two lines
// sent. No form feed follows them, unlike after F10.
TEST_F(DevicePrinterOutputTest, PrinterFailingMidPageStopsWithoutEjectingAndPromptsAgain) {
  AnswerStatuses({0x98, 0x98, 0xB8});  // paper runs out before the third line
  WriteFile(Lines(1, 5));
  backend.Type("  ");
  EXPECT_TRUE(Print());
  EXPECT_EQ(Printed(), Lines(1, 2));
  EXPECT_EQ(Row(3), std::string(33, ' ') + "READY PRINTER");
}

// Printing the print file into itself would append to it for ever: that printer is not ready.
TEST_F(PrinterOutputTest, PrinterThatIsThePrintFileItselfIsNotReady) {
  std::string text;
  for (int i = 0; i < 5000; ++i) text += "       Line " + std::to_string(i) + "\r\n";
  WriteFile(text);
  // A hard link is the same file under another name, so comparing paths would not reveal it.
  std::filesystem::create_hard_link(dir.At("BOOK.PRT"), dir.At("COPY.PRT"));
  // Should the refusal fail, the printout would grow the file for ever: the disk fills at 8 MB.
  static std::size_t written;
  Host().write = [](int fd, const void* bytes, size_t n) -> ssize_t {
    // Counts the bytes asked for before they are written, so the call that would pass the limit
    // writes nothing.
    if ((written += n) > (8u << 20)) {
      errno = ENOSPC;
      return -1;
    }
    return ::write(fd, bytes, n);
  };
  for (const std::string& where :
       {"file:" + dir.At("BOOK.PRT"), dir.At("BOOK.PRT"), "file:" + dir.At("COPY.PRT")}) {
    st.options.printer = where;
    // The backend and the counter serve all three printers, so whatever they gathered in the
    // previous round has to go before the counts are checked again.
    written = 0;
    backend.record = true;
    backend.seen.clear();
    backend.beeps = 0;
    backend.Type(" ");  // print
    backend.Type(" ");  // close the report
    EXPECT_TRUE(Print()) << where;
    ASSERT_EQ(backend.seen.size(), 3u) << where;
    EXPECT_EQ(RowUtf8(backend.seen[1], 22), "║ Printer not ready." + std::string(59, ' ') + "║")
        << where;
    EXPECT_EQ(Row(3), std::string(33, ' ') + "READY PRINTER") << where;
    EXPECT_EQ(backend.beeps, 3) << where;  // prompt, report, prompt
    const std::string after = dir.Read("BOOK.PRT");
    EXPECT_EQ(after.size(), text.size()) << where;
    // Comparing inside EXPECT_TRUE keeps a failure from printing both texts of nearly 89,000
    // bytes.
    EXPECT_TRUE(after == text) << where;
  }
}

// The disk behind --printer file:PATH fills up after a buffer of the printout has gone to it: the
// file keeps what it held before, the full disk is reported, and the prompt comes back.
TEST_F(PrinterOutputTest, AFullDiskBehindAFilePrinterIsReportedAndThePrintoutTakenOut) {
  // These lines come to 88,890 bytes, more than the 70,000 the disk will take, so the failure is
  // bound to come partway through the printout.
  std::string text;
  for (int i = 0; i < 5000; ++i) text += "       Line " + std::to_string(i) + "\r\n";
  WriteFile(text);
  dir.Write("lpt1.out", "an earlier printout\r\n");
  test::FillDiskAfter(70000);
  backend.record = true;
  backend.Type(" ");  // print
  backend.Type(" ");  // close the report
  EXPECT_TRUE(Print());
  ASSERT_EQ(backend.seen.size(), 3u);
  const std::string line1 = "Insufficient disk space for " + dir.At("lpt1.out");
  // The frame leaves 77 columns after its left edge and one blank, so the message must not be
  // longer than that. With the temporary path it has 56 characters and 21 blanks follow.
  EXPECT_EQ(RowUtf8(backend.seen[1], 22), "║ " + line1 + std::string(77 - line1.size(), ' ') + "║");
  EXPECT_EQ(RowUtf8(backend.seen[1], 23),
            "║ Replace with another disk." + std::string(51, ' ') + "║");
  EXPECT_EQ(Row(3), std::string(33, ' ') + "READY PRINTER");
  // No room left proves that part of the printout did reach the file, so the next check sees it
  // taken out again and not merely never written.
  EXPECT_EQ(test::RoomLeftOnDisk(), 0u);
  EXPECT_TRUE(Printed() == "an earlier printout\r\n") << Printed().size() << " bytes";
}

// The print file is looked for only after the space bar: the first screen is still the ordinary
// prompt, and the report comes second. The printer file is not created.
TEST_F(PrinterOutputTest, MissingPrintFileIsReportedAndThePromptComesBack) {
  backend.record = true;
  backend.Type("  ");
  EXPECT_TRUE(Print());
  ASSERT_EQ(backend.seen.size(), 3u);
  EXPECT_EQ(RowUtf8(backend.seen[1], 22),
            "║ File C:\\BOOK.PRT not found" + std::string(51, ' ') + "║");
  EXPECT_EQ(Row(3), std::string(33, ' ') + "READY PRINTER");
  EXPECT_EQ(Printed(), "<missing>");
}

}  // namespace
}  // namespace vx
