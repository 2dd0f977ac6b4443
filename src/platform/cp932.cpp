// Character boundaries in CP932 text, always found by walking from the start.
#include "platform/cp932.h"

namespace toburi::cp932 {

BytePos CharStartAtOrBefore(std::string_view text, BytePos pos) {
  if (pos >= text.size()) return pos;
  BytePos start = 0;
  while (true) {
    BytePos next = start + CharLength(text, start);
    if (next > pos) return start;
    start = next;
  }
}

BytePos PreviousCharStart(std::string_view text, BytePos pos) {
  if (pos == 0) return 0;
  if (pos > text.size()) pos = text.size();
  return CharStartAtOrBefore(text, pos - 1);
}

}  // namespace toburi::cp932
