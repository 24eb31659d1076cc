/*
 * Builds the standings as an HTML table and as JSON from the same rows, numbering players from 1
 * in the order given. It also writes the score to beat both ways. Text fields pass through
 * HtmlText or JsonString, which turn CP437 into UTF-8 and escape it. Numbers pass through
 * std::to_string or JsonNumber. In both forms withBbs picks the layout: a BBS field after the
 * name, or a last-on field at the end.
 */
#include "publish/player_table_html.h"

#include <cmath>
#include <cstdio>

#include "publish/web_text.h"

namespace tovrak::publish {

namespace {

// Numbers take class n, which the page style aligns right; `html` must already be escaped.
std::string Cell(const std::string& html, bool number = false) {
  return (number ? "<td class=\"n\">" : "<td>") + html + "</td>";
}

// The cells must follow the header's column order that PlayersTableHtml writes for the same
// withBbs.
std::string Row(const SitePlayer& player, size_t rank, bool withBbs) {
  std::string row = "<tr>" + Cell(std::to_string(rank), true) + Cell(HtmlText(player.name));
  if (withBbs) row += Cell(HtmlText(player.bbs));
  row += Cell(std::to_string(player.won), true) + Cell(std::to_string(player.lost), true) +
         Cell(HtmlText(player.pct), true);
  if (!withBbs) row += Cell(HtmlText(player.lastOn));
  return row + "</tr>\n";
}

}  // namespace

std::string PlayersTableHtml(const std::vector<SitePlayer>& players, bool withBbs) {
  std::string html = "<table class=\"players\"><thead><tr><th class=\"n\">#</th><th>Player</th>";
  html += withBbs ? "<th>BBS</th>" : "";
  html += "<th class=\"n\">Won</th><th class=\"n\">Lost</th><th class=\"n\">PCT</th>";
  html += withBbs ? "" : "<th>Last on</th>";
  html += "</tr></thead>\n<tbody>\n";
  // The reserve only guesses about 160 bytes a row; longer rows just grow the string.
  html.reserve(html.size() + players.size() * 160);
  for (size_t i = 0; i < players.size(); ++i) html += Row(players[i], i + 1, withBbs);
  return html + "</tbody></table>";
}

// Values that are not finite (NaN and the infinities) have no JSON form, so they become null.
// %.17g keeps enough digits to read the same double back and drops trailing zeros, so 12.0 prints
// as 12.
std::string JsonNumber(double value) {
  if (!std::isfinite(value)) return "null";
  char text[32];
  std::snprintf(text, sizeof text, "%.17g", value);
  return text;
}

std::string PlayersJson(const std::vector<SitePlayer>& players, bool withBbs) {
  std::string json = "[";
  json.reserve(players.size() * 120);
  for (size_t i = 0; i < players.size(); ++i) {
    const SitePlayer& p = players[i];
    // Each object starts on a new line; an empty list gives "[]".
    json += i == 0 ? "\n" : ",\n";
    json += "{\"rank\":" + std::to_string(i + 1) + ",\"name\":" + JsonString(p.name) +
            ",\"won\":" + std::to_string(p.won) + ",\"lost\":" + std::to_string(p.lost) +
            ",\"pct\":" + JsonString(p.pct);
    json += withBbs ? ",\"bbs\":" + JsonString(p.bbs) : ",\"lastOn\":" + JsonString(p.lastOn);
    json += "}";
  }
  return json + "]";
}

std::string ScoreToBeatHtml(const SiteScoreToBeat& top) {
  // A non-finite score shows as "null" here as well.
  return "<p class=\"score\">Score to beat: <b>" + EscapeHtml(JsonNumber(top.score)) + "</b> by " +
         HtmlText(top.name) + " of " + HtmlText(top.bbs) + "</p>";
}

std::string ScoreToBeatJson(const SiteScoreToBeat& top) {
  return "{\"name\":" + JsonString(top.name) + ",\"bbs\":" + JsonString(top.bbs) +
         ",\"score\":" + JsonNumber(top.score) + "}";
}

}  // namespace tovrak::publish
