// One BBS's binkd for end-to-end tests of the league exchange: its
// configuration (address, system name, its own port on the loopback, the
// secure, non-secure and temporary inbounds, the BSO outbound, the nodes it
// knows with their passwords), binkd started as the BBS's server, and polls
// that run one session with a node and end.
#pragma once

#include "pty_runner.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace tovrak::e2e {

// A node this binkd knows: its address, the port its own binkd listens on and
// the session password the two share.
struct BinkdLink {
  std::string address;  // "1:100/2"
  std::uint16_t port = 0;
  std::string password;
};

struct BinkdSettings {
  std::string address;  // this BBS's, "1:100/1"
  std::string sysname;
  std::filesystem::path root;  // binkd.conf, its log and its folders go here
  std::uint16_t port = 0;      // where its server listens on 127.0.0.1
  std::vector<BinkdLink> links;
};

// A port on 127.0.0.1 that nothing is bound to now, below the ephemeral range.
std::uint16_t FreeLoopbackPort();

// The binkd program: found in PATH or /usr/sbin; empty when not installed.
std::filesystem::path BinkdProgram();

class Binkd {
 public:
  // Writes the configuration and makes the folders. Throws std::runtime_error when it cannot.
  explicit Binkd(BinkdSettings settings);
  ~Binkd();  // stops the server, if started
  Binkd(const Binkd&) = delete;
  Binkd& operator=(const Binkd&) = delete;

  std::filesystem::path Config() const { return settings_.root / "binkd.conf"; }
  std::filesystem::path Log() const { return settings_.root / "binkd.log"; }
  std::filesystem::path Inbound() const { return settings_.root / "inbound"; }  // password-protected sessions
  std::filesystem::path InsecureInbound() const { return settings_.root / "inbound-insecure"; }
  std::filesystem::path Outbound() const { return settings_.root / "outbound"; }  // BSO, this zone

  // Starts `binkd -s` in the foreground as a child and waits until it
  // listens. Throws std::runtime_error when it does not.
  void StartServer();
  // One session with `address` (`binkd -p -P`): true when binkd logged it
  // ended well. Throws std::runtime_error when binkd cannot run or hangs.
  bool Poll(const std::string& address);

 private:
  void WriteConfig() const;
  std::string ReadLog() const;

  BinkdSettings settings_;
  std::unique_ptr<PtyRunner> server_;
};

}  // namespace tovrak::e2e
