// Tab expansion.
#include "platform/expand_tabs.h"

#include <algorithm>

namespace toburi {

std::string ExpandTabsInLine(std::string_view line, int width) {
  if (width < 1 || line.find('\t') == std::string_view::npos) return std::string(line);
  // A tab byte is never the second byte of a double-byte character, so the bytes can be
  // scanned one by one; columns are bytes.
  const auto w = static_cast<std::size_t>(width);
  std::string out;
  out.reserve(line.size() + w);
  for (char c : line) {
    if (c == '\t')
      out.append(w - out.size() % w, ' ');
    else
      out.push_back(c);
  }
  return out;
}

std::string ExpandTabs(std::string_view text, int width) {
  std::string out;
  out.reserve(text.size() + 2);
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = std::min(text.find_first_of("\r\n", start), text.size());
    out += ExpandTabsInLine(text.substr(start, end - start), width);
    out += "\r\n";
    bool crlf = end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n';
    start = end + (crlf ? 2 : 1);
  }
  return out;
}

}  // namespace toburi
