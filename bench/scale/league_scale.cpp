// tools/bench-league's program, three commands:
//   make-hub DIR MEMBERS PLAYERS   a hub in DIR/hub with every member's signed
//                                  export of PLAYERS players in its inbound
//   make-member DIR PLAYERS        member 0 in DIR/member, its own players in
//                                  its league file, the hub's packets of the
//                                  round in its inbound
//   run PROGRAM CONFIG COMMAND     runs `PROGRAM --config=CONFIG COMMAND` and
//                                  prints its wall time, peak resident memory
//                                  (from wait4) and exit status
// The run is a command of its own so that the child starts from a small
// process: a child's peak memory counts what it had before its exec.
#include <sys/resource.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "exchange/league_key.h"
#include "exchange/outbound.h"
#include "exchange/packet.h"
#include "formats/league/standing_record.h"
#include "formats/records/player_record.h"

namespace {

namespace fs = std::filesystem;
using namespace tovrak;
using namespace tovrak::exchange;

const LeagueKey kKey{};  // every member's key: the figures do not depend on it

std::string BbsName(int member) { return "Member BBS " + std::to_string(member); }
FtnAddress AddressOf(int member) { return {1, 200, member + 1, 0}; }

std::string Standing(int member, int player) {
  const std::vector<uint8_t> bytes = NewStanding({.playerName = "PLAYER " + std::to_string(player),
                                                  .gamesWon = (player * 7 + member) % 90,
                                                  .gamesLost = player % 40,
                                                  .lastOnDate = "12-01-26"},
                                                 BbsName(member));
  return {bytes.begin(), bytes.end()};
}

void Write(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

void WriteConfig(const fs::path& path, const std::string& lines) {
  Write(path, lines);
  fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
}

std::string CommonLines(const std::string& bbs, const FtnAddress& address, const fs::path& root) {
  return "BbsName " + bbs + "\nLeagueCode 01\nAddress " + ToString(address) + "\nHub 1:200/0\nDoorDir " +
         (root / "door").string() + "\nInbound " + (root / "in").string() + "\nOutbound " + (root / "out").string() + "\n";
}

// The hub's configuration and every member's signed export in its inbound.
void MakeHub(const fs::path& root, int members, int players) {
  std::string config = CommonLines("League Hub", {1, 200, 0, 0}, root);
  for (int member = 0; member < members; ++member) {
    config += "Member " + ToString(AddressOf(member)) + " PASSWORD " + BbsName(member) + "\n";
    config += "MemberKey " + ToString(AddressOf(member)) + " " + KeyHex(kKey) + "\n";
    Packet packet{.header = {.leagueCode = "01", .sender = AddressOf(member), .senderBbs = BbsName(member),
                             .sequence = 1, .createdAt = 1'800'000'000, .epoch = 1}};
    for (int player = 0; player < players; ++player) packet.standings.push_back(Standing(member, player));
    Write(root / "in" / PacketFileName(packet.header), EncodePacket(packet, {{AddressOf(member), kKey}}));
  }
  WriteConfig(root / "hub.cfg", config);
  fs::create_directories(root / "door");
}

// Member 0 with its own players in its league file and the hub's standings
// packet in its inbound.
void MakeMember(const fs::path& hub, const fs::path& root, int players) {
  WriteConfig(root / "member.cfg", CommonLines(BbsName(0), AddressOf(0), root) + "Key " + KeyHex(kKey) + "\n");
  const std::vector<uint8_t> top = NewScoreToBeatRecord();
  std::string league(top.begin(), top.end());
  for (int player = 0; player < players; ++player) league += Standing(0, player);
  Write(root / "door" / kStandingsFileName, league);
  fs::create_directories(root / "in");
  for (const fs::path& packet : PacketsIn(hub / "door" / "league" / "out")) {
    fs::copy_file(packet, root / "in" / packet.filename());
  }
}

struct Figures {
  double seconds = 0;
  long peakKib = 0;
  int status = -1;
};

// Runs `tovrak-league --config=CONFIG COMMAND` and waits for it.
Figures Run(const std::string& program, const fs::path& config, const char* command) {
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child == 0) {
    const std::string option = "--config=" + config.string();
    if (std::freopen("/dev/null", "w", stderr) == nullptr) _exit(126);
    execl(program.c_str(), program.c_str(), option.c_str(), command, static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  wait4(child, &status, 0, &usage);
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  return {took.count(), usage.ru_maxrss, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 4 && args[0] == "make-hub") {
    MakeHub(fs::path(args[1]) / "hub", std::atoi(args[2].c_str()), std::atoi(args[3].c_str()));
    return 0;
  }
  if (args.size() == 3 && args[0] == "make-member") {
    MakeMember(fs::path(args[1]) / "hub", fs::path(args[1]) / "member", std::atoi(args[2].c_str()));
    return 0;
  }
  if (args.size() == 4 && args[0] == "run") {
    const Figures run = Run(args[1], args[2], args[3].c_str());
    std::printf("%.2f s, peak %.1f MiB (exit %d)\n", run.seconds, static_cast<double>(run.peakKib) / 1024.0, run.status);
    return run.status == 0 ? 0 : 1;
  }
  std::fprintf(stderr, "usage: %s make-hub DIR MEMBERS PLAYERS | make-member DIR PLAYERS | run PROGRAM CONFIG COMMAND\n",
               argv[0]);
  return 2;
}
