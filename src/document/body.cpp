// Body lines kept as one CR LF joined block.
#include "document/body.h"

#include <atomic>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace toburi {
namespace {

// Text already in the kept form: every CR followed by LF, every LF after a CR, no NUL, and a
// final line break. Bodies are read by the hundred megabytes, so the check runs sixteen bytes
// at a time: the LFs must sit exactly one byte after the CRs.
bool IsKeptForm(std::string_view text) {
  const char *p = text.data();
  const std::size_t n = text.size();
  if (n > 0 && (n < 2 || p[n - 2] != '\r' || p[n - 1] != '\n')) return false;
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
// body's own text, allocated right after the store.
struct Body::Store {
  // Taking a count needs no order (the taker already holds one); the last release must see
  // every other holder's reads done before the store goes.
  void Take() noexcept { refs.fetch_add(1, std::memory_order_relaxed); }
  bool Drop() noexcept { return refs.fetch_sub(1, std::memory_order_acq_rel) == 1; }
  char *OwnText() { return reinterpret_cast<char *>(this + 1); }

  // Lets go of one count; the last one frees the store.
  static void Release(Store *store) noexcept {
    if (!store || !store->Drop()) return;
    store->~Store();
    ::operator delete(store);
  }

  std::atomic<std::size_t> refs{1};
  SharedBytes block;  // null for a store of own text
};

Body::Source::Source(const SharedBytes &block) {
  if (!block) return;
  store_ = new (::operator new(sizeof(Store))) Store;
  store_->block = block;
}

Body::Source::~Source() {
  Store::Release(store_);
}

std::string_view Body::Source::view() const {
  return store_ ? store_->block->view() : std::string_view();
}

Body::Body(const Body &other) noexcept
    : store_(other.store_), data_(other.data_), size_(other.size_) {
  if (store_) store_->Take();
}

Body::Body(Body &&other) noexcept : store_(other.store_), data_(other.data_), size_(other.size_) {
  other.store_ = nullptr;
  other.data_ = nullptr;
  other.size_ = 0;
}

Body &Body::operator=(const Body &other) noexcept {
  // Taken before this body lets go of its own: other may be this body.
  Store *store = other.store_;
  const char *data = other.data_;
  const std::size_t size = other.size_;
  if (store) store->Take();
  Release();
  store_ = store;
  data_ = data;
  size_ = size;
  return *this;
}

Body &Body::operator=(Body &&other) noexcept {
  if (this != &other) {
    Release();
    store_ = other.store_;
    data_ = other.data_;
    size_ = other.size_;
    other.store_ = nullptr;
    other.data_ = nullptr;
    other.size_ = 0;
  }
  return *this;
}

void Body::Release() noexcept {
  Store *store = store_;
  store_ = nullptr;
  Store::Release(store);
}

Body Body::Owning(std::string_view text) {
  Body body;
  if (text.empty()) return body;
  void *raw = ::operator new(sizeof(Store) + text.size());
  body.store_ = new (raw) Store;
  std::memcpy(body.store_->OwnText(), text.data(), text.size());
  body.data_ = body.store_->OwnText();
  body.size_ = text.size();
  return body;
}

Body Body::Viewing(const Source &block, std::string_view text) {
  Body body;
  if (!text.empty()) {
    block.store_->Take();
    body.store_ = block.store_;
    body.data_ = text.data();
    body.size_ = text.size();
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
  const char *p = data_;
  const char *end = data_ + size_;
  while (p != end) {
    const char *lf =
        static_cast<const char *>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)));
    if (!lf) break;
    if (lf != data_ && lf[-1] == '\r') ++count;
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
    void *raw = ::operator new(sizeof(Store) + total);
    built.store_ = new (raw) Store;
    char *out = built.store_->OwnText();
    for (auto line : lines) {
      if (!line.empty()) std::memcpy(out, line.data(), line.size());
      out += line.size();
      *out++ = '\r';
      *out++ = '\n';
    }
    built.data_ = built.store_->OwnText();
    built.size_ = total;
  }
  *this = std::move(built);
}

}  // namespace toburi
