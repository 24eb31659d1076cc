// A text of at most N characters held in place, N + 1 bytes: for tables of
// many short fields, where a std::string would cost its own size and, past
// its small-string room, an allocation each. Longer texts are cut to N.
// Reads as a std::string_view (and converts to std::string); compares and
// orders as std::string does.
#pragma once

#include <algorithm>
#include <array>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>

namespace tovrak {

template <size_t N>
class ShortText {
  static_assert(N <= 255, "the length is kept in one byte");

 public:
  ShortText() = default;
  ShortText(std::string_view text) : size_(static_cast<uint8_t>(std::min(text.size(), N))) {
    std::copy_n(text.data(), size_, chars_.data());
  }
  ShortText(const std::string& text) : ShortText(std::string_view(text)) {}
  ShortText(const char* text) : ShortText(std::string_view(text)) {}

  std::string_view view() const { return {chars_.data(), size_}; }
  operator std::string_view() const { return view(); }
  operator std::string() const { return std::string(view()); }
  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  bool starts_with(std::string_view prefix) const { return view().starts_with(prefix); }

  friend bool operator==(const ShortText& a, const ShortText& b) { return a.view() == b.view(); }
  friend bool operator==(const ShortText& a, std::string_view b) { return a.view() == b; }
  friend bool operator==(const ShortText& a, const std::string& b) { return a.view() == b; }
  friend bool operator==(const ShortText& a, const char* b) { return a.view() == b; }
  friend std::strong_ordering operator<=>(const ShortText& a, const ShortText& b) {
    return a.view().compare(b.view()) <=> 0;
  }
  friend std::string operator+(const ShortText& a, std::string_view b) { return std::string(a.view()).append(b); }
  friend std::ostream& operator<<(std::ostream& out, const ShortText& text) { return out << text.view(); }

 private:
  std::array<char, N> chars_{};
  uint8_t size_ = 0;
};

}  // namespace tovrak
