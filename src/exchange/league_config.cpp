/*
 * Reads the exchange program's line-based configuration into a LeagueConfig. ReadLeagueConfig
 * sends each line that is not blank and not a comment through Split into ConfigReader::Apply.
 * Apply hands Member, MemberKey and MemberMail lines to their own adders and every other name to
 * the kSetters table, and the first error text stops the read. Checks that need the whole file run
 * after it: required settings, MemberKey holders, the file's mode when keys are present, then
 * MemberMail addresses. MemberKey keys are held apart until AttachMemberKeys copies them onto the
 * members, because either line may come first.
 */
#include "exchange/league_config.h"

#include <sys/stat.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdint>

#include <fstream>
#include <functional>
#include <map>
#include <set>

#include "core/text_util.h"

namespace tovrak::exchange {

bool IsMember(const LeagueConfig& config, const FtnAddress& address) {
  return std::ranges::any_of(config.members, [&address](const LeagueMember& m) { return m.address == address; });
}

namespace {

namespace fs = std::filesystem;

// One line split at its first blank run: the setting's name (upper-cased)
// and its value, blanks trimmed.
struct Setting {
  std::string name;
  std::string value;
};

// The line is trimmed first, so the value keeps only its inner blanks: "WorkDir   /a b " gives
// {"WORKDIR", "/a b"}, and "WorkDir" alone gives {"WORKDIR", ""}, which Apply reports as having no
// value.
Setting Split(const std::string& line) {
  const std::string text = Trim(line);
  const size_t blank = text.find_first_of(" \t");
  if (blank == std::string::npos) return {ToUpper(text), ""};
  return {ToUpper(text.substr(0, blank)), Trim(text.substr(blank + 1))};
}

// Reads the settings one line at a time; the first problem stops it.
class ConfigReader {
 public:
  explicit ConfigReader(fs::path base) : base_(std::move(base)) {}

  // An error text for the line, or "".
  std::string Apply(const Setting& setting) {
    // Member, MemberKey and MemberMail may repeat, so they bypass seen_ and its once-only rule.
    if (setting.name == "MEMBER") return AddMember(setting.value);
    if (setting.name == "MEMBERKEY") return AddMemberKey(setting.value);
    if (setting.name == "MEMBERMAIL") return AddMemberMail(setting.value, config_.memberMail);
    // The checks run in this order: unknown name, then a second use, then an empty value. The name
    // enters seen_ even when its value is then refused.
    const auto found = kSetters.find(setting.name);
    if (found == kSetters.end()) return "unknown setting \"" + setting.name + "\"";
    if (!seen_.insert(setting.name).second) return setting.name + " is given twice";
    if (setting.value.empty()) return setting.name + " has no value";
    return found->second(*this, setting.value);
  }

  // The first required setting that is missing, or "".
  std::string Missing() const {
    // WorkDir, Key and MaxPacketSize are optional and absent from this list. The names are checked
    // in this order, so only the first missing one is reported.
    for (const char* name : {"BBSNAME", "LEAGUECODE", "ADDRESS", "HUB", "DOORDIR", "INBOUND", "OUTBOUND"}) {
      if (!seen_.contains(name)) return std::string("no ") + name + " line";
    }
    return "";
  }

  // The first MemberKey line naming no member, or "".
  std::string UnknownKeyHolder() const {
    for (const auto& entry : memberKeys_) {
      if (!IsMember(config_, entry.first)) return "MemberKey " + ToString(entry.first) + " names no Member line";
    }
    return "";
  }
  // True for this BBS's own Key or for any MemberKey line. It decides whether the file's mode is
  // checked.
  bool HoldsKeys() const { return config_.key.has_value() || !memberKeys_.empty(); }

  // Gives each member its key from the MemberKey lines.
  void AttachMemberKeys() {
    for (LeagueMember& member : config_.members) {
      if (const auto found = memberKeys_.find(member.address); found != memberKeys_.end()) member.key = found->second;
    }
  }

  LeagueConfig& Config() { return config_; }

 private:
  using Setter = std::function<std::string(ConfigReader&, const std::string&)>;
  // Keyed by upper-case names, matching what Split produces. Each setter gets the reader so that
  // it can reach the private config_.
  static const std::map<std::string, Setter> kSetters;

  // A path as written, or relative to the configuration file's folder.
  fs::path PathOf(const std::string& value) const { return fs::path(value).is_absolute() ? fs::path(value) : base_ / value; }

  static std::string Address(const std::string& value, FtnAddress& into) {
    const auto address = ParseFtnAddress(value);
    if (!address) return "\"" + value + "\" is not an FTN address (zone:net/node or zone:net/node.point)";
    into = *address;
    return "";
  }

  std::string AddMember(const std::string& value) {
    const Setting address = Split(value);    // the address, then the rest
    const Setting password = Split(address.value);
    // Split upper-cases its first word, so the password is cut again from the raw text, using the
    // upper-cased word's length, to keep its case. For "1:100/2 Se3ret The Dugout BBS",
    // password.name is "SE3RET" (six characters), so the first six characters of "Se3ret The
    // Dugout BBS" give "Se3ret", and the BBS name is what follows.
    LeagueMember member{.password = password.name.empty() ? "" : Trim(address.value.substr(0, password.name.size())),
                        .bbsName = password.value};
    // The address is checked before the missing-field test, so "Member 1-100-2 pw Name" reports
    // the address.
    if (const std::string error = Address(address.name, member.address); !error.empty()) return error;
    if (member.password.empty() || member.bbsName.empty()) return "a Member line is \"Member ADDRESS PASSWORD BBS NAME\"";
    if (member.bbsName.size() > 35) return "the member's BBS name is longer than 35 characters";
    // Both the address and the BBS name must be unique. Names compare case-insensitively with
    // trailing blanks dropped, so "Same BBS" and "SAME bbs " clash.
    for (const LeagueMember& other : config_.members) {
      if (other.address == member.address) return "member " + ToString(member.address) + " is listed twice";
      // Messages go to a member by its BBS name, and its players are known by it.
      if (ToUpper(TrimRight(other.bbsName)) == ToUpper(TrimRight(member.bbsName))) {
        return "the BBS name \"" + member.bbsName + "\" is another member's too";
      }
    }
    config_.members.push_back(std::move(member));
    return "";
  }

  static std::string Key(const std::string& value, std::optional<LeagueKey>& into) {
    into = ParseLeagueKey(value);
    // Leaves `into` empty on a bad key: any length other than 64, or any character that is not a
    // hex digit, fails.
    return into ? "" : "a key is 64 hex digits (tovrak-league new-key makes one)";
  }

  // "MemberKey ADDRESS HEX", after or before the member's Member line.
  std::string AddMemberKey(const std::string& value) {
    const Setting parts = Split(value);
    FtnAddress address;
    if (std::string error = Address(parts.name, address); !error.empty()) return error;
    // A repeated address is refused before its key is parsed.
    if (memberKeys_.contains(address)) return "MemberKey " + ToString(address) + " is given twice";
    std::optional<LeagueKey> key;
    if (std::string error = Key(parts.value, key); !error.empty()) return error;
    memberKeys_[address] = *key;
    return "";
  }

  fs::path base_;
  LeagueConfig config_;
  // MemberKey keys by address, held until every Member line has been read.
  std::map<FtnAddress, LeagueKey> memberKeys_;
  std::set<std::string> seen_;
};

const std::map<std::string, ConfigReader::Setter> ConfigReader::kSetters = {
    {"BBSNAME", [](ConfigReader& r, const std::string& v) -> std::string {
       if (v.size() > 35) return "BBSNAME is longer than 35 characters";
       r.config_.bbsName = v;
       return "";
     }},
    {"LEAGUECODE", [](ConfigReader& r, const std::string& v) -> std::string {
       if (v.size() != 2) return "LEAGUECODE must be two characters";
       r.config_.leagueCode = v;
       return "";
     }},
    {"ADDRESS", [](ConfigReader& r, const std::string& v) { return Address(v, r.config_.address); }},
    {"HUB", [](ConfigReader& r, const std::string& v) { return Address(v, r.config_.hub); }},
    {"DOORDIR", [](ConfigReader& r, const std::string& v) { r.config_.doorDir = r.PathOf(v); return std::string(); }},
    {"INBOUND", [](ConfigReader& r, const std::string& v) { r.config_.inbound = r.PathOf(v); return std::string(); }},
    {"OUTBOUND", [](ConfigReader& r, const std::string& v) { r.config_.outbound = r.PathOf(v); return std::string(); }},
    {"WORKDIR", [](ConfigReader& r, const std::string& v) { r.config_.workDir = r.PathOf(v); return std::string(); }},
    {"KEY", [](ConfigReader& r, const std::string& v) { return Key(v, r.config_.key); }},
    {"MAXPACKETSIZE", [](ConfigReader& r, const std::string& v) -> std::string {
       uint64_t mib = 0;
       const auto [end, error] = std::from_chars(v.data(), v.data() + v.size(), mib);
       // from_chars must consume the whole value, so "12x", a sign or a blank is refused, and 0
       // fails the range test.
       if (error != std::errc() || end != v.data() + v.size() || mib < 1 || mib > 65536) {
         return "MAXPACKETSIZE must be a number of MiB from 1 to 65536";
       }
       // Converts MiB to bytes: 64 << 20 is 67108864. The 65536 limit keeps the result at or below
       // 2^36.
       r.config_.maxPacketBytes = mib << 20;
       return "";
     }},
};

// Why a file holding keys is refused: its group or others may read or
// write it ("" when only its owner may).
std::string OpenToOthers(const fs::path& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return "cannot check the mode of " + path.string();
  // 066 masks the group's and others' read and write bits; execute bits and the owner's bits are
  // not looked at. Mode 0640 fails and is reported as "640".
  if ((info.st_mode & 066) == 0) return "";
  char mode[8];
  std::snprintf(mode, sizeof mode, "%03o", info.st_mode & 0777);
  return path.string() + " holds league keys but its mode is " + mode +
         ": only its owner may read it (chmod 600 " + path.string() + ")";
}

// A MemberMail line for an address that no Member line gives, or "".
std::string MemberMailWithoutMember(const LeagueConfig& config) {
  for (const auto& entry : config.memberMail) {
    // Runs only after all lines are read, because a MemberMail line may come before its Member
    // line.
    if (!IsMember(config, entry.first)) return "MemberMail " + ToString(entry.first) + " names no member of the Member lines";
  }
  return "";
}

}  // namespace

LeagueConfigResult ReadLeagueConfig(const fs::path& path) {
  std::ifstream in(path);
  // The config returned here is empty. Later errors return whatever was read up to that point.
  if (!in) return {{}, "cannot read the configuration file " + path.string()};
  // Relative paths are resolved against the folder of the file's absolute path, fixed once here
  // from the current directory.
  ConfigReader reader(fs::absolute(path).parent_path());
  std::string line;
  // number counts every physical line, blank and comment lines too, so an error names the line as
  // an editor shows it.
  for (int number = 1; std::getline(in, line); ++number) {
    // Drops the carriage return of a CRLF file before the line is trimmed and parsed.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::string text = Trim(line);
    if (text.empty() || text.starts_with('#')) continue;
    if (const std::string error = reader.Apply(Split(text)); !error.empty()) {
      return {reader.Config(), path.string() + " line " + std::to_string(number) + ": " + error};
    }
  }
  // Both checks are computed up front, and the missing-setting error wins when both fail.
  for (const std::string& missing : {reader.Missing(), reader.UnknownKeyHolder()}) {
    if (!missing.empty()) return {reader.Config(), path.string() + ": " + missing};
  }
  // The mode is checked only after the whole file is read, and only when some key was given.
  if (reader.HoldsKeys()) {
    if (const std::string open = OpenToOthers(path); !open.empty()) return {reader.Config(), open};
  }
  reader.AttachMemberKeys();
  LeagueConfig& config = reader.Config();
  if (const std::string stray = MemberMailWithoutMember(config); !stray.empty()) return {config, path.string() + ": " + stray};
  // WorkDir defaults to a folder under DoorDir: /srv/door gives /srv/door/league.
  if (config.workDir.empty()) config.workDir = config.doorDir / "league";
  return {config, ""};
}

// out and done sit under workDir, while bad sits under the inbound folder.
std::filesystem::path OutFolder(const LeagueConfig& config) { return config.workDir / "out"; }
std::filesystem::path DoneFolder(const LeagueConfig& config) { return config.workDir / "done"; }
std::filesystem::path BadFolder(const LeagueConfig& config) { return config.inbound / "bad"; }

}  // namespace tovrak::exchange
