// Test support for screen tests: a state on the memory backend (the console alone, or the whole
// program state), a way to run an operation until its key script ends, and readers of rows and
// attributes.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "files/cp437.h"
#include "screen/console.h"
#include "screen/keys.h"
#include "screen/memory_backend.h"

namespace vx::test {

template <class State>
class ScreenFixture : public ::testing::Test {
 protected:
  ScreenFixture() : st(backend) {}

  // Runs `op` until it returns, or until it waits for a key the script does not have.
  // Returns true when the script ran out (the usual way a screen test stops).
  bool Run(const std::function<void()>& op) {
    try {
      op();
    } catch (const ScriptEnded&) {
      return true;
    }
    return false;
  }

  // Row `r` as UTF-8, trailing blanks removed.
  std::string Row(int r) const { return RowUtf8(st.screen, r); }
  // `n` characters of row `r` from column `c`, as UTF-8 (blanks kept).
  std::string Text(int r, int c, int n) const {
    std::string bytes;
    for (int i = 0; i < n; ++i) bytes.push_back(static_cast<char>(st.screen.At(r, c + i).ch));
    return Cp437ToUtf8(bytes);
  }
  unsigned char Attr(int r, int c) const { return st.screen.At(r, c).attr; }
  // Whether every cell of row `r`, columns c1..c2, has attribute `a`.
  bool AttrRun(int r, int c1, int c2, unsigned char a) const {
    for (int c = c1; c <= c2; ++c)
      if (st.screen.At(r, c).attr != a) return false;
    return true;
  }
  std::string Dump() const { return ScreenDump(st.screen); }

  MemoryBackend backend;
  State st;
};

// The console services alone.
using ConsoleFixture = ScreenFixture<Console>;

}  // namespace vx::test
