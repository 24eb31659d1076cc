/*
 * Counts the import's writes in process-wide state and raises SIGKILL at the armed count, and when
 * armed with 0 it never kills.
 */
#include "exchange/import_kill_point.h"

#include <csignal>

namespace tovrak::exchange {

namespace {

int killAt = 0;
int counted = 0;

}  // namespace

void BeforeImportWrite() {
  ++counted;
  if (killAt != 0 && counted == killAt) std::raise(SIGKILL);
}

void KillBeforeImportWrite(int n) {
  killAt = n;
  counted = 0;
}

int ImportWritesCounted() { return counted; }

}  // namespace tovrak::exchange
