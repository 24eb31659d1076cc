// Box and line characters for expected screen text, given as runs.
#pragma once

#include <initializer_list>
#include <string>
#include <utility>

namespace tovrak::testing {

// The text of runs of (CP437 character code, count), e.g. {{201, 1}, {205, 9}}.
std::string Chars(std::initializer_list<std::pair<int, int>> runs);

}  // namespace tovrak::testing
