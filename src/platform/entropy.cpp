/*
 * Fills a caller's buffer from getrandom, calling again after short reads until every byte is
 * filled.
 */
#include "platform/entropy.h"

#include <sys/random.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/fault.h"

namespace tovrak::platform {

void FillFromEntropy(void* data, std::size_t size) {
  auto* bytes = static_cast<unsigned char*>(data);
  std::size_t filled = 0;
  while (filled < size) {
    const ssize_t got = getrandom(bytes + filled, size - filled, 0);
    if (got < 0 && errno == EINTR) continue;
    // A zero count is treated as failure too, since it would never advance filled.
    if (got <= 0) throw Fault(kFaultPathFileAccess, 0, std::string("no entropy from getrandom: ") + std::strerror(errno));
    filled += static_cast<std::size_t>(got);
  }
}

}  // namespace tovrak::platform
