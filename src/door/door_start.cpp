/*
 * Starts a run. DoorStart fills the caller record, either with fixed sysop values for LOCAL or
 * from the configuration file and the drop file it names. It then draws the status line and,
 * unless LOCAL was given, opens the caller's line and installs the carrier watch. The
 * configuration is read in order: four framework lines, two more for GTUSER.BBS, then the drop
 * file. Each failure ends the run through the helpers here or in check_drop_file.
 */
#include "door/door_start.h"

#include <cstdlib>

#include "core/numeric_value.h"
#include "core/text_util.h"
#include "door/carrier_watch.h"
#include "door/check_drop_file.h"
#include "door/local_message.h"
#include "door/run_end.h"
#include "door/show_error.h"
#include "door/status_line.h"
#include "door/time_ops.h"
#include "dropfiles/drop_file_select.h"
#include "platform/environment.h"
#include "platform/fault.h"
#include "platform/files/dos_path.h"
#include "platform/files/text_file.h"
#include "screen/big_text.h"
#include "screen/display_text.h"

namespace tovrak {

namespace {
// This is the SerialOpen status that counts as a present line when FOSSIL is in use. Any other
// status shows a blinking warning and waits 5 seconds.
constexpr uint16_t kLinePresent = 0x1954;

[[noreturn]] void NoConfigurationNamed(Session& session) {
  ShowErrorBanner(session.out);
  ShowLocalOnly(session.out, session.run, "No Configuration file has been specified!", 20, 20, 0x0F);
  Delay(session, 3);
  EndRun(1);
}

[[noreturn]] void UnknownDropFile(Session& session) {
  session.out.console.Write("\a");
  WriteLocalAt(session.out, "", 0, 0, 0x0F, true);
  // The lines are shown one by one and also joined by blanks into one sysop note, which adds the
  // drop-file path that matched no format.
  const char* const lines[] = {"Configuration error!  You must specify the path to one of the following:",
                               "USERS.SYS, PCBOARD.SYS, DOOR.SYS, CALLINFO.BBS, USERINFO.DAT,",
                               "DORINFOx.DEF, SFDOORS.DAT, GTUSER.BBS, or TRIBBS.SYS."};
  std::string logged;
  for (const char* line : lines) {
    WriteLocalAt(session.out, line, 0, 0, 0x0F, true);
    logged += std::string(logged.empty() ? "" : " ") + line;
  }
  NoteForSysop(session.out, session.run, logged + " (DOOR32.SYS is read too.) The drop file named is " + session.run.info.dropFilePath);
  Delay(session, 3);
  EndRun(1);
}

// Lines 1 to 4: the drop file, the BBS and the sysop. A drop file named on
// the command line takes the place of line 1, which is still read.
void ReadFrameworkLines(CallerInfo& info, platform::TextLineReader& config, const CommandLine& commandLine) {
  const std::string configured = Trim(config.ReadLine());
  info.dropFilePath = commandLine.dropFilePath.value_or(SubstitutePlaceholders(configured, commandLine.node));
  info.bbsName = Trim(config.ReadLine());
  info.sysopFirstName = Trim(config.ReadLine());
  info.sysopLastName = Trim(config.ReadLine());
  info.sysopName = info.sysopFirstName + " " + info.sysopLastName;
}

// Lines 5 and 6 for GTUSER.BBS: the port and node, when the file has them.
void ReadGtUserLines(CallerInfo& info, platform::TextLineReader& config) {
  if (!config.AtEnd()) {
    info.portText = config.ReadLine();
    // Values are clamped to 16 bits. A value below 1, whether read or left by a missing line, is
    // set to 1.
    info.comPort = ClampTo16(NumericValue(info.portText));
  }
  if (!config.AtEnd()) info.nodeNumber = ClampTo16(NumericValue(config.ReadLine()));
  if (info.comPort < 1) info.comPort = 1;
  if (info.nodeNumber < 1) info.nodeNumber = 1;
}

// USERINFO.DAT comes with the DOOR.SYS of its directory, which is read first.
void ReadUserInfoWithDoorSys(Session& session) {
  const std::string path = session.run.info.dropFilePath;
  // This replaces the last 12 characters, the length of "USERINFO.DAT", so "C:\BBS\USERINFO.DAT"
  // becomes "C:\BBS\DOOR.SYS". The path is put back before USERINFO.DAT is read.
  session.run.info.dropFilePath = path.substr(0, path.size() - 12) + "DOOR.SYS";
  ReadCheckedDropFile(session, DropFileKind::kDoorSys);
  session.run.info.dropFilePath = path;
  ReadCheckedDropFile(session, DropFileKind::kUserInfo);
}

void ReadDropFile(Session& session, platform::TextLineReader& config) {
  // The format is chosen from the upper-cased path; kNone ends the run.
  const DropFileKind kind = SelectDropFile(ToUpper(session.run.info.dropFilePath));
  if (kind == DropFileKind::kNone) UnknownDropFile(session);
  if (kind == DropFileKind::kUserInfo) return ReadUserInfoWithDoorSys(session);
  if (kind == DropFileKind::kGtUser) ReadGtUserLines(session.run.info, config);
  ReadCheckedDropFile(session, kind);
}

void OpenCallerLine(Session& session) {
  CallerInfo& info = session.run.info;
  const uint16_t status = session.out.line.SerialOpen();
  // Without FOSSIL the status is ignored. With FOSSIL it is stored, and only a status other than
  // kLinePresent shows the warning; start-up continues either way.
  if (!info.useFossil) return;
  info.fossilStatus = status;
  if (status == kLinePresent) return;
  ClearScreen(session.out, 0);
  DisplayText(session.out, "Fossil driver not initialized!", {.fg = 12, .blink = true, .row = 10, .col = 1, .newLine = true, .centre = true});
  Delay(session, 5);
}
}  // namespace

std::string SubstitutePlaceholders(const std::string& line, std::optional<int> node) {
  std::string result = line;
  // Each name is replaced at its first match only, found case-insensitively. For example,
  // "%pcbnode%\DOOR.SYS" with node 3 becomes "3\DOOR.SYS".
  for (const std::string name : {"PCBDRIVE", "PCBDIR", "PCBNODE", "WCNODEID"}) {
    const bool nodeName = name == "PCBNODE" || name == "WCNODEID";
    // PCBNODE and WCNODEID take the host's node when one is given; otherwise every name takes its
    // environment variable.
    const std::string value = node && nodeName ? std::to_string(*node) : platform::Environment(name);
    const std::string placeholder = "%" + name + "%";
    const size_t at = ToUpper(result).find(placeholder);
    if (at != std::string::npos) result.replace(at, placeholder.size(), value);
  }
  return result;
}

void DoorStart(Session& session, const CommandLine& commandLine) {
  CallerInfo& info = session.run.info;
  info.sysopTimeAdjust = 0;
  session.run.time.MarkStart();
  session.out.CurRow = 1;
  session.out.CurCol = 1;
  session.run.commandText = commandLine.commandText;
  info.irqNumber = static_cast<int16_t>(commandLine.irqNumber);
  // FOSSIL is only switched on here, never off.
  if (commandLine.fossil) info.useFossil = true;

  if (commandLine.local) {
    session.out.localArgument = true;
    SetLocalCaller(session.run);
  } else {
    // A blank path shows the error banner, waits 3 seconds and ends the run with code 1.
    if (Trim(commandLine.configPath).empty()) NoConfigurationNamed(session);
    // The file is looked up in any case; if nothing matches, the path is opened as written.
    const std::string path = platform::FindFileAnyCase(commandLine.configPath).value_or(commandLine.configPath);
    session.configFile = std::make_unique<platform::TextLineReader>(path, platform::TextLineReader::LongLines::kCut,
                                                                 platform::TextLineReader::kMaxSettingsBytes);
    ReadFrameworkLines(session.run.info, *session.configFile, commandLine);
    ReadDropFile(session, *session.configFile);
    // The node the host named is the run's, whatever the drop file says.
    if (commandLine.node) info.nodeNumber = ClampTo16(*commandLine.node);
    CheckCallerNamed(session);
  }

  // A missing first name is taken from the user name up to its first blank, so "PLAYER ONE" gives
  // "PLAYER". A one-word name leaves it empty.
  if (info.firstName.empty() && info.userName.find(' ') != std::string::npos) {
    info.firstName = info.userName.substr(0, info.userName.find(' '));
  }
  // Local mode follows the connect text, so a drop file that reports "LOCAL" counts as local too.
  info.localMode = info.connectText == "LOCAL";
  session.out.console.SetDisplayOn(info.localScreenOn);
  StatusLine(session);
  // Output resumes at the local cursor where StatusLine left it, with the row held to 1 through
  // 23.
  session.out.CurRow = std::clamp(session.out.console.Screen().CursorRow(), 1, 23);
  session.out.CurCol = session.out.console.Screen().CursorCol();

  // A LOCAL run opens no line and installs no carrier watch.
  if (session.out.localArgument) return;
  OpenCallerLine(session);
  InstallCarrierWatch(session);
}

void SetLocalCaller(RunState& run) {
  CallerInfo& info = run.info;
  // The call time comes from the clock: 9:05 gives "09:05" and callTimeMinute 545. lastCallDate
  // joins the two-digit month, day and year.
  const platform::WallTime now = run.clock.Now();
  info.userName = "SysOp";
  info.firstName = "SysOp";
  info.minutesGranted = 999;
  info.timesOn = 1;
  info.bbsName = "Local";
  info.comPort = 1;
  info.isSysop = true;
  info.localMode = true;
  info.nodeNumber = 1;
  info.localScreenOn = true;
  info.callTimeText = TwoDigits(now.hour) + ":" + TwoDigits(now.minute);
  info.callTimeMinute = static_cast<int16_t>(now.hour * 60 + now.minute);
  info.lastCallDate = TwoDigits(now.month) + TwoDigits(now.day) + TwoDigits(now.year);
  info.connectText = "LOCAL";
  info.portRateText = "LOCAL";
  info.ansiOn = true;
  info.colourOn = true;
}

}  // namespace tovrak
