/*
 * Runs the text-file readers and the whole-file replacement against real files in a scratch
 * directory from ScratchDirTest, writing byte images with Write and checking them with Contents,
 * Entries and StatOf. The reading tests are mostly tables of raw bytes and the lines expected,
 * showing how CR, LF, Ctrl-Z, long lines and byte limits are handled. The replacing tests check
 * content, mode, owner, symbolic links, case-matched names, the in-place fallback and faults, and
 * that no temporary file is left. Tests that depend on privileges skip themselves.
 */
#include "platform/files/regular_file.h"
#include "platform/files/text_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "platform/fault.h"
#include "testing/scoped_env.h"
#include "testing/scratch_dir_test.h"

namespace tovrak::platform {
namespace {

using namespace std::string_literals;
using Lines = std::vector<std::string>;
using tovrak::testing::ExpectFault;
using tovrak::testing::RunningAsRoot;
using tovrak::testing::ScopedEnv;
using tovrak::testing::StatOf;

class TextFileTest : public tovrak::testing::ScratchDirTest {};

TEST_F(TextFileTest, ReadsLinesOfEveryStyle) {
  const struct {
    const char* what;
    std::string bytes;
    Lines lines;
  } cases[] = {
      {"CR LF", "one\r\ntwo\r\n", {"one", "two"}},
      {"LF", "one\ntwo\n", {"one", "two"}},
      {"mixed", "one\r\ntwo\nthree\r\n", {"one", "two", "three"}},
      {"no final line end", "one\r\ntwo", {"one", "two"}},
      {"empty file", "", {}},
      {"empty lines", "\r\n\n\r\n", {"", "", ""}},
      {"a lone CR is text", "one\rtwo\n", {"one\rtwo"}},
      {"so is a CR at the very end", "one\r", {"one\r"}},
      {"final Ctrl-Z", "one\r\ntwo\r\n\x1A", {"one", "two"}},
      {"Ctrl-Z ends the data", "one\r\ntw\x1Ao\r\nthree\r\n", {"one", "tw"}},
      {"Ctrl-Z before a further read", "one\r\n\x1A" + std::string(5000, 'z') + "\r\nmore\r\n", {"one"}},
      {"only Ctrl-Z", "\x1A", {}},
      {"binary bytes", "a\0b\r\n\xff\x80\x01\n"s, {"a\0b"s, "\xff\x80\x01"}},
  };
  // Each case overwrites the same file. Only a CR right before an LF is dropped: a lone CR, or one
  // ending the data, stays in the line. Ctrl-Z ends the data even inside a line, and the 5000
  // bytes after one are never read.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Write("text", c.bytes);
    EXPECT_EQ(ReadTextLines(Path("text")), c.lines);
  }
}

TEST_F(TextFileTest, CutsLongLines) {
  constexpr size_t kMax = TextLineReader::kMaxLineLength;
  const std::string full(kMax, 'x');
  const struct {
    const char* what;
    std::string bytes;
    Lines lines;
  } cases[] = {
      {"far too long", std::string(10000, 'x') + "\r\nnext\r\n", {full, "next"}},
      {"exactly the limit", full + "\r\nnext\n", {full, "next"}},
      {"one over", full + "y\nnext", {full, "next"}},
      {"a CR inside the kept part", std::string(4095, 'x') + "\rmore\n", {std::string(4095, 'x') + "\r"}},
      {"CR at the end of a read", std::string(4095, 'y') + "\r\nz", {std::string(4095, 'y'), "z"}},
      {"a megabyte without line ends", std::string(1 << 20, 'b'), {std::string(kMax, 'b')}},
  };
  // The reader keeps one byte past kMaxLineLength, so a CR ending a full-length line can still be
  // dropped. In the CR-inside case 4097 bytes are kept (4095 x, CR, m); the line ends in e, so no
  // CR is removed, and the cut to 4096 leaves the CR. In the read-boundary case the CR is the last
  // byte of the first 4096-byte read and the LF comes in the next.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Write("long", c.bytes);
    EXPECT_EQ(ReadTextLines(Path("long")), c.lines);
  }
}

TEST_F(TextFileTest, ReadsWholeLinesAndTheirLineEnd) {
  const std::string longLine(10000, 'x');
  const struct {
    const char* what;
    std::string bytes;
    Lines lines;
    LineEnd lineEnd;
  } cases[] = {
      {"CR LF", "one\r\ntwo\r\n", {"one", "two"}, LineEnd::kCrLf},
      {"LF", "one\ntwo\n", {"one", "two"}, LineEnd::kLf},
      {"empty lines", "\n\n", {"", ""}, LineEnd::kLf},
      {"a lone CR is text", "one\rtwo\n", {"one\rtwo"}, LineEnd::kLf},
      // Mixed: any CR LF makes it CR LF.
      {"LF first", "one\ntwo\r\n", {"one", "two"}, LineEnd::kCrLf},
      {"CR LF first", "one\r\ntwo\n", {"one", "two"}, LineEnd::kCrLf},
      {"a CR at a line's end", "one\r\r\ntwo\n", {"one\r", "two"}, LineEnd::kCrLf},
      {"a CR ending the last line is text", "one\ntwo\r", {"one", "two\r"}, LineEnd::kLf},
      {"CR LF past the lines read", "one\ntwo\n\r\n", {"one", "two"}, LineEnd::kLf},
      // No line end at all.
      {"one line", "one", {"one"}, LineEnd::kCrLf},
      {"empty file", "", {}, LineEnd::kCrLf},
      // Long lines stay whole, a CR LF split between two reads too.
      {"long", longLine + "\nnext\n", {longLine, "next"}, LineEnd::kLf},
      {"CR LF across reads", std::string(4095, 'y') + "\r\nz", {std::string(4095, 'y'), "z"}, LineEnd::kCrLf},
      {"a megabyte without line ends", std::string(1 << 20, 'b'), {std::string(1 << 20, 'b')}, LineEnd::kCrLf},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Write("text", c.bytes);
    // Only two lines are read, so the trailing CR LF in the past-the-lines case never counts. The
    // result is LF only when some line ended in LF and none in CR LF; with no line end at all it
    // stays CR LF. The megabyte file is exactly the default byte limit, so its line is kept whole.
    const TextFileLines file = ReadWholeTextLines(Path("text"), 2);
    EXPECT_EQ(file.lines, c.lines);
    EXPECT_EQ(file.lineEnd, c.lineEnd);
  }
}

TEST_F(TextFileTest, ReaderEndsAfterTheLastLine) {
  Write("three", "one\r\ntwo\r\nthree\r\n");
  // Written as three and opened as THREE: the name is matched whatever its case, and faults name
  // the file as found.
  TextLineReader reader(Path("THREE"));
  for (const char* expected : {"one", "two", "three"}) {
    ASSERT_FALSE(reader.AtEnd());
    EXPECT_EQ(reader.ReadLine(), expected);
  }
  EXPECT_TRUE(reader.AtEnd());
  ExpectFault([&] { reader.ReadLine(); }, kFaultInputPastEnd, Path("three"));
  reader.Close();
  // After Close even AtEnd is refused, with a bad-file-number fault.
  ExpectFault([&] { reader.AtEnd(); }, kFaultBadFileNumber, Path("three"));

  EXPECT_EQ(ReadTextLines(Path("three"), 2), (Lines{"one", "two"}));
  EXPECT_EQ(ReadTextLines(Path("three"), 0), Lines{});
}

TEST_F(TextFileTest, ReadingFaults) {
  MakeDir("folder");
  ExpectFault([&] { ReadTextLines(Path("absent.txt")); }, kFaultFileNotFound, Path("absent.txt"));
  // A missing file and a missing directory give different fault numbers; a directory given as the
  // file is refused as not a regular file.
  ExpectFault([&] { ReadTextLines(Path("nodir/file.txt")); }, kFaultPathNotFound, Path("nodir/file.txt"));
  ExpectFault([&] { TextLineReader reader(Path("folder")); }, kFaultPathFileAccess, Path("folder"));
}

// A FIFO, a device or a directory is refused at once, named with what it is:
// reading a FIFO would wait for a writer, a device like /dev/zero never end.
TEST_F(TextFileTest, OnlyRegularFilesAreReadOrReplaced) {
  ASSERT_EQ(mkfifo(Path("fifo").c_str(), 0666), 0);
  MakeDir("folder");
  struct Case {
    std::string path;
    const char* kind;
  };
  for (const Case& c : {Case{Path("fifo"), "a FIFO"}, Case{"/dev/zero", "a character device"},
                        Case{Path("folder"), "a directory"}}) {
    SCOPED_TRACE(c.path);
    const std::string refusal = c.path + " is " + c.kind + ", not a regular file: refused";
    // The reader opens without waiting, so the FIFO is refused at once rather than blocking for a
    // writer. Replacement checks the existing target and refuses it before any temporary file is
    // made.
    for (const auto& use : std::initializer_list<std::function<void()>>{
             [&] { TextLineReader reader(c.path); }, [&] { ReadWholeTextLines(c.path, 10); },
             [&] { ReplaceTextFile(c.path, {"x"}); }}) {
      try {
        use();
        ADD_FAILURE() << "not refused";
      } catch (const Fault& fault) {
        EXPECT_EQ(fault.Number(), kFaultPathFileAccess);
        EXPECT_EQ(std::string(fault.what()), refusal);
      }
    }
    EXPECT_EQ(IrregularKind(c.path), c.kind);
  }
  // The refused replacement left the FIFO in place, not swapped for a regular file.
  EXPECT_TRUE(S_ISFIFO(StatOf(Path("fifo")).st_mode));
  EXPECT_EQ(IrregularKind(Path("absent")), std::nullopt);
}

// Reading stops at the reader's limit, however long the file or its line.
TEST_F(TextFileTest, ReadingStopsAtTheSizeLimit) {
  Write("long", std::string(3 * TextLineReader::kMaxTextBytes, 'x') + "\r\nlast\r\n");
  // The 3 MiB line is cut at the 1 MiB limit even though whole lines are kept, and last is never
  // reached.
  EXPECT_EQ(ReadWholeTextLines(Path("long"), 10).lines, Lines{std::string(TextLineReader::kMaxTextBytes, 'x')});
  Write("lines", "1\r\n2\r\n3\r\n");
  // A 6-byte limit covers exactly 1 CR LF 2 CR LF, so the third line lies past the data's end.
  TextLineReader reader(Path("lines"), TextLineReader::LongLines::kCut, 6);
  EXPECT_EQ(reader.ReadLine(), "1");
  EXPECT_EQ(reader.ReadLine(), "2");
  EXPECT_TRUE(reader.AtEnd());
}

// ---- Replacing files ----

TEST_F(TextFileTest, ReplaceWritesCrLfOrLfLines) {
  Write("out.txt", "old\n");
  ReplaceTextFile(Path("out.txt"), {"a", "", "b"});
  EXPECT_EQ(Contents(Path("out.txt")), "a\r\n\r\nb\r\n");
  EXPECT_EQ(ReadTextLines(Path("out.txt")), (Lines{"a", "", "b"}));
  ReplaceTextFile(Path("out.txt"), {"a", "", "b"}, LineEnd::kLf);
  EXPECT_EQ(Contents(Path("out.txt")), "a\n\nb\n");
  ReplaceTextFile(Path("out.txt"), {});
  // CR LF is the default, the last line gets one too, and an empty list leaves an empty file.
  EXPECT_EQ(Contents(Path("out.txt")), "");
}

// A file of many lines, past the size of one write, from the whole list or
// from lines taken one at a time; the source is read once.
TEST_F(TextFileTest, ReplaceFromASourceWritesEveryLineOnce) {
  Lines lines;
  std::string text;
  // Lines grow by up to 49 dots, so the text passes 512 KiB, more than one 256 KiB write chunk.
  for (int i = 0; i < 20000; ++i) {
    lines.push_back("line " + std::to_string(i) + std::string(i % 50, '.'));
    text += lines.back() + "\r\n";
  }
  ReplaceTextFile(Path("whole.txt"), lines);
  EXPECT_EQ(Contents(Path("whole.txt")), text);
  size_t asked = 0;
  const TextLineSource source = LinesOf(lines);
  ReplaceTextFileFrom(Path("lines.txt"), [&](std::string& line) {
    ++asked;
    return source(line);
  });
  EXPECT_GT(text.size(), 512u * 1024);
  EXPECT_EQ(Contents(Path("lines.txt")), text);
  // The source is asked once per line and once more when it answers false, so it is read exactly
  // once.
  EXPECT_EQ(asked, lines.size() + 1);
}

TEST_F(TextFileTest, ReplaceKeepsModeAndLeavesNoTempFiles) {
  Write("users", "old\r\n");
  ASSERT_EQ(chmod(Path("users").c_str(), 0640), 0);
  const ino_t before = StatOf(Path("users")).st_ino;
  ReplaceTextFile(Path("users"), {"new"});
  const struct stat after = StatOf(Path("users"));
  EXPECT_EQ(after.st_mode & 07777, 0640u);
  // A new inode shows that a temporary file was renamed over the old one, yet it kept mode 0640.
  EXPECT_NE(after.st_ino, before);  // a new file took the old one's name
  ReplaceTextFile(Path("USERS"), {"newer"});
  EXPECT_EQ(StatOf(Path("users")).st_mode & 07777, 0640u);
  EXPECT_EQ(Contents(Path("users")), "newer\r\n");
  // Only users remains: no dot-prefixed temporary file was left behind.
  EXPECT_EQ(Entries(), Lines{"users"});
}

TEST_F(TextFileTest, ReplaceKeepsOwnerAndGroup) {
  // Giving the new file the old owner needs fchown, which succeeds only for root; otherwise it is
  // skipped without a fault.
  if (!RunningAsRoot()) GTEST_SKIP() << "only root may give a file to another owner";
  Write("owned", "old\r\n");
  ASSERT_EQ(chown(Path("owned").c_str(), 65534, 65534), 0);
  ReplaceTextFile(Path("owned"), {"new"});
  const struct stat after = StatOf(Path("owned"));
  EXPECT_EQ(after.st_uid, 65534u);
  EXPECT_EQ(after.st_gid, 65534u);
  EXPECT_EQ(Contents(Path("owned")), "new\r\n");
}

TEST_F(TextFileTest, ReplaceCreatesANewFileByItsNameAsWritten) {
  const mode_t oldMask = umask(027);
  ReplaceTextFile(Path("New.Txt"), {"x"});
  umask(oldMask);
  // With umask 027 a new file gets 0666 & ~027 = 0640.
  EXPECT_EQ(StatOf(Path("New.Txt")).st_mode & 07777, 0640u);
  // No existing file matched, so the file keeps the name as written, New.Txt.
  EXPECT_EQ(Entries(), Lines{"New.Txt"});

  // On a drive path the directories are matched whatever their case.
  const ScopedEnv drive("TOVRAK_DRIVE_C", dir_.c_str());
  MakeDir("pcb/MAIN");
  // TOVRAK_DRIVE_C points drive C at the scratch directory; PCB and Main match pcb and MAIN, and
  // the new name NEW.DAT is kept as written.
  ReplaceTextFile("C:\\PCB\\Main\\NEW.DAT", {"y"});
  EXPECT_EQ(Contents(Path("pcb/MAIN/NEW.DAT")), "y\r\n");
}

TEST_F(TextFileTest, ReplaceFollowsSymbolicLinks) {
  MakeDir("links");
  Write("real.txt", "old\r\n");
  ASSERT_EQ(symlink("../real.txt", Path("links/link.txt").c_str()), 0);
  ASSERT_EQ(symlink("later.txt", Path("dangling").c_str()), 0);

  ReplaceTextFile(Path("links/LINK.TXT"), {"new"});
  EXPECT_TRUE(S_ISLNK(StatOf(Path("links/link.txt")).st_mode));
  // The link's relative target is resolved against links/, its own directory. The link stays a
  // link with its old target, and the file it names gets the new text.
  EXPECT_EQ(std::filesystem::read_symlink(Path("links/link.txt")), "../real.txt");
  EXPECT_EQ(Contents(Path("real.txt")), "new\r\n");

  // A link to a file not there yet: the file is made, the link stays.
  ReplaceTextFile(Path("dangling"), {"made"});
  EXPECT_TRUE(S_ISLNK(StatOf(Path("dangling")).st_mode));
  EXPECT_EQ(Contents(Path("later.txt")), "made\r\n");
  EXPECT_EQ(Entries(), (Lines{"dangling", "later.txt", "links", "real.txt"}));
  EXPECT_EQ(Entries("links"), Lines{"link.txt"});
}

TEST_F(TextFileTest, ReplaceWritesInPlaceWhereNoNewFileCanBeMade) {
  if (RunningAsRoot()) GTEST_SKIP() << "root may write into a read-only directory, so the fallback is not taken";
  MakeDir("locked");
  Write("locked/door.sys", "old\r\nlonger old text\r\n");
  const ino_t before = StatOf(Path("locked/door.sys")).st_ino;
  // With the directory at 0555 no temporary file can be made, so the file is truncated and
  // rewritten in place.
  ASSERT_EQ(chmod(Path("locked").c_str(), 0555), 0);
  ReplaceTextFile(Path("locked/DOOR.SYS"), {"new"});
  EXPECT_EQ(Contents(Path("locked/door.sys")), "new\r\n");
  // The unchanged inode shows that no rename took place, and the longer old text is gone because
  // the file was truncated.
  EXPECT_EQ(StatOf(Path("locked/door.sys")).st_ino, before);
  EXPECT_EQ(Entries("locked"), Lines{"door.sys"});
}

TEST_F(TextFileTest, ReplaceFaults) {
  MakeDir("folder");
  ExpectFault([&] { ReplaceTextFile(Path("nodir/file.txt"), {"x"}); }, kFaultPathNotFound, Path("nodir/file.txt"));
  // The directory is refused before any temporary file is made, so nothing is left beside it.
  ExpectFault([&] { ReplaceTextFile(Path("folder"), {"x"}); }, kFaultPathFileAccess, Path("folder"));
  EXPECT_EQ(Entries(), Lines{"folder"});
}

TEST_F(TextFileTest, PermissionFaults) {
  if (RunningAsRoot()) GTEST_SKIP() << "root bypasses permission checks";
  Write("secret", "hidden\r\n");
  ASSERT_EQ(chmod(Path("secret").c_str(), 0), 0);
  ExpectFault([&] { ReadTextLines(Path("secret")); }, kFaultPermissionDenied, Path("secret"));

  Write("readonly", "kept\r\n");
  ASSERT_EQ(chmod(Path("readonly").c_str(), 0444), 0);
  // The write-access check refuses a read-only file before anything is written, so its text stays.
  ExpectFault([&] { ReplaceTextFile(Path("readonly"), {"x"}); }, kFaultPermissionDenied, Path("readonly"));
  EXPECT_EQ(Contents(Path("readonly")), "kept\r\n");

  MakeDir("locked");
  ASSERT_EQ(chmod(Path("locked").c_str(), 0555), 0);
  // For a file not yet there the write-access check is skipped; making a temporary file and
  // creating the file in place both fail, giving permission denied.
  ExpectFault([&] { ReplaceTextFile(Path("locked/new"), {"x"}); }, kFaultPermissionDenied, Path("locked/new"));
}

// A device is neither written to nor replaced by a file. The test uses a node
// of its own like /dev/full, so that a fault here cannot replace the real one.
TEST_F(TextFileTest, ADeviceIsNeitherWrittenNorReplaced) {
  if (mknod(Path("full").c_str(), S_IFCHR | 0666, makedev(1, 7)) != 0) {
    GTEST_SKIP() << "cannot make a device node here (needs root and a file system that allows devices)";
  }
  // FULL is matched to full, found to be a character device and refused before any write, so the
  // node survives and no temporary file is left.
  ExpectFault([&] { ReplaceTextFile(Path("FULL"), {"x"}); }, kFaultPathFileAccess, Path("full"));
  EXPECT_TRUE(S_ISCHR(StatOf(Path("full")).st_mode));
  EXPECT_EQ(Entries(), Lines{"full"});
}

TEST_F(TextFileTest, DiskFullWhileWritingKeepsTheOldFile) {
  // A file size limit makes writes fail (EFBIG, a full disk to the door); it
  // is set in a child process so that this process is left alone.
  Write("scores", "old\r\n");
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Ignoring SIGXFSZ makes a write past the limit fail with EFBIG instead of killing the child.
    signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{1024, 1024};
    setrlimit(RLIMIT_FSIZE, &limit);
    try {
      // 1000 lines of 80 bytes plus CR LF make 82000 bytes, far past the 1024-byte limit.
      ReplaceTextFile(Path("scores"), Lines(1000, std::string(80, 's')));
    } catch (const Fault& fault) {
      // The fault number becomes the exit status for the parent to check.
      _exit(fault.Number());
    }
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), kFaultDiskFull);
  // The failure came before the rename, and the temporary file was removed as the exception
  // unwound through WriteByRename, so only the old file remains.
  EXPECT_EQ(Contents(Path("scores")), "old\r\n");
  EXPECT_EQ(Entries(), Lines{"scores"});
}

}  // namespace
}  // namespace tovrak::platform
