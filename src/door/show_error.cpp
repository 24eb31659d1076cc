#include "door/show_error.h"

#include <cstdio>
#include <fstream>

#include "door/door_exit.h"
#include "door/local_message.h"
#include "screen/big_text.h"

namespace tovrak {

namespace {
// The number as the error line writes it: a blank (or the minus sign) in
// front and a blank after.
std::string LoggedNumber(int number) {
  return (number < 0 ? "-" : " ") + std::to_string(number < 0 ? -number : number) + " ";
}
}  // namespace

const char* FaultMessage(int number) {
  struct Entry {
    int number;
    const char* message;
  };
  static constexpr Entry kMessages[] = {
      {1, "NEXT without FOR"},      {2, "Syntax Error"},          {3, "RETURN without GOSUB"},
      {4, "Out of DATA"},           {5, "Illegal Function Call"}, {6, "Overflow"},
      {7, "Out of Memory"},         {9, "Subscript out of range"}, {10, "Duplicate Definition"},
      {11, "Division by Zero"},     {13, "Type Mismatch"},        {14, "Out of String Space"},
      {24, "Device Timeout"},       {26, "FOR without NEXT"},     {29, "WHILE without WEND"},
      {30, "WEND without WHILE"},   {50, "FIELD overflow"},       {52, "Bad File Number"},
      {53, "File not found"},       {54, "Bad File Mode"},        {55, "File already OPEN"},
      {57, "Device I/O Error"},     {58, "File Already Exists"},  {61, "Disk Full"},
      {62, "Input Past End"},       {63, "Bad record number"},    {64, "Bad file name"},
      {68, "Device unavailable"},   {70, "Permission denied"},    {75, "Path/File access error"},
      {76, "Path not found"},
  };
  for (const Entry& entry : kMessages) {
    if (entry.number == number) return entry.message;
  }
  return "Undefined error";
}

std::string ErrorLogLine(int number, int line, const platform::WallTime& when) {
  char stamp[40];
  std::snprintf(stamp, sizeof stamp, " ON %02d-%02d-%04d AT %02d:%02d:%02d", when.month, when.day, when.year,
                when.hour, when.minute, when.second);
  return "Quorvane: ERROR # " + LoggedNumber(number) + " in Line" + LoggedNumber(line) + stamp;
}

void ShowErrorBanner(Output& out) {
  ClearLocalScreen(out);
  out.console.Write("\a");
  BigText(out, "ERROR!", "#", 8, 20, 0xCF);
}

void ShowError(Door& door, int number, int line, const std::string& detail) {
  ShowErrorBanner(door.out);
  WriteLocalAt(door.out, FaultMessage(number), 20, 20, 0x8C);
  WriteLocalAt(door.out, "  Aborting.......", 0, 0, 0x0F, true);
  // The sysop learns what failed (which file, which device) from the log.
  LogForSysop(door.run, "Error " + std::to_string(number) + " (" + FaultMessage(number) + ")" +
                        (line != 0 ? " at line " + std::to_string(line) : "") + (detail.empty() ? "" : ": " + detail));
  PauseForLocalKey(door.in, door.run, 2);

  std::ofstream log("QUORVA.ERR", std::ios::app | std::ios::binary);
  log << ErrorLogLine(number, line, door.run.clock.Now()) << "\r\n";
  log.close();

  door.configFile.reset();
  door.out.line.SerialClose();
  throw DoorExit{1};
}

}  // namespace tovrak
