// Titles kept inside themselves or in memory of their own.
#include "document/title.h"

#include <new>

namespace toburi {

// Keeps up to 15 bytes in place and longer text in an owned heap array; assignments hand that
// array over by copying the raw bytes.
void Title::Set(std::string_view text) {
  if (text.size() <= kInside) {
    if (!text.empty()) std::memcpy(bytes_, text.data(), text.size());
    bytes_[kTag] = static_cast<unsigned char>(text.size());
    return;
  }
  if (text.size() > UINT32_MAX) throw std::bad_alloc();
  char *outside = new char[text.size()];
  std::memcpy(outside, text.data(), text.size());
  const auto size = static_cast<std::uint32_t>(text.size());
  std::memcpy(bytes_, &outside, sizeof outside);
  std::memcpy(bytes_ + sizeof outside, &size, sizeof size);
  bytes_[kTag] = kOutside;
}

Title &Title::operator=(const Title &other) {
  if (this != &other) {
    // Copying allocates before the old text is freed, so a throw leaves this title unchanged.
    Title copy(other);
    *this = std::move(copy);
  }
  return *this;
}

Title &Title::operator=(Title &&other) noexcept {
  if (this != &other) {
    Free();
    std::memcpy(bytes_, other.bytes_, sizeof bytes_);
    // The source becomes empty, so its destructor doesn't delete the array now owned here.
    other.bytes_[kTag] = 0;
  }
  return *this;
}

}  // namespace toburi
