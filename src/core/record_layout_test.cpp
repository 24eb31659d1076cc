#include "core/record_layout.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace tovrak {
namespace {

struct Sample {
  std::string name;
  std::array<std::string, 2> codes{};
  int count = 0;
  double value = 0.0;
  std::array<uint8_t, 3> raw{};
};

// Bytes 0 and 22 to 23 lie outside every field.
constexpr RecordLayout kSample{"sample record", 24, '.',
                               TextField{&Sample::name, 1, 4},
                               TextsField{&Sample::codes, 5, 2},
                               WordField{&Sample::count, 9},
                               DoubleField{&Sample::value, 11},
                               BytesField{&Sample::raw, 19}};
static_assert(kSample.FieldsFit());

std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

const std::string kEncoded = std::string(".") + "ABCD" + "x " + "yz" + std::string("\xFF\x7F", 2) +
                             std::string("\0\0\0\0\0\0\xF8\x3F", 8) + std::string("\x01\x00\xFE", 3) + "..";

Sample Full() { return {.name = "ABCDEF", .codes = {"x", "yzw"}, .count = 40000, .value = 1.5, .raw = {1, 0, 0xFE}}; }

// Every kind at its offset: texts padded or cut, the count held at the 16-bit
// limit, the double little-endian, the bytes as they are, the fill between.
TEST(RecordLayoutTest, EncodesEveryKindAtItsOffset) {
  ASSERT_EQ(kEncoded.size(), 24u);
  EXPECT_EQ(kSample.Encode(Full()), Bytes(kEncoded));
}

TEST(RecordLayoutTest, DecodesEveryField) {
  const Sample back = kSample.Decode(Bytes(kEncoded));
  EXPECT_EQ(back.name, "ABCD");
  EXPECT_EQ(back.codes[0], "x ");
  EXPECT_EQ(back.codes[1], "yz");
  EXPECT_EQ(back.count, 32767);
  EXPECT_EQ(back.value, 1.5);
  EXPECT_EQ(back.raw, (std::array<uint8_t, 3>{1, 0, 0xFE}));
  EXPECT_EQ(kSample.Decode(kSample.Encode({.count = -40000})).count, -32768);
}

// Written over a record in place, the bytes outside the fields stay.
TEST(RecordLayoutTest, EncodeIntoKeepsTheBytesOutsideTheFields) {
  std::vector<uint8_t> bytes(24, '#');
  kSample.EncodeInto(Full(), bytes);
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "#" + kEncoded.substr(1, 21) + "##");
}

TEST(RecordLayoutTest, AnotherLengthIsFault63NamingTheRecord) {
  const auto expectFault = [](const std::function<void()>& use) {
    try {
      use();
      ADD_FAILURE() << "no fault";
    } catch (const platform::Fault& fault) {
      EXPECT_EQ(fault.Number(), platform::kFaultBadRecordNumber);
      EXPECT_NE(std::string(fault.what()).find("a sample record of 23 bytes"), std::string::npos) << fault.what();
    }
  };
  std::vector<uint8_t> shorter(23, ' ');
  expectFault([&] { kSample.Decode(shorter); });
  expectFault([&] { kSample.EncodeInto(Full(), shorter); });
  EXPECT_EQ(shorter, std::vector<uint8_t>(23, ' '));
}

TEST(RecordLayoutTest, FieldsFitOnlyInsideAndApart) {
  EXPECT_TRUE((RecordLayout{"r", 4, 0, TextField{&Sample::name, 0, 2}, WordField{&Sample::count, 2}}.FieldsFit()));
  // The word reaches past the end / into the text / the texts share a byte.
  EXPECT_FALSE((RecordLayout{"r", 4, 0, WordField{&Sample::count, 3}}.FieldsFit()));
  EXPECT_FALSE((RecordLayout{"r", 4, 0, TextField{&Sample::name, 0, 2}, WordField{&Sample::count, 1}}.FieldsFit()));
  EXPECT_FALSE((RecordLayout{"r", 9, 0, TextsField{&Sample::codes, 0, 3}, TextField{&Sample::name, 5, 1}}.FieldsFit()));
}

}  // namespace
}  // namespace tovrak
