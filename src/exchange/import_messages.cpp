/*
 * Adds the hub packet's messages for this BBS to the door's message file, under one lock held for
 * the whole pass. ApplyMessages first cuts any part record at the file's end, then IndexMessages
 * reads every record once for the known identities and the read slots. Each packet message is
 * refused, held as a duplicate, or prepared by Waiting and written into the next read slot or
 * after the last record.
 */
#include "exchange/import_messages.h"

#include <cstdint>
#include <set>
#include <span>
#include <vector>

#include "core/text_util.h"
#include "exchange/blank_controls.h"
#include "exchange/import_standings.h"
#include "exchange/message_id.h"
#include "formats/messages/message_file.h"
#include "formats/messages/message_record.h"
#include "platform/clock.h"
#include "platform/files/record_file.h"

namespace tovrak::exchange {

namespace {

std::span<uint8_t> Bytes(std::string& record) { return {reinterpret_cast<uint8_t*>(record.data()), record.size()}; }

std::span<const uint8_t> Bytes(const std::string& record) {
  return {reinterpret_cast<const uint8_t*>(record.data()), record.size()};
}

// What the file holds: the identities of its messages (read or not) and its
// free slots, in order.
struct MessageFileIndex {
  // Holds the identities of every record, read or not, so a message that was already read is still
  // not added again.
  std::set<MessageId> ids;
  std::vector<int64_t> freeSlots;
  int64_t count = 0;
};

MessageFileIndex IndexMessages(const platform::RecordFile& file) {
  MessageFileIndex index;
  index.count = file.RecordCount();
  if (index.count == 0) return index;
  const std::vector<uint8_t> bytes = file.ReadRecords(1, index.count);
  for (int64_t number = 1; number <= index.count; ++number) {
    const std::span<const uint8_t> record(bytes.data() + (number - 1) * kMessageRecordLength, kMessageRecordLength);
    const std::string_view text(reinterpret_cast<const char*>(record.data()), record.size());
    if (const auto id = ReadMessageId(text)) index.ids.insert(*id);
    // A nonzero read flag marks a slot that a new message may overwrite, and any identity it
    // carries stays in ids.
    if (DecodeMessageAddress(record).readFlag != 0) index.freeSlots.push_back(number);
  }
  return index;
}

// The packet's message as it is saved: waiting, blanked for the screen, to
// this BBS spelt as its door spells it (the door matches the name exactly).
std::string Waiting(std::string record, const std::string& bbsName) {
  BlankMessageControls(record);
  MessageRecord message = DecodeMessageRecord(Bytes(record));
  message.readFlag = 0;
  message.toBbs = bbsName;
  EncodeMessageRecordInto(message, Bytes(record));
  return record;
}

}  // namespace

MessagesApplied ApplyMessages(const std::filesystem::path& doorDir, const std::string& bbsName, const Packet& packet) {
  platform::SystemClock clock;
  platform::RecordFile file(DoorFilePath(doorDir, kMessageFileName), kMessageRecordLength,
                            {.open = platform::RecordOpen::kCreate, .place = kPlaceMessages, .clock = &clock});
  const platform::RecordLock lock = file.LockAll();
  MessagesApplied applied;
  // The cut comes before indexing so that the count and the append position cover whole records
  // only.
  if (file.EndsInPartRecord()) applied.cutBytes = file.CutPartRecord();
  MessageFileIndex index = IndexMessages(file);
  auto slot = index.freeSlots.begin();
  const std::string localBbs = BbsKey(bbsName);
  for (const std::string& record : packet.messages) {
    const auto id = ReadMessageId(record);
    if (!id || BbsKey(DecodeMessageAddress(Bytes(record)).toBbs) != localBbs) {
      ++applied.refused;
    } else if (!index.ids.insert(*id).second) {
      ++applied.held;
    } else {
      // For example, free slots {3} and 5 records send the first new message to slot 3 and the
      // second to record 6.
      file.Write(slot != index.freeSlots.end() ? *slot++ : ++index.count, Bytes(Waiting(record, bbsName)));
      ++applied.added;
    }
  }
  return applied;
}

}  // namespace tovrak::exchange
