// A message center visit in a scratch working directory: the caller JOHN
// SMITH on HOME BBS, with MARY JONES in the player file, and helpers to lay
// out the message file and read it back.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/files/record_file.h"
#include "testing/scripted_game.h"
#include "testing/temp_dir.h"
#include "formats/messages/message_record.h"
#include "formats/records/player_record.h"

namespace tovrak::testing {

// resize pads with spaces or cuts the tail, so "JOHN SMITH" becomes 30 characters and a longer
// name is cut to the width.
inline std::string Padded(const std::string& text, size_t width) {
  std::string padded = text;
  padded.resize(width, ' ');
  return padded;
}

// Defaults give an unread message to HOME BBS from FAR BBS; the first line is built from the
// subject, so messages with different subjects have different bodies.
inline MessageRecord Message(const std::string& to, const std::string& from, const std::string& subject,
                             int readFlag = 0, const std::string& toBbs = "HOME BBS") {
  MessageRecord record{.readFlag = readFlag,
                       .toName = to,
                       .fromName = from,
                       .msgDate = "03-01-2026",
                       .fromBbs = "FAR BBS",
                       .toBbs = toBbs,
                       .subject = subject};
  record.lines[0] = "line one of " + subject;
  return record;
}

class MessageCenterTest : public ::testing::Test {
 protected:
  // The player file starts with one record, MARY JONES, written before any test body runs; the
  // caller's own record is not in it.
  MessageCenterTest() {
    s.options.playerName = Padded("JOHN SMITH", 30);
    s.options.messageCenter = true;
    s.session().run.info.bbsName = "HOME BBS";
    // The wall clock is fixed at 10:00 on 2026-03-14 for every test of this fixture.
    s.t.clock().SetWallTime({.year = 2026, .month = 3, .day = 14, .hour = 10});
    PlayerRecord mary;
    mary.playerName = Padded("MARY JONES", 30);
    const std::vector<uint8_t> bytes = EncodePlayerRecord(mary);
    dir.Write(kPlayerFileName, std::string(bytes.begin(), bytes.end()));
  }

  void WriteMessages(const std::vector<MessageRecord>& records) {
    std::string bytes;
    for (const MessageRecord& record : records) {
      const std::vector<uint8_t> image = EncodeMessageRecord(record);
      bytes.append(image.begin(), image.end());
    }
    dir.Write(kMessageFileName, bytes);
  }

  // Reads the message file back undecoded, record by record, so tests can check exact bytes.
  std::vector<std::vector<uint8_t>> RawMessages() {
    std::vector<std::vector<uint8_t>> records;
    // A missing message file gives an empty list rather than an error from opening it.
    if (!dir.Exists(kMessageFileName)) return records;
    const platform::RecordFile file(dir.PathTo(kMessageFileName), kMessageRecordLength);
    // Record numbers start at 1 and run to RecordCount inclusive.
    for (int64_t number = 1; number <= file.RecordCount(); ++number) records.push_back(file.Read(number));
    return records;
  }

  std::vector<MessageRecord> Messages() {
    std::vector<MessageRecord> records;
    for (const auto& raw : RawMessages()) records.push_back(DecodeMessageRecord(raw));
    return records;
  }

  bool Sent(const std::string& text) { return s.Sent().find(text) != std::string::npos; }

  // Declared before s, so the scratch directory is built before the scripted game and destroyed
  // after it.
  TempWorkDir dir;
  ScriptedGame s;
  Game& game = s.game();
};

}  // namespace tovrak::testing
