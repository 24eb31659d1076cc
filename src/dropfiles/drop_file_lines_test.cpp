/*
 * Tests the shared line class directly, then runs every text format through damaged inputs and
 * write-back checks. Each format is a table row, and each test loops over the rows. The fixtures
 * read bytes through a format's reader into info() and write back into the same scratch file in
 * dir_. Formats without a writer are checked on the read side only.
 */
#include "dropfiles/drop_file_lines.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "dropfiles/call_info.h"
#include "dropfiles/door32_sys.h"
#include "dropfiles/door_sys.h"
#include "dropfiles/dor_info.h"
#include "dropfiles/gt_user.h"
#include "dropfiles/sf_doors.h"
#include "dropfiles/tri_bbs.h"
#include "dropfiles/user_info.h"
#include "platform/fault.h"
#include "testing/drop_file_test.h"

namespace tovrak {
namespace {

namespace fs = std::filesystem;
using testing::CrLfLines;
using testing::DropFileFixture;
using testing::GarbageDropFile;

// The lines class:

TEST(DropFileLinesTest, NumberedLinesWithEmptyOnesPastTheEnd) {
  // maxLines 3 keeps "  one  ", "\t2.5 " and "70000" and drops "x". Trimming removes only blanks,
  // so the tab stays in Text(2) until Field blanks it and trims again.
  const DropFileLines lines({"  one  ", "\t2.5 ", "70000", "x"}, 3, true);
  CallerInfo carried;
  // An empty map keeps no line but still records the line count, which is the lines kept (3), not
  // the four given.
  lines.Carry(carried, {});
  EXPECT_EQ(carried.carriedLineCount, 3);  // the fourth line is past maxLines
  EXPECT_EQ(lines.Text(1), "one");
  EXPECT_EQ(lines.Text(2), "\t2.5");
  EXPECT_EQ(lines.Field(2), "2.5");
  EXPECT_EQ(lines.Number32(2), 2);  // half to even
  EXPECT_EQ(lines.Number32(3), 70000);
  // 70000 does not fit 16 bits, so it is held at the 16-bit maximum.
  EXPECT_EQ(lines.Number16(3), 32767);
  for (int line : {0, 4, 99}) EXPECT_EQ(lines.Text(line), "") << line;
  // Without trimming, Field still turns the tab into a blank but leaves the blanks at both ends:
  // "\ttwo " becomes " two ".
  const DropFileLines untrimmed({"  one  ", "\ttwo "}, 3, false);
  EXPECT_EQ(untrimmed.Text(1), "  one  ");
  EXPECT_EQ(untrimmed.Field(2), " two ");
}

TEST(DropFileLinesTest, CarryReplacesWhatAnotherFileCarried) {
  CallerInfo info;
  info.carriedText[50] = "from DOOR.SYS";
  info.carriedNumber[52] = 100000;
  const MapLine table[] = {{1, LineCarry::kText, nullptr, nullptr},
                           {2, LineCarry::kNumber16, nullptr, nullptr},
                           {3, LineCarry::kNumber32, nullptr, nullptr}};
  // maxLines 5 with three lines gives a count of 3. "99999" is held at 32767 on the 16-bit line
  // and kept whole on the 32-bit one.
  DropFileLines({"a", "99999", "99999"}, 5, true).Carry(info, table);
  EXPECT_EQ(info.carriedText, (std::map<int, std::string>{{1, "a"}}));
  EXPECT_EQ(info.carriedNumber, (std::map<int, int32_t>{{2, 32767}, {3, 99999}}));
  EXPECT_EQ(info.carriedLineCount, 3);
  // FindLine returns a pointer into the table it was given, so the row's address is compared.
  EXPECT_EQ(FindLine(table, 2), &table[1]);
  EXPECT_EQ(FindLine(table, 4), nullptr);
}

// Every text format with damaged files:

struct Format {
  // The name the file is read and written under in the scratch directory.
  const char* file;
  DropFileReader read;
  DropFileWriter write;  // none for GTUSER.BBS and DOOR32.SYS
  // The place a missing file's Fault 53 must report for this format.
  int checkLine;
  const char* samples;
  const char* sample;
};

const Format kFormats[] = {
    {"CALLINFO.BBS", ReadCallInfo, WriteCallInfo, 20, "callinfo", "full.BBS"},
    {"DORINFO1.DEF", ReadDorInfo, WriteDorInfo, 40, "dorinfo", "real_host.DEF"},
    {"GTUSER.BBS", ReadGtUser, nullptr, 45, "gtuser", "GTUSER.BBS"},
    {"DOOR32.SYS", ReadDoor32Sys, nullptr, 32, "door32", "telnet.sys"},
    {"SFDOORS.DAT", ReadSfDoors, WriteSfDoors, 120, "sfdoors", "full.DAT"},
    {"TRIBBS.SYS", ReadTriBbs, WriteTriBbs, 73, "tribbs", "TRIBBS.SYS"},
    {"USERINFO.DAT", ReadUserInfo, WriteUserInfo, 75, "userinfo", "USERINFO.DAT"},
};

// Shares ReadAndWriteBack, which checks every read for control characters in the shown fields.
class DamagedDropFileTest : public testing::DropFileTest {
 protected:
  // Reads `bytes` as the format's file and writes it back; the lines written.
  std::vector<std::string> ReadAndWriteBack(const Format& format, const std::string& bytes) {
    ReadBytes(format.read, format.file, bytes);
    ExpectNoControlCharacters();
    // A reader-only format gives no lines, so later comparisons of its write-back compare two
    // empty vectors.
    if (format.write == nullptr) return {};
    format.write(info(), session_.clock());
    // The write-back replaced the file it read, so it is read again from the same name.
    return testing::WrittenTextLines(dir_.Read(format.file));
  }

  void ExpectNoControlCharacters() {
    const CallerInfo& in = info();
    for (const std::string& field : {in.userName, in.firstName, in.lastName, in.alias, in.city, in.homePhone,
                                     in.connectText, in.portRateText, in.graphicsModeText, in.callTimeText,
                                     in.lastCallDate, in.sysopName}) {
      // The cast keeps bytes of 128 and above from counting as negative; a control character is
      // below 32, or DEL (127).
      for (const char ch : field) EXPECT_FALSE(static_cast<unsigned char>(ch) < 32 || ch == 127) << int(ch);
    }
  }
};

TEST_F(DamagedDropFileTest, MissingFileIsFault53AtTheFormatsLine) {
  for (const Format& format : kFormats) {
    SCOPED_TRACE(format.file);
    try {
      // Nothing was written under the format's name, so the read must throw.
      Read(format.read, format.file);
      ADD_FAILURE() << "no fault";
    } catch (const platform::Fault& fault) {
      EXPECT_EQ(fault.Number(), 53);
      EXPECT_EQ(fault.Place(), format.checkLine);
    }
  }
}

// Damaged files read without a fault; what the door writes back from them
// is its normal form, which reads and writes back the same.
TEST_F(DamagedDropFileTest, EmptyTruncatedAndBinaryFilesWriteBackStably) {
  for (const Format& format : kFormats) {
    const std::string sample = DropFileFixture(format.samples, format.sample);
    // The truncated sample is cut at half its size, which may fall inside a line.
    const std::pair<const char*, std::string> damages[] = {
        {"empty", ""},
        {"truncated in a line", sample.substr(0, sample.size() / 2)},
        {"binary", GarbageDropFile()},
        {"NUL bytes", std::string(300, '\0')},
    };
    for (const auto& [damage, bytes] : damages) {
      SCOPED_TRACE(std::string(format.file) + ", " + damage);
      const std::vector<std::string> first = ReadAndWriteBack(format, bytes);
      if (format.write == nullptr) continue;
      // Reading the door's own output and writing it back must give the same lines, so the first
      // write-back is already a fixed point.
      EXPECT_EQ(ReadAndWriteBack(format, dir_.Read(format.file)), first);
    }
  }
}

TEST_F(DamagedDropFileTest, VeryLongLineKeepsTheLinesAfterItInPlace) {
  for (const Format& format : kFormats) {
    SCOPED_TRACE(format.file);
    const std::string sample = DropFileFixture(format.samples, format.sample);
    // A 100000-character line with a CR LF end stands in for the sample's first line.
    const std::string longLine = std::string(100000, 'A') + "\r\n";
    const std::vector<std::string> clean = ReadAndWriteBack(format, sample);
    // Skipping past the sample's first '\n' drops its first line, so the long line takes its place
    // and the line count stays the same.
    const std::vector<std::string> damaged = ReadAndWriteBack(format, longLine + sample.substr(sample.find('\n') + 1));
    if (format.write == nullptr) {
      // GTUSER.BBS's one line is the long line; DOOR32.SYS's lines after it stay in place.
      if (format.read == ReadGtUser) {
        // GtUserSecurityLevel('A') is 117 - 65 = 52.
        EXPECT_EQ(info().securityLevel, 52);  // the long line's "A"
      } else {
        // DOOR32.SYS has no writer, so the name read from a later line shows the lines after the
        // long one stayed in place.
        EXPECT_EQ(info().userName, "John Doe");
      }
      continue;
    }
    ASSERT_EQ(damaged.size(), clean.size());
    // Index 0 is the replaced line and is skipped; the message gives the line from 1.
    for (size_t line = 1; line < clean.size(); ++line) EXPECT_EQ(damaged[line], clean[line]) << line + 1;
  }
}

TEST_F(DamagedDropFileTest, DirectoryInPlaceOfTheFileIsAFault) {
  for (const Format& format : kFormats) {
    SCOPED_TRACE(format.file);
    // A directory under the drop file's name must make the read throw rather than read as empty.
    fs::create_directory(dir_.PathTo(format.file));
    EXPECT_THROW(Read(format.read, format.file), platform::Fault);
  }
}

TEST_F(DamagedDropFileTest, WriteBackIntoAVanishedDirectoryIsAFault) {
  for (const Format& format : kFormats) {
    if (format.write == nullptr) continue;
    SCOPED_TRACE(format.file);
    const std::string file = std::string("Node1/") + format.file;
    dir_.Write(file, DropFileFixture(format.samples, format.sample));
    Read(format.read, file);
    // The file is read first, then its whole directory is removed, so the writer cannot make the
    // file again.
    fs::remove_all(dir_.PathTo("Node1"));
    EXPECT_THROW(format.write(info(), session_.clock()), platform::Fault);
  }
}

// Every text format's write-back keeps what the BBS wrote:

struct WrittenFormat {
  const char* file;
  DropFileReader read;
  DropFileWriter write;
  const char* samples;
  const char* sample;
  // Used to put a test text on a line the format keeps as text and writes back.
  int carriedTextLine;  // a line the sample carries as text, written back
};

const WrittenFormat kWrittenFormats[] = {
    {"DOOR.SYS", ReadDoorSys, WriteDoorSys, "doorsys", "lines52.SYS", 50},
    {"CALLINFO.BBS", ReadCallInfo, WriteCallInfo, "callinfo", "full.BBS", 10},
    {"DORINFO1.DEF", ReadDorInfo, WriteDorInfo, "dorinfo", "real_host.DEF", 2},
    {"SFDOORS.DAT", ReadSfDoors, WriteSfDoors, "sfdoors", "full.DAT", 9},
    {"TRIBBS.SYS", ReadTriBbs, WriteTriBbs, "tribbs", "TRIBBS.SYS", 5},
    {"USERINFO.DAT", ReadUserInfo, WriteUserInfo, "userinfo", "USERINFO.DAT", 3},
};

// Returns the written bytes rather than lines, so line ends are compared too.
class WriteBackTest : public testing::DropFileTest {
 protected:
  // Reads `bytes` as the format's file and writes it back; the bytes written.
  std::string ReadAndWriteBack(const WrittenFormat& format, const std::string& bytes) {
    ReadBytes(format.read, format.file, bytes);
    format.write(info(), session_.clock());
    return dir_.Read(format.file);
  }
};

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  // The search resumes after the inserted text, so a replacement never matches inside it. For
  // example, "a\r\nb" with "\r\n" to "\n" becomes "a\nb".
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

// A host that writes LF alone gets LF back; a file whose lines mix both ends,
// or that has no line end, gets CR LF.
TEST_F(WriteBackTest, KeepsTheLineEndTheFileWasReadWith) {
  for (const WrittenFormat& format : kWrittenFormats) {
    SCOPED_TRACE(format.file);
    const std::string sample = DropFileFixture(format.samples, format.sample);
    // A CR LF sample gives the expected write-back; its LF-only form is the expected LF
    // write-back.
    const std::string crLf = ReadAndWriteBack(format, sample);
    const std::string lf = Replaced(crLf, "\r\n", "\n");
    const std::string lfSample = Replaced(sample, "\r\n", "\n");
    EXPECT_EQ(ReadAndWriteBack(format, lfSample), lf);
    // firstEnd is the index just past the sample's first CR LF. In the LF form, the first line's
    // '\n' stands at firstEnd - 2.
    const size_t firstEnd = sample.find("\r\n") + 2;
    // The first line ends in LF and the rest in CR LF; this mix must go back as CR LF.
    EXPECT_EQ(ReadAndWriteBack(format, lfSample.substr(0, firstEnd - 1) + sample.substr(firstEnd)), crLf);
    // The first line ends in CR LF and the rest in LF; this mix also goes back as CR LF.
    EXPECT_EQ(ReadAndWriteBack(format, sample.substr(0, firstEnd) + lfSample.substr(firstEnd - 1)), crLf);
    // Only the first line's text, with no line end at all.
    const std::string noLineEnd = ReadAndWriteBack(format, sample.substr(0, firstEnd - 2));
    EXPECT_NE(noLineEnd.find("\r\n"), std::string::npos);
    // Once every CR LF is removed, no LF is left, so no line was ended with LF alone.
    EXPECT_EQ(Replaced(noLineEnd, "\r\n", "").find('\n'), std::string::npos);
  }
}

// LF alone after a text ending in CR would read back as a CR LF end.
TEST_F(WriteBackTest, ATextEndingInCrGoesBackWithCrLf) {
  for (const WrittenFormat& format : kWrittenFormats) {
    SCOPED_TRACE(format.file);
    std::vector<std::string> lines = CrLfLines(DropFileFixture(format.samples, format.sample));
    // Cutting the lines at carriedTextLine makes the carried text line the last one, so its CR
    // ends the input.
    lines.resize(static_cast<size_t>(format.carriedTextLine));
    lines.back() = "text\r";
    std::string lf;
    for (const std::string& line : lines) lf += line + "\n";
    lf.pop_back();  // the last line's CR is its text, not a line end
    const std::string written = ReadAndWriteBack(format, lf);
    // The text keeps its CR and gets a CR LF end, because a written line ending in CR forces CR LF
    // for the whole file.
    EXPECT_NE(written.find("\ntext\r\r\n"), std::string::npos);
    // The written file reads back to the same text, so a second write-back is byte-identical.
    EXPECT_EQ(ReadAndWriteBack(format, written), written);
  }
}

TEST_F(WriteBackTest, CarriedTextGoesBackWholeHoweverLong) {
  for (const WrittenFormat& format : kWrittenFormats) {
    SCOPED_TRACE(format.file);
    std::vector<std::string> lines = CrLfLines(DropFileFixture(format.samples, format.sample));
    const std::string longText = "start" + std::string(100000, 'x') + "end";
    // at() throws if the sample has fewer lines than carriedTextLine, rather than writing past the
    // vector.
    lines.at(static_cast<size_t>(format.carriedTextLine - 1)) = longText;
    ReadLines(format.read, format.file, lines);
    format.write(info(), session_.clock());
    const std::vector<std::string> written = WrittenLines(format.file);
    // Checked before indexing so that a short write-back fails the test instead of reading past
    // the end.
    ASSERT_GE(written.size(), static_cast<size_t>(format.carriedTextLine));
    EXPECT_EQ(written[static_cast<size_t>(format.carriedTextLine - 1)], longText);
  }
}

}  // namespace
}  // namespace tovrak
