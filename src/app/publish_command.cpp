/*
 * Runs the publish command: the game's options come from CONFIG-FILE through ReadGameLines and
 * CheckGameLines, the BBS name comes from its second line, and publish::GatherMemberSite then
 * publish::WriteMemberSite turn them into files in DIR. A missing or empty DIR returns 2 before
 * anything is read, and any std::exception thrown on the way returns 1 with its message on
 * standard error.
 */
#include "app/publish_command.h"

#include <cstdio>
#include <exception>
#include <vector>

#include "core/text_util.h"
#include "door/game_config.h"
#include "platform/clock.h"
#include "platform/files/dos_path.h"
#include "platform/files/text_file.h"
#include "app/member_data.h"

namespace tovrak {

namespace {

int Fail(int code, const std::string& text) {
  std::fprintf(stderr, "tovrak publish: %s\n", text.c_str());
  return code;
}

// The configuration's line 2, this BBS's name ("" without a configuration).
std::string BbsName(const std::optional<std::string>& configPath) {
  if (!configPath) return "";
  // A file matching the name in any letter case is read when one is found; otherwise the path as
  // given is read.
  const std::vector<std::string> lines =
      platform::ReadTextLines(platform::FindFileAnyCase(*configPath).value_or(*configPath), 2);
  // A configuration without a second line also gives the empty name.
  return lines.size() > 1 ? Trim(lines[1]) : "";
}

}  // namespace

int RunPublishCommand(const std::optional<std::string>& dir, const std::optional<std::string>& configPath) {
  if (!dir || dir->empty()) return Fail(2, "usage: tovrak publish DIR [CONFIG-FILE]");
  try {
    platform::SystemClock clock;
    CallerInfo info;
    GameOptions options = CheckGameLines(info, ReadGameLines(nullptr, true, configPath.value_or("")));
    const std::string bbsName = BbsName(configPath);
    // As for a run: without this BBS's name the league is off.
    if (bbsName.empty()) options.interBbsEnabled = false;
    const publish::MemberSite site = publish::GatherMemberSite(options, bbsName, clock);
    const int written = publish::WriteMemberSite(*dir, site);
    std::printf("tovrak publish: %d file(s) written in %s (%zu players)\n", written, dir->c_str(), site.players.size());
    return 0;
  } catch (const std::exception& error) {
    return Fail(1, error.what());
  }
}

}  // namespace tovrak
