// An item's title: a byte string that keeps short titles inside itself.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace toburi {

// Every item carries a title, and a large outline holds a million items, so the title takes two
// words: up to 15 bytes (most titles) are kept inside, a longer one in memory of its own. It
// reads as a std::string_view and converts to std::string, so a title is used where text is.
class Title {
 public:
  static constexpr std::size_t kInside = 15;

  Title() noexcept { bytes_[kTag] = 0; }
  explicit Title(std::string_view text) { Set(text); }
  Title(const Title &other) : Title(other.view()) {}
  Title(Title &&other) noexcept {
    std::memcpy(bytes_, other.bytes_, sizeof bytes_);
    other.bytes_[kTag] = 0;
  }
  Title &operator=(const Title &other);
  Title &operator=(Title &&other) noexcept;
  ~Title() { Free(); }

  std::string_view view() const {
    if (!outside()) return {reinterpret_cast<const char *>(bytes_), bytes_[kTag]};
    return {OutsideData(), OutsideSize()};
  }
  operator std::string_view() const { return view(); }
  operator std::string() const { return std::string(view()); }

  const char *data() const { return view().data(); }
  std::size_t size() const { return view().size(); }
  bool empty() const { return size() == 0; }

  friend bool operator==(const Title &a, std::string_view b) { return a.view() == b; }
  friend bool operator==(const Title &a, const Title &b) { return a.view() == b.view(); }
  friend std::string operator+(const Title &a, std::string_view b) {
    return std::string(a.view()).append(b);
  }
  friend std::string operator+(std::string_view a, const Title &b) {
    return std::string(a).append(b.view());
  }
  friend std::string operator+(const Title &a, const Title &b) {
    return std::string(a.view()).append(b.view());
  }

 private:
  // bytes_[kTag]: the size of a title inside, or kOutside; outside, bytes_ begin with the
  // pointer to the text and its 32-bit size.
  static constexpr std::size_t kTag = 15;
  static constexpr unsigned char kOutside = 0xFF;

  bool outside() const { return bytes_[kTag] == kOutside; }
  const char *OutsideData() const {
    const char *p;
    std::memcpy(&p, bytes_, sizeof p);
    return p;
  }
  std::uint32_t OutsideSize() const {
    std::uint32_t n;
    std::memcpy(&n, bytes_ + sizeof(char *), sizeof n);
    return n;
  }
  // Takes text as the title; the title holds nothing before.
  void Set(std::string_view text);
  void Free() noexcept {
    if (outside()) delete[] OutsideData();
  }

  alignas(sizeof(char *)) unsigned char bytes_[16];
};

}  // namespace toburi
