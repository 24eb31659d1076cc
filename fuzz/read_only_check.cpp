/*
 * Writes the input as a drop file in the scratch directory, reads it with a fresh test door and
 * returns the caller information that was read. A Fault ends the check with nothing. After a read
 * that returns, each field CheckFields lists must hold no byte below 32 and no 127. The file must
 * also still match the input byte for byte, and either failure prints the file's name and the
 * reason, then aborts.
 */
#include "read_only_check.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz_scratch.h"
#include "platform/fault.h"
#include "testing/test_door.h"

namespace tovrak::fuzz {

namespace {

[[noreturn]] void Finding(const char* name, const char* what) {
  std::fprintf(stderr, "%s: %s\n", name, what);
  std::abort();
}

bool HasControlCharacter(const std::string& text) {
  for (const char ch : text) {
    if (static_cast<unsigned char>(ch) < 32 || ch == 127) return true;
  }
  return false;
}

void CheckFields(const char* name, const CallerInfo& info) {
  for (const std::string* field : {&info.userName, &info.firstName, &info.lastName, &info.alias, &info.connectText,
                                   &info.portRateText, &info.graphicsModeText, &info.lastCallDate,
                                   &info.callTimeText}) {
    if (HasControlCharacter(*field)) Finding(name, "a shown field holds a control character");
  }
}

}  // namespace

std::optional<CallerInfo> CheckReadOnly(const char* name, const uint8_t* data, size_t size, DropFileReader read) {
  const std::string path = ScratchDirectory() + "/" + name;
  WriteWholeFile(path, data, size);
  testing::TestDoor test;
  CallerInfo& info = test.session().run.info;
  info.dropFilePath = path;
  try {
    read(info, test.clock());
  } catch (const platform::Fault&) {
    return std::nullopt;
  }
  CheckFields(name, info);
  if (ReadWholeFile(path) != std::string(reinterpret_cast<const char*>(data), size)) {
    Finding(name, "the file was changed");
  }
  return info;
}

}  // namespace tovrak::fuzz
