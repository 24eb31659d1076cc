/*
 * Builds the hub's league site as text and writes it through WriteSiteFile. LeaguePage assembles
 * index.html from the score to beat, a member table, the won chart and the ten best, wrapped by
 * PageFrame with the shared Links. LeagueJson writes the same data with kSiteJsonVersion. Each
 * member page is written on its own by WriteLeagueMemberPage, which ranks that BBS's players
 * first. Text from member data is escaped on the way in: HtmlText or EscapeHtml for HTML and
 * JsonString for JSON.
 */
#include "publish/league_site.h"

#include <algorithm>
#include <tuple>

#include "publish/page_frame.h"
#include "publish/player_table_html.h"
#include "publish/site_file.h"
#include "publish/web_text.h"

namespace tovrak::publish {

namespace {

std::string Title(const std::string& leagueCode) {
  // The league code goes through FieldUtf8 before the title is used; callers still escape the
  // whole title for HTML.
  return "Zorvik Slambo league " + FieldUtf8(leagueCode);
}

std::vector<PageLink> Links() { return {{"index.html", "League"}, {"league.json", "league.json"}}; }

std::string MemberRowHtml(const LeagueMemberRow& row) {
  // The BBS name goes through HtmlText while the page name and address only go through EscapeHtml.
  return "<tr><td><a href=\"" + EscapeHtml(row.page) + "\">" + HtmlText(row.bbsName) + "</a></td><td>" +
         EscapeHtml(row.address) + "</td><td class=\"n\">" + std::to_string(row.players) + "</td><td class=\"n\">" +
         std::to_string(row.won) + "</td><td class=\"n\">" + std::to_string(row.lost) + "</td></tr>\n";
}

std::string MembersTableHtml(const std::vector<LeagueMemberRow>& members) {
  std::string html = "<table class=\"members\"><thead><tr><th>BBS</th><th>Address</th><th class=\"n\">Players</th>"
                     "<th class=\"n\">Won</th><th class=\"n\">Lost</th></tr></thead>\n<tbody>\n";
  for (const LeagueMemberRow& row : members) html += MemberRowHtml(row);
  return html + "</tbody></table>";
}

std::string MembersJson(const std::vector<LeagueMemberRow>& members) {
  std::string json = "[";
  for (size_t i = 0; i < members.size(); ++i) {
    const LeagueMemberRow& row = members[i];
    // The first object follows "[" on a new line and each later one follows ",\n"; no members
    // gives "[]".
    json += (i == 0 ? "\n" : ",\n") + std::string("{\"address\":") + JsonString(row.address) +
            ",\"bbs\":" + JsonString(row.bbsName) + ",\"page\":" + JsonString(row.page) +
            ",\"players\":" + std::to_string(row.players) + ",\"won\":" + std::to_string(row.won) +
            ",\"lost\":" + std::to_string(row.lost) + "}";
  }
  return json + "]";
}

std::string LeagueJson(const LeagueSite& site) {
  // The version field leads the object so readers can check it before the rest.
  return "{\"version\":" + std::to_string(kSiteJsonVersion) + ",\n\"league\":" + JsonString(site.leagueCode) +
         ",\n\"scoreToBeat\":" + ScoreToBeatJson(site.scoreToBeat) + ",\n\"tenBest\":" +
         PlayersJson(site.tenBest, true) + ",\n\"members\":" + MembersJson(site.members) + "}\n";
}

std::string LeaguePage(const LeagueSite& site) {
  std::string body = "<h1>" + EscapeHtml(Title(site.leagueCode)) + "</h1>\n" + ScoreToBeatHtml(site.scoreToBeat) +
                     "\n<h2>The BBSes</h2>\n" + MembersTableHtml(site.members) + "\n<h2>Games won per BBS</h2>\n" +
                     WonChartSvg(site.members) + "\n<h2>The ten best</h2>\n" + PlayersTableHtml(site.tenBest, true);
  return PageFrame(Title(site.leagueCode), Links(), body);
}

}  // namespace

std::string WonChartSvg(const std::vector<LeagueMemberRow>& members) {
  constexpr int kBarHeight = 22;
  constexpr int kLabelWidth = 220;
  constexpr int kBarsWidth = 360;
  // Starting at 1 keeps the division below defined when there are no members or none has won a
  // game; then every bar is 0 wide.
  int64_t most = 1;
  for (const LeagueMemberRow& row : members) most = std::max(most, row.won);
  // An empty list still gets one bar's height, so the SVG never has a zero-height view box.
  const int height = std::max(1, static_cast<int>(members.size())) * kBarHeight;
  std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" role=\"img\" aria-label=\"Games won per BBS\" viewBox=\"0 0 " +
                    std::to_string(kLabelWidth + kBarsWidth + 60) + " " + std::to_string(height) +
                    "\" width=\"" + std::to_string(kLabelWidth + kBarsWidth + 60) + "\" font-size=\"13\">";
  for (size_t i = 0; i < members.size(); ++i) {
    const int y = static_cast<int>(i) * kBarHeight;
    // Scaled to the largest count: with 4 and 8 won, the bars are 4 * 360 / 8 = 180 and 360 wide.
    const int64_t width = members[i].won * kBarsWidth / most;
    // Labels end 6 units left of the bars; each count is drawn 4 units past the end of its bar.
    svg += "<text x=\"" + std::to_string(kLabelWidth - 6) + "\" y=\"" + std::to_string(y + 15) +
           "\" text-anchor=\"end\" fill=\"#ddd\">" + HtmlText(members[i].bbsName) + "</text><rect x=\"" +
           std::to_string(kLabelWidth) + "\" y=\"" + std::to_string(y + 3) + "\" width=\"" + std::to_string(width) +
           "\" height=\"" + std::to_string(kBarHeight - 6) + "\" fill=\"#5f5\"/><text x=\"" +
           std::to_string(kLabelWidth + width + 4) + "\" y=\"" + std::to_string(y + 15) + "\" fill=\"#ddd\">" +
           std::to_string(members[i].won) + "</text>";
  }
  return svg + "</svg>";
}

bool WriteLeagueMemberPage(const std::filesystem::path& dir, const std::string& leagueCode, const LeagueMemberRow& row,
                           std::vector<SitePlayer> players) {
  // a precedes b when it has won more, then when its percentage text is greater, then when its
  // name is smaller; stable_sort keeps the order of full ties.
  std::stable_sort(players.begin(), players.end(), [](const SitePlayer& a, const SitePlayer& b) {
    // Percentages compare as text, which works only for same-width strings like " .625" and
    // "1.000", where the leading space sorts below a digit.
    return std::tie(b.won, b.pct, a.name) < std::tie(a.won, a.pct, b.name);
  });
  const std::string title = FieldUtf8(row.bbsName) + " — " + Title(leagueCode);
  const std::string body = "<h1>" + EscapeHtml(title) + "</h1>\n<p>" + EscapeHtml(row.address) + ": " +
                           std::to_string(row.players) + " players, " + std::to_string(row.won) + " won, " +
                           std::to_string(row.lost) + " lost</p>\n" + PlayersTableHtml(players, false);
  return WriteSiteFile(dir, row.page, PageFrame(title, Links(), body));
}

int WriteLeagueSite(const std::filesystem::path& dir, const LeagueSite& site) {
  // index.html is written even if league.json then fails; the count is 0, 1 or 2.
  int written = WriteSiteFile(dir, "index.html", LeaguePage(site)) ? 1 : 0;
  return written + (WriteSiteFile(dir, "league.json", LeagueJson(site)) ? 1 : 0);
}

}  // namespace tovrak::publish
