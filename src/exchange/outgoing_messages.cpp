/*
 * Finds the messages in the message file that are waiting to leave this BBS, gives each one not
 * yet stamped by this BBS a new number from the league state, and writes that identity back into
 * its record. StampOutgoingMessages holds a lock on the whole file while it scans and writes. It
 * reserves and saves the new numbers before it rewrites any record. MarkMessagesSent opens the
 * file again later and marks a slot read only while that slot still carries the identity that was
 * stamped.
 */
#include "exchange/outgoing_messages.h"

#include "platform/files/dos_path.h"
#include "formats/messages/message_file.h"
#include "core/league_name.h"

namespace tovrak::exchange {

namespace {

// Returns nothing when no file matches the message file's name in any letter case, so callers
// treat a missing file as having no messages.
std::optional<platform::RecordFile> OpenMessages(platform::Clock& clock) {
  const auto path = platform::FindFileAnyCase(kMessageFileName);
  if (!path) return std::nullopt;
  return std::make_optional<platform::RecordFile>(
      *path, kMessageRecordLength,
      platform::RecordFileOptions{.open = platform::RecordOpen::kReadWrite, .place = kPlaceMessages, .clock = &clock});
}

// Both BBS names go through BbsKey before they are compared. A message with an empty destination,
// or one addressed to this BBS, is not outgoing.
bool IsOutgoing(const MessageRecord& message, const std::string& ownBbs) {
  const std::string to = BbsKey(message.toBbs);
  return message.readFlag == 0 && BbsKey(message.fromBbs) == ownBbs && !to.empty() && to != ownBbs;
}

// Copies the record byte for byte into a string, because the id helpers work on text.
std::string Text(const std::vector<uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

}  // namespace

std::vector<OutgoingMessage> StampOutgoingMessages(platform::Clock& clock, const LeagueConfig& config, LeagueState& state) {
  std::optional<platform::RecordFile> file = OpenMessages(clock);
  if (!file) return {};
  // The lock lives until the function returns, so the scan and every stamping write happen under
  // one hold.
  const platform::RecordLock lock = file->LockAll();
  std::vector<OutgoingMessage> messages;
  const std::string ownBbs = BbsKey(config.bbsName);
  uint32_t unstamped = 0;
  for (int64_t slot = 1; slot <= file->RecordCount(); ++slot) {
    const std::vector<uint8_t> record = file->Read(slot);
    if (!IsOutgoing(DecodeMessageRecord(record), ownBbs)) continue;
    std::string bytes = Text(record);
    const auto id = ReadMessageId(bytes);
    // A message that already carries an id from this BBS's address keeps it, so a rerun after a
    // killed export resends it under the same identity. Any other id, or none, is counted and left
    // as a default MessageId for stamping below.
    const bool ours = id && id->origin == config.address;
    if (!ours) ++unstamped;
    messages.push_back({slot, ours ? *id : MessageId{}, std::move(bytes)});
  }
  // When every message is already ours, the league state is neither changed nor saved.
  if (unstamped == 0) return messages;
  // Example: with nextMessageNumber 40 and 3 unstamped messages, they get 40, 41 and 42. The state
  // is saved as 43 before any record is rewritten, so a crash can skip numbers but never reuse
  // them.
  uint32_t next = state.nextMessageNumber;
  state.nextMessageNumber += unstamped;
  SaveLeagueState(config.workDir, state);
  for (OutgoingMessage& message : messages) {
    if (message.id.number != 0) continue;
    message.id = {config.address, next++};
    StampMessageId(message.bytes, message.id);
    // Writes the stamped bytes back to the same slot. The returned message also holds these
    // stamped bytes.
    file->Write(message.slot, std::vector<uint8_t>(message.bytes.begin(), message.bytes.end()));
  }
  return messages;
}

void MarkMessagesSent(platform::Clock& clock, const std::vector<OutgoingMessage>& messages) {
  if (messages.empty()) return;
  std::optional<platform::RecordFile> file = OpenMessages(clock);
  if (!file) return;
  for (const OutgoingMessage& message : messages) {
    // Skips a slot that now lies past the file's end or whose id differs from the stamped one, so
    // only the record that was packed gets marked.
    if (message.slot > file->RecordCount() || ReadMessageId(Text(file->Read(message.slot))) != message.id) continue;
    MarkMessageRead(*file, message.slot);
  }
}

}  // namespace tovrak::exchange
