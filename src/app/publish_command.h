// `tovrak publish DIR [CONFIG-FILE]`: writes the door's web site into DIR
// from the files in the working directory (the door's directory), with the
// game's options of CONFIG-FILE (the built-in defaults without one).
#pragma once

#include <optional>
#include <string>

namespace tovrak {

// The exit code: 0 once the site is whole in DIR (what it wrote is printed),
// 1 when a file cannot be read or written (said on standard error), 2 for a
// bad command line.
int RunPublishCommand(const std::optional<std::string>& dir, const std::optional<std::string>& configPath);

}  // namespace tovrak
