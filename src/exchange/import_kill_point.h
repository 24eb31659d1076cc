// A count of the import's writes to its files, so that a test can end the
// process with SIGKILL just before the Nth one and check what a kill there
// leaves behind. Off (never kills) unless a test arms it.
#pragma once

namespace tovrak::exchange {

// Called just before each write; raises SIGKILL when the armed write is reached.
void BeforeImportWrite();

// For tests: kill before write `n` (counting from 1), or never for 0; the
// count starts again from 0.
void KillBeforeImportWrite(int n);
// For tests: the writes counted since the last KillBeforeImportWrite.
int ImportWritesCounted();

}  // namespace tovrak::exchange
