// A signal that ends the program while an option writes its output: the output the option created
// or emptied and has not closed complete is deleted, one it has finished stays as it is.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cctype>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "app/startup.h"
#include "files/clock.h"
#include "support/screen_test.h"
#include "support/temp_dir.h"

namespace vx::test {
namespace {

std::string FixtureOf(const std::string& folder, const std::string& name) {
  std::ifstream in(std::string(VX_TESTS) + "/" + folder + "/fixtures/" + name, std::ios::binary);
  EXPECT_TRUE(in) << "missing fixture " << folder << "/" << name;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The records of a long index: subjects numbered from `first` by `step`, each with a citation list
// long enough that the output fills its write buffer long before the run ends.
std::string Records(int first, int step) {
  std::string citations;
  for (int page = 1; page <= 40; ++page) citations += (page > 1 ? ", " : "") + std::to_string(page);
  std::string text;
  for (int i = 0; i < 3000; ++i) {
    char subject[32];
    std::snprintf(subject, sizeof subject, "Entry %06d", first + i * step);
    text += "\"" + std::string(subject) + "\",\"of the coast\",\"" + citations + "\"\r\n";
  }
  return text;
}

std::string SortedIndex(int first, int step, const std::string& status = "Sorted") {
  return "*** FILE HEADER [DO NOT MODIFY] ***\r\n"
         "SCRIVO version:\r\n"
         "     \"8.02\"\r\n"
         "Last item entered:\r\n"
         "     \"\",\"\",\"\"\r\n"
         "Date, time, status:\r\n"
         "     \"03-07-1994\",\"14:05:09\",\"" +
         status +
         "\"\r\n"
         "Sort parameters:\r\n"
         "     \"Merged\",\"Letter-by-letter\",\"Float\",\"Greek\"\r\n"
         "Words to be ignored in sorting:\r\n"
         "     \"\"\r\n"
         "*** USER'S DATA FOLLOWS BELOW ***\r\n" +
         Records(first, step);
}

std::string OldIndex() {
  return "*** OLD FILE HEADER ***\r\n"
         "Index data, version 7\r\n"
         "     \"Entry\",\"\",\"1\"\r\n"
         "Sort order:\r\n"
         "     \"\",\"\",\"SORT1L\"\r\n"
         "*** USER'S DATA FOLLOWS BELOW ***\r\n" +
         Records(0, 1);
}

constexpr const char* kMidWrite = "";  // the signal comes with the output partly on disk

struct Case {
  const char* what;
  std::function<void(const TempDir&)> inputs;
  const char* keys;    // from the menu choice to the last key before the signal
  const char* output;  // the output's name in the directory of drive C:
  const char* shown;   // the signal comes at the first wait showing this, or kMidWrite
  int signal;
  // What the output holds afterwards: the fixture (folder, name) of a finished output, or
  // nothing when it is deleted.
  const char* folder;
  const char* finished;
};

void PrintTo(const Case& c, std::ostream* os) {
  *os << c.what;
}

std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
  std::string n = info.param.what;
  for (char& ch : n)
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return n;
}

// Each input answers a field that offers the last answer: Esc empties it first.
#define ANSWER(text) "\x1b" text "\r"

const Case kCases[] = {
    {"option 8 while it writes",
     [](const TempDir& d) {
       d.Write("A.IND", SortedIndex(0, 2));
       d.Write("B.IND", SortedIndex(1, 2));
     },
     "8" ANSWER("c:\\") ANSWER("a") ANSWER("c:\\") ANSWER("b") ANSWER("c:\\") ANSWER("out") "\r",
     "OUT.IND", kMidWrite, SIGHUP, nullptr, nullptr},
    {"option 8 at the mismatch screen, the emptied output never written",
     [](const TempDir& d) {
       d.Write("A.IND", SortedIndex(0, 2));
       d.Write("B.IND", SortedIndex(1, 2, "Unsorted"));
       d.Write("OUT.IND", "an older merge\r\n");
     },
     "8" ANSWER("c:\\") ANSWER("a") ANSWER("c:\\") ANSWER("b") ANSWER("c:\\") ANSWER("out") "\r",
     "OUT.IND", "Option 8 is cancelled.", SIGTERM, nullptr, nullptr},
    {"option 8 at its summary",
     [](const TempDir& d) {
       d.Write("A.IND", FixtureOf("merge", "INTER1.IND"));
       d.Write("B.IND", FixtureOf("merge", "INTER2.IND"));
     },
     "8" ANSWER("c:\\") ANSWER("a") ANSWER("c:\\") ANSWER("b") ANSWER("c:\\") ANSWER("out") "\r",
     "OUT.IND", "Number of combined data records:", SIGTERM, "merge", "INTER.EXP"},
    {"option 9 while it writes", [](const TempDir& d) { d.Write("BOOK.IND", SortedIndex(0, 1)); },
     "9" ANSWER("c:\\") ANSWER("book") ANSWER("c:\\") ANSWER("book") "\r\r", "BOOK.PRT", kMidWrite,
     SIGTERM, nullptr, nullptr},
    {"option 9 at the settings, the print file emptied",
     [](const TempDir& d) {
       d.Write("BOOK.IND", FixtureOf("format", "run/MERGED.IND"));
       d.Write("BOOK.PRT", "an older print file\r\n");
     },
     "9" ANSWER("c:\\") ANSWER("book") ANSWER("c:\\") ANSWER("book") "\r", "BOOK.PRT",
     "Do you want to use the current settings highlighted below?", SIGINT, nullptr, nullptr},
    {"option 9 at its report",
     [](const TempDir& d) { d.Write("BOOK.IND", FixtureOf("format", "run/MERGED.IND")); },
     "9" ANSWER("c:\\") ANSWER("book") ANSWER("c:\\") ANSWER("book") "\r\r", "BOOK.PRT",
     "has been written.", SIGHUP, "format", "run/DEFAULT.PRT"},
    {"option 11 while it writes", [](const TempDir& d) { d.Write("OLD.IND", OldIndex()); },
     "11" ANSWER("c:\\") ANSWER("old") ANSWER("c:\\") ANSWER("new") "\r", "NEW.IND", kMidWrite,
     SIGINT, nullptr, nullptr},
    {"option 11 at \"Done.\"",
     [](const TempDir& d) { d.Write("OLD.IND", FixtureOf("convert", "records.old")); },
     "11" ANSWER("c:\\") ANSWER("old") ANSWER("c:\\") ANSWER("new") "\r", "NEW.IND", "Done.",
     SIGTERM, "convert", "records.ind"},
};

bool Shows(const ScreenModel& s, const std::string& text) {
  for (int r = 1; r <= 25; ++r)
    if (RowUtf8(s, r).find(text) != std::string::npos) return true;
  return false;
}

// The size of a host file, or -1 when there is none.
long long SizeOf(const std::string& host) {
  struct stat info {};
  return stat(host.c_str(), &info) == 0 ? static_cast<long long>(info.st_size) : -1;
}

// The program on the memory screen with drive C: in a fresh directory, run until a signal ends it.
class InterruptedOptionTest : public ScreenTest {
 protected:
  InterruptedOptionTest() {
    st.options.words = "white";
    st.drives.Map('C', tmp.path());
  }
  ~InterruptedOptionTest() override { SetClockForTests(nullptr); }

  // The signal the program ended by, or 0 when it did not end so.
  int RunUntilSignal() {
    try {
      StartUp(st);
    } catch (const Interrupted& interrupted) {
      return interrupted.signal;
    } catch (const ScriptEnded&) {
    }
    return 0;
  }

  TempDir tmp;
};

class InterruptedOptionCaseTest : public InterruptedOptionTest,
                                  public ::testing::WithParamInterface<Case> {};

TEST_P(InterruptedOptionCaseTest, UnfinishedOutputIsDeletedAndAFinishedOneStays) {
  const Case& c = GetParam();
  // The dates of the expected files: option 8's fixtures, then option 11's.
  const DateTime merged{1994, 3, 15, 10, 20, 30};
  const DateTime converted{1994, 3, 7, 14, 5, 9};
  SetClockForTests(c.keys[0] == '8' ? &merged : &converted);
  c.inputs(tmp);
  const std::string host = tmp.At(c.output);
  bool signalled = false;
  long long size_at_signal = -1;
  backend.Type(c.keys);
  auto signal_if = [&](bool now) {
    if (signalled || !now) return;
    signalled = true;
    size_at_signal = SizeOf(host);
    throw Interrupted{c.signal};
  };
  if (c.shown == kMidWrite) {
    backend.on_present = [&](const ScreenModel&) { signal_if(SizeOf(host) > 0); };
  } else {
    backend.on_wait = [&](const ScreenModel& s) { signal_if(Shows(s, c.shown)); };
  }
  EXPECT_EQ(RunUntilSignal(), c.signal);
  ASSERT_TRUE(signalled) << Dump();
  ASSERT_GE(size_at_signal, 0) << "no output at the signal";
  if (c.finished == nullptr) {
    EXPECT_EQ(tmp.Read(c.output), "<missing>");
  } else {
    EXPECT_EQ(tmp.Read(c.output), FixtureOf(c.folder, c.finished));
  }
}

INSTANTIATE_TEST_SUITE_P(Options, InterruptedOptionCaseTest, ::testing::ValuesIn(kCases), CaseName);

// A signal that comes between two updates of the display ends the run at once: the rest of a run
// can take less time than the updates are apart, and the output is not finished then.
std::vector<Case> MidWriteCases() {
  std::vector<Case> cases;
  for (const Case& c : kCases)
    if (c.shown == kMidWrite) cases.push_back(c);
  return cases;
}

class SignalBetweenUpdatesTest : public InterruptedOptionTest,
                                 public ::testing::WithParamInterface<Case> {};

TEST_P(SignalBetweenUpdatesTest, EndsTheRunAtOnceAndDeletesTheOutput) {
  const Case& c = GetParam();
  c.inputs(tmp);
  const std::string host = tmp.At(c.output);
  bool signalled = false;
  backend.Type(c.keys);
  backend.on_signal_check = [&] {
    if (signalled || SizeOf(host) <= 0) return;
    signalled = true;
    throw Interrupted{c.signal};
  };
  EXPECT_EQ(RunUntilSignal(), c.signal);
  ASSERT_TRUE(signalled) << "the run never looked for a signal while it wrote";
  EXPECT_EQ(tmp.Read(c.output), "<missing>");
}

INSTANTIATE_TEST_SUITE_P(Options, SignalBetweenUpdatesTest, ::testing::ValuesIn(MidWriteCases()),
                         CaseName);

// The signal deletes the output only while its name still leads to the file the option made: a
// file put there since stays.
TEST_F(InterruptedOptionTest, AFilePutUnderTheOutputsNameSinceStays) {
  tmp.Write("BOOK.IND", SortedIndex(0, 1));
  const std::string host = tmp.At("BOOK.PRT");
  backend.Type("9" ANSWER("c:\\") ANSWER("book") ANSWER("c:\\") ANSWER("book") "\r\r");
  bool signalled = false;
  backend.on_present = [&](const ScreenModel&) {
    if (signalled || SizeOf(host) <= 0) return;
    signalled = true;
    tmp.Write("OTHER.PRT", "someone else's\r\n");
    ASSERT_EQ(std::rename(tmp.At("OTHER.PRT").c_str(), host.c_str()), 0);
    throw Interrupted{SIGTERM};
  };
  EXPECT_EQ(RunUntilSignal(), SIGTERM);
  ASSERT_TRUE(signalled);
  EXPECT_EQ(tmp.Read("BOOK.PRT"), "someone else's\r\n");
}

// Option 10 writes a set of parts: a signal before the set is complete leaves none of them, the
// parts already closed included; once the summary is shown, every part stays.
class InterruptedSplitTest : public InterruptedOptionTest {
 protected:
  // Splits BOOK.IND (3000 subjects) into parts of 1000 records and sends SIGTERM at the first wait
  // showing `shown`, or with kMidWrite while the second part is written.
  void SplitUntilSignal(const char* shown) {
    tmp.Write("BOOK.IND", SortedIndex(0, 1));
    backend.Type("10" ANSWER("c:\\") ANSWER("book") ANSWER(
        "c:\\") "\r"      // file, parts' directory
                "\r10");  // 1000 records a part
    bool signalled = false;
    auto signal_if = [&](bool now) {
      if (signalled || !now) return;
      signalled = true;
      EXPECT_GT(SizeOf(tmp.At("BOOK01.IND")), 0) << "the first part is not written yet";
      throw Interrupted{SIGTERM};
    };
    if (shown == kMidWrite) {
      // The split brings its counts to the display at most ten times a second: each look waits
      // long enough for the next to come a few hundred records on.
      backend.on_present = [&](const ScreenModel&) {
        signal_if(SizeOf(tmp.At("BOOK02.IND")) > 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(110));
      };
    } else {
      backend.on_wait = [&](const ScreenModel& s) { signal_if(Shows(s, shown)); };
    }
    EXPECT_EQ(RunUntilSignal(), SIGTERM);
    ASSERT_TRUE(signalled) << Dump();
    EXPECT_EQ(tmp.Read("BOOK.IND"), SortedIndex(0, 1));
  }
  static constexpr const char* kParts[] = {"BOOK01.IND", "BOOK02.IND", "BOOK03.IND"};
};

TEST_F(InterruptedSplitTest, ASignalWhileThePartsAreWrittenLeavesNone) {
  SplitUntilSignal(kMidWrite);
  for (const char* part : kParts) EXPECT_EQ(tmp.Read(part), "<missing>") << part;
}

TEST_F(InterruptedSplitTest, ASignalAtTheSummaryLeavesEveryPart) {
  SplitUntilSignal("BOOK03.IND");
  for (const char* part : kParts) EXPECT_GT(SizeOf(tmp.At(part)), 0) << part;
}

}  // namespace
}  // namespace vx::test
