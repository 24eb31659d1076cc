// The standings table and its JSON, shared by the door's pages and the hub's.
#pragma once

#include <string>
#include <vector>

#include "publish/site_data.h"

namespace tovrak::publish {

// A <table> of the players, ranked from 1; a BBS column when `withBbs`, else a
// last-on column.
std::string PlayersTableHtml(const std::vector<SitePlayer>& players, bool withBbs);
// A JSON array of the players: rank, name, won, lost, pct, and bbs or lastOn.
std::string PlayersJson(const std::vector<SitePlayer>& players, bool withBbs);
// The score to beat as a paragraph, and as a JSON object.
std::string ScoreToBeatHtml(const SiteScoreToBeat& top);
std::string ScoreToBeatJson(const SiteScoreToBeat& top);
// A number as JSON: finite, else null.
std::string JsonNumber(double value);

}  // namespace tovrak::publish
