/*
 * Works on the shared message file through record locks. Reads of a single record take a shared
 * lock on it, and marking a message read takes an exclusive one around its read, change and write.
 * A save locks the whole file while it mends the file's end, picks the first read slot and writes.
 */
#include "formats/messages/message_file.h"

#include <vector>

namespace tovrak {

namespace {

int ReadFlagOf(const platform::RecordFile& file, int64_t number) {
  return DecodeMessageAddress(file.Read(number)).readFlag;
}

std::vector<uint8_t> ReadShared(const platform::RecordFile& file, int64_t number) {
  const platform::RecordLock lock = file.LockRecord(number, platform::LockKind::kShared);
  return file.Read(number);
}

// The first slot whose message has been read, else the one after the last.
int64_t FreeSlot(const platform::RecordFile& file) {
  const int64_t count = file.RecordCount();
  // Reads without per-record locks, as it runs only inside SaveMessage's whole-file lock; with
  // record 1 waiting and record 2 read it returns 2.
  for (int64_t number = 1; number <= count; ++number) {
    if (ReadFlagOf(file, number) != 0) return number;
  }
  return count + 1;
}

}  // namespace

platform::RecordFile OpenMessageFile(platform::Clock& clock) {
  return platform::RecordFile(kMessageFileName, kMessageRecordLength,
                              {.open = platform::RecordOpen::kCreate, .place = kPlaceMessages, .clock = &clock});
}

std::optional<MessageRecord> ReadWaitingMessage(const platform::RecordFile& file, int64_t number,
                                                const std::string& name, const std::string& bbs) {
  const std::vector<uint8_t> bytes = ReadShared(file, number);
  if (!WaitingFor(DecodeMessageAddress(bytes), name, bbs)) return std::nullopt;
  return DecodeMessageRecord(bytes);
}

int CountWaitingIn(const platform::RecordFile& file, const std::string& name, const std::string& bbs) {
  int waiting = 0;
  const int64_t count = file.RecordCount();
  for (int64_t number = 1; number <= count; ++number) {
    if (WaitingFor(DecodeMessageAddress(ReadShared(file, number)), name, bbs)) ++waiting;
  }
  return waiting;
}

void MarkMessageRead(platform::RecordFile& file, int64_t number) {
  // The read, the flag change and the write share one exclusive lock, so fields another node wrote
  // meanwhile are not overwritten with old ones.
  const platform::RecordLock lock = file.LockRecord(number);
  std::vector<uint8_t> bytes = file.Read(number);
  EncodeReadFlagInto(1, bytes);
  file.Write(number, bytes);
}

int64_t SaveMessage(platform::RecordFile& file, const MessageRecord& record,
                    const std::function<void(platform::RecordFile&)>& mend) {
  const platform::RecordLock lock = file.LockAll();
  // Mending comes before the slot is chosen, so a cut record at the end does not shift where count
  // + 1 lands.
  mend(file);
  const int64_t slot = FreeSlot(file);
  file.Write(slot, EncodeMessageRecord(record));
  return slot;
}

}  // namespace tovrak
