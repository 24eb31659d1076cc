#include "game/show_right.h"

#include "testing/game_fixture.h"

namespace tovrak {
namespace {

class ShowRightTest : public testing::GameTest {};

// A field keeps its right edge: a longer number grows to the left.
TEST_F(ShowRightTest, RightEdgeStays) {
  struct Case {
    long long value;
    std::string shown;  // columns 45 to 49
  };
  const Case cases[] = {{7, "X  7X"}, {42, "X 42X"}, {100, "X100X"}, {1234, "1234X"}};
  for (const Case& c : cases) {
    Mark(4, 45);
    Mark(4, 49);
    ShowRight(t.session().out, c.value, {4, 46, 3, 13});
    EXPECT_EQ(t.ScreenText(4, 45, 49), c.shown) << c.value;
  }
  EXPECT_EQ(t.ScreenAttr(4, 46), 0x0D);
}

}  // namespace
}  // namespace tovrak
