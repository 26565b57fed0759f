// Key scripts for field tests: each argument is an extended key text (NUL and a scan code) or
// a run of ordinary keys, one per byte.
#pragma once

#include <string>
#include <vector>

#include "screen/keys.h"
#include "screen/memory_backend.h"

namespace vx::test {

inline void Script(MemoryBackend&) {}

template <typename... Rest>
void Script(MemoryBackend& backend, const std::string& keys, const Rest&... rest) {
  if (keys::IsExtended(keys)) {
    backend.Key(keys);
  } else {
    backend.Type(keys);
  }
  Script(backend, rest...);
}

inline void ScriptAll(MemoryBackend& backend, const std::vector<std::string>& keys) {
  for (const std::string& k : keys) Script(backend, k);
}

}  // namespace vx::test
