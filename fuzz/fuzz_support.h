// What every fuzz target shares: undefined behaviour stops the run, so that it counts as a crash.
#pragma once

#include <cstdio>
#include <cstdlib>

extern "C" const char* __ubsan_default_options() {
  return "halt_on_error=1:print_stacktrace=1";
}

// Stops the run with a message when an expectation of the code under test does not hold.
#define FUZZ_CHECK(cond)                                                            \
  do {                                                                              \
    if (!(cond)) {                                                                  \
      std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #cond); \
      std::abort();                                                                 \
    }                                                                               \
  } while (0)
