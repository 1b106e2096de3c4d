// The input streams both backends feed: keys never wait for the pointer, a quick click is seen
// by a whole pass of a polling loop, and a loop that reads only keys lets the pointer move on.

#include "input/input_streams.h"

#include <gtest/gtest.h>

#include "tests/desk_fixture.h"

namespace iconbook {
namespace {

class InputStreamsTest : public ::testing::Test {
 protected:
  double now_ms_ = 0;
  InputStreams input_{[this] { return now_ms_; }, 30};
};

TEST_F(InputStreamsTest, AKeyIsReadAtOnceWhateverThePointerHasWaiting) {
  // A click whose press and release came together: the release waits behind the press...
  input_.PointerTo(300, 290);
  input_.SetButtons(1);
  input_.SetButtons(0);
  ASSERT_EQ(input_.ReadPointer().buttons, 1);
  ASSERT_TRUE(input_.pointer_waiting());
  // ...and the keys typed next are there for the very next key reads, in order.
  input_.PushKey(KeyPress::Typed(U'p'));
  input_.PushKey(KeyPress::Named(Key::Enter));
  EXPECT_EQ(input_.NextKey(), KeyPress::Typed(U'p'));
  EXPECT_EQ(input_.NextKey(), KeyPress::Named(Key::Enter));
  EXPECT_EQ(input_.NextKey(), KeyPress());
}

TEST_F(InputStreamsTest, EachButtonStateLastsAWholePassAndItsMilliseconds) {
  input_.PointerTo(10, 20);
  input_.SetButtons(2);
  input_.SetButtons(0);
  input_.PointerTo(50, 60);
  input_.SetButtons(1);
  // One read a millisecond: 2 for 30 reads (30 ms), then 0 for 30, then 1, where the move
  // before the press put the pointer. The release is seen where it happened, the move after it
  // at the next read.
  std::vector<PointerStatus> seen;
  for (int read = 0; read < 70; ++read) {
    seen.push_back(input_.ReadPointer());
    now_ms_ += 1;
  }
  for (int read : {0, 29}) EXPECT_EQ(seen[read].buttons, 2) << read;
  EXPECT_EQ(seen[29].x, 10);
  for (int read : {30, 59}) EXPECT_EQ(seen[read].buttons, 0) << read;
  EXPECT_EQ(seen[30].x, 10);
  EXPECT_EQ(seen[31].x, 50);
  EXPECT_EQ(seen[60].buttons, 1);
  EXPECT_EQ(seen[60].y, 60);
  EXPECT_FALSE(input_.pointer_waiting());
  // Fast reads: a state lasts its reads even when the milliseconds have passed.
  now_ms_ += 30;
  input_.SetButtons(0);
  input_.SetButtons(4);
  EXPECT_EQ(input_.ReadPointer().buttons, 0);
  now_ms_ += 50;
  for (int read = 1; read < kMinButtonStateReads; ++read)
    EXPECT_EQ(input_.ReadPointer().buttons, 0) << read;
  EXPECT_EQ(input_.ReadPointer().buttons, 4);
  // With nothing waiting the pointer follows the mouse at once, also while a state shows.
  input_.PointerTo(70, 80);
  EXPECT_EQ(input_.ReadPointer().x, 70);
}

TEST_F(InputStreamsTest, APressReadLateIsSeenWhereItCameDownThenWhereItWasMoved) {
  // A finger put down on an icon, moved and lifted, all before the launcher read any of it.
  input_.PointerTo(110, 110);
  input_.SetButtons(1, true);
  for (int step = 20; step <= 100; step += 20) input_.PointerTo(110 + step, 110 + step);
  input_.SetButtons(0);
  std::vector<PointerStatus> seen;
  for (int read = 0; read < 70; ++read) {
    seen.push_back(input_.ReadPointer());
    now_ms_ += 1;
  }
  // Down where it came down for a whole pass, then held where it was moved to, then lifted.
  for (int read : {0, 29}) {
    EXPECT_EQ(seen[read].buttons, 1) << read;
    EXPECT_TRUE(seen[read].touch) << read;
    EXPECT_EQ(seen[read].x, 110) << read;
  }
  for (int read : {30, 59}) {
    EXPECT_EQ(seen[read].buttons, 1) << read;
    EXPECT_EQ(seen[read].y, 210) << read;
  }
  EXPECT_EQ(seen[60].buttons, 0);
  EXPECT_EQ(seen[60].x, 210);
  EXPECT_FALSE(input_.pointer_waiting());
  // A press read as it comes is followed at once.
  now_ms_ += 30;
  input_.SetButtons(2);
  EXPECT_EQ(input_.ReadPointer().buttons, 2);
  input_.PointerTo(300, 200);
  EXPECT_EQ(input_.ReadPointer().x, 300);
}

TEST_F(InputStreamsTest, KeyReadsLetWaitingPointerStatesPass) {
  input_.SetButtons(1);
  input_.SetButtons(0);
  ASSERT_EQ(input_.ReadPointer().buttons, 1);
  // A text prompt reads only keys; the release it never polls for is not kept for later.
  now_ms_ += 100;
  for (int read = 0; read < kMinButtonStateReads; ++read) input_.NextKey();
  EXPECT_FALSE(input_.pointer_waiting());
  EXPECT_EQ(input_.ReadPointer().buttons, 0);
}

// The sequence that once froze the window: a mouse click on OK in the picture list, then the
// program and the directory typed into the text prompts.
class AddIconByMouseTest : public DeskTest {};

TEST_F(AddIconByMouseTest, ClickOnOkThenTypedAnswersPutTheIconInTheBook) {
  MakeDesk("One\r\n{\r\n}\r\n");
  const ProgramResult run = RunScript(scratch_.path(),
                                      "wait 0.1\n"
                                      "choose Icon | Add an Icon\n"
                                      "wait 0.1\n"
                                      "click 290 301\n"  // OK: the first picture, calc.pic
                                      "type myprog -x\n"
                                      "key Enter\n"
                                      "type C:\\TOOLS\n"
                                      "key Enter\n"
                                      "wait 0.1\n"
                                      "key Enter\n"  // No C:\TOOLS here: use it anyway
                                      "wait 0.1\n"
                                      "click 285 256\n"  // Yes
                                      "wait 0.1\n"
                                      "close\n");
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(ReadFile(scratch_.path() / "book.dat"),
            "One\r\n{\r\ncalc.pic\r\n[\r\n 100 \r\n 100 \r\nmyprog -x\r\nC:\\TOOLS\r\n]\r\n}\r\n");
}

}  // namespace
}  // namespace iconbook
