// What the killed child types and when its copies are taken, shared by the child and the test
// that kills it.
#pragma once

#include <string>

#include "document/document.h"
#include "recovery/recovery_schedule.h"

namespace toburi::test {

// A copy 40 ms after the last key, 400 ms at most while keys go on.
inline constexpr recovery::RecoveryTiming kCrashTiming{40, 400, 100};

inline std::string SegmentText(int k) {
  return " s" + std::to_string(k);
}

inline bool SegmentGoesToTitle(int k) {
  return k % 3 == 0;
}

// The document as it stands after the first k segments were typed into item.
inline void ApplySegments(Document &doc, Item *item, int k) {
  for (int i = 1; i <= k; ++i) {
    if (SegmentGoesToTitle(i)) {
      doc.forest().SetTitle(item, item->title() + SegmentText(i));
      continue;
    }
    std::vector<std::string> lines = item->body().LineStrings();
    if (lines.empty()) lines.emplace_back();
    lines.back() += SegmentText(i);
    doc.forest().SetBody(item, Body(lines));
  }
}

}  // namespace toburi::test
