// The cells of a table in a DOM as chromium dumps it: the text of each <td>
// (tags dropped, the common entities read), row by row.
#pragma once

#include <string>
#include <vector>

namespace tovrak::e2e {

// The body rows of the first <table class="CLASS"> in `dom`.
std::vector<std::vector<std::string>> TableRows(const std::string& dom, const std::string& tableClass);

}  // namespace tovrak::e2e
