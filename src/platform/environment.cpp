/*
 * Reads one environment variable, giving the empty string when it is unset.
 */
#include "platform/environment.h"

#include <cstdlib>

namespace tovrak::platform {

std::string Environment(const std::string& name) {
  const char* value = std::getenv(name.c_str());
  return value == nullptr ? "" : value;
}

}  // namespace tovrak::platform
