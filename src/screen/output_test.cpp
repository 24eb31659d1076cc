/*
 * Tests NewLines through the test door's caller side: the extra line end sent at the bottom row,
 * counts below 1, and a local run that sends nothing but still moves the row.
 */
#include "screen/output.h"

#include <gtest/gtest.h>

#include "testing/test_door.h"

namespace tovrak {
namespace {

class OutputTest : public ::testing::Test {
 protected:
  testing::TestDoor t;
  Output& out = t.session().out;
};

// NewLines: the caller's screen scrolls once more at the bottom row.
TEST_F(OutputTest, NewLinesAtTheBottomRow) {
  out.CurRow = 22;
  out.CurCol = 40;
  NewLines(out, 3);
  // From row 22, the first line end reaches row 23. Each of the other two passes row 23, sends one
  // more line end and stays at 23, which makes five in all.
  EXPECT_EQ(t.TakeCallerBytes(), "\r\n" + std::string("\r\n\r\n") + "\r\n\r\n");
  EXPECT_EQ(out.CurRow, 23);
  EXPECT_EQ(out.CurCol, 1);
}

TEST_F(OutputTest, NewLinesBelowOneDoesNothing) {
  out.CurRow = 5;
  out.CurCol = 40;
  for (int count : {0, -2}) NewLines(out, count);
  EXPECT_EQ(t.TakeCallerBytes(), "");
  EXPECT_EQ(out.CurRow, 5);
  EXPECT_EQ(out.CurCol, 40);
}

TEST_F(OutputTest, NewLinesInALocalRunSendsNothing) {
  out.localArgument = true;
  NewLines(out, 2);
  EXPECT_EQ(t.TakeCallerBytes(), "");
  EXPECT_EQ(out.CurRow, 3);
}

}  // namespace
}  // namespace tovrak
