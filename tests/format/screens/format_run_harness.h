// Option 9 driven from the main menu on the memory screen: an index file in a temporary directory
// mapped to drive D:, key scripts for the file prompts, and what the run showed on its way (the
// screens it waited on, to be compared as pictures or row by row).
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "app/startup.h"
#include "files/cp437.h"
#include "format/screens/format_option.h"
#include "indexfile/sort_key.h"
#include "screen/keys.h"
#include "support/screen_picture.h"
#include "support/screen_test.h"
#include "support/temp_dir.h"

namespace vx::test {

inline std::string RunFixture(const std::string& name) {
  std::ifstream in(std::string(VX_FIXTURES) + "/run/" + name, std::ios::binary);
  EXPECT_TRUE(in) << "missing fixture " << name;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The twelve header lines of a sorted index of the given kind ("Merged" or "Names/Subjects") and
// status word, each with CR LF.
inline std::string IndexHeader(const std::string& kind = "Merged",
                               const std::string& status = "Sorted") {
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
         "     \"" +
         kind +
         "\",\"Letter-by-letter\",\"Float\",\"Greek\"\r\n"
         "Words to be ignored in sorting:\r\n"
         "     \"\"\r\n"
         "*** USER'S DATA FOLLOWS BELOW ***\r\n";
}

class FormatRunTest : public ScreenTest {
 protected:
  void SetUp() override {
    st.options.words = "white";
    st.drives.Map('D', tmp.path());
    backend.on_wait = [this](const ScreenModel& s) {
      waits.push_back({s, backend.beeps});
      // The two message lines of every error report, once per report, joined by "|".
      const bool boxed = RowBytes(s, 21).substr(35, 9) == "\xB4 Error \xC3";
      if (boxed && !in_report) reports.push_back(BoxLine(s, 22) + "|" + BoxLine(s, 23));
      in_report = boxed;
    };
  }

  static std::string BoxLine(const ScreenModel& s, int row) {
    std::string line = RowBytes(s, row).substr(2, 77);
    line.erase(line.find_last_not_of(' ') + 1);
    return Cp437ToUtf8(line);
  }

  // Chooses 9 at the menu and answers the two file prompts (each field is emptied first, since
  // it offers the last answer) and the overwrite warning.
  void TypeFiles(const std::string& input, const std::string& print,
                 const std::string& directory = "D:\\", const std::string& print_dir = "D:\\") {
    if (from_menu) backend.Type("9");
    backend.Type(keys::kEsc + directory + "\r");
    backend.Type(keys::kEsc + input + "\r");
    backend.Type(keys::kEsc + print_dir + "\r");
    backend.Type(keys::kEsc + print + "\r");
    backend.Type("\r");
  }

  // Starts the program and runs it until the key script ends; true when it did end so.
  bool RunProgram() {
    return Run([&] { StartUp(st); });
  }

  // Runs option 9 alone, after the preparations of the start-up, until it ends or the script
  // does (then the key "9" of TypeFiles is not wanted). True when it left through AbortToMenu.
  bool RunOptionAlone() {
    ChooseColorScheme(st);
    st.FoldTable = BuildFoldTable();
    bool aborted = false;
    Run([&] {
      try {
        RunFormatOption(st);
      } catch (const MenuAbort&) {
        aborted = true;
      }
    });
    return aborted;
  }

  // The first wait whose screen satisfies `check`, or nullptr.
  const ScreenModel* FirstWait(const std::function<bool(const ScreenModel&)>& check,
                               int* beeps = nullptr) const {
    for (const auto& w : waits) {
      if (!check(w.screen)) continue;
      if (beeps != nullptr) *beeps = w.beeps;
      return &w.screen;
    }
    return nullptr;
  }
  // The first wait whose screen shows `utf8` somewhere.
  const ScreenModel* FirstWaitShowing(const std::string& utf8, int* beeps = nullptr) const {
    return FirstWait([&](const ScreenModel& s) { return ShowsText(s, utf8); }, beeps);
  }

  static bool ShowsText(const ScreenModel& s, const std::string& utf8) {
    for (int r = 1; r <= 25; ++r)
      if (RowUtf8(s, r).find(utf8) != std::string::npos) return true;
    return false;
  }

  struct Wait {
    ScreenModel screen;
    int beeps;  // beeps sounded before this wait
  };

  TempDir tmp;
  bool from_menu = true;  // TypeFiles starts with the menu choice
  std::vector<Wait> waits;
  std::vector<std::string> reports;
  bool in_report = false;
};

}  // namespace vx::test
