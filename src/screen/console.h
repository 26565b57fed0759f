// The text screen services: console output at the cursor, direct writes with an attribute,
// bars, frames, boxes, and the keyboard. Everything works on the in-memory screen model; the
// backend shows it when the program waits for or polls a key.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

#include "screen/backend.h"
#include "screen/color_scheme.h"
#include "screen/screen_model.h"

namespace vx {

constexpr int kKeep = -1;  // an omitted cursor argument
constexpr int kLineTableSize = 1001;

struct ScreenRectBuffer {
  std::array<Cell, 1920> cells{};
};

struct Console {
  explicit Console(Backend& b) : backend(&b) {}
  ScreenModel screen;
  Backend* backend;
  ColorScheme scheme;
  bool ExitArmed = false;
  ScreenRectBuffer save_buffer;  // the one screen-save buffer
  std::array<std::string, kLineTableSize> LineTable;
  // When the display was last brought up to date by a long loop (RefreshDisplayNowAndThen).
  struct {
    std::uint64_t calls = 0;
    std::chrono::steady_clock::time_point last{};
  } refresh;
  // The progress box, between show and remove.
  struct {
    bool shown = false;
    int row = 0, col = 0, width = 0;
    std::array<Cell, 72> cells{};
  } progress;
};

// Thrown by AbortToMenu after "Re-initializing ..." is shown; the menu loop catches it.
struct MenuAbort {};

// --- console output ---
void MoveCursor(Console& c, int row, int col = kKeep, int visible = kKeep);
void SetCursorShape(Console& c, int start, int end);
void PrintText(Console& c, std::string_view text);
void PrintLine(Console& c, std::string_view text);
void TabTo(Console& c, int col);
void SetScrollRegion(Console& c, int top, int bottom);
void ClearScrollRegion(Console& c);
void ClearScreen(Console& c);
unsigned char CharAt(const Console& c, int row, int col);
int CursorRow(const Console& c);
int CursorColumn(const Console& c);
void SetConsoleColors(Console& c, int fg, int bg);

// --- direct writes ---
void PutText(Console& c, std::string_view text, int row, int col);
void PutHighlight(Console& c, std::string_view text, int row, int col);
void PutAttr(Console& c, std::string_view text, int row, int col, unsigned char attr);
int CenterColumn(std::string_view text);
void PutMarked(Console& c, std::string_view text, int row, int col);
void ShowNotice(Console& c, std::string_view text);
void PutLines(Console& c, int row, int col, int count);

// --- bars ---
void ShowTitleBar(Console& c, std::string_view title, int option);
void ClearWorkArea(Console& c, std::string_view title, int option);
void ClearFromRow(Console& c, int row);
void ShowExitLegend(Console& c);
void ClearBottomLine(Console& c);
void ReleaseBottomLine(Console& c);
void ShowBottomMessage(Console& c, std::string_view text);

// --- frames, boxes, rectangles ---
void DrawFrame(Console& c, int top, int left, int bottom, int right);
void ShowProgressBox(Console& c, std::string_view text, int mode, int row);
void SaveScreenRect(Console& c, ScreenRectBuffer& buf, int top, int left, int bottom, int right);
void RestoreScreenRect(Console& c, const ScreenRectBuffer& buf, int top, int left, int bottom,
                       int right);
void ScrollRect(Console& c, int top, int left, int bottom, int right, int lines);
void SetBlinking(Console& c, bool on);
void Beep(Console& c);

// --- the display during long loops ---
// The backend shows the screen when the program waits for or polls a key. A long loop that does
// neither (writing a file, merging) calls RefreshDisplay once when its screen is drawn and
// RefreshDisplayNowAndThen as it goes: that ends the run on a signal at every call, looks at the
// clock once in 1024 calls and shows the screen at most ten times a second, the first look after
// RefreshDisplay always.
void RefreshDisplay(Console& c);
void RefreshDisplayNowAndThen(Console& c);

// --- keyboard ---
std::string WaitKey(Console& c);
void FlushKeyboard(Console& c);
void PollForExit(Console& c);
void WaitForSpaceBar(Console& c);
[[noreturn]] void AbortToMenu(Console& c);

}  // namespace vx
