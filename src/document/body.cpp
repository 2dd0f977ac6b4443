// Body lines kept as one CR LF joined block.
#include "document/body.h"

#include <cstring>

namespace toburi {
namespace {

// Lines already in the kept form: every CR followed by LF, every LF after a CR, no NUL, and a
// final line break. Counts the lines on the way.
bool IsKeptForm(const std::string &text, std::size_t &lines) {
  const char *p = text.data();
  const std::size_t n = text.size();
  if (n == 0) {
    lines = 0;
    return true;
  }
  if (n < 2 || p[n - 2] != '\r' || p[n - 1] != '\n') return false;
  if (std::memchr(p, '\0', n) != nullptr) return false;
  std::size_t count = 0;
  std::size_t i = 0;
  while (i < n) {
    const void *cr = std::memchr(p + i, '\r', n - i);
    std::size_t stop = cr ? static_cast<std::size_t>(static_cast<const char *>(cr) - p) : n;
    if (std::memchr(p + i, '\n', stop - i) != nullptr) return false;  // a lone LF
    if (!cr) break;
    if (stop + 1 >= n || p[stop + 1] != '\n') return false;  // a lone CR
    ++count;
    i = stop + 2;
  }
  lines = count;
  return true;
}

}  // namespace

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
  if (text_.empty()) return {};
  return std::string_view(text_).substr(0, text_.find("\r\n"));
}

void Body::SetLines(const std::vector<std::string> &lines) {
  std::vector<std::string_view> views(lines.begin(), lines.end());
  SetLines(views);
}

void Body::SetLines(const std::vector<std::string_view> &lines) {
  std::size_t total = 0;
  for (auto line : lines)
    total += line.size() + 2;
  text_.clear();
  text_.reserve(total);
  for (auto line : lines) {
    text_ += line;
    text_ += "\r\n";
  }
  line_count_ = lines.size();
}

}  // namespace toburi
