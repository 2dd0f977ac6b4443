// A block of bytes allocated once and never resized: what a whole file is read into when the
// pieces of it are then viewed in place rather than copied.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace toburi {

class ByteBlock {
 public:
  // Uninitialised bytes; a large block asks for huge pages, which cuts the cost of touching
  // hundreds of megabytes for the first time.
  explicit ByteBlock(std::size_t size);
  explicit ByteBlock(std::string_view bytes);
  ByteBlock(const ByteBlock &) = delete;
  ByteBlock &operator=(const ByteBlock &) = delete;
  ~ByteBlock();

  char *data() { return data_; }
  const char *data() const { return data_; }
  std::size_t size() const { return size_; }
  std::string_view view() const { return {data_, size_}; }
  // From now on only the first size bytes count (a block filled with less than it holds).
  void Shrink(std::size_t size) {
    if (size < size_) size_ = size;
  }

 private:
  char *data_ = nullptr;
  std::size_t size_ = 0;
};

using SharedBytes = std::shared_ptr<const ByteBlock>;

// Reads a whole regular file into a block. On failure returns nullptr with *opened telling
// whether the file could be opened at all and *error the system's error number: ENOMEM when
// the file is larger than memory can hold (checked before anything is allocated) or the
// block could not be allocated.
SharedBytes ReadFileBlock(const std::string &path, bool *opened = nullptr, int *error = nullptr);

}  // namespace toburi
