// Item operations: where items go, what becomes selected, what the window must do.
#include "document/item_operations.h"

#include <gtest/gtest.h>

#include "document/availability.h"
#include "test_support.h"

namespace toburi {
namespace {

using test::AddOutline;
using test::Outline;

// Runs the outline operations on a small document and checks what each returns and leaves behind.
// A test marks an item with doc.Select, calls an operation that works on that selection, then
// compares the OperationResult (changed, select, view steps, message) and the forest written out
// as indented text. DropItem differs in taking the dragged item and the target as arguments. Where
// a later step's effect on doc.modified matters, the test clears the flag by hand first. Drops
// reuses the same starting outline for a table of drag cases.
class Operations : public testing::Test {
 protected:
  // main title: a (a1, a2), b (b1), c
  void SetUp() override {
    AddOutline(doc.forest(), doc.MainTitleItem(), {"a", "  a1", "  a2", "b", "  b1", "c"});
  }
  // Searches the whole forest, trash and clipboard folder included, and returns the first match in
  // order. After a copy the same title exists twice; the main title's items come first, so the
  // original is the one found.
  Item *Find(const std::string &title) {
    for (Item *item : doc.forest().Order())
      if (item->title() == title) return item;
    return nullptr;
  }
  // The main title's subtree and the given root's, as an outline.
  std::string Main() { return Sub(doc.MainTitleItem()); }
  std::string Sub(Item *root) {
    std::string out;
    // The level counts from the top of the forest, not from root: below an item at level 1 the
    // lines start with two blanks, so Sub(Find("a")) begins with "  a1". Skipping root also keeps
    // level - 1 from going negative before the cast to an unsigned size.
    WalkSubtree(root, [&](const Item *item, int level) {
      if (item == root) return;
      out += std::string(static_cast<std::size_t>(level - 1) * 2, ' ') + item->title() + "\n";
    });
    return out;
  }
  std::string Select(const std::string &title) {
    doc.Select(Find(title));
    return title;
  }
  static bool Has(const OperationResult &r, ViewStep::Kind kind, Item *item) {
    for (const ViewStep &s : r.view)
      if (s.kind == kind && s.item == item) return true;
    return false;
  }

  Document doc;
};

TEST_F(Operations, NewItemsTakeThePlaceholderAndBecomeTheSelection) {
  doc.item_serial = 7;
  Select("a");
  OperationResult before = InsertItemBefore(doc);
  ASSERT_TRUE(before.changed);
  // The title takes the serial as it stood before the call, 7, and is held as CP932 bytes, hence
  // Sj.
  EXPECT_EQ(before.select->title(), test::Sj("[タイトル未定] 7"));
  EXPECT_EQ(before.select->row(), 0);
  EXPECT_TRUE(doc.modified);
  // Before a later sibling: between it and the one before it.
  Select("c");
  OperationResult middle = InsertItemBefore(doc);
  EXPECT_EQ(middle.select->PreviousSibling(), Find("b"));
  EXPECT_EQ(middle.select->NextSibling(), Find("c"));
  // Adding after an item with children lands after its whole subtree, as its next sibling.
  Select("a");
  OperationResult after = AddItemAfter(doc);
  EXPECT_EQ(after.select->PreviousSibling(), Find("a"));
  EXPECT_EQ(after.select->NextSibling(), Find("b"));
  Select("c");
  OperationResult last = AddItemAfter(doc);
  EXPECT_EQ(last.select->PreviousSibling(), Find("c"));
  Select("b");
  OperationResult child = AddChildItem(doc);
  EXPECT_EQ(child.select->PreviousSibling(), Find("b1"));
  // Five items were made, each raising the serial by one: 7 + 5 = 12.
  EXPECT_EQ(doc.item_serial, 12);
  EXPECT_EQ(before.select->body().LineCount(), 0u);
}

TEST_F(Operations, RootsTakeNoSiblingsAndTheTrashNoChild) {
  doc.Select(doc.MainTitleItem());
  EXPECT_FALSE(InsertItemBefore(doc).changed);
  EXPECT_FALSE(AddItemAfter(doc).changed);
  doc.Select(doc.TrashItem());
  EXPECT_FALSE(AddChildItem(doc).changed);
  EXPECT_FALSE(doc.modified);
  // The other two folders take children.
  for (Item *folder : {doc.WorkFolderItem(), doc.ClipFolderItem()}) {
    doc.Select(folder);
    OperationResult child = AddChildItem(doc);
    ASSERT_TRUE(child.changed);
    EXPECT_EQ(child.select->parent(), folder);
    doc.forest().DestroyChildren(folder);
  }
  doc.modified = false;
  // The last item of the forest (inside the clipboard folder) still gets a next sibling.
  AddOutline(doc.forest(), doc.ClipFolderItem(), {"clip"});
  Select("clip");
  EXPECT_EQ(AddItemAfter(doc).select->PreviousSibling(), Find("clip"));
}

TEST_F(Operations, LevelLimits) {
  Item *p = doc.MainTitleItem();
  // The main title is level 0, so fifteen appends leave p at level 15 and its next child at 16.
  for (int l = 1; l <= 15; ++l)
    p = doc.forest().Append(p, std::make_unique<Item>("deep"));
  doc.Select(p);  // level 15
  OperationResult r = AddChildItem(doc);
  ASSERT_TRUE(r.changed);
  EXPECT_EQ(r.select->Level(), 16);
  doc.Select(r.select);
  doc.modified = false;
  OperationResult refused = AddChildItem(doc);
  EXPECT_EQ(refused.message, "これ以上下の階層はつくれません");
  EXPECT_FALSE(refused.changed);
  EXPECT_FALSE(doc.modified);
  // Indenting at level 16 is refused with its own message, only when there is a sibling.
  doc.forest().Append(p, std::make_unique<Item>("second"));
  // Child 1 is a level 16 item with a previous sibling, so the limit is the only reason left to
  // refuse the indent.
  doc.Select(p->child(1));
  EXPECT_EQ(IndentItem(doc).message, "これ以上下の階層には移動できません");
  // Deeper than 16 (a drop puts an item there): only level 16 itself is tested.
  Item *deeper = doc.forest().Append(r.select, std::make_unique<Item>("17"));
  doc.forest().Append(r.select, std::make_unique<Item>("17b"));
  doc.Select(deeper);
  OperationResult below = AddChildItem(doc);
  ASSERT_TRUE(below.changed);
  EXPECT_EQ(below.select->Level(), 18);
  doc.Select(deeper->NextSibling());
  EXPECT_TRUE(IndentItem(doc).changed);
  EXPECT_EQ(doc.selection()->Level(), 18);
}

TEST_F(Operations, DeleteMovesToTheEndOfTheTrashAndSelectsTheItemAbove) {
  Select("a1");
  OperationResult r = DeleteItem(doc);
  EXPECT_EQ(r.select, Find("a"));  // first child: its parent
  EXPECT_TRUE(Has(r, ViewStep::Kind::kCollapseSubtree, doc.TrashItem()));
  Select("b");
  // a1 is already in the trash, so a2 is now a's only child and the lowest item above b.
  EXPECT_EQ(DeleteItem(doc).select, Find("a2"));  // the previous sibling's last descendant
  EXPECT_EQ(Sub(doc.TrashItem()), "a1\nb\n  b1\n");
  Select("a1");
  DeleteItem(doc);  // again, from inside the trash: to its end
  EXPECT_EQ(Sub(doc.TrashItem()), "b\n  b1\na1\n");
  EXPECT_EQ(Main(), "a\n  a2\nc\n");
}

TEST_F(Operations, CutReplacesTheClipboardFolderContents) {
  Select("a");
  OperationResult r = CutItem(doc);
  EXPECT_EQ(r.select, doc.MainTitleItem());
  EXPECT_TRUE(r.keep_first_visible_row);
  EXPECT_TRUE(Has(r, ViewStep::Kind::kCollapseSubtree, doc.ClipFolderItem()));
  Select("c");
  // The second cut pushes out what the first one put in the folder, so a subtree that was cut and
  // not pasted is lost, a1 with it.
  CutItem(doc);
  EXPECT_EQ(Sub(doc.ClipFolderItem()), "c\n");  // a is gone for good
  EXPECT_EQ(Find("a1"), nullptr);
  EXPECT_EQ(Main(), "b\n  b1\n");
}

TEST_F(Operations, CopyAndPasteMakeIndependentCopies) {
  Find("b1")->body().SetLines(std::vector<std::string>{"text"});
  Select("b");
  OperationResult copy = CopyItem(doc);
  // Copying leaves b in place, yet the result selects the item above it, just as a deletion would:
  // a2, the last descendant of b's previous sibling.
  EXPECT_EQ(copy.select, Find("a2"));
  EXPECT_EQ(Main(), "a\n  a1\n  a2\nb\n  b1\nc\n");
  EXPECT_EQ(Sub(doc.ClipFolderItem()), "b\n  b1\n");

  Select("c");
  OperationResult paste = PasteItems(doc);
  EXPECT_TRUE(Has(paste, ViewStep::Kind::kExpandSubtree, Find("c")));
  EXPECT_EQ(paste.select, nullptr);  // the selection stays on the target
  PasteItems(doc);
  Item *c = Find("c");
  ASSERT_EQ(c->ChildCount(), 2);
  // Four b subtrees exist now: the original, the clipboard's and two pasted under c. New text in
  // one b1 must not show in the other three, so copies cannot share a body.
  c->child(0)->child(0)->body().SetLines(std::vector<std::string>{"changed"});
  EXPECT_EQ(c->child(1)->child(0)->body().FirstLine(), "text");
  EXPECT_EQ(doc.ClipFolderItem()->child(0)->child(0)->body().FirstLine(), "text");
  EXPECT_EQ(Find("b1")->body().FirstLine(), "text");

  // Several clipboard items, pasted in their order after the target's own children.
  AddOutline(doc.forest(), doc.ClipFolderItem(), {"x", "y"});
  Select("a");
  PasteItems(doc);
  EXPECT_EQ(Sub(Find("a")), "  a1\n  a2\n  b\n    b1\n  x\n  y\n");
}

// A root may be copied though not cut. Its copy becomes an ordinary item under the clipboard
// folder, so everything in it sits one level deeper: a goes from level 1 to 2.
TEST_F(Operations, CopyingTheMainTitleCopiesTheWholeDocument) {
  doc.Select(doc.MainTitleItem());
  OperationResult r = CopyItem(doc);
  EXPECT_EQ(r.select, doc.MainTitleItem());
  EXPECT_EQ(Sub(doc.ClipFolderItem()),
            test::Sj("メインタイトル") + "\n  a\n    a1\n    a2\n  b\n    b1\n  c\n");
  EXPECT_FALSE(CanCutItem(doc, doc.MainTitleItem()));
  EXPECT_FALSE(CutItem(doc).changed);
}

TEST_F(Operations, MovesAmongSiblings) {
  Select("b");
  ASSERT_TRUE(MoveItemDown(doc).changed);
  EXPECT_EQ(Main(), "a\n  a1\n  a2\nc\nb\n  b1\n");
  EXPECT_FALSE(MoveItemDown(doc).changed);  // already last
  // Cleared because the first move has set it; the check below is then about the upward moves
  // alone.
  doc.modified = false;
  ASSERT_TRUE(MoveItemUp(doc).changed);
  ASSERT_TRUE(MoveItemUp(doc).changed);
  EXPECT_TRUE(doc.modified);
  EXPECT_EQ(Main(), "b\n  b1\na\n  a1\n  a2\nc\n");
  EXPECT_FALSE(MoveItemUp(doc).changed);
}

TEST_F(Operations, OutdentPutsTheItemRightAfterItsOldParent) {
  AddOutline(doc.forest(), Find("a"), {"a3"});
  Select("a2");  // the middle child of three
  OperationResult r = OutdentItem(doc);
  EXPECT_TRUE(Has(r, ViewStep::Kind::kExpand, doc.MainTitleItem()));
  // a3, which followed a2, stays a child of a and is not taken along under a2.
  EXPECT_EQ(Main(), "a\n  a1\n  a3\na2\nb\n  b1\nc\n");
  Select("b");
  EXPECT_FALSE(OutdentItem(doc).changed);  // level 1
}

TEST_F(Operations, IndentJoinsThePreviousSiblingsChildren) {
  Select("b");
  OperationResult r = IndentItem(doc);
  EXPECT_TRUE(Has(r, ViewStep::Kind::kExpand, Find("a")));
  EXPECT_EQ(Main(), "a\n  a1\n  a2\n  b\n    b1\nc\n");
  Select("a");
  EXPECT_FALSE(IndentItem(doc).changed);  // no previous sibling
}

TEST_F(Operations, EmptyTrashDestroysItsContents) {
  Select("b");
  DeleteItem(doc);
  // Puts the selection on b1 inside the trash, an item about to be destroyed, so the result has to
  // name a surviving one.
  doc.Select(doc.TrashItem()->child(0)->child(0));
  doc.modified = false;
  OperationResult r = EmptyTrash(doc);
  EXPECT_TRUE(doc.modified);
  EXPECT_EQ(r.select, doc.TrashItem());
  EXPECT_FALSE(doc.TrashItem()->HasChildren());
  EXPECT_EQ(doc.TrashItem()->body().LineCount(), 1u);
  // Four roots plus a, a1, a2 and c make 8; b and b1 are gone from the starting 10.
  EXPECT_EQ(doc.forest().ItemCount(), 8);
  // With the selection outside the trash, the selection stays.
  Select("c");
  DeleteItem(doc);
  Select("a");
  OperationResult outside = EmptyTrash(doc);
  EXPECT_EQ(outside.select, nullptr);
  EXPECT_FALSE(doc.TrashItem()->HasChildren());
}

struct DropCase {
  // Also becomes part of the test's name, through the lambda at the end of the table, so it must
  // be unique there.
  const char *name;
  const char *dragged;
  const char *target;  // "#trash", "#main", "#clip" for roots
  DropMode mode;
  // Tells whether the drop is taken, not whether anything moves: a dropped into its own child a1
  // leaves the outline as it was, yet changed and modified are both expected to be true.
  bool accepted;
  const char *main;  // the main title's subtree afterwards
};

class Drops : public Operations, public testing::WithParamInterface<DropCase> {};

TEST_P(Drops, MoveTheDraggedItem) {
  const DropCase &c = GetParam();
  Item *s = Find(c.dragged);
  std::string t = c.target;
  Item *target = t == "#trash"  ? doc.TrashItem()
                 : t == "#main" ? doc.MainTitleItem()
                 : t == "#clip" ? doc.ClipFolderItem()
                                : Find(t);
  doc.Select(s);
  OperationResult r = DropItem(doc, s, target, c.mode);
  EXPECT_EQ(r.changed, c.accepted);
  EXPECT_EQ(doc.modified, c.accepted);
  EXPECT_EQ(Main(), c.main);
  if (c.accepted) {
    EXPECT_TRUE(Has(r, ViewStep::Kind::kExpand, s));
  }
}

using M = DropMode;
// A place beside a root is refused, while a drop into one is accepted. after_deeper takes c from
// level 1 to level 2, since it lands among a1's siblings. For the trash and clipboard targets the
// outline shows only that the item left the main title.
INSTANTIATE_TEST_SUITE_P(
    Operations, Drops,
    testing::Values(
        DropCase{"before_sibling", "c", "a", M::kBefore, true, "c\na\n  a1\n  a2\nb\n  b1\n"},
        DropCase{"before_next_sibling_stays", "a", "b", M::kBefore, true,
                 "a\n  a1\n  a2\nb\n  b1\nc\n"},
        DropCase{"after_sibling_later", "a", "b", M::kAfter, true, "b\n  b1\na\n  a1\n  a2\nc\n"},
        DropCase{"after_last", "a", "c", M::kAfter, true, "b\n  b1\nc\na\n  a1\n  a2\n"},
        DropCase{"after_deeper", "c", "a1", M::kAfter, true, "a\n  a1\n  c\n  a2\nb\n  b1\n"},
        DropCase{"into_item", "c", "b", M::kInto, true, "a\n  a1\n  a2\nb\n  b1\n  c\n"},
        DropCase{"into_main_title", "a1", "#main", M::kInto, true, "a\n  a2\nb\n  b1\nc\na1\n"},
        DropCase{"into_trash", "b", "#trash", M::kInto, true, "a\n  a1\n  a2\nc\n"},
        DropCase{"into_own_child_moves_nothing", "a", "a1", M::kInto, true,
                 "a\n  a1\n  a2\nb\n  b1\nc\n"},
        DropCase{"on_itself_moves_nothing", "a", "a", M::kInto, true,
                 "a\n  a1\n  a2\nb\n  b1\nc\n"},
        DropCase{"before_main_title_refused", "a", "#main", M::kBefore, false,
                 "a\n  a1\n  a2\nb\n  b1\nc\n"},
        DropCase{"after_trash_refused", "a", "#trash", M::kAfter, false,
                 "a\n  a1\n  a2\nb\n  b1\nc\n"},
        DropCase{"into_clip", "c", "#clip", M::kInto, true, "a\n  a1\n  a2\nb\n  b1\n"}),
    [](const auto &info) { return info.param.name; });

TEST_F(Operations, DroppingIntoTheTrashSelectsIt) {
  Select("b");
  OperationResult r = DropItem(doc, Find("b"), doc.TrashItem(), DropMode::kInto);
  EXPECT_EQ(r.select, doc.TrashItem());
  EXPECT_TRUE(Has(r, ViewStep::Kind::kCollapse, doc.TrashItem()));
  EXPECT_FALSE(DropItem(doc, doc.TrashItem(), doc.MainTitleItem(), DropMode::kInto).changed);
}

TEST_F(Operations, CollapseAllMovesTheSelectionOntoItsRoot) {
  Select("a1");
  OperationResult r = CollapseAll(doc);
  // a1 vanishes from view once its root is collapsed, so the selection moves up to that root.
  EXPECT_EQ(r.select, doc.MainTitleItem());
  EXPECT_TRUE(Has(r, ViewStep::Kind::kCollapseSubtree, doc.WorkFolderItem()));
  EXPECT_FALSE(r.changed);
  AddOutline(doc.forest(), doc.WorkFolderItem(), {"w", "  w1"});
  Select("w1");
  EXPECT_EQ(CollapseAll(doc).select, doc.WorkFolderItem());
  doc.Select(doc.TrashItem());
  EXPECT_EQ(CollapseAll(doc).select, nullptr);
  EXPECT_TRUE(Has(ExpandAll(doc), ViewStep::Kind::kExpandSubtree, doc.MainTitleItem()));
}

TEST_F(Operations, ItemsLeavingForGoodAreReported) {
  struct Removed : ForestObserver {
    // Called before the change, while the children are still in place and their titles can be
    // read. Only the top items of a removed range are noted, so a1 and a2 do not appear.
    void AboutToChange(const ForestChange &c) override {
      if (c.kind == ForestChange::Kind::kRemove)
        for (int r = c.row; r < c.row + c.count; ++r)
          titles += c.parent->child(r)->title() + " ";
    }
    std::string titles;
  } removed;
  doc.forest().AddObserver(&removed);
  Select("a");
  CopyItem(doc);
  Select("c");
  CopyItem(doc);  // the copy of a leaves
  Select("b");
  DeleteItem(doc);  // a move, not a removal
  EmptyTrash(doc);
  // removed is a local while doc lives on in the fixture, so the forest must drop its pointer
  // before the test returns.
  doc.forest().RemoveObserver(&removed);
  // a leaves when the copy of c takes its place, b when the trash is emptied. The first copy found
  // the clipboard folder empty and removed nothing.
  EXPECT_EQ(removed.titles, "a b ");
}

}  // namespace
}  // namespace toburi
