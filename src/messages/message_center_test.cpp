#include "messages/message_center.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/message_center_fixture.h"
#include "messages/send_message.h"
#include "formats/messages/message_record.h"

namespace tovrak {
namespace {

using testing::Message;
using testing::MessageCenterTest;
using testing::Padded;

// Sending: the saved record byte for byte, check sum included; the two
// blanks typed in a row are stored as one, the text keeps its case; "S" and
// "Q" after the text are each read as one key (a read takes its own length).
TEST_F(MessageCenterTest, SendSavesTheRecordExactly) {
  s.Type("S" "mary jones\r" "hello\r" "Hi  there  Mary\r" "S" "Q");
  game.waitingCount = RunMessageCenter(game.session, game.keys, game.options, game.waitingCount, s.Recipients());
  std::vector<uint8_t> expected(kMessageRecordLength, ' ');
  auto put = [&expected](size_t offset, const std::string& text) {
    std::copy(text.begin(), text.end(), expected.begin() + offset);
  };
  expected[0] = 0;
  expected[1] = 0;
  put(2, "MARY JONES");
  put(27, "JOHN SMITH");
  put(52, "03-14-2026");
  put(62, "HOME BBS");
  put(97, "HOME BBS");
  put(132, "Hi there Mary");
  put(933, "HELLO");
  // 7234 (the padded codes of JOHN SMITH, MARY JONES, HELLO and line 1) as a
  // little-endian double: 0x40BC420000000000.
  put(968, std::string("\0\0\0\0\0\x42\xBC\x40", 8));
  const auto saved = RawMessages();
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_EQ(saved[0], expected);
  EXPECT_EQ(game.keys.WaitSeconds(), 299);
}

// Errors: every way out before "S" saves nothing.
TEST_F(MessageCenterTest, NothingSavedWithoutSave) {
  struct Case {
    const char* name;
    std::string keys;
  };
  const Case cases[] = {
      {"empty recipient", "S\rQ"},
      {"unknown recipient", "Snobody\r\rQ"},
      {"empty subject", "Smary jones\r\rQ"},
      {"abort", "Smary jones\rhello\rtext\rXAQ"},
  };
  for (const Case& c : cases) {
    testing::ScriptedGame fresh;
    fresh.options.playerName = Padded("JOHN SMITH", 30);
    fresh.Type(c.keys);
    Game& freshGame = fresh.game();
    freshGame.waitingCount =
        RunMessageCenter(fresh.session(), freshGame.keys, fresh.options, freshGame.waitingCount, fresh.Recipients());
    EXPECT_TRUE(Messages().empty()) << c.name;
  }
  s.Type("Snobody\r\rQ");
  game.waitingCount = RunMessageCenter(game.session, game.keys, game.options, game.waitingCount, s.Recipients());
  EXPECT_TRUE(Sent("Not a Current Player")) << "the unknown recipient is told so";
}

// A new message takes the first read slot, else goes after the last.
TEST_F(MessageCenterTest, SaveReusesTheFirstReadSlot) {
  WriteMessages({Message("A", "B", "KEEP"), Message("A", "B", "OLD", 1), Message("A", "B", "OLD TOO", 1)});
  s.Type("Smary jones\rfirst\rtext\rS" "Smary jones\rsecond\rtext\rS" "Smary jones\rthird\rtext\rS" "Q");
  game.waitingCount = RunMessageCenter(game.session, game.keys, game.options, game.waitingCount, s.Recipients());
  const auto messages = Messages();
  ASSERT_EQ(messages.size(), 4u);
  EXPECT_EQ(messages[0].subject, Padded("KEEP", 35));
  EXPECT_EQ(messages[1].subject, Padded("FIRST", 35));
  EXPECT_EQ(messages[2].subject, Padded("SECOND", 35));
  EXPECT_EQ(messages[3].subject, Padded("THIRD", 35));
}

TEST_F(MessageCenterTest, CountsOnlyMessagesWaitingForTheCaller) {
  WriteMessages({
      Message("JOHN SMITH", "MARY", "ONE"),
      Message("JOHN SMITH", "MARY", "READ", 1),
      Message("JOHN SMITH", "MARY", "ELSEWHERE", 0, "FAR BBS"),
      Message("MARY JONES", "JOHN", "NOT MINE"),
      Message("JOHN SMITH", "MARY", "TWO"),
  });
  EXPECT_EQ(CountWaitingMessages(game.session.out, game.session.run, game.options), 2);
  EXPECT_TRUE(Sent("Checking For Messages....."));
}

TEST_F(MessageCenterTest, MissingFileMeansNoMessagesAndIsCreated) {
  EXPECT_EQ(CountWaitingMessages(game.session.out, game.session.run, game.options), 0);
  EXPECT_TRUE(dir.Exists(kMessageFileName));
}

// Reading: each waiting message in turn, marked read, the count going down;
// others' messages left alone; control characters from the file blanked.
TEST_F(MessageCenterTest, ReadMarksEachWaitingMessageRead) {
  WriteMessages({Message("JOHN SMITH", "MARY", "FIRST\x07ONE"), Message("MARY JONES", "JOHN", "NOT MINE"),
                 Message("JOHN SMITH", "MARY", "SECOND")});
  game.waitingCount = 2;
  s.Type("R\r\rQ");
  game.waitingCount = RunMessageCenter(game.session, game.keys, game.options, game.waitingCount, s.Recipients());
  const auto messages = Messages();
  EXPECT_EQ(messages[0].readFlag, 1);
  EXPECT_EQ(messages[1].readFlag, 0);
  EXPECT_EQ(messages[2].readFlag, 1);
  EXPECT_EQ(game.waitingCount, 0);
  EXPECT_TRUE(Sent("FIRST ONE"));
  EXPECT_FALSE(Sent("FIRST\x07ONE"));
  EXPECT_EQ(RawMessages()[0][933 + 5], 7) << "the file itself is not changed";
}

// Edge: with nothing waiting, the menu has no "R" and "R" reads nothing.
TEST_F(MessageCenterTest, NoReadingWhenNothingWaits) {
  WriteMessages({Message("JOHN SMITH", "MARY", "ARRIVED LATER")});
  s.Type("RQ");
  game.waitingCount = RunMessageCenter(game.session, game.keys, game.options, game.waitingCount, s.Recipients());
  EXPECT_EQ(Messages()[0].readFlag, 0);
  EXPECT_NE(s.t.ScreenText(12).find("( )ead Your Messages"), std::string::npos) << s.t.ScreenText(12);
}

// Edge: the reply goes to the sender, on the sender's BBS, with the subject,
// into the slot of the message just read.
TEST_F(MessageCenterTest, ReplyReusesTheSlotJustRead) {
  WriteMessages({Message("JOHN SMITH", "MARY JONES", "LUNCH")});
  game.waitingCount = 1;
  s.Type("R" "R" "yes  please\r" "S" "Q");
  game.waitingCount = RunMessageCenter(game.session, game.keys, game.options, game.waitingCount, s.Recipients());
  const auto messages = Messages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].readFlag, 0);
  EXPECT_EQ(messages[0].toName, Padded("MARY JONES", 25));
  EXPECT_EQ(messages[0].toBbs, Padded("FAR BBS", 35));
  EXPECT_EQ(messages[0].fromName, Padded("JOHN SMITH", 25));
  EXPECT_EQ(messages[0].subject, Padded("LUNCH", 35));
  EXPECT_EQ(messages[0].lines[0], Padded("yes please", 80));
  EXPECT_EQ(game.waitingCount, 0);
}

// Edge: reading marks the message read even when the reply is aborted, and
// the aborted reply does not carry over to the next message.
TEST_F(MessageCenterTest, AbortedReplyStillMarksRead) {
  WriteMessages({Message("JOHN SMITH", "MARY JONES", "LUNCH"), Message("JOHN SMITH", "MARY JONES", "DINNER")});
  game.waitingCount = 2;
  s.Type("R" "R" "no\r" "A" "\r" "Q");
  game.waitingCount = RunMessageCenter(game.session, game.keys, game.options, game.waitingCount, s.Recipients());
  const auto messages = Messages();
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0].readFlag, 1);
  EXPECT_EQ(messages[0].subject, Padded("LUNCH", 35));
  EXPECT_EQ(messages[1].readFlag, 1);
  EXPECT_EQ(messages[1].subject, Padded("DINNER", 35));
  EXPECT_EQ(game.waitingCount, 0);
}

TEST_F(MessageCenterTest, DrawInputFieldShowsTheFieldAndReturnsToItsStart) {
  DrawInputField(s.session().out, 0, 3, 5, 10, 7);
  DrawInputField(s.session().out, '.', 2, 6, 1, 7);
  EXPECT_EQ(s.t.ScreenText(5, 10, 13), "\xFE\xFE\xFE ");
  EXPECT_EQ(s.t.ScreenText(6, 1, 3), ".. ");
  EXPECT_EQ(s.session().out.CurRow, 6);
  EXPECT_EQ(s.session().out.CurCol, 1);
}

}  // namespace
}  // namespace tovrak
