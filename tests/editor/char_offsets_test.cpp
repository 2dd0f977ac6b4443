// Character offsets for accessibility tools, against the decoded text they stand for.
#include "editor/char_offsets.h"

#include <gtest/gtest.h>

#include "platform/cp932_codec.h"

namespace toburi::editor {
namespace {

// The decoded text with "\n" between lines, as a screen reader reads it.
std::u16string Decoded(const TextStore &store) {
  std::u16string out;
  for (int l = 0; l < store.LineCount(); ++l) {
    if (l) out += u'\n';
    out += cp932::DecodeToUtf16(store.Line(l));
  }
  return out;
}

TEST(CharOffsets, CountLikeTheDecodedTextAndFollowEdits) {
  TextStore store;
  store.SetText(cp932::EncodeFromUtf8("ab日本\r\n\r\nｱ語") + "\x81");  // a lone lead byte
  CharOffsets chars(store);
  EXPECT_EQ(chars.Count(), static_cast<int>(Decoded(store).size()));
  EXPECT_EQ(chars.OffsetOf({0, 4}), 3);  // after 日
  EXPECT_EQ(chars.OffsetOf({2, 0}), 6);
  EXPECT_EQ(chars.PositionOf(3), (TextPosition{0, 4}));
  EXPECT_EQ(chars.PositionOf(5), (TextPosition{1, 0}));
  EXPECT_EQ(chars.PositionOf(99), store.End());

  // An edit that joins and breaks lines: the old characters it took, then the new counts.
  store.Erase({0, 2}, {2, 1});                             // 日本, two breaks and ｱ
  EXPECT_EQ(chars.LinesReplaced(0, 3, 1), 4 + 0 + 3 + 2);  // the three lines it replaced
  EXPECT_EQ(chars.Count(), static_cast<int>(Decoded(store).size()));
  store.Insert({0, 1}, "x\r\ny");
  chars.LinesReplaced(0, 1, 2);
  EXPECT_EQ(chars.Count(), static_cast<int>(Decoded(store).size()));
  EXPECT_EQ(chars.OffsetOf({1, 1}), 4);  // "ax" and its break, then "y"
}

}  // namespace
}  // namespace toburi::editor
