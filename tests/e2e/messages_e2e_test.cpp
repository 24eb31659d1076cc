// The message center through the real binary as a BBS starts it: one caller
// sends a message, another finds it waiting, reads it and answers it, and
// the answer waits for the first caller on the next run.
#include "bbs_tree.h"
#include "caller.h"
#include "door_visit.h"
#include "prompts.h"
#include "pty_runner.h"
#include "term_emulator.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace tovrak::e2e {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kWaiting = "Message(s) Waiting";
constexpr std::string_view kReloads = "Please wait while The Dugout BBS reloads.";

class MessagesE2eTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(fs::exists(TOVRAK_BINARY)) << TOVRAK_BINARY << " has not been built";
    std::vector<std::string> lines = tree_.ConfigLines();
    lines.at(4 + 1) = "9";    // games a day: enough for every run here
    lines.at(4 + 32) = "Y";  // MessageCenter
    config_ = BbsTree::WriteConfig(tree_.DoorDir(), lines);
  }

  BbsTree tree_;
  fs::path config_;
};

TEST_F(MessagesE2eTest, AMessageIsSentReadAndAnswered) {
  // Bob's first run puts him in the player file: only known players get mail.
  {
    Visit bob(tree_, config_, "Bob Jones", std::string(kReloads));
    ASSERT_TRUE(bob.ToFirstTurn());
    EXPECT_TRUE(bob.caller().screen().Contains("Message Center")) << bob.caller().Report();
    EXPECT_FALSE(bob.caller().screen().Contains(kWaiting));
    ASSERT_NO_FATAL_FAILURE(bob.QuitAndLeave());
  }

  // Alice sends; an unknown name is turned away first.
  {
    Visit alice(tree_, config_, "Alice Smith", std::string(kReloads));
    Caller& caller = alice.caller();
    ASSERT_TRUE(alice.ToFirstTurn());
    ASSERT_TRUE(Steps(caller, {{"M", kSendKey}, {"S", "To:"}, {"NOBODY HOME\r", "Not a Current Player"}}));
    ASSERT_TRUE(Steps(caller, {{"\r", kSendKey},
                               {"S", "To:"},
                               {"BOB JONES\r", "Subj:"},
                               {"LINEUP CHANGE\r", kWordWrap},
                               {"Meet me at the plate.\r", kSaveOrAbort},
                               {"S", kSendKey}}));
    EXPECT_FALSE(caller.since_key().Contains(kReadKey)) << "nothing waits for Alice. " << caller.Report();
    ASSERT_TRUE(Steps(caller, {{"Q", kTurn}}));
    ASSERT_NO_FATAL_FAILURE(alice.QuitAndLeave());
  }

  // Bob finds it waiting, reads it and answers it.
  {
    Visit bob(tree_, config_, "Bob Jones", std::string(kReloads));
    Caller& caller = bob.caller();
    ASSERT_TRUE(bob.ToFirstTurn());
    EXPECT_TRUE(caller.screen().Contains(kWaiting)) << caller.Report();
    ASSERT_TRUE(Steps(caller, {{"M", kReadKey}, {"R", kReplyPrompt}}));
    const TermEmulator& message = caller.since_key();
    EXPECT_TRUE(message.Contains("  To: BOB JONES, The Dugout BBS")) << caller.Report();
    EXPECT_TRUE(message.Contains("From: ALICE SMITH, The Dugout BBS")) << caller.Report();
    EXPECT_TRUE(message.Contains("Subj: LINEUP CHANGE")) << caller.Report();
    EXPECT_EQ(message.Text(7, 1, 21), "Meet me at the plate.") << caller.Report();
    ASSERT_TRUE(Steps(caller, {{"R", kWordWrap}}));
    EXPECT_TRUE(caller.since_key().Contains("  To: ALICE SMITH, The Dugout BBS")) << caller.Report();
    EXPECT_TRUE(caller.since_key().Contains("Subj: LINEUP CHANGE")) << caller.Report();
    ASSERT_TRUE(Steps(caller, {{"Count me in.\r", kSaveOrAbort}, {"S", kSendKey}}));
    // The one message is read: nothing waits any more.
    EXPECT_FALSE(caller.since_key().Contains(kReadKey)) << caller.Report();
    ASSERT_TRUE(Steps(caller, {{"Q", kTurn}}));
    EXPECT_FALSE(caller.since_key().Contains(kWaiting)) << caller.Report();
    ASSERT_NO_FATAL_FAILURE(bob.QuitAndLeave());
  }

  // The answer waits for Alice.
  {
    Visit alice(tree_, config_, "Alice Smith", std::string(kReloads));
    Caller& caller = alice.caller();
    ASSERT_TRUE(alice.ToFirstTurn());
    EXPECT_TRUE(caller.screen().Contains(kWaiting)) << caller.Report();
    ASSERT_TRUE(Steps(caller, {{"M", kReadKey}, {"R", kReplyPrompt}}));
    EXPECT_TRUE(caller.since_key().Contains("From: BOB JONES, The Dugout BBS")) << caller.Report();
    EXPECT_EQ(caller.since_key().Text(7, 1, 12), "Count me in.") << caller.Report();
    ASSERT_TRUE(Steps(caller, {{"\r", kSendKey}, {"Q", kTurn}}));
    ASSERT_NO_FATAL_FAILURE(alice.QuitAndLeave());
  }
}

// A CP437 caller's accented letters are text: stored byte for byte (the
// subject capitalised in its ASCII letters only) and shown back as typed.
TEST_F(MessagesE2eTest, ACp437CallersAccentedLettersAreStoredAndShownBack) {
  {
    Visit alice(tree_, config_, "Alice Smith", std::string(kReloads));
    Caller& caller = alice.caller();
    ASSERT_TRUE(alice.ToFirstTurn());
    ASSERT_TRUE(Steps(caller, {{"M", kSendKey},
                               {"S", "To:"},
                               {"ALICE SMITH\r", "Subj:"},
                               {"caf\x82 cr\x8ame\r", kWordWrap},
                               {"D\x82j\x85 vu \x85 c\x93t\x82, \x9c" "5.\r", kSaveOrAbort},
                               {"S", kSendKey},
                               {"Q", kTurn}}));
    ASSERT_NO_FATAL_FAILURE(alice.QuitAndLeave());
  }
  const std::string stored = ReadFile(tree_.DoorDir() / "TOVRAK.MSG");
  EXPECT_NE(stored.find("CAF\x82 CR\x8aME"), std::string::npos);
  EXPECT_NE(stored.find("D\x82j\x85 vu \x85 c\x93t\x82, \x9c" "5."), std::string::npos);

  Visit alice(tree_, config_, "Alice Smith", std::string(kReloads));
  Caller& caller = alice.caller();
  ASSERT_TRUE(alice.ToFirstTurn());
  ASSERT_TRUE(Steps(caller, {{"M", kReadKey}, {"R", kReplyPrompt}}));
  EXPECT_TRUE(caller.since_key().Contains("Subj: CAFé CRèME")) << caller.Report();
  EXPECT_TRUE(caller.since_key().Contains("Déjà vu à côté, £5.")) << caller.Report();
  ASSERT_TRUE(Steps(caller, {{"\r", kSendKey}, {"Q", kTurn}}));
  ASSERT_NO_FATAL_FAILURE(alice.QuitAndLeave());
}

}  // namespace
}  // namespace tovrak::e2e
