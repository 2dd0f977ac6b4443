// Body lines kept as one CR LF joined block.
#include "document/body.h"

#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace toburi {
namespace {

// Lines already in the kept form: every CR followed by LF, every LF after a CR, no NUL, and a
// final line break. Counts the lines on the way. Bodies are read by the hundred megabytes, so
// the check runs sixteen bytes at a time: the LFs must sit exactly one byte after the CRs.
bool IsKeptForm(std::string_view text, std::size_t &lines) {
  const char *p = text.data();
  const std::size_t n = text.size();
  if (n > 0 && (n < 2 || p[n - 2] != '\r' || p[n - 1] != '\n')) return false;
  std::size_t count = 0;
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
    for (; lfs != 0; lfs &= lfs - 1)
      ++count;  // a line or two per block: no popcount needed
  }
#endif
  for (; i < n; ++i) {
    char c = p[i];
    if (c == '\0' || (c == '\n') != (carry != 0)) return false;
    carry = c == '\r';
    count += c == '\n';
  }
  lines = count;
  return true;
}

// The CR LF pairs inside one line. Such a pair is a line break of the kept form, so a line
// holding one is two lines.
std::size_t CrLfPairs(std::string_view line) {
  std::size_t pairs = 0;
  const char *p = line.data();
  const char *end = p + line.size();
  while (p != end) {
    p = static_cast<const char *>(std::memchr(p, '\r', static_cast<std::size_t>(end - p)));
    if (!p) break;
    ++p;
    if (p != end && *p == '\n') ++pairs;
  }
  return pairs;
}

}  // namespace

Body Body::FromBlock(const SharedBytes &block, std::size_t offset, std::size_t length) {
  std::string_view text = block->view().substr(offset, length);
  Body body;
  std::size_t lines = 0;
  if (!IsKeptForm(text, lines)) return FromText(std::string(text));
  if (!text.empty()) {
    body.block_ = block;
    body.view_ = text;
  }
  body.line_count_ = lines;
  return body;
}

Body Body::FromLinesIn(const SharedBytes &block, const std::vector<std::string_view> &lines) {
  Body body;
  if (block && !lines.empty()) {
    std::string_view all = block->view();
    const char *start = lines.front().data();
    const char *at = start;
    bool joined = start >= all.data() && start <= all.data() + all.size();
    for (std::size_t i = 0; joined && i < lines.size(); ++i) {
      const char *end = lines[i].data() + lines[i].size();
      joined = lines[i].data() == at && end + 2 <= all.data() + all.size() && end[0] == '\r' &&
               end[1] == '\n';
      at = end + 2;
    }
    if (joined) {
      body.block_ = block;
      body.view_ = std::string_view(start, static_cast<std::size_t>(at - start));
      body.line_count_ = lines.size();
      for (auto line : lines)
        body.line_count_ += CrLfPairs(line);
      return body;
    }
  }
  body.SetLines(lines);
  return body;
}

Body Body::FromText(std::string text) {
  Body body;
  std::size_t lines = 0;
  if (IsKeptForm(text, lines)) {
    body.text_ = std::move(text);
    body.line_count_ = lines;
    return body;
  }
  std::size_t nul = text.find('\0');
  if (nul != std::string::npos) text.resize(nul);
  std::string out;
  out.reserve(text.size() + 2);
  std::size_t count = 0;
  const std::size_t n = text.size();
  for (std::size_t i = 0; i < n; ++i) {
    char c = text[i];
    if (c == '\r' || c == '\n') {
      out += "\r\n";
      ++count;
      if (c == '\r' && i + 1 < n && text[i + 1] == '\n') ++i;
    } else {
      out.push_back(c);
    }
  }
  if (!out.empty() && (out.size() < 2 || out.compare(out.size() - 2, 2, "\r\n") != 0)) {
    out += "\r\n";
    ++count;
  }
  body.text_ = std::move(out);
  body.line_count_ = count;
  return body;
}

std::vector<std::string_view> Body::Lines() const {
  std::vector<std::string_view> lines;
  lines.reserve(line_count_);
  ForEachLine([&](std::string_view line) { lines.push_back(line); });
  return lines;
}

std::vector<std::string> Body::LineStrings() const {
  std::vector<std::string> lines;
  lines.reserve(line_count_);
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
  std::string text;
  text.reserve(total);
  std::size_t count = lines.size();
  for (auto line : lines) {
    text += line;
    text += "\r\n";
    count += CrLfPairs(line);  // such a line is split where its CR LF stands
  }
  Clear();
  text_ = std::move(text);
  line_count_ = count;
}

}  // namespace toburi
