// The printer status test: which status bytes count as ready, and which ports have a printer.
#include "viewprint/print_pages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/byte_reader.h"
#include "viewprint/view_lines.h"

namespace vx {
namespace {

class FixedStatusPrinter : public Printer {
 public:
  explicit FixedStatusPrinter(unsigned char s) : status(s) {}
  unsigned char Status() override { return status; }
  void Write(std::string_view) override {}
  void Finish() override {}
  void Cancel() override {}
  Delivery LastDelivery() const override { return {}; }
  unsigned char status;
};

TEST(PrinterReadyTest, SelectedWithoutTimeOutErrorOrPaperOutIsReady) {
  struct Case {
    unsigned char status;
    bool ready;
  };
  const Case cases[] = {
      {0x10, true},                  // selected
      {0x90, true},                  // selected, not busy
      {0xD0, true},                  // acknowledge and busy are not looked at
      {0x50, true},  {0x00, false},  // not selected
      {0x80, false}, {0x11, false},  // time-out
      {0x18, false},                 // I/O error
      {0x30, false},                 // out of paper
      {0x16, true},                  // bits 1 and 2 are not looked at
  };
  for (const Case& c : cases) {
    FixedStatusPrinter lpt1(c.status);
    EXPECT_EQ(PrinterReady(lpt1, 1), c.ready) << "status " << int(c.status);
  }
}

TEST(PrinterReadyTest, OnlyPortOneHasAPrinter) {
  FixedStatusPrinter lpt1(0x90);
  for (int port : {0, 2, 3, 4, -1}) EXPECT_FALSE(PrinterReady(lpt1, port)) << "port " << port;
}

TEST(PrintFileLinesTest, CtrlZThatEndsTheFileIsNoLine) {
  // The viewer's lines and the printer's lines of a print file copied from DOS.
  const std::string z(1, kCtrlZ);
  for (const std::string& tail : {z, z + "\r\n"}) {
    const std::string file = "       INDEX\r\n\r\n       apples, 2\r\n" + tail;
    std::vector<std::string> viewed, printed;
    std::string line;
    ByteReader view = ByteReader::FromString(file);
    while (ReadViewLine(view, line)) viewed.push_back(line);
    ByteReader print = ByteReader::FromString(file);
    while (print.ReadLine(line)) printed.push_back(line);
    const std::vector<std::string> expected = {"       INDEX", "", "       apples, 2"};
    EXPECT_EQ(viewed, expected);
    EXPECT_EQ(printed, expected);
  }
}

}  // namespace
}  // namespace vx
