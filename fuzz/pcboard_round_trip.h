// What the PCBoard fuzzers share: a node's files in the scratch directory
// (PCBOARD.SYS, PCBOARD.DAT naming the user file USERS beside it, USERS and
// USERS.SYS, all from the samples under tests/fixtures/pcboard), and the
// check of a read and write-back over them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/drop_file_kind.h"

namespace tovrak::fuzz {

// The file `name` of the node, in the scratch directory.
std::string NodeFile(std::string_view name);

// Writes every file of the node afresh from the samples.
void WriteSampleNode();

// Reads the node with the reader of `kind` (PCBOARD.SYS or USERS.SYS). When
// the read ends in a Fault or finds no caller, as damaged files may, nothing
// more is checked. Otherwise the files are written back and must
// differ from what was read in the written fields alone; read and written back
// once more, the door's own files must stay the same bytes. A broken rule is
// reported and aborts; a fault while writing back what was read is one.
void CheckReadAndWriteBack(DropFileKind kind);

}  // namespace tovrak::fuzz
