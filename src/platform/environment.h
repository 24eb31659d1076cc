// Reading the process environment.
#pragma once

#include <string>

namespace tovrak::platform {

// The value of environment variable `name`; empty when it is not set.
std::string Environment(const std::string& name);

}  // namespace tovrak::platform
