#include <gtest/gtest.h>

#include "services/Module1.h"
#include "services/desktop/Module1Desktop.h"

namespace {

struct Case {
  int reference, size, offset;
};

// Half the difference, truncated toward zero for either sign.
TEST(CenterOffset, HalfTheDifferenceTruncatedTowardZero) {
  const Case cases[] = {
      {600, 600, 0},    // equal sizes: on the reference's own edge
      {694, 600, 47},   // even difference
      {487, 300, 93},   // 93.5
      {600, 607, -3},   // -3.5, not -4
      {300, 487, -93},  // -93.5
      {600, 602, -1},   // even and negative
      {1, 0, 0},        // 0.5
      {0, 1, 0},        // -0.5
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Module1::CenterOffset(c.reference, c.size), c.offset)
        << c.reference << " over " << c.size;
  }
}

}  // namespace
