// The caller line over a pair of descriptors (one descriptor for both ways on
// a socket or terminal), which every backend builds on. The descriptors are
// switched to non-blocking while the line holds them; Close gives back their
// flags, and whatever else a backend changed, and the next use takes them
// again. Nothing is ever closed here: the descriptors belong to whoever
// handed them over.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/line/caller_line.h"
#include "platform/line/telnet_filter.h"

namespace tovrak::platform {

class FdLine : public CallerLine {
 public:
  // With `telnet` the bytes are framed as telnet (see TelnetFilter).
  FdLine(int readFd, int writeFd, bool telnet, Clock& clock);
  ~FdLine() override;
  FdLine(const FdLine&) = delete;
  FdLine& operator=(const FdLine&) = delete;

  bool Write(std::string_view bytes) override;
  std::optional<uint8_t> ReadByte() override;
  bool CarrierLost() override;
  void PurgeInput() override;
  int InputFd() const override { return readFd_; }
  void Close() override;
  uint16_t Status() const override;

  // A write that makes no progress for this long means the caller is gone.
  static constexpr int64_t kStallLimitMs = 60000;

 protected:
  // What a backend sets up beyond the descriptor flags (a terminal's mode):
  // Close releases it, the next use after a Close takes it again.
  virtual void ReleaseSettings() {}
  virtual void AcquireSettings() {}
  // A carrier signal of the backend's own (a modem's carrier detect).
  virtual bool CarrierDetectLow() { return false; }

 private:
  void Hold();
  bool Use();
  void Fill();
  bool ReadChunk(std::string& data);
  bool PeerGone() const;
  bool WaitWritable(int64_t lastProgressMs);
  bool Lose();

  int readFd_;
  int writeFd_;
  bool telnet_;
  Clock& clock_;
  TelnetFilter filter_;
  int savedReadFlags_ = -1;
  int savedWriteFlags_ = -1;
  bool usable_ = false;  // both descriptors were open
  bool held_ = false;    // flags (and the backend's settings) are ours
  bool lost_ = false;
  std::string input_;  // received data bytes not read yet
  size_t inputPos_ = 0;
};

}  // namespace tovrak::platform
