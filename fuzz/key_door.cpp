#include "key_door.h"

#include <memory>

#include "platform/caller_line.h"
#include "testing/input_door.h"

namespace tovrak::fuzz {

class KeyDoor::Line : public platform::CallerLine {
 public:
  explicit Line(KeyDoor& door) : door_(door) {}

  bool Write(std::string_view bytes) override {
    door_.sent_ += bytes.size();
    return true;
  }
  std::optional<uint8_t> ReadByte() override {
    if (!door_.KeysLeft()) return std::nullopt;
    return static_cast<uint8_t>(door_.keys_[door_.next_++]);
  }
  bool CarrierLost() override { return false; }
  void PurgeInput() override { door_.next_ = door_.keys_.size(); }
  int InputFd() const override { return -1; }
  void Close() override {}
  uint16_t Status() const override { return 0x1954; }

 private:
  KeyDoor& door_;
};

KeyDoor::KeyDoor(std::string_view keys)
    : keys_(keys), serial_([this] { return std::make_unique<Line>(*this); }), door_(clock_, console_, serial_) {
  door_.out.localScreen = false;
  door_.run.info.ansiOn = true;
  door_.run.info.colourOn = true;
  door_.run.info.comPort = 1;
  testing::PrepareForInput(door_.run);
  serial_.SerialOpen();
}

}  // namespace tovrak::fuzz
