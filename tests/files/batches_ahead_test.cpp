// Batches filled ahead on a thread: the caller takes them in the order they were filled, the
// same as when its own thread fills each; the thread never runs more than the ring ahead, and an
// owner that goes half way stops it.
#include "files/batches_ahead.h"

#include <gtest/gtest.h>

#include <atomic>
#include <vector>

namespace vx {
namespace {

struct Numbers {
  std::vector<int> values;
};

TEST(BatchesAhead, TakenInTheOrderFilledOnAThreadOrNot) {
  for (const bool ahead : {true, false}) {
    int next = 0;
    std::atomic<int> most_ahead{0};
    std::atomic<int> taken{0};
    BatchesAhead<Numbers, 3> batches([&](Numbers& batch) {
      batch.values.clear();
      for (int i = 0; i < 5; ++i) batch.values.push_back(next++);
      most_ahead = std::max(most_ahead.load(), next / 5 - taken.load());
      return next < 200;
    });
    batches.Start(ahead);
    EXPECT_EQ(batches.OnAThread(), ahead);
    std::vector<int> got;
    for (bool more = true; more;) {
      const Numbers& batch = batches.Next();
      got.insert(got.end(), batch.values.begin(), batch.values.end());
      more = got.size() < 200;
      ++taken;
      if (more) batches.GiveBack();
    }
    ASSERT_EQ(got.size(), 200u) << ahead;
    for (int i = 0; i < 200; ++i) EXPECT_EQ(got[static_cast<std::size_t>(i)], i) << ahead;
    // Filled at most the ring ahead of those taken (the one taken counted).
    EXPECT_LE(most_ahead.load(), 3) << ahead;
  }
}

TEST(BatchesAhead, StopsWhenItsOwnerGoesHalfWay) {
  std::atomic<int> filled{0};
  {
    BatchesAhead<Numbers, 2> batches([&](Numbers& batch) {
      batch.values.assign(1, filled++);
      return true;  // no end of its own
    });
    batches.Start(true);
    EXPECT_EQ(batches.Next().values.front(), 0);
    batches.GiveBack();
    EXPECT_EQ(batches.Next().values.front(), 1);
  }  // returns once the thread has stopped
  EXPECT_LE(filled.load(), 4);
}

}  // namespace
}  // namespace vx
