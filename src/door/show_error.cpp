/*
 * Reports a fatal fault and ends the run. The banner and the fault's text go to the local screen,
 * the sysop's log gets the line with its detail, and a two-second pause follows. A line is then
 * appended to QUORVA.ERR, the config file and the caller's line are released, and the run ends
 * with code 1. FaultMessage looks the number up in the platform's table, and ErrorLogLine builds
 * the QUORVA.ERR line.
 */
#include "door/show_error.h"

#include <cstdio>
#include <fstream>

#include "door/run_end.h"
#include "door/local_message.h"
#include "platform/fault.h"
#include "screen/big_text.h"

namespace tovrak {

namespace {
// The number as the error line writes it: a blank (or the minus sign) in
// front and a blank after.
std::string LoggedNumber(int number) {
  // The sign and the magnitude are written apart, so -5 gives "-5 " and 53 gives " 53 ".
  return (number < 0 ? "-" : " ") + std::to_string(number < 0 ? -number : number) + " ";
}
}  // namespace

const char* FaultMessage(int number) {
  for (const platform::FaultText& fault : platform::kFaultTexts) {
    if (fault.number == number) return fault.text;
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

void ShowError(Session& session, int number, int line, const std::string& detail) {
  ShowErrorBanner(session.out);
  WriteLocalAt(session.out, FaultMessage(number), 20, 20, 0x8C);
  WriteLocalAt(session.out, "  Aborting.......", 0, 0, 0x0F, true);
  // The sysop learns what failed (which file, which device) from the log.
  LogForSysop(session.run, "Error " + std::to_string(number) + " (" + FaultMessage(number) + ")" +
                        (line != 0 ? " at line " + std::to_string(line) : "") + (detail.empty() ? "" : ": " + detail));
  PauseForLocalKey(session.in, session.run, 2);

  // The pause comes before this, so the stamp is the time the line is written, two seconds after
  // the fault was shown.
  std::ofstream log("QUORVA.ERR", std::ios::app | std::ios::binary);
  log << ErrorLogLine(number, line, session.run.clock.Now()) << "\r\n";
  log.close();

  session.configFile.reset();
  session.out.line.SerialClose();
  EndRun(1);
}

}  // namespace tovrak
