/*
 * Makes sure a drop file exists before it is read. When the file is missing, an error shows on the
 * local console only, a pause follows, and a file-not-found Fault is thrown with the given line as
 * its place.
 */
#include "getsys/check_drop_file.h"

#include "platform/dos_files.h"
#include "platform/fault.h"
#include "quorvax/local_message.h"

namespace tovrak {

namespace {
constexpr int kMessageRow = 19;
constexpr int kMessageCol = 20;
constexpr uint8_t kMessageAttr = 0x0C;  // bright red on black
constexpr int kPauseSeconds = 3;
}  // namespace

void CheckDropFile(Door& door, const std::string& path, int line) {
  if (platform::FindDosFile(path)) return;
  ClearLocalScreen(door);
  door.console.Write("\a");
  ShowLocalOnly(door, "Error reading System File!!", kMessageRow, kMessageCol, kMessageAttr);
  PauseForLocalKey(door, kPauseSeconds);
  throw platform::Fault(platform::kFaultFileNotFound, line, "drop file " + path + " not found");
}

}  // namespace tovrak
