// Sample files kept under tests/fixtures/ and the bytes of files tests make.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tovrak::testing {

// The directory of the DOOR.SYS samples.
std::filesystem::path DoorSysFixtures();

// A file's bytes; a test failure when it cannot be opened.
std::string FileBytes(const std::filesystem::path& path);

// The lines of text written with `lineEnd` (CR LF) ends; a test failure when
// text follows the last line end.
std::vector<std::string> LinesEndedBy(const std::string& bytes, std::string_view lineEnd);
std::vector<std::string> CrLfLines(const std::string& bytes);
// The lines of text whose lines end as its first does, in CR LF or LF alone.
std::vector<std::string> WrittenTextLines(const std::string& bytes);

// The bytes and the lines of a DOOR.SYS sample.
std::string DoorSysFixture(const std::string& name);
std::vector<std::string> DoorSysFixtureLines(const std::string& name);

// The samples of one text drop-file format, under tests/fixtures/<format>,
// and the bytes and the lines of one of them.
std::filesystem::path DropFileFixtures(const std::string& format);
std::string DropFileFixture(const std::string& format, const std::string& name);
std::vector<std::string> DropFileFixtureLines(const std::string& format, const std::string& name);

// 10000 bytes of every value but Ctrl-Z (which would end the text), with line
// ends scattered through: no drop file a BBS would write.
std::string GarbageDropFile();

}  // namespace tovrak::testing
