/*
 * Turns the program's arguments into a LeagueCommandLine one argument at a time, stopping at the
 * first error, and then checks that a command was given and that publish has its folder.
 * TakeArgument decides what each word is and how many words it uses, so -c and reset-peer also
 * consume the word that follows them. The other functions choose the configuration file by
 * precedence, turn away a command that the configuration's role does not allow, and build the
 * --help and --version texts.
 */
#include "exchange/league_command_line.h"

#include <algorithm>
#include <array>

namespace tovrak::exchange {

namespace {

// Used only to tell a command word from a publish folder or an unknown word.
constexpr std::array<std::string_view, 7> kCommands = {"export", "import", "hub", "status", "new-key", "reset-peer", "publish"};

bool IsCommand(const std::string& word) { return std::find(kCommands.begin(), kCommands.end(), word) != kCommands.end(); }

// Takes one argument into `line`; `next` is the one after it (for -c FILE).
// Returns how many arguments were used.
size_t TakeArgument(LeagueCommandLine& line, const std::string& arg, const std::string* next) {
  if (arg == "--help" || arg == "-h") {
    line.help = true;
  } else if (arg == "--version") {
    line.version = true;
  } else if (arg == "-c") {
    if (next == nullptr) line.error = "-c needs a configuration file";
    else line.configPath = *next;
    // Returns 2 even when there is no next argument; the error set here stops the loop in
    // ParseLeagueCommandLine before the index passes the end.
    return 2;
  } else if (arg.starts_with("--config=")) {
    // 9 is the length of "--config=", so "--config=x.cfg" gives "x.cfg" and "--config=" gives an
    // empty path, which is an error.
    line.configPath = arg.substr(9);
    if (line.configPath.empty()) line.error = "--config= needs a configuration file";
  } else if (line.command == "publish" && line.publishDir.empty() && !arg.starts_with("-")) {
    line.publishDir = arg;
  } else if (IsCommand(arg) && line.command.empty()) {
    line.command = arg;
    // Only reset-peer takes the following word, as its ADDRESS; every other command uses just its
    // own word.
    if (arg != "reset-peer") return 1;
    if (next == nullptr) line.error = "reset-peer needs the ADDRESS of the BBS to forget";
    else line.address = *next;
    return 2;
  } else if (IsCommand(arg)) {
    // A second command word, e.g. "export hub", gives "one command at a time (export and hub)".
    line.error = "one command at a time (" + line.command + " and " + arg + ")";
  } else {
    line.error = "unknown " + std::string(arg.starts_with("-") ? "option " : "command ") + arg;
  }
  return 1;
}

}  // namespace

// The loop stops at the first error, so that error is the one reported. --help or --version alone
// are accepted without a command.
LeagueCommandLine ParseLeagueCommandLine(const std::vector<std::string>& args) {
  LeagueCommandLine line;
  for (size_t i = 0; i < args.size() && line.error.empty();) {
    i += TakeArgument(line, args[i], i + 1 < args.size() ? &args[i + 1] : nullptr);
  }
  if (line.error.empty() && line.command.empty() && !line.help && !line.version) {
    line.error = "no command given";
  }
  if (line.error.empty() && line.command == "publish" && line.publishDir.empty()) {
    line.error = "publish needs the folder to write the site into";
  }
  return line;
}

std::filesystem::path LeagueConfigPath(const LeagueCommandLine& commandLine, const std::string& environmentPath) {
  // The precedence is: the path given on the command line, else the environment's path when it is
  // non-empty, else league.cfg relative to the working directory.
  if (!commandLine.configPath.empty()) return commandLine.configPath;
  if (!environmentPath.empty()) return environmentPath;
  return "league.cfg";
}

std::string WrongRole(const std::string& command, const LeagueConfig& config) {
  // The role comes only from whether the configuration has Member lines: any member entry makes it
  // the hub's.
  const bool hub = !config.members.empty();
  if (hub && (command == "export" || command == "import")) {
    return command + " is a member's command, and this configuration is the hub's (it has Member lines)";
  }
  if (!hub && (command == "hub" || command == "publish")) {
    return command + " is the hub's command, and this configuration is a member's (no Member lines)";
  }
  return "";
}

// `readmePath` is spliced into the last sentence, so the guide is named as league.md beside it.
std::string LeagueUsageText(const std::string& readmePath) {
  return "Usage: tovrak-league [-c FILE | --config=FILE] COMMAND\n"
         "       tovrak-league [-c FILE | --config=FILE] publish DIR\n"
         "       tovrak-league --help | --version\n"
         "\n"
         "Carries the inter-BBS league of the TOVRAK door between BBSes over their\n"
         "FidoNet-style mailer (binkd): packets in binkd's outbound and inbound folders.\n"
         "\n"
         "Commands:\n"
         "  export   a member: pack this BBS's standings and the messages its players\n"
         "           wrote to other BBSes, and ask the mailer to send them to the hub\n"
         "  import   a member: apply the hub's packets from the inbound folder to the\n"
         "           door's TOVRAK.ISC, TOVRAK.T10 and TOVRAK.MSG\n"
         "  hub      the hub: take in the members' packets, make the league's standings\n"
         "           and send every member the round's standings and its messages\n"
         "  status   what was sent and received last, per BBS, each BBS's epoch, and\n"
         "           the packets waiting\n"
         "  new-key  print a new random league key (64 hex digits) for a member: its\n"
         "           Key line, and the hub's MemberKey line for it\n"
         "  reset-peer ADDRESS\n"
         "           forget what was applied from ADDRESS (its epochs and sequence), so\n"
         "           its next signed packet is taken whatever its numbers; for a BBS\n"
         "           whose league state was restored from a backup\n"
         "  publish DIR  the hub: write the league's web site (pages, league.json) into\n"
         "           DIR from the hub's store; files already up to date are left alone\n"
         "\n"
         "The configuration file is FILE, else what TOVRAK_LEAGUE_CONFIG names, else\n"
         "league.cfg in the working directory. Its lines: BbsName, LeagueCode, Address,\n"
         "Hub, DoorDir, Inbound, Outbound, WorkDir (optional), MaxPacketSize (MiB,\n"
         "optional), Key (a member's) and, on the hub, one \"Member ADDRESS PASSWORD\n"
         "BBS NAME\" and one \"MemberKey ADDRESS KEY\" line per member; a file holding\n"
         "keys must be readable by its owner only. The program works in\n"
         "DoorDir; its state, log (league.log) and packets are in WorkDir.\n"
         "Exit status: 0 done, 1 something was refused or failed (see the log),\n"
         "2 a bad command line or configuration, 75 try again later (the mailer was\n"
         "busy, or a packet could not be read or applied now; it stays in place).\n"
         "\n"
         "Set-up, the configuration lines, the packet format and scheduling: the\n"
         "league guide, league.md beside " +
         readmePath + " (docs/league.md in the source), and man 8 tovrak-league.\n";
}

// `version` is inserted as given, between the program's name and its description, ending in a
// newline.
std::string LeagueVersionText(const std::string& version) {
  return "tovrak-league " + version + " (the TOVRAK door's league exchange program)\n";
}

}  // namespace tovrak::exchange
