// What `tovrak --help` and `tovrak --version` print, and the complaint about
// an option the door does not know.
#pragma once

#include <string>

namespace tovrak {

// The command line, the environment variables the door reads and where the
// README is (`readmePath`).
std::string UsageText(const std::string& readmePath);

// "TOVRAK <version>" and what the door is.
std::string VersionText(const std::string& version);

// One line for standard error: the option and where the usage is.
std::string BadOptionText(const std::string& option);

}  // namespace tovrak
