/*
 * Checks the record field helpers against hand-built byte images: text read as is and written
 * blank-padded, little-endian integers with their sign and truncation, IEEE doubles, byte
 * clamping, and a fault for every field reaching past a 128-byte record. Record and Text convert
 * between strings and byte vectors, so expected bytes can be written as literals.
 */
#include "platform/files/record_image.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "platform/fault.h"

namespace tovrak::platform {
namespace {

std::vector<uint8_t> Record(const std::string& text) { return {text.begin(), text.end()}; }
std::string Text(const std::vector<uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

TEST(RecordImageTest, TextFields) {
  std::vector<uint8_t> record = Record(std::string("ab\0cdefgh", 9));
  // Read as they are, zero bytes included:
  EXPECT_EQ(TextAt(record, 1, 3), std::string("b\0c", 3));
  // A zero-width field at the record's end lies inside it and reads empty.
  EXPECT_EQ(TextAt(record, 9, 0), "");
  // Written left-aligned, padded with blanks, cut when longer:
  PutText(record, 0, 4, "XY");
  EXPECT_EQ(Text(record), "XY  defgh");
  PutText(record, 4, 3, "LONGER");
  // Only the 3 bytes at offset 4 are written, so gh survives.
  EXPECT_EQ(Text(record), "XY  LONgh");
}

TEST(RecordImageTest, NumbersAreLittleEndian) {
  std::vector<uint8_t> record = Record(std::string("\x34\x12\xff\xff\x01\x00\x00\x80\xfe", 9));
  EXPECT_EQ(WordAt(record, 0), 0x1234);
  EXPECT_EQ(WordAt(record, 2), -1);
  EXPECT_EQ(UnsignedWordAt(record, 2), 65535);
  // Bytes 01 00 00 80, read low byte first, are 0x80000001, which is INT32_MIN + 1 as a signed
  // long.
  EXPECT_EQ(LongAt(record, 4), INT32_MIN + 1);
  EXPECT_EQ(ByteAt(record, 8), 0xFE);

  // Low bits kept when written:
  PutWord(record, 0, 70000);  // 0x11170
  EXPECT_EQ(UnsignedWordAt(record, 0), 0x1170);
  PutWord(record, 0, -3);
  // -3 is stored as the low 16 bits of its two's complement.
  EXPECT_EQ(Text(record).substr(0, 2), "\xfd\xff");
  PutLong(record, 2, 123456);
  EXPECT_EQ(LongAt(record, 2), 123456);
  PutLong(record, 2, -2);
  EXPECT_EQ(LongAt(record, 2), -2);
  PutByte(record, 8, 7);
  EXPECT_EQ(ByteAt(record, 8), 7);
}

TEST(RecordImageTest, DoublesAreLittleEndianIeee) {
  // The # on each side checks that the 8-byte double at offset 1 touches neither neighbour.
  std::vector<uint8_t> record = Record(std::string("#\0\0\0\0\0\0\xf8\x3f#", 10));
  EXPECT_EQ(DoubleAt(record, 1), 1.5);
  PutDouble(record, 1, -2.0);
  EXPECT_EQ(Text(record), std::string("#\0\0\0\0\0\0\0\xc0#", 10));
  PutDouble(record, 1, 123456789.25);
  EXPECT_EQ(DoubleAt(record, 1), 123456789.25);
}

TEST(RecordImageTest, SingleBytesAreClamped) {
  const struct {
    int64_t value;
    uint8_t byte;
  } cases[] = {{-5, 0}, {0, 0}, {120, 120}, {255, 255}, {256, 255}, {99999, 255}};
  for (const auto& c : cases) EXPECT_EQ(ClampToByte(c.value), c.byte) << c.value;
}

TEST(RecordImageTest, FieldsOutsideTheRecordAreFaults) {
  std::vector<uint8_t> record(128, ' ');
  // The SIZE_MAX offsets check that a field whose offset + width would wrap past zero is still
  // caught.
  const std::function<void()> outside[] = {
      [&] { TextAt(record, 126, 3); },   [&] { TextAt(record, 129, 0); },
      [&] { WordAt(record, 127); },      [&] { LongAt(record, 125); },
      [&] { ByteAt(record, 128); },      [&] { PutText(record, 120, 9, "x"); },
      [&] { PutWord(record, 127, 1); },  [&] { PutLong(record, SIZE_MAX, 1); },
      [&] { TextAt(record, SIZE_MAX, 2); }, [&] { DoubleAt(record, 121); },
      [&] { PutDouble(record, 124, 1.0); },
  };
  for (size_t i = 0; i < std::size(outside); ++i) {
    try {
      outside[i]();
      ADD_FAILURE() << "case " << i << ": no fault";
    } catch (const Fault& fault) {
      EXPECT_EQ(fault.Number(), kFaultBadRecordNumber) << "case " << i;
    }
  }
  // The record is still all blanks, so no refused write changed any byte.
  EXPECT_EQ(record, std::vector<uint8_t>(128, ' '));
}

}  // namespace
}  // namespace tovrak::platform
