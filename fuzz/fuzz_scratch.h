// What the fuzzers share: a private scratch directory that is the working
// directory for the whole run, so that the files the door writes beside
// itself (TOVRAK.LOG, QUORVA.ERR) stay out of the way, and whole-file I/O.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tovrak::fuzz {

// Makes the scratch directory and enters it; called once, from
// LLVMFuzzerInitialize with its arguments. Arguments naming files or
// directories are made absolute first, since libFuzzer reads its corpus and
// writes its findings by them after this; findings go to the directory the
// fuzzer was started in unless an artifact prefix is given. The scratch
// directory is removed when the run exits normally. The program's own name
// stays as given, so -fork and -merge, which start it again from the scratch
// directory, need it started by an absolute path.
void EnterScratchDirectory(int* argc, char*** argv);

// The scratch directory's absolute path (after EnterScratchDirectory).
const std::string& ScratchDirectory();

// Replaces the file at `path` with exactly `bytes`; aborts when it cannot.
void WriteWholeFile(const std::string& path, std::string_view bytes);
inline void WriteWholeFile(const std::string& path, const uint8_t* data, size_t size) {
  WriteWholeFile(path, std::string_view(reinterpret_cast<const char*>(data), size));
}

// The file's bytes; aborts when it cannot be read.
std::string ReadWholeFile(const std::string& path);

}  // namespace tovrak::fuzz
