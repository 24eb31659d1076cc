/*
 * Builds the fixed texts the command prints: the usage screen with the README path at its end, the
 * version line, and the complaint about an unknown option. Each returns a whole newline-terminated
 * string for the caller to print.
 */
#include "command/usage.h"

namespace tovrak {

// The adjacent literals join into one string at compile time; only readmePath is added at run
// time, so the text ends with "Set-up, configuration lines and files: " followed by that path and
// a newline.
std::string UsageText(const std::string& readmePath) {
  // The forms and options listed here are the ones ParseCommandLine recognises (watch, publish,
  // --dropfile, --node, --charset, --port, --setup, --help, --version); a new option needs its
  // line here too.
  return "Usage: tovrak CONFIG-FILE [/FD] [/n] [--dropfile=PATH] [--node=N] [--charset=utf8]\n"
         "                     [--port=SPEC]     a BBS starts the door for a caller\n"
         "       tovrak [CONFIG-FILE] LOCAL      play it yourself on this terminal\n"
         "       tovrak watch [NODE]             watch NODE as its console; Ctrl-] leaves\n"
         "                                       without NODE: list the running nodes\n"
         "       tovrak publish DIR [CONFIG-FILE] write the web site (standings, Hall of\n"
         "                                       Fame, bulletins) into DIR; run in the\n"
         "                                       door's directory\n"
         "       tovrak --help | --version\n"
         "       tovrak --setup=DIR              make a door directory DIR (never overwrites)\n"
         "\n"
         "CONFIG-FILE is the first argument that is not a switch, as written. LOCAL, /FD\n"
         "and /n (an IRQ number, unused) are switches as whole arguments, in any case.\n"
         "--dropfile=PATH names the drop file in place of the configuration's line 1;\n"
         "--node=N fills %PCBNODE% and %WCNODEID% there and is the run's node number.\n"
         "--charset=utf8 is for a caller whose terminal speaks UTF-8 (CP437 otherwise).\n"
         "--port=SPEC names the caller's line as TOVRAK_PORT does, and wins over it.\n"
         "The caller is on standard input and output unless --port or TOVRAK_PORT says\n"
         "otherwise or a DOOR32.SYS hands over the caller's socket or serial line.\n"
         "\n"
         "Environment:\n"
         "  TOVRAK_PORT      the caller's line: fd:N, telnet:N, tcp:HOST:PORT (connect\n"
         "                   out, raw) or a device path\n"
         "  TOVRAK_CONSOLE   the sysop's console terminal while a caller is on the line\n"
         "  TOVRAK_CHARSET   utf8 for a UTF-8 caller when --charset is not given\n"
         "  TOVRAK_WATCH_DIR the directory of the nodes' watch sockets (tovrak watch), owned\n"
         "                   by the door's user and writable by nobody else\n"
         "  TOVRAK_WATCH_GROUP\n"
         "                   a group that may watch too, without the shell (the directory\n"
         "                   then mode 2750 with this group)\n"
         "  TOVRAK_DRIVE_X   the directory that a DOS drive letter X: in a path stands for\n"
         "  PCBDRIVE, PCBDIR, PCBNODE, WCNODEID\n"
         "                   fill %PCBDRIVE% ... in the configuration's drop-file path\n"
         "  PCBDAT           PCBOARD.DAT when it is not beside PCBOARD.SYS or USERS.SYS\n"
         "  SHELL            the sysop's shell (F5); /bin/sh when unset\n"
         "\n"
         "Set-up, configuration lines and files: " +
         readmePath + "\n";
}

// The version string is placed as given between "TOVRAK " and the door's description.
std::string VersionText(const std::string& version) {
  return "TOVRAK " + version + " (Zorvik Slambo, a BBS door)\n";
}

// For the watch and publish forms, badOption holds the surplus positional argument, so the echoed
// text need not start with "--": for example "tovrak: unknown option x (tovrak --help shows the
// usage)".
std::string BadOptionText(const std::string& option) {
  return "tovrak: unknown option " + option + " (tovrak --help shows the usage)\n";
}

}  // namespace tovrak
