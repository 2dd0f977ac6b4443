// The document history: random commands on generated documents undone and redone against the
// files they wrote, and the history's own rules (limits, the saved point, merged edits).
#include "document/document_history.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "document/document.h"
#include "document/document_file.h"
#include "document/item_operations.h"
#include "exchange/make_items.h"
#include "exchange/text_import.h"
#include "search/text_replace.h"
#include "test_support.h"

namespace toburi {
namespace {

using test::AddOutline;
using test::Outline;

// A document of some dozens of items in every root, with bodies that share words.
void Generate(Document &doc, std::mt19937 &rng) {
  const char *words[] = {"alpha", "beta", "gamma", "delta"};
  auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  for (int r = 0; r < 4; ++r) {
    std::vector<Item *> open{doc.forest().root(r)};
    const int count = r == 0 ? 20 + pick(20) : pick(6);
    for (int i = 0; i < count; ++i) {
      open.resize(1 + static_cast<std::size_t>(pick(static_cast<int>(open.size()))));
      auto item = std::make_unique<Item>(std::string(words[pick(4)]) + std::to_string(i));
      std::vector<std::string> lines;
      for (int l = pick(3); l > 0; --l)
        lines.push_back(std::string(words[pick(4)]) + " " + words[pick(4)]);
      item->body().SetLines(lines);
      open.push_back(doc.forest().Append(open.back(), std::move(item)));
    }
  }
  doc.MarkUnmodified();
}

// Every command a user can take back, on a random selection.
class Commands {
 public:
  Commands(Document &doc, std::mt19937 &rng) : doc_(doc), rng_(rng) {}

  int Pick(int n) { return static_cast<int>(rng_() % static_cast<unsigned>(n)); }
  Item *AnyItem() { return doc_.forest().ItemAt(Pick(doc_.forest().ItemCount())); }

  // Runs one command, as the window does: inside a step, selecting what it says.
  void RunOne() {
    if (Pick(3) == 0) doc_.Select(AnyItem());
    using Op = OperationResult (*)(Document &);
    static const Op kOps[] = {&InsertItemBefore, &AddItemAfter, &AddChildItem, &DeleteItem,
                              &CutItem,          &CopyItem,     &PasteItems,   &MoveItemUp,
                              &MoveItemDown,     &OutdentItem,  &IndentItem,   &EmptyTrash};
    const int n = static_cast<int>(std::size(kOps));
    const int which = Pick(n + 6);
    if (which < n) {
      HistoryStep step(doc_, step_name::kMoveItem);
      OperationResult r = kOps[which](doc_);
      if (r.select) doc_.Select(r.select);
      return;
    }
    switch (which - n) {
      case 0: {
        HistoryStep step(doc_, step_name::kMoveItem);
        auto mode = static_cast<DropMode>(Pick(3));
        OperationResult r = DropItem(doc_, doc_.selection(), AnyItem(), mode);
        if (r.select) doc_.Select(r.select);
        return;
      }
      case 1:
        return TypeTitle();
      case 2:
        return StoreBody();
      case 3: {
        HistoryStep step(doc_, step_name::kMakeItems);
        MadeItems made = AddItemsFromLines(doc_, doc_.selection(), {"m1", "", "m3"});
        if (made.last) doc_.Select(made.last);
        return;
      }
      case 4: {
        Item *s = doc_.selection();
        const bool as_child = Pick(2) == 0;
        if (!s || (s->IsRoot() && !as_child)) return;  // no import into a new document here
        HistoryStep step(doc_, step_name::kImport);
        ImportResult r = ImportTextBytes(doc_, "loose\r\n.i1\r\nb\r\n..i2\r\n.i3\r\n", s, as_child);
        if (r.first) doc_.Select(r.first);
        return;
      }
      case 5: {
        HistoryStep step(doc_, step_name::kReplaceAll);
        TextReplacer replacer(Pick(2) ? "alpha" : "a", "ALPHA!", Pick(2) == 0);
        ReplaceInBodies(doc_, replacer);
        return;
      }
    }
  }

 private:
  // A keystroke in the title field: several in one session are one step.
  void TypeTitle() {
    Item *s = doc_.selection();
    if (!s) return;
    if (Pick(2) == 0) ++session_;
    HistoryStep step(doc_, step_name::kTitle, session_);
    doc_.forest().SetTitle(s, std::string(s->title()) + static_cast<char>('a' + Pick(26)));
  }
  // The body editor's text stored, and a placeholder title taken from its first line.
  void StoreBody() {
    Item *s = doc_.selection();
    if (!s) return;
    HistoryStep step(doc_, step_name::kBody);
    doc_.forest().SetBody(s, Body(std::vector<std::string>{"stored " + std::to_string(Pick(9))}));
    if (s->title().view().rfind(root_text::kPlaceholderPrefix, 0) == 0)
      doc_.forest().SetTitle(s, std::string(s->body().FirstLine()));
  }

  Document &doc_;
  std::mt19937 &rng_;
  std::uint64_t session_ = 1;
};

// The history against the files the document wrote along the way: states[k] is the file after
// k steps, position the steps done now.
class HistoryModel {
 public:
  explicit HistoryModel(Document &doc) : doc_(doc), states_{DocumentBytes(doc)} {}

  // After a command: a new step, a step merged into the last, or nothing at all.
  void AfterCommand(std::size_t undo_count_before) {
    const DocumentHistory &h = doc_.history();
    std::string now = DocumentBytes(doc_);
    if (h.UndoCount() == undo_count_before + 1) {
      states_.resize(position_ + 1);
      if (saved_ > position_) saved_ = kLost;
      states_.push_back(std::move(now));
      ++position_;
    } else if (now != states_[position_]) {
      // Merged into the last step (a title edit going on), which then ends here.
      ASSERT_EQ(h.UndoCount(), undo_count_before) << "a change no step recorded";
      ASSERT_EQ(h.RedoCount(), 0u);
      ASSERT_NE(position_, saved_) << "a saved step took more changes";
      states_[position_] = std::move(now);
      states_.resize(position_ + 1);
    }
    ASSERT_EQ(h.UndoCount(), position_);
  }
  void Undo() {
    doc_.Undo();
    --position_;
    Check();
  }
  void Redo() {
    doc_.Redo();
    ++position_;
    Check();
  }
  void Save() {
    doc_.MarkUnmodified();
    saved_ = position_;
  }
  void Check() const {
    ASSERT_EQ(DocumentBytes(doc_), states_[position_]) << "after " << position_ << " steps";
    ASSERT_EQ(doc_.modified, position_ != saved_);
    ASSERT_EQ(doc_.history().UndoCount(), position_);
  }
  std::size_t position() const { return position_; }
  std::size_t steps() const { return states_.size() - 1; }

 private:
  static constexpr std::size_t kLost = static_cast<std::size_t>(-1);
  Document &doc_;
  std::vector<std::string> states_;
  std::size_t position_ = 0;
  std::size_t saved_ = 0;
};

TEST(HistoryProperty, UndoingEverythingGivesTheFileBackAndRedoingGivesTheEnd) {
  for (unsigned seed = 1; seed <= 25; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    Document doc;
    Generate(doc, rng);
    const std::string start = DocumentBytes(doc);
    Commands commands(doc, rng);
    HistoryModel model(doc);
    for (int i = 0; i < 120; ++i) {
      const std::size_t before = doc.history().UndoCount();
      commands.RunOne();
      ASSERT_NO_FATAL_FAILURE(model.AfterCommand(before));
    }
    const std::string end = DocumentBytes(doc);
    while (doc.history().CanUndo())
      ASSERT_NO_FATAL_FAILURE(model.Undo());
    EXPECT_EQ(DocumentBytes(doc), start);
    EXPECT_FALSE(doc.modified);
    while (doc.history().CanRedo())
      ASSERT_NO_FATAL_FAILURE(model.Redo());
    EXPECT_EQ(DocumentBytes(doc), end);
  }
}

TEST(HistoryProperty, InterleavedUndoRedoAndCommandsAgreeWithTheFilesWritten) {
  for (unsigned seed = 100; seed < 125; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    Document doc;
    Generate(doc, rng);
    Commands commands(doc, rng);
    HistoryModel model(doc);
    for (int i = 0; i < 300; ++i) {
      const int what = commands.Pick(10);
      if (what < 3 && model.position() > 0) {
        ASSERT_NO_FATAL_FAILURE(model.Undo());
      } else if (what < 5 && model.position() < model.steps()) {
        ASSERT_NO_FATAL_FAILURE(model.Redo());
      } else if (what == 5) {
        model.Save();
      } else {
        const std::size_t before = doc.history().UndoCount();
        commands.RunOne();
        ASSERT_NO_FATAL_FAILURE(model.AfterCommand(before));
      }
    }
  }
}

// --- The history's rules --------------------------------------------------------------------

struct HistoryFixture : ::testing::Test {
  HistoryFixture() {
    AddOutline(doc.forest(), doc.MainTitleItem(), {"a", "  a1", "b", "c"});
    doc.MarkUnmodified();
  }
  Item *Main() const { return doc.MainTitleItem(); }
  // Moves the main title's first child to the end, as one step.
  void MoveFirstToEnd() {
    HistoryStep step(doc, step_name::kMoveItem);
    doc.forest().Move(Main()->child(0), Main(), Main()->ChildCount() - 1);
  }
  Document doc;
};

TEST_F(HistoryFixture, EmptyingTheTrashKeepsTheItemsNotCopies) {
  Item *a = Main()->child(0);
  Item *a1 = a->child(0);
  doc.Select(a);
  {
    HistoryStep step(doc, step_name::kDeleteItem);
    doc.forest().Move(a, doc.TrashItem(), 0);
  }
  {
    HistoryStep step(doc, step_name::kEmptyTrash);
    EmptyTrash(doc);
  }
  EXPECT_EQ(doc.history().UndoName(), std::string_view(step_name::kEmptyTrash));
  // The same items come back: what follows them (find results, the selection) still can.
  EXPECT_EQ(doc.Undo(), a);
  EXPECT_EQ(doc.TrashItem()->child(0), a);
  EXPECT_EQ(a->child(0), a1);
  EXPECT_EQ(doc.Undo(), a);  // the delete undone: a is back in its place, selected
  EXPECT_EQ(Main()->child(0), a);
  EXPECT_FALSE(doc.modified);
  EXPECT_EQ(doc.history().RedoName(), std::string_view(step_name::kDeleteItem));
}

TEST_F(HistoryFixture, UndoAndRedoSelectWhatTheStepActedOn) {
  Item *b = Main()->child(1);
  doc.Select(b);
  Item *made;
  {
    HistoryStep step(doc, step_name::kInsertItem);
    OperationResult r = AddItemAfter(doc);
    made = r.select;
    doc.Select(made);
  }
  EXPECT_EQ(doc.Undo(), b);  // the selection it began with
  EXPECT_EQ(doc.selection(), b);
  EXPECT_EQ(doc.Redo(), made);  // the selection it ended with
  EXPECT_EQ(b->NextSibling(), made);
}

TEST_F(HistoryFixture, TheOldestStepsGoFirst) {
  doc.history().SetLimits({3, 1u << 20});
  MoveFirstToEnd();
  MoveFirstToEnd();
  const std::string after_two = Outline(doc.forest());
  for (int i = 0; i < 3; ++i)
    MoveFirstToEnd();
  EXPECT_EQ(doc.history().UndoCount(), 3u);
  while (doc.history().CanUndo())
    doc.Undo();
  EXPECT_EQ(Outline(doc.forest()), after_two);
  EXPECT_TRUE(doc.modified);  // the saved forest lies beyond the steps kept
}

TEST_F(HistoryFixture, AStepLargerThanTheMemoryLimitIsKeptAlone) {
  MoveFirstToEnd();
  MoveFirstToEnd();
  doc.history().SetLimits({200, 64});
  {
    HistoryStep step(doc, step_name::kBody);
    doc.forest().SetBody(Main(), Body(std::vector<std::string>{std::string(1000, 'x')}));
  }
  EXPECT_EQ(doc.history().UndoCount(), 1u);
  EXPECT_GT(doc.history().HeldBytes(), 64u);
  doc.Undo();
  EXPECT_TRUE(Main()->body().Empty());
}

TEST_F(HistoryFixture, ModifiedFollowsTheSavedPoint) {
  MoveFirstToEnd();
  doc.MarkUnmodified();  // saved here
  MoveFirstToEnd();
  doc.Undo();
  EXPECT_FALSE(doc.modified);
  doc.Undo();
  EXPECT_TRUE(doc.modified);
  doc.Redo();
  EXPECT_FALSE(doc.modified);
  // A new road from before the save loses the saved point for good.
  doc.Undo();
  MoveFirstToEnd();
  doc.Undo();
  EXPECT_TRUE(doc.modified);
}

TEST_F(HistoryFixture, OneTitleEditIsOneStepUntilSavedOrAnotherKeyComes) {
  Item *b = Main()->child(1);
  doc.Select(b);
  auto type = [&](std::uint64_t session, const char *title) {
    HistoryStep step(doc, step_name::kTitle, session);
    doc.forest().SetTitle(b, title);
  };
  type(7, "b1");
  type(7, "b12");
  type(7, "b123");
  EXPECT_EQ(doc.history().UndoCount(), 1u);
  doc.MarkUnmodified();
  type(7, "b1234");  // after a save: a step of its own
  type(8, "x");
  EXPECT_EQ(doc.history().UndoCount(), 3u);
  doc.Undo();
  EXPECT_EQ(b->title(), "b1234");
  doc.Undo();
  EXPECT_EQ(b->title(), "b123");
  EXPECT_FALSE(doc.modified);
  doc.Undo();
  EXPECT_EQ(b->title(), "b");
  doc.Redo();
  EXPECT_EQ(b->title(), "b123");
}

TEST_F(HistoryFixture, AChangeOutsideAnyStepEmptiesTheHistory) {
  MoveFirstToEnd();
  {
    HistoryStep nothing(doc, step_name::kMoveItem);  // a step that changed nothing is no step
  }
  EXPECT_EQ(doc.history().UndoCount(), 1u);
  doc.forest().SetTitle(Main(), "renamed");
  EXPECT_FALSE(doc.history().CanUndo());
  MoveFirstToEnd();
  doc.forest().ReplaceRoots(StartupRoots());  // a load
  EXPECT_FALSE(doc.history().CanUndo());
}

TEST_F(HistoryFixture, StepsInsideAStepJoinIt) {
  {
    HistoryStep outer(doc, step_name::kCutItem);
    {
      HistoryStep inner(doc, step_name::kBody);
      doc.forest().SetBody(Main(), Body(std::vector<std::string>{"typed"}));
    }
    doc.forest().Move(Main()->child(0), doc.ClipFolderItem(), 0);
  }
  EXPECT_EQ(doc.history().UndoCount(), 1u);
  EXPECT_EQ(doc.history().UndoName(), std::string_view(step_name::kCutItem));
  doc.Undo();
  EXPECT_TRUE(Main()->body().Empty());
  EXPECT_EQ(Outline(doc.forest()),
            "メインタイトル\n  a\n    a1\n  b\n  c\n作業フォルダ\nゴミ箱\nクリップ\n");
}

TEST_F(HistoryFixture, TwoHundredSingleItemStepsHoldLittle) {
  doc.Select(Main()->child(1));
  for (int i = 0; i < 200; ++i) {
    HistoryStep step(doc, step_name::kInsertItem);
    OperationResult r = AddItemAfter(doc);
    doc.Select(r.select);
  }
  EXPECT_EQ(doc.history().UndoCount(), 200u);
  EXPECT_LT(doc.history().HeldBytes(), 100u * 1024);
}

}  // namespace
}  // namespace toburi
