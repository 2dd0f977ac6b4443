// Blocks of bytes and whole files read into them.
#include "platform/byte_block.h"

#include <sys/mman.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <new>

#include "platform/file_reader.h"

namespace toburi {
namespace {

// Allocates blocks whose size is fixed at construction and reads a whole file into one. Requests
// of 2 MiB (2 << 20 = 2097152 bytes) or more are aligned for huge pages, smaller ones come from
// malloc, and free releases both kinds. ReadFileBlock opens the file, compares its size with
// ReadableMemory, allocates, then reads, and a failure at any of these steps gives nullptr.
constexpr std::size_t kHugePage = 2 << 20;

}  // namespace

ByteBlock::ByteBlock(std::size_t size) : size_(size) {
  if (size >= kHugePage) {
    void *p = nullptr;
    if (posix_memalign(&p, kHugePage, size) != 0) throw std::bad_alloc();
    ::madvise(p, size, MADV_HUGEPAGE);  // only a hint: fine when the system says no
    data_ = static_cast<char *>(p);
  } else {
    // malloc(0) may return null, which would pass for a failed allocation, so an empty block takes
    // one byte while size_ stays 0.
    data_ = static_cast<char *>(std::malloc(size > 0 ? size : 1));
    if (!data_) throw std::bad_alloc();
  }
}

ByteBlock::ByteBlock(std::string_view bytes) : ByteBlock(bytes.size()) {
  if (!bytes.empty()) std::memcpy(data_, bytes.data(), bytes.size());
}

ByteBlock::~ByteBlock() {
  std::free(data_);
}

SharedBytes ReadFileBlock(const std::string &path, bool *opened, int *error) {
  FileReader in;
  bool open = in.Open(path);
  if (opened) *opened = open;
  if (!open) {
    if (error) *error = in.error();
    return nullptr;
  }
  std::shared_ptr<ByteBlock> block;
  try {
    if (in.remaining() <= ReadableMemory())
      block = std::make_shared<ByteBlock>(static_cast<std::size_t>(in.remaining()));
  } catch (const std::bad_alloc &) {
  }
  if (!block) {
    if (error) *error = ENOMEM;
    return nullptr;
  }
  if (!in.Read(block->data(), block->size())) {
    // A file that shrank after Open ends early without a system error, so error() is still 0 and
    // EIO is reported.
    if (error) *error = in.error() ? in.error() : EIO;
    return nullptr;
  }
  return block;
}

}  // namespace toburi
