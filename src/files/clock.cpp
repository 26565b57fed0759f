/*
 * Now answers from the stored fixed value while one is set, otherwise from the system clock.
 */
#include "files/clock.h"

#include <ctime>
#include <optional>

namespace vx {
namespace {
std::optional<DateTime> g_fixed;
}

DateTime Now() {
  if (g_fixed) return *g_fixed;
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  // tm counts years from 1900 and months from 0, so 124 and 0 become 2024 and 1.
  return DateTime{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

void SetClockForTests(const DateTime* fixed) {
  if (fixed) {
    g_fixed = *fixed;
  } else {
    g_fixed.reset();
  }
}

}  // namespace vx
