// A run-time fault: the fault number of the door's error report and the place
// (a step number of our own) where it happened. Thrown anywhere, it unwinds to
// the error report, which shows it, logs it and ends the run.
#pragma once

#include <stdexcept>
#include <string>

namespace tovrak::platform {

// The faults the door can report, under the classic run-time error numbers
// that sysops and their logs know, and the text its fault screen shows for
// each (kFaultTexts below, in the same order).
enum FaultNumber : int {
  kFaultOutOfMemory = 7,
  kFaultFieldOverflow = 50,  // a record file's record length does not fit
  kFaultBadFileNumber = 52,
  kFaultFileNotFound = 53,
  kFaultDeviceIo = 57,
  kFaultDiskFull = 61,
  kFaultInputPastEnd = 62,
  kFaultBadRecordNumber = 63,
  kFaultBadFileName = 64,
  kFaultDeviceUnavailable = 68,
  kFaultPermissionDenied = 70,
  kFaultPathFileAccess = 75,
  kFaultPathNotFound = 76,
};

struct FaultText {
  FaultNumber number;
  const char* text;
};

inline constexpr FaultText kFaultTexts[] = {
    {kFaultOutOfMemory, "Out of Memory"},
    {kFaultFieldOverflow, "FIELD overflow"},
    {kFaultBadFileNumber, "Bad File Number"},
    {kFaultFileNotFound, "File not found"},
    {kFaultDeviceIo, "Device I/O Error"},
    {kFaultDiskFull, "Disk Full"},
    {kFaultInputPastEnd, "Input Past End"},
    {kFaultBadRecordNumber, "Bad record number"},
    {kFaultBadFileName, "Bad file name"},
    {kFaultDeviceUnavailable, "Device unavailable"},
    {kFaultPermissionDenied, "Permission denied"},
    {kFaultPathFileAccess, "Path/File access error"},
    {kFaultPathNotFound, "Path not found"},
};

class Fault : public std::runtime_error {
 public:
  Fault(int number, int place, const std::string& detail = "")
      : std::runtime_error(detail), number_(number), place_(place) {}
  int Number() const { return number_; }
  int Place() const { return place_; }

 private:
  int number_;
  int place_;
};

// Maps an errno value onto the fault number the door reports for it.
int FaultNumberForErrno(int err);

// Throws the fault for errno `err` at `place`, with `what` naming the object.
[[noreturn]] void ThrowErrno(int err, int place, const std::string& what);

// The fault number for errno `err` from opening or writing the file `path`: a
// missing file whose directory is missing too is "path not found" (76).
int FileFaultNumber(int err, const std::string& path);

// Throws the fault for errno `err` on the file `path` at `place`.
[[noreturn]] void ThrowFileErrno(int err, int place, const std::string& path);

}  // namespace tovrak::platform
