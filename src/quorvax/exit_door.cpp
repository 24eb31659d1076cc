#include "quorvax/exit_door.h"

#include <cmath>

#include "display/display_text.h"
#include "quorvax/door_exit.h"
#include "quorvax/output_path.h"

namespace tovrak {

namespace {
std::string Trim(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Blanks that centre `measure` (cut to 78 characters) on an 80-column line,
// rounded half to even.
std::string CentringPad(const std::string& measure) {
  const size_t length = std::min<size_t>(measure.size(), 78);
  const double pad = std::nearbyint((80.0 - static_cast<double>(length)) / 2.0);
  return std::string(static_cast<size_t>(pad), ' ');
}

// One farewell line: centred by DisplayText on an ANSI terminal, padded by
// hand on a plain one (where centring cannot position the text).
void FarewellLine(Door& door, const std::string& measure, const std::string& text, int fg, int newLine) {
  NewLines(door, 1);
  const bool ansi = door.info.ansiOn == -1;
  DisplayText(door, ansi ? text : CentringPad(measure) + text,
              {.fg = fg, .newLine = newLine, .centre = ansi ? 1 : 0, .colourCodes = 1});
}

void ShowFarewell(Door& door) {
  FarewellLine(door, "Thank you for using " + door.doorName, "Thank you for using ^" + door.doorName + "^", 14, 1);
  const std::string bbs = Trim(door.info.bbsName);
  FarewellLine(door, "Please wait while " + bbs + " RELOADS.", "Please wait while |" + bbs + "| reloads.", 11, 0);
  DisplayText(door, " ", {.fg = 15, .newLine = 1});
}
}  // namespace

void ExitDoor(Door& door, const std::string& option) {
  if (door.localArgument) {
    NewLines(door, 1);
    DisplayText(door, "Returning you to DOS", {.fg = 15, .newLine = 1});
  } else {
    if (option == "Y" || option == "y") ShowFarewell(door);
    // The drop file is written back here once the drop-file formats are read.
  }
  if (door.info.localMode == 0) door.serial.SerialClose();
  throw DoorExit{0};
}

}  // namespace tovrak
