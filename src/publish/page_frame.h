// The frame every page of the site shares: the document head with its
// Content-Security-Policy (no script, nothing loaded from elsewhere), the
// style sheet inline, a line of links to the site's pages, and the body.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tovrak::publish {

// What every page carries: scripts, frames, forms and every external resource refused.
inline constexpr const char* kContentSecurityPolicy =
    "default-src 'none'; script-src 'none'; style-src 'unsafe-inline'; img-src 'none'; "
    "base-uri 'none'; form-action 'none'";

// A link of the navigation line: its file name and its text (UTF-8, escaped here).
using PageLink = std::pair<std::string, std::string>;

// A whole page: `title` is UTF-8 text (escaped here), `body` HTML.
std::string PageFrame(std::string_view title, const std::vector<PageLink>& links, std::string_view body);

}  // namespace tovrak::publish
