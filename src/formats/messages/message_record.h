// One record of the message file TOVRAK.MSG: 991 bytes, blank-padded text,
// a little-endian 16-bit read flag and an IEEE double check sum, no header.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace tovrak {

inline constexpr size_t kMessageRecordLength = 991;
inline constexpr const char* kMessageFileName = "TOVRAK.MSG";
inline constexpr size_t kMessageLines = 7;
inline constexpr size_t kMessageLineWidth = 80;

using MessageLines = std::array<std::string, kMessageLines>;

struct MessageRecord {
  int readFlag = 0;      // 0: waiting; any other value: read, the slot is free
  std::string toName;    // 25
  std::string fromName;  // 25
  std::string msgDate;   // 10: mm-dd-yyyy
  std::string fromBbs;   // 35
  std::string toBbs;     // 35
  MessageLines lines{};  // 80 each
  std::string subject;   // 35
  double checkSum = 0.0;
};

// The record's 991 bytes: texts padded with blanks or cut, the reserved
// areas blank.
std::vector<uint8_t> EncodeMessageRecord(const MessageRecord& record);
// Writes `record`'s fields over a record's 991 `bytes`; the reserved areas
// keep what they hold.
void EncodeMessageRecordInto(const MessageRecord& record, std::span<uint8_t> bytes);
// A record from its 991 bytes (fault 63 for another length).
MessageRecord DecodeMessageRecord(std::span<const uint8_t> bytes);
// Only the read flag, the recipient and the recipient's BBS of a record's
// 991 bytes (fault 63 for another length); the other fields stay empty.
MessageRecord DecodeMessageAddress(std::span<const uint8_t> bytes);
// Writes the read flag over a record's 991 bytes, which keep everything else
// (fault 63 for another length).
void EncodeReadFlagInto(int readFlag, std::span<uint8_t> bytes);

// The sum of the character codes of the sender's name as the door holds it
// (30 characters), the recipient (25), the subject (35) and line 1 (80).
double MessageCheckSum(const std::string& senderName, const MessageRecord& record);

// True when the message waits for the player `name` on `bbs`: unread, the
// recipient his league name (or his name's first 25 characters, as older
// files hold it), exactly (the caller's name is in capitals), trailing blanks
// aside.
bool WaitingFor(const MessageRecord& record, const std::string& name, const std::string& bbs);

}  // namespace tovrak
