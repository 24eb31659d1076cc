// GTUSER.BBS reading with a damaged file: reading may end only in a Fault,
// the file must stay byte for byte as it was, and no field the door shows may
// hold a control character. Anything else is a finding.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz_scratch.h"
#include "dropfiles/gt_user.h"
#include "platform/fault.h"
#include "testing/test_door.h"

namespace {

[[noreturn]] void Finding(const char* what) {
  std::fprintf(stderr, "GTUSER.BBS: %s\n", what);
  std::abort();
}

bool HasControlCharacter(const std::string& text) {
  for (const char ch : text) {
    if (static_cast<unsigned char>(ch) < 32 || ch == 127) return true;
  }
  return false;
}

void CheckFields(const tovrak::CallerInfo& info) {
  for (const std::string* field : {&info.userName, &info.firstName, &info.lastName, &info.connectText,
                                   &info.portRateText, &info.lastCallDate, &info.callTimeText}) {
    if (HasControlCharacter(*field)) Finding("a shown field holds a control character");
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  tovrak::fuzz::EnterScratchDirectory(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = tovrak::fuzz::ScratchDirectory() + "/GTUSER.BBS";
  tovrak::fuzz::WriteWholeFile(path, data, size);
  tovrak::testing::TestDoor test;
  tovrak::CallerInfo& info = test.door().run.info;
  info.dropFilePath = path;
  try {
    tovrak::ReadGtUser(info, test.clock());
  } catch (const tovrak::platform::Fault&) {
    return 0;
  }
  CheckFields(info);
  if (tovrak::fuzz::ReadWholeFile(path) != std::string(reinterpret_cast<const char*>(data), size)) {
    Finding("the file was changed");
  }
  return 0;
}
