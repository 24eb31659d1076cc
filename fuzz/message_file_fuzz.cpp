// The message file TOVRAK.MSG, of any length and content, as the door uses
// it for a caller: the waiting messages counted, then read one screen each
// (Enter at each: no reply) and marked read. Invariants: no crash or
// sanitizer report; reading shows as many messages as were counted, and none
// waits after; nothing but the door's own control bytes reaches the caller;
// the file keeps its length, and a record changes only in its read flag.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "door/key_reader.h"
#include "fuzz_expect.h"
#include "fuzz_scratch.h"
#include "messages/message_center.h"
#include "formats/messages/message_record.h"
#include "messages/message_visit.h"
#include "messages/read_messages.h"
#include "record_file_check.h"

namespace {

using tovrak::fuzz::Expect;

// The read flag: the record's first two bytes.
constexpr size_t kFlagLength = 2;

void CheckChanges(std::string_view before, std::string_view after) {
  Expect(after.size() == before.size(), "the file keeps its length");
  const size_t length = tovrak::kMessageRecordLength;
  for (size_t start = 0; start + length <= before.size(); start += length) {
    Expect(after.substr(start + kFlagLength, length - kFlagLength) == before.substr(start + kFlagLength, length - kFlagLength),
           "a record changes only in its read flag");
  }
  tovrak::fuzz::ExpectWholeRecordChanges(before, after, length);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  tovrak::fuzz::EnterScratchDirectory(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!tovrak::fuzz::WithinRecords(size, tovrak::kMessageRecordLength, 5)) return -1;
  const std::string_view file(reinterpret_cast<const char*>(data), size);
  const std::string after = tovrak::fuzz::VisitRecordFile(
      tovrak::kMessageFileName, file, [](tovrak::Session& session, const tovrak::GameOptions& options) {
        tovrak::KeyReader keys(options);
        tovrak::MessageVisit visit;
        const int waiting = tovrak::CountWaitingMessages(session.out, session.run, options);
        Expect(tovrak::ReadMessages(session, keys, options, visit) == waiting, "every message counted is shown");
        Expect(tovrak::CountWaitingMessages(session.out, session.run, options) == 0, "none waits after reading");
      });
  CheckChanges(file, after);
  return 0;
}
