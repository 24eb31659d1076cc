/*
 * Pulls the body cells of an HTML table out of a DOM dump by plain string search, with no parser.
 */
#include "dom_table.h"

#include <utility>

namespace tovrak::e2e {

namespace {

std::string CellText(const std::string& html) {
  std::string text;
  bool inTag = false;
  for (const char ch : html) {
    if (ch == '<') inTag = true;
    if (!inTag) text += ch;
    if (ch == '>') inTag = false;
  }
  const std::pair<const char*, const char*> entities[] = {
      {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&#39;", "'"}, {"&nbsp;", " "}, {"&amp;", "&"}};
  // &amp; is replaced last, so "&amp;lt;" comes out as "&lt;" and not "<".
  for (const auto& [entity, ch] : entities) {
    for (size_t at = text.find(entity); at != std::string::npos; at = text.find(entity, at + 1)) {
      text.replace(at, std::string(entity).size(), ch);
    }
  }
  return text;
}

}  // namespace

std::vector<std::vector<std::string>> TableRows(const std::string& dom, const std::string& tableClass) {
  std::vector<std::vector<std::string>> rows;
  const size_t table = dom.find("<table class=\"" + tableClass + "\"");
  if (table == std::string::npos) return rows;
  const size_t end = dom.find("</table>", table);
  size_t at = dom.find("<tbody>", table);
  // A missing <tbody> or <tr> gives npos, which is never below `end`, so the loop stops.
  while ((at = dom.find("<tr>", at)) < end) {
    const size_t rowEnd = dom.find("</tr>", at);
    std::vector<std::string>& row = rows.emplace_back();
    // Matching "<td" finds cells with attributes too; each cell's text runs from its tag's '>' to
    // the next </td>.
    for (size_t cell = dom.find("<td", at); cell < rowEnd; cell = dom.find("<td", cell + 1)) {
      const size_t open = dom.find('>', cell) + 1;
      row.push_back(CellText(dom.substr(open, dom.find("</td>", open) - open)));
    }
    at = rowEnd;
  }
  return rows;
}

}  // namespace tovrak::e2e
