// The local date and time written into headers; tests fix it through SetClockForTests.
#pragma once

namespace vx {

struct DateTime {
  int year = 1980, month = 1, day = 1;
  int hour = 0, minute = 0, second = 0;
};

// The system's local date and time, or the fixed value a test has set.
DateTime Now();
// Fixes the clock (tests); nullptr restores the system clock.
void SetClockForTests(const DateTime* fixed);

}  // namespace vx
