// Body lines kept as one CR LF joined block.
#include "document/body.h"

#include <atomic>
#include <cstdint>
#include <cstring>
#include <new>

#if defined(__x86_64__)
#include <immintrin.h>

#include "platform/cpu_features.h"
#endif

namespace toburi {
namespace {

#if defined(__x86_64__)
// Whether the 32 bytes at p keep the form, given whether the byte before them was a CR.
__attribute__((target("avx2"))) inline bool KeptForm32(const char *p, std::uint32_t carry,
                                                       std::uint32_t &carry_out) {
  const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(p));
  const auto crs = static_cast<std::uint32_t>(
      _mm256_movemask_epi8(_mm256_cmpeq_epi8(v, _mm256_set1_epi8('\r'))));
  const auto lfs = static_cast<std::uint32_t>(
      _mm256_movemask_epi8(_mm256_cmpeq_epi8(v, _mm256_set1_epi8('\n'))));
  const auto nuls = static_cast<std::uint32_t>(
      _mm256_movemask_epi8(_mm256_cmpeq_epi8(v, _mm256_setzero_si256())));
  carry_out = crs >> 31;
  return (nuls | (((crs << 1) | carry) ^ lfs)) == 0;
}

// The kept form's test of a text of 32 bytes or more, 32 at a time; the last step overlaps the
// one before instead of going byte by byte.
__attribute__((target("avx2"))) bool KeptFormAvx2(const char *p, std::size_t n) {
  std::uint32_t carry = 0;  // the byte before was a CR
  std::size_t i = 0;
  for (; i + 32 <= n; i += 32)
    if (!KeptForm32(p + i, carry, carry)) return false;
  if (i == n) return true;
  return KeptForm32(p + n - 32, p[n - 33] == '\r', carry);
}

#endif

// Text already in the kept form: every CR followed by LF, every LF after a CR, no NUL, and a
// final line break. Bodies are read by the hundred megabytes, so the check runs 32 or 16 bytes
// at a time where it can: the LFs must sit exactly one byte after the CRs.
bool IsKeptForm(std::string_view text) {
  const char *p = text.data();
  const std::size_t n = text.size();
  if (n > 0 && (n < 2 || p[n - 2] != '\r' || p[n - 1] != '\n')) return false;
#if defined(__x86_64__)
  if (n >= 32 && cpu::HasAvx2()) return KeptFormAvx2(p, n);
#endif
  unsigned carry = 0;  // the previous byte was a CR
  std::size_t i = 0;
#if defined(__SSE2__)
  const __m128i cr = _mm_set1_epi8('\r'), lf = _mm_set1_epi8('\n'), nul = _mm_setzero_si128();
  for (; i + 16 <= n; i += 16) {
    __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + i));
    unsigned crs = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, cr)));
    unsigned lfs = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, lf)));
    unsigned nuls = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, nul)));
    if (nuls != 0 || (((crs << 1) | carry) & 0xFFFF) != lfs) return false;
    carry = crs >> 15;
  }
#endif
  for (; i < n; ++i) {
    char c = p[i];
    if (c == '\0' || (c == '\n') != (carry != 0)) return false;
    carry = c == '\r';
  }
  return true;
}

}  // namespace

// What keeps a body's bytes: the block they lie in, shared by the bodies of one source, or the
// body's own text, allocated right after the store. A body reaches its text from the store's
// base, so that it needs no pointer of its own to it.
struct Body::Store {
  // Taking a count needs no order (the taker already holds one); the last release must see
  // every other holder's reads done before the store goes.
  void Take() noexcept { refs.fetch_add(1, std::memory_order_relaxed); }
  bool Drop() noexcept { return refs.fetch_sub(1, std::memory_order_acq_rel) == 1; }

  // A store of own text for size bytes, its base set to them.
  static Store *WithText(std::size_t size);
  // Lets go of one count; the last one frees the store.
  static void Release(Store *store) noexcept;

  std::atomic<std::uint32_t> refs{1};
  bool of_block = false;
  const char *base = nullptr;
};

// A store of a block of bytes, not of own text.
struct Body::BlockStore : Body::Store {
  SharedBytes block;
};

Body::Store *Body::Store::WithText(std::size_t size) {
  if (size > kMaxSize) throw std::bad_alloc();
  Store *store = new (::operator new(sizeof(Store) + size)) Store;
  store->base = reinterpret_cast<const char *>(store + 1);
  return store;
}

void Body::Store::Release(Store *store) noexcept {
  if (!store || !store->Drop()) return;
  if (store->of_block) {
    delete static_cast<BlockStore *>(store);
  } else {
    store->~Store();
    ::operator delete(store);
  }
}

Body::Source::Source(const SharedBytes &block) {
  if (!block) return;
  auto *store = new BlockStore;
  store->of_block = true;
  store->base = block->data();
  store->block = block;
  store_ = store;
}

Body::Source::~Source() {
  Store::Release(store_);
}

std::string_view Body::Source::view() const {
  return store_ ? static_cast<const BlockStore *>(store_)->block->view() : std::string_view();
}

std::string_view Body::Text() const {
  return store_ ? std::string_view(store_->base + offset_, size_) : std::string_view();
}

std::string_view Body::Block() const {
  if (!store_ || !store_->of_block) return {};
  return static_cast<const BlockStore *>(store_)->block->view();
}

Body::Body(const Body &other) noexcept
    : store_(other.store_), offset_(other.offset_), size_(other.size_) {
  if (store_) store_->Take();
}

Body::Body(Body &&other) noexcept
    : store_(other.store_), offset_(other.offset_), size_(other.size_) {
  other.store_ = nullptr;
  other.offset_ = other.size_ = 0;
}

Body &Body::operator=(const Body &other) noexcept {
  // Taken before this body lets go of its own: other may be this body.
  Store *store = other.store_;
  const std::uint32_t offset = other.offset_, size = other.size_;
  if (store) store->Take();
  Release();
  store_ = store;
  offset_ = offset;
  size_ = size;
  return *this;
}

Body &Body::operator=(Body &&other) noexcept {
  if (this != &other) {
    Release();
    store_ = other.store_;
    offset_ = other.offset_;
    size_ = other.size_;
    other.store_ = nullptr;
    other.offset_ = other.size_ = 0;
  }
  return *this;
}

void Body::Release() noexcept {
  Store *store = store_;
  store_ = nullptr;
  offset_ = size_ = 0;
  Store::Release(store);
}

Body Body::Owning(std::string_view text) {
  Body body;
  if (text.empty()) return body;
  body.store_ = Store::WithText(text.size());
  std::memcpy(const_cast<char *>(body.store_->base), text.data(), text.size());
  body.size_ = static_cast<std::uint32_t>(text.size());
  return body;
}

Body Body::Viewing(const Source &block, std::string_view text) {
  Body body;
  if (!text.empty()) {
    if (text.size() > kMaxSize) throw std::bad_alloc();
    block.store_->Take();
    body.store_ = block.store_;
    body.offset_ = static_cast<std::uint32_t>(text.data() - block.store_->base);
    body.size_ = static_cast<std::uint32_t>(text.size());
  }
  return body;
}

Body Body::FromBlock(const Source &block, std::size_t offset, std::size_t length) {
  std::string_view text = block.view().substr(offset, length);
  if (!IsKeptForm(text)) return FromText(std::string(text));
  return Viewing(block, text);
}

Body Body::FromLinesIn(const Source &block, const std::vector<std::string_view> &lines) {
  if (block.store_ && !lines.empty()) {
    std::string_view all = block.view();
    const char *start = lines.front().data();
    const char *at = start;
    bool joined = start >= all.data() && start <= all.data() + all.size();
    for (std::size_t i = 0; joined && i < lines.size(); ++i) {
      const char *end = lines[i].data() + lines[i].size();
      joined = lines[i].data() == at && end + 2 <= all.data() + all.size() && end[0] == '\r' &&
               end[1] == '\n';
      at = end + 2;
    }
    if (joined)
      return Viewing(block, std::string_view(start, static_cast<std::size_t>(at - start)));
  }
  Body body;
  body.SetLines(lines);
  return body;
}

Body Body::FromText(std::string text) {
  if (IsKeptForm(text)) return Owning(text);
  std::size_t nul = text.find('\0');
  if (nul != std::string::npos) text.resize(nul);
  std::string out;
  out.reserve(text.size() + 2);
  const std::size_t n = text.size();
  for (std::size_t i = 0; i < n; ++i) {
    char c = text[i];
    if (c == '\r' || c == '\n') {
      out += "\r\n";
      if (c == '\r' && i + 1 < n && text[i + 1] == '\n') ++i;
    } else {
      out.push_back(c);
    }
  }
  if (!out.empty() && (out.size() < 2 || out.compare(out.size() - 2, 2, "\r\n") != 0))
    out += "\r\n";
  return Owning(out);
}

std::size_t Body::LineCount() const {
  // Every CR LF ends a line: one inside a line given to SetLines split it in two.
  std::size_t count = 0;
  const std::string_view text = Text();
  const char *p = text.data();
  const char *end = p + text.size();
  while (p != end) {
    const char *lf =
        static_cast<const char *>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)));
    if (!lf) break;
    if (lf != text.data() && lf[-1] == '\r') ++count;
    p = lf + 1;
  }
  return count;
}

std::vector<std::string_view> Body::Lines() const {
  std::vector<std::string_view> lines;
  lines.reserve(LineCount());
  ForEachLine([&](std::string_view line) { lines.push_back(line); });
  return lines;
}

std::vector<std::string> Body::LineStrings() const {
  std::vector<std::string> lines;
  lines.reserve(LineCount());
  ForEachLine([&](std::string_view line) { lines.emplace_back(line); });
  return lines;
}

std::string_view Body::FirstLine() const {
  std::string_view text = Text();
  return text.substr(0, text.find("\r\n"));
}

void Body::SetLines(const std::vector<std::string> &lines) {
  std::vector<std::string_view> views(lines.begin(), lines.end());
  SetLines(views);
}

void Body::SetLines(const std::vector<std::string_view> &lines) {
  // Built apart first: the lines may lie in this body's own text.
  std::size_t total = 0;
  for (auto line : lines)
    total += line.size() + 2;
  Body built;
  if (total > 0) {
    built.store_ = Store::WithText(total);
    char *out = const_cast<char *>(built.store_->base);
    for (auto line : lines) {
      if (!line.empty()) std::memcpy(out, line.data(), line.size());
      out += line.size();
      *out++ = '\r';
      *out++ = '\n';
    }
    built.size_ = static_cast<std::uint32_t>(total);
  }
  *this = std::move(built);
}

}  // namespace toburi
