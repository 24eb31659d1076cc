/*
 * Builds a member BBS's own site and writes it through WriteSiteFile. WriteMemberSite makes
 * index.html, hall-of-fame.html, standings.json and a page per bulletin, and returns how many were
 * written. In league mode the index and JSON add the score to beat, and the index also adds the
 * ten best when that text is present; otherwise they show only the month's top players. Every page
 * shares the Links list, so each bulletin appears in the menu of all pages. ParseHallOfFame reads
 * the entries from the lines of a text report.
 */
#include "publish/member_site.h"

#include <algorithm>
#include <string_view>

#include "publish/ansi_html.h"
#include "publish/page_frame.h"
#include "publish/player_table_html.h"
#include "publish/site_file.h"
#include "publish/web_text.h"

namespace tovrak::publish {

namespace {

std::vector<PageLink> Links(const MemberSite& site) {
  // The first link's label follows the league flag; bulletins come after the two fixed pages, in
  // the order given.
  std::vector<PageLink> links = {{"index.html", site.league ? "League standings" : "Top players"},
                                 {"hall-of-fame.html", "Hall of Fame"}};
  for (const SiteBulletin& bulletin : site.bulletins) links.emplace_back(bulletin.page, bulletin.title);
  return links;
}

std::string Title(const MemberSite& site, const std::string& what) {
  // With no BBS name the dash is left off, so the title starts with the game's name.
  return FieldUtf8(site.bbsName) + (site.bbsName.empty() ? "" : " — ") + "Zorvik Slambo " + what;
}

// A text file's lines, each escaped as a field, one under the other.
std::string TextBlockHtml(std::string_view text) {
  std::string html;
  while (!text.empty()) {
    // With no LF left, find returns npos and min turns it into the text's end.
    const size_t end = std::min(text.find('\n'), text.size());
    html += HtmlText(text.substr(0, end)) + "\n";
    // A final LF leaves the text empty, so no blank line is added after it; "a\n\nb" still keeps
    // its empty middle line.
    text.remove_prefix(std::min(end + 1, text.size()));
  }
  return html;
}

std::string IndexPage(const MemberSite& site) {
  const std::string what = site.league ? "league standings" : "top players of the month";
  std::string body = "<h1>" + EscapeHtml(Title(site, what)) + "</h1>\n";
  if (site.league) body += ScoreToBeatHtml(site.scoreToBeat) + "\n";
  body += PlayersTableHtml(site.players, site.league);
  // The ten best only appear in league mode and when that text was given, since tenBest is
  // optional.
  if (site.league && site.tenBest) {
    body += "\n<h2>The ten best</h2>\n<pre class=\"ten\">" + TextBlockHtml(*site.tenBest) + "</pre>";
  }
  return PageFrame(Title(site, what), Links(site), body);
}

std::string HallOfFamePage(const MemberSite& site) {
  std::string body = "<h1>" + EscapeHtml(Title(site, "Hall of Fame")) + "</h1>\n<table class=\"fame\"><thead><tr>"
                     "<th>Month</th><th>Player</th><th class=\"n\">Number</th></tr></thead>\n<tbody>\n";
  for (const HallOfFameEntry& entry : site.hallOfFame) {
    body += "<tr><td>" + HtmlText(entry.month) + "</td><td>" + HtmlText(entry.name) + "</td><td class=\"n\">" +
            HtmlText(entry.number) + "</td></tr>\n";
  }
  return PageFrame(Title(site, "Hall of Fame"), Links(site), body + "</tbody></table>");
}

std::string HallOfFameJson(const std::vector<HallOfFameEntry>& entries) {
  std::string json = "[";
  for (size_t i = 0; i < entries.size(); ++i) {
    json += (i == 0 ? "\n" : ",\n") + std::string("{\"month\":") + JsonString(entries[i].month) +
            ",\"name\":" + JsonString(entries[i].name) + ",\"number\":" + JsonString(entries[i].number) + "}";
  }
  return json + "]";
}

std::string StandingsJson(const MemberSite& site) {
  std::string json = "{\"version\":" + std::to_string(kSiteJsonVersion) + ",\n\"bbs\":" + JsonString(site.bbsName) +
                     ",\n\"league\":" + (site.league ? "true" : "false");
  // scoreToBeat is present only when league is true, so readers must check the flag first.
  if (site.league) json += ",\n\"scoreToBeat\":" + ScoreToBeatJson(site.scoreToBeat);
  json += ",\n\"players\":" + PlayersJson(site.players, site.league);
  json += ",\n\"hallOfFame\":" + HallOfFameJson(site.hallOfFame);
  return json + "}\n";
}

std::string BulletinPage(const MemberSite& site, const SiteBulletin& bulletin) {
  // Each bulletin is drawn through the ANSI canvas, so it looks as it does on a caller's terminal.
  return PageFrame(Title(site, bulletin.title), Links(site), CanvasHtml(DrawBulletin(bulletin.bytes)));
}

std::string Trim(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  // A line of only spaces, or an empty one, becomes empty; only spaces are cut, not tabs.
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

int WriteMemberSite(const std::filesystem::path& dir, const MemberSite& site) {
  // Each file counts only if written, so the result runs from 0 to 3 plus the number of bulletins.
  int written = WriteSiteFile(dir, "index.html", IndexPage(site)) ? 1 : 0;
  written += WriteSiteFile(dir, "hall-of-fame.html", HallOfFamePage(site)) ? 1 : 0;
  written += WriteSiteFile(dir, "standings.json", StandingsJson(site)) ? 1 : 0;
  for (const SiteBulletin& bulletin : site.bulletins) {
    written += WriteSiteFile(dir, bulletin.page, BulletinPage(site, bulletin)) ? 1 : 0;
  }
  return written;
}

std::vector<HallOfFameEntry> ParseHallOfFame(const std::vector<std::string>& lines) {
  std::vector<HallOfFameEntry> entries;
  // The first three lines are skipped as the report's header.
  for (size_t i = 3; i < lines.size(); ++i) {
    const std::string line = Trim(lines[i]);
    const size_t numberAt = line.find_last_of(' ');
    // A line needs at least 8 characters, a slash at index 2 and a last space at index 6 or later;
    // any other line is skipped.
    if (line.size() < 8 || line[2] != '/' || numberAt == std::string::npos || numberAt < 6) continue;
    // The name is what lies between the five-character month and the last space, so names with
    // spaces inside are kept whole.
    std::string name = Trim(line.substr(5, numberAt - 5));
    while (!name.empty() && name.back() == '.') name.pop_back();
    // "ab/cd Ann.... 7" gives month "ab/cd", name "Ann" with its dot leader cut, and number "7".
    entries.push_back({line.substr(0, 5), Trim(name), line.substr(numberAt + 1)});
  }
  return entries;
}

}  // namespace tovrak::publish
