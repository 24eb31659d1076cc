// The one record of the caller and the door run: who is calling, the time
// values, the connection, the screen switches, and what the drop file carried
// that the door does not use but writes back unchanged.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/drop_file_kind.h"
#include "platform/files/line_end.h"

namespace tovrak {

// How a drop file that names the caller's line by a descriptor (DOOR32.SYS)
// hands it over, by its comm type: not at all (the drop file names none),
// a local caller (0), a serial line (1) or a telnet socket (2).
enum class HandedLine { kNone, kLocal, kSerial, kTelnet };

// Flags are bool; each drop file's own table converts them to what the file
// holds (-1, 1, "Y", "TRUE" ...).
struct CallerInfo {
  // Caller.
  std::string userName;
  std::string firstName;
  std::string lastName;
  std::string alias;
  std::string city;
  std::string password;
  std::string homePhone;
  std::string dataPhone;
  int32_t securityLevel = 0;
  int32_t userRecordNumber = 0;  // 16-bit in the files; wider here
  bool isSysop = false;
  int32_t timesOn = 0;
  std::string lastCallDate;
  std::string callTimeText;
  int16_t callTimeMinute = 0;
  int16_t minutesOnCall = 0;

  // Time, in minutes of the day or minutes.
  int16_t minutesGranted = 0;
  int16_t sysopTimeAdjust = 0;
  int16_t nowMinute = 0;
  int16_t minutesUsed = 0;
  int16_t minutesRemaining = 0;

  // Connection.
  int16_t comPort = 0;
  std::string portText;
  std::string connectText;
  std::string portRateText;
  bool localMode = false;
  bool useFossil = false;
  int16_t irqNumber = 0;
  uint16_t fossilStatus = 0;
  int16_t nodeNumber = 0;
  bool errorCorrected = false;
  // The caller's line a drop file handed over by its descriptor (DOOR32.SYS).
  HandedLine handedLine = HandedLine::kNone;
  int32_t handedFd = -1;

  // Screen.
  bool localScreenOn = false;
  bool colourOn = false;
  bool ansiOn = false;
  std::string graphicsModeText;
  bool printerOn = false;
  bool pageBellOn = false;
  bool callerAlarmOn = false;
  std::string sysopNext;
  int32_t uploads = 0;
  int32_t downloads = 0;

  // Run and configuration.
  std::string dropFilePath;
  DropFileKind dropFileKind = DropFileKind::kNone;
  std::string bbsName;
  std::string sysopFirstName;
  std::string sysopLastName;
  std::string sysopName;
  bool recordLockingOn = false;

  // Values the drop file carried that only its write-back uses: for the text
  // formats by line number, for the record files by byte offset.
  std::map<int, std::string> carriedText;
  std::map<int, int32_t> carriedNumber;
  // How many lines the text drop file had when read, and how they ended.
  int carriedLineCount = 0;
  platform::LineEnd carriedLineEnd = platform::LineEnd::kCrLf;
  // The PCBoard record images as read, written back with the changed fields.
  std::vector<uint8_t> pcbSysImage;
  std::vector<uint8_t> pcbUserImage;
  std::vector<uint8_t> usersSysImage;
  std::string pcbUserFilePath;
};

}  // namespace tovrak
