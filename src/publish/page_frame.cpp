/*
 * Wraps each page's body in the frame every page shares. The head carries the
 * Content-Security-Policy meta tag, a viewport line for phones, the escaped title and the inline
 * style sheet. A navigation line of links follows, and then the body as given. Only the title and
 * the links are escaped here, so whoever builds the body must escape its text.
 */
#include "publish/page_frame.h"

#include "publish/web_text.h"

namespace tovrak::publish {

namespace {

// Fits a phone: tables take the page's width and wrap long names; a
// bulletin keeps its 80 columns and scrolls inside its own box. The 16 PC
// colours are classes f0..f15 (text) and b0..b7 (background); blink is k.
constexpr const char* kStyle =
    "body{margin:0;padding:8px;background:#111;color:#ddd;font:15px/1.4 sans-serif;overflow-wrap:anywhere}"
    "h1{font-size:1.3em;margin:.3em 0}h2{font-size:1.1em}"
    "nav a{color:#5ff;margin-right:1em}a{color:#5ff}"
    "table{width:100%;border-collapse:collapse;margin:.5em 0}"
    "th,td{padding:2px 4px;text-align:left;overflow-wrap:anywhere;border-bottom:1px solid #333}"
    "td.n,th.n{text-align:right}"
    ".screen{overflow-x:auto}"
    ".screen pre{display:inline-block;margin:0;background:#000;font:16px/20px 'DejaVu Sans Mono',monospace;"
    "width:80ch;white-space:pre}"
    ".ten{font:13px/1.2 monospace;white-space:pre;overflow-x:auto}"
    "svg{max-width:100%;height:auto}"
    ".f0{color:#000}.f1{color:#00a}.f2{color:#0a0}.f3{color:#0aa}.f4{color:#a00}.f5{color:#a0a}"
    ".f6{color:#a50}.f7{color:#aaa}.f8{color:#555}.f9{color:#55f}.f10{color:#5f5}.f11{color:#5ff}"
    ".f12{color:#f55}.f13{color:#f5f}.f14{color:#ff5}.f15{color:#fff}"
    ".b0{background:#000}.b1{background:#00a}.b2{background:#0a0}.b3{background:#0aa}"
    ".b4{background:#a00}.b5{background:#a0a}.b6{background:#a50}.b7{background:#aaa}"
    ".k{animation:k 1s step-end infinite}@keyframes k{50%{color:transparent}}";

}  // namespace

std::string PageFrame(std::string_view title, const std::vector<PageLink>& links, std::string_view body) {
  std::string page = "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">\n";
  page += "<meta http-equiv=\"Content-Security-Policy\" content=\"";
  // The policy allows inline style only, so the style sheet has to sit inside the page; a linked
  // sheet would be refused.
  page += kContentSecurityPolicy;
  page += "\">\n<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>";
  page += EscapeHtml(title);
  page += "</title>\n<style>";
  page += kStyle;
  page += "</style></head>\n<body>\n<nav>";
  // Both the file name and the text are escaped, so a quote in either cannot end the href
  // attribute or open markup.
  for (const auto& [file, text] : links) page += "<a href=\"" + EscapeHtml(file) + "\">" + EscapeHtml(text) + "</a>";
  page += "</nav>\n";
  // The body is inserted unescaped because it is already HTML.
  page += body;
  page += "\n</body></html>\n";
  return page;
}

}  // namespace tovrak::publish
