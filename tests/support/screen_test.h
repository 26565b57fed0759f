// Test support for the program's screens: the fixture of screen_fixture.h on the whole program
// state.
#pragma once

#include "dialogs/program_state.h"
#include "support/screen_fixture.h"

namespace vx::test {

using ScreenTest = ScreenFixture<ProgramState>;

}  // namespace vx::test
