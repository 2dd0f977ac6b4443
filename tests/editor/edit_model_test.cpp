// Random edits against a plain string model: the store's text, offsets and undo, and the
// row layout's counts, must agree with the model after every step.
#include <gtest/gtest.h>

#include <random>

#include "editor/row_layout.h"
#include "editor/text_store.h"
#include "platform/cp932_codec.h"

namespace toburi::editor {
namespace {

// Forwards the store's notices to the layout, as the widget does.
struct LayoutFeed : TextObserver {
  // Must be set before the first edit, since LinesReplaced uses it unchecked.
  RowLayout *layout = nullptr;
  void LinesReplaced(int first, int removed, int inserted) override {
    layout->LinesReplaced(first, removed, inserted);
  }
  void GroupEnded() override {}
};

TEST(EditModel, RandomEditsUndoAndRowsAgreeWithAPlainString) {
  const std::string pieces[] = {"a",
                                "\r\n",
                                cp932::EncodeFromUtf8("あ"),
                                "\t",
                                cp932::EncodeFromUtf8("。"),
                                "xyz",
                                cp932::EncodeFromUtf8("「")};
  TextStore store;
  RowLayout layout(store);
  LayoutFeed feed;
  feed.layout = &layout;
  store.SetObserver(&feed);
  WrapOptions options;
  options.wrap_byte = 6;
  layout.SetWrapOptions(options);
  // Above the 1500 steps below, so no undo step is dropped and the test can go all the way back to
  // the empty text.
  store.SetUndoLimit(2000);
  // The fixed seed repeats the same edits on each run, so a failing step number can be reproduced.
  std::mt19937 random(7);
  std::string model;
  std::vector<std::string> history{model};
  for (int step = 0; step < 1500; ++step) {
    // The round trip gives an offset the store has a position for, so the store and the model are
    // cut at the same byte.
    BytePos at = store.OffsetOf(store.PositionOf(random() % (model.size() + 1)));
    if (random() % 3 != 0 || model.empty()) {
      const std::string &piece = pieces[random() % std::size(pieces)];
      store.Insert(store.PositionOf(at), piece);
      model.insert(at, piece);
    } else {
      // May land back on `at`, which makes the erase empty.
      BytePos to = store.OffsetOf(store.PositionOf(at + random() % 6));
      store.Erase(store.PositionOf(at), store.PositionOf(to));
      model.erase(at, to - at);
    }
    // Pieces are never empty, so an insert changes the length. Each entry after the first is thus
    // one undo step, and the depth is the size less one.
    if (model != history.back()) history.push_back(model);  // an empty erase is no step
    ASSERT_EQ(store.UndoDepth(), static_cast<int>(history.size()) - 1);
    ASSERT_EQ(store.Text(), model) << "step " << step;
    if (step % 100 == 0) {
      int rows = 0;
      for (int line = 0; line < store.LineCount(); ++line) {
        ASSERT_EQ(layout.FirstRowOfLine(line), rows);
        // WrapLine's entries are counted as breaks: none means one row, two mean three.
        ASSERT_EQ(layout.RowsOfLine(line),
                  static_cast<int>(WrapLine(store.Line(line), options, 8).size()) + 1);
        rows += layout.RowsOfLine(line);
      }
      ASSERT_EQ(layout.RowCount(), rows);
      ASSERT_EQ(layout.RowAt(rows - 1).line, store.LineCount() - 1);
    }
  }
  for (std::size_t i = history.size() - 1; i > 0; --i) {
    store.Undo({});
    ASSERT_EQ(store.Text(), history[i - 1]);
  }
  // Only the notices sent during Undo can have brought the layout back to one row.
  EXPECT_EQ(layout.RowCount(), 1);
}

}  // namespace
}  // namespace toburi::editor
