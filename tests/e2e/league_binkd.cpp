/*
 * Gives each BBS in end-to-end tests a binkd on the loopback, built in a fixed order.
 * FreeLoopbackPort draws ports for the settings, and the Binkd constructor writes binkd.conf and
 * makes its folders. StartServer then runs `binkd -s` and waits on its log, and Poll runs one
 * outgoing session. Every step reads the same log file, so the configured log path ties them
 * together. Both StartServer and Poll look up the program again and throw when binkd is missing.
 */
#include "league_binkd.h"

#include "bbs_tree.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <random>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string_view>
#include <thread>

namespace tovrak::e2e {

namespace fs = std::filesystem;

namespace {

// The domain is appended to every address in the configuration and in the log line Poll looks for,
// so both must use this one value.
constexpr std::string_view kDomain = "fidonet";
// The longest wait, both for the server to start listening and for a poll to end.
constexpr std::chrono::seconds kGuard{60};

// The search steps one character past each match, so overlapping matches count: "aa" in "aaa" is
// 2.
std::size_t Count(std::string_view text, std::string_view what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string_view::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// Takes the digits before the first ':', so "1:100/1" gives 1; std::stoi throws when they are not
// a number.
int ZoneOf(const std::string& address) { return std::stoi(address.substr(0, address.find(':'))); }

}  // namespace

namespace {

// Ports below the kernel's ephemeral range (32768 up): an outgoing connection,
// such as another test's binkd polling, never takes one of them between the
// choice and the server's bind.
constexpr int kFirstPort = 20000;
// The draw covers 20000 to 31999, ending just below the ephemeral range.
constexpr int kPortCount = 12000;
constexpr int kPortTries = 200;

bool Free(std::uint16_t port) {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) throw std::runtime_error("socket failed");
  sockaddr_in where{};
  where.sin_family = AF_INET;
  where.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  where.sin_port = htons(port);
  const bool free = bind(fd, reinterpret_cast<sockaddr*>(&where), sizeof where) == 0;
  close(fd);
  return free;
}

}  // namespace

std::uint16_t FreeLoopbackPort() {
  // Tests run in parallel processes: each starts at a place of its own.
  static std::minstd_rand next(static_cast<unsigned>(getpid()) * 7919u +
                               static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count()));
  static std::set<std::uint16_t> given;  // never the same port twice in one test program
  for (int tries = 0; tries < kPortTries; ++tries) {
    // Example: if next() returns 45123, then 45123 % 12000 = 9123 and the port is 29123.
    const auto port = static_cast<std::uint16_t>(kFirstPort + static_cast<int>(next() % kPortCount));
    // The port goes into the set before the bind test, so a port that failed is never drawn and
    // tested again either.
    if (given.insert(port).second && Free(port)) return port;
  }
  throw std::runtime_error("no free port on 127.0.0.1");
}

fs::path BinkdProgram() {
  // A missing PATH counts as empty, and the sbin folders are searched after it, so a binkd found
  // in PATH wins; empty entries such as "::" are skipped.
  std::string dirs = std::getenv("PATH") != nullptr ? std::getenv("PATH") : "";
  dirs += ":/usr/sbin:/usr/local/sbin";
  std::stringstream list(dirs);
  for (std::string dir; std::getline(list, dir, ':');) {
    if (!dir.empty() && access((fs::path(dir) / "binkd").c_str(), X_OK) == 0) return fs::path(dir) / "binkd";
  }
  return {};
}

// The folders exist before the configuration names them and before any binkd runs;
// create_directories throws on failure.
Binkd::Binkd(BinkdSettings settings) : settings_(std::move(settings)) {
  for (const fs::path& dir : {Inbound(), InsecureInbound(), settings_.root / "inbound-temp", Outbound()}) {
    fs::create_directories(dir);
  }
  WriteConfig();
}

Binkd::~Binkd() = default;  // the runner kills the server's whole process group

void Binkd::WriteConfig() const {
  const fs::path& root = settings_.root;
  std::ostringstream out;
  // The zone of the outbound comes from this BBS's address, so "1:100/1" gives zone 1.
  out << "domain " << kDomain << ' ' << Outbound().string() << ' ' << ZoneOf(settings_.address) << '\n'
      << "address " << settings_.address << '@' << kDomain << '\n'
      << "sysname \"" << settings_.sysname << "\"\nsysop \"Sysop\"\nlocation \"Loopback\"\n"
      << "nodeinfo 115200,TCP,BINKP\n"
      << "iport " << settings_.port << "\nlisten 127.0.0.1\n"
      << "log " << Log().string() << "\nloglevel 4\nconlog 0\n"
      << "pid-file " << (root / "binkd.pid").string() << '\n'
      << "inbound " << Inbound().string() << '\n'
      << "inbound-nonsecure " << InsecureInbound().string() << '\n'
      << "temp-inbound " << (root / "inbound-temp").string() << '\n';
  for (const BinkdLink& link : settings_.links) {
    out << "node " << link.address << '@' << kDomain << " 127.0.0.1:" << link.port << ' ' << link.password << '\n';
  }
  WriteFile(Config(), out.str());
}

// Returns empty before binkd has written anything, so the wait loops can read the log at once.
std::string Binkd::ReadLog() const { return fs::exists(Log()) ? ReadFile(Log()) : std::string(); }

void Binkd::StartServer() {
  const fs::path program = BinkdProgram();
  if (program.empty()) throw std::runtime_error("binkd is not installed (Debian package binkd)");
  server_ = std::make_unique<PtyRunner>();
  server_->Start({.program = program.string(), .args = {"-s", Config().string()}});
  const auto deadline = std::chrono::steady_clock::now() + kGuard;
  // Checks the log every 20 ms; "downing servmgr" ends the wait early, and both failures throw
  // with the log text.
  while (ReadLog().find("listen on") == std::string::npos) {
    const bool gone = ReadLog().find("downing servmgr") != std::string::npos;
    if (gone || std::chrono::steady_clock::now() > deadline) throw std::runtime_error("binkd did not listen: " + ReadLog());
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

bool Binkd::Poll(const std::string& address) {
  const fs::path program = BinkdProgram();
  if (program.empty()) throw std::runtime_error("binkd is not installed (Debian package binkd)");
  // For "1:100/1" the line is "done (to 1:100/1@fidonet, OK".
  const std::string done = "done (to " + address + '@' + std::string(kDomain) + ", OK";
  // Counting before the poll means only a line from this session counts, not one left by an
  // earlier session.
  const std::size_t before = Count(ReadLog(), done);
  PtyRunner poll;
  poll.Start({.program = program.string(), .args = {"-p", "-P", address, Config().string()}});
  const PtyExit run = poll.Wait(kGuard);
  if (!run.exited) throw std::runtime_error("binkd's poll of " + address + " did not end: " + HowItEnded(run));
  // Success needs both a zero exit and a new "done" line.
  return run.exit_code == 0 && Count(ReadLog(), done) > before;
}

}  // namespace tovrak::e2e
