// The text store: byte offsets with line breaks counting 2, edit groups, undo depth.
#include "editor/text_store.h"

#include <gtest/gtest.h>

#include <tuple>

#include "platform/cp932_codec.h"

namespace toburi::editor {
namespace {

struct CountingObserver : TextObserver {
  int replaced = 0, groups = 0;
  void LinesReplaced(int, int, int) override { ++replaced; }
  void GroupEnded() override { ++groups; }
};

TEST(TextStore, OffsetsCountLineBreaksAsTwo) {
  TextStore s;
  s.SetText(cp932::EncodeFromUtf8("ab\r\nあい\r\n"));
  ASSERT_EQ(s.LineCount(), 2);  // a final break adds no line
  s.SetLines({"ab", cp932::EncodeFromUtf8("あい"), ""});
  struct {
    TextPosition pos;
    BytePos offset;
  } rows[] = {{{0, 0}, 0}, {{0, 2}, 2}, {{1, 0}, 4}, {{1, 2}, 6}, {{1, 4}, 8}, {{2, 0}, 10}};
  for (auto r : rows) {
    EXPECT_EQ(s.OffsetOf(r.pos), r.offset);
    EXPECT_EQ(s.PositionOf(r.offset), r.pos);
  }
  EXPECT_EQ(s.PositionOf(3), (TextPosition{0, 2}));  // inside CR LF
  EXPECT_EQ(s.PositionOf(5), (TextPosition{1, 0}));  // on a trail byte
  EXPECT_EQ(s.PositionOf(99), s.End());
  EXPECT_EQ(s.Text(), "ab\r\n" + cp932::EncodeFromUtf8("あい") + "\r\n");
  EXPECT_EQ(s.Size(), 10u);
}

// Clamping starts its walk after the last byte that cannot begin a character; it must land
// where a walk from the line start lands, also in runs of bytes that all look like lead bytes
// ("亜ぁ" is 88 9F 82 9F) and after a lead byte that stands alone.
TEST(TextStore, ClampFindsTheCharacterStartAWalkFromTheLineStartFinds) {
  TextStore s;
  const std::string line = cp932::EncodeFromUtf8("a亜ぁ亜ぁ｡b亜") + "\x81" + " " +
                           cp932::EncodeFromUtf8("ぁ亜") + "\x81";
  s.SetLines({line});
  for (BytePos b = 0; b <= line.size(); ++b)
    EXPECT_EQ(s.Clamp({0, b}).byte, cp932::CharStartAtOrBefore(line, b)) << "byte " << b;
}

TEST(TextStore, EditGroupIsOneStepAndOneNotice) {
  TextStore s;
  CountingObserver o;
  s.SetObserver(&o);
  s.SetText("hello");
  o = {};
  {
    EditGroup g(s);
    s.Erase({0, 0}, {0, 1});
    s.Insert({0, 0}, "J");
    s.Insert({0, 5}, "\r\nworld");
  }
  EXPECT_EQ(o.groups, 1);
  EXPECT_EQ(o.replaced, 3);
  EXPECT_EQ(s.Text(), "Jello\r\nworld");
  EXPECT_TRUE(s.Modified());
  EXPECT_EQ(s.UndoDepth(), 1);
  EXPECT_EQ(s.Undo({}), (TextPosition{0, 1}));  // after the restored "h"
  EXPECT_EQ(s.Text(), "hello");
  EXPECT_EQ(o.groups, 2);
  s.Redo({});
  EXPECT_EQ(s.Text(), "Jello\r\nworld");
}

// A joining group continues the last step: the two groups undo together and redo together.
// With something to redo it starts a step of its own, so no undone edit is pulled back in.
TEST(TextStore, JoiningGroupContinuesTheLastStep) {
  TextStore s;
  s.SetText("abcd");
  s.Insert({0, 4}, "!");
  s.Erase({0, 1}, {0, 3});
  {
    EditGroup g(s, EditGroup::UndoStep::kJoinLast);
    s.Insert({0, 1}, "XY");
  }
  EXPECT_EQ(s.Text(), "aXYd!");
  EXPECT_EQ(s.UndoDepth(), 2);
  s.Undo({});
  EXPECT_EQ(s.Text(), "abcd!");
  s.Redo({});
  EXPECT_EQ(s.Text(), "aXYd!");

  s.Undo({});
  {
    EditGroup g(s, EditGroup::UndoStep::kJoinLast);
    s.Insert({0, 0}, "Z");
  }
  EXPECT_EQ(s.UndoDepth(), 2);
  s.Undo({});
  EXPECT_EQ(s.Text(), "abcd!");
}

TEST(TextStore, UndoKeepsAtMostTheLimit) {
  TextStore s;
  for (int i = 0; i < 70; ++i)
    s.Insert(s.End(), std::string(1, static_cast<char>('a' + i % 26)));
  EXPECT_EQ(s.UndoDepth(), 64);
  int undone = 0;
  while (s.CanUndo()) {
    s.Undo({});
    ++undone;
  }
  EXPECT_EQ(undone, 64);
  EXPECT_EQ(s.Text(), "abcdef");  // the first six steps fell off the list
  EXPECT_TRUE(s.CanRedo());
  s.Insert(s.End(), "x");  // a new edit drops the redo steps
  EXPECT_FALSE(s.CanRedo());
}

TEST(TextStore, UndoRestoresJoinedAndSplitLines) {
  TextStore s;
  s.SetLines({"one", "two", "three"});
  s.Erase({0, 2}, {2, 1});
  EXPECT_EQ(s.Text(), "onhree");
  s.Undo({});
  EXPECT_EQ(s.Text(), "one\r\ntwo\r\nthree");
  s.SetModified(false);
  s.Redo({});
  EXPECT_EQ(s.Text(), "onhree");
  EXPECT_TRUE(s.Modified());  // undo and redo are changes too
}

TEST(TextStore, MoveCarriesTextAcrossLinesAsOneStep) {
  TextStore s;
  s.SetLines({"abc", "def", "ghi"});
  auto [start, end] = s.Move({0, 1}, {1, 1}, {2, 2});  // "bc\r\nd" after "gh"
  EXPECT_EQ(s.Text(), "aef\r\nghbc\r\ndi");
  EXPECT_EQ(start, (TextPosition{1, 2}));
  EXPECT_EQ(end, (TextPosition{2, 1}));
  std::tie(start, end) = s.Move({1, 2}, {2, 1}, {0, 0});  // and back to the front
  EXPECT_EQ(s.Text(), "bc\r\ndaef\r\nghi");
  EXPECT_EQ(start, (TextPosition{0, 0}));
  EXPECT_EQ(end, (TextPosition{1, 1}));
  EXPECT_EQ(s.Move({0, 0}, {1, 1}, {0, 1}).first, (TextPosition{0, 0}));  // into itself
  EXPECT_EQ(s.UndoDepth(), 2);
  s.Undo({});
  EXPECT_EQ(s.Text(), "aef\r\nghbc\r\ndi");
}

TEST(TextStore, SetLinesClearsUndoAndModified) {
  TextStore s;
  s.Insert({0, 0}, "x");
  s.SetLines({"a", "b"});
  EXPECT_FALSE(s.CanUndo());
  EXPECT_FALSE(s.Modified());
  s.SetLines({});
  EXPECT_EQ(s.LineCount(), 1);  // an empty editor still has its one empty line
  EXPECT_EQ(s.Text(), "");
}

}  // namespace
}  // namespace toburi::editor
