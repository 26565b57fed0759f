// The two ends of a stream of entries in sorted order: a source read one entry at a time (a run
// in memory, a run file) and a sink that takes them (a run file, the sorted file).
#pragma once

#include "sort/sort_entry.h"

namespace vx {

class EntrySource {
 public:
  virtual ~EntrySource() = default;
  // Moves to the next entry; false when there is none. The entry of Current() stays valid until
  // the next call.
  virtual bool Next() = 0;
  const EntryView& Current() const { return current_; }

 protected:
  EntryView current_;
};

class EntrySink {
 public:
  virtual ~EntrySink() = default;
  virtual void Put(const EntryView& entry) = 0;
};

}  // namespace vx
