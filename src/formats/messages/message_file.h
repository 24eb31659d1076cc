// The message file TOVRAK.MSG on disk: opened shared by every node, read a
// record at a time, and written under locks so that two nodes never save
// into one slot.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "formats/messages/message_record.h"
#include "platform/clock.h"
#include "platform/files/record_file.h"

namespace tovrak {

// Fault place of the message file.
inline constexpr int kPlaceMessages = 600;

// Opens the message file for reading and writing, creating it empty when
// there is none; its lock waits run on `clock`.
platform::RecordFile OpenMessageFile(platform::Clock& clock);

// Record `number` when it is a message waiting for `name` on `bbs`, read
// under a shared lock.
std::optional<MessageRecord> ReadWaitingMessage(const platform::RecordFile& file, int64_t number,
                                                const std::string& name, const std::string& bbs);
// The messages in the file waiting for `name` on `bbs`.
int CountWaitingIn(const platform::RecordFile& file, const std::string& name, const std::string& bbs);
// Sets the read flag of record `number` to 1; the rest of the record is
// written back as it was read.
void MarkMessageRead(platform::RecordFile& file, int64_t number);
// Saves `record` into the first read slot, or after the last record when
// none is free; the slot is chosen and written under one lock of the whole
// file, which `mend` is first handed under that lock to cut off a part of a
// record at its end. Returns the slot.
int64_t SaveMessage(platform::RecordFile& file, const MessageRecord& record,
                    const std::function<void(platform::RecordFile&)>& mend);

}  // namespace tovrak
