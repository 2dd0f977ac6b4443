// The forest, its four roots and the reports of its changes.
#include "document/forest.h"

#include <gtest/gtest.h>

#include <random>

#include "document/availability.h"
#include "document/document.h"
#include "test_support.h"

namespace toburi {
namespace {

using test::AddOutline;
using test::Outline;

// The main title is a root like the other three, yet IsSpecialFolder leaves it out. It is also
// what a new document selects, and item_serial starts at 0.
TEST(Document, StartsWithFourRootsInTheirOrder) {
  Document doc;
  EXPECT_EQ(Outline(doc.forest()), "メインタイトル\n作業フォルダ\nゴミ箱\nクリップ\n");
  EXPECT_EQ(DumpForest(doc.forest()),
            "0 0 メインタイトル\n"
            "1 0 作業フォルダ\n  |作業フォルダ（ここに文書は書けません）\n"
            "2 0 ゴミ箱\n  |ゴミ箱（ここに文書は書けません）\n"
            "3 0 クリップ\n  |クリップボード保管フォルダ（ここに文書は書けません）\n"
            "items: 4\n");
  EXPECT_FALSE(doc.IsSpecialFolder(doc.MainTitleItem()));
  EXPECT_TRUE(doc.IsSpecialFolder(doc.WorkFolderItem()));
  EXPECT_TRUE(doc.IsSpecialFolder(doc.TrashItem()));
  EXPECT_TRUE(doc.IsSpecialFolder(doc.ClipFolderItem()));
  EXPECT_EQ(doc.selection(), doc.MainTitleItem());
  EXPECT_FALSE(doc.modified);
  EXPECT_EQ(doc.item_serial, 0);
  EXPECT_EQ(doc.file_name, "NonTitled");
}

// PlaceholderTitle reads item_serial without using it up, so asking twice gives 12 both times.
// NewPlaceholderItem takes the same number and then raises the counter to 13.
TEST(Document, PlaceholderTitlesCountUp) {
  Document doc;
  doc.item_serial = 12;
  EXPECT_EQ(doc.PlaceholderTitle(), test::Sj("[タイトル未定] 12"));
  // Counts bytes in the file's encoding: two for each of the six Japanese characters (12), two
  // brackets, a space and two digits make 17.
  EXPECT_EQ(doc.PlaceholderTitle().size(), 17u);
  EXPECT_EQ(doc.NewPlaceholderItem()->title(), test::Sj("[タイトル未定] 12"));
  EXPECT_EQ(doc.item_serial, 13);
}

// Being special belongs to the folder roots themselves and does not pass down to what they hold.
TEST(Document, ItemsInsideFoldersAreNotSpecial) {
  Document doc;
  AddOutline(doc.forest(), doc.TrashItem(), {"gone"});
  EXPECT_FALSE(doc.IsSpecialFolder(doc.TrashItem()->child(0)));
}

TEST(Forest, AbsoluteIndexFollowsChanges) {
  Document doc;
  Forest &f = doc.forest();
  AddOutline(f, doc.MainTitleItem(), {"a", "  a1", "  a2", "b"});
  Item *main = doc.MainTitleItem();
  Item *b = main->child(1);
  // Indices count parents before their children from the first root: main 0, a 1, a1 2, a2 3, b 4.
  // The three other roots bring the count to 8.
  EXPECT_EQ(f.AbsoluteIndex(b), 4);
  EXPECT_EQ(f.ItemAt(4), b);
  EXPECT_EQ(f.ItemCount(), 8);
  // A null parent stands for the top level, so b becomes the first root and pushes the main title
  // from index 0 to 1.
  f.Move(b, nullptr, 0);  // even a root move keeps the order right
  EXPECT_EQ(f.AbsoluteIndex(b), 0);
  EXPECT_EQ(f.ItemAt(1), main);
  EXPECT_EQ(f.AbsoluteIndex(nullptr), -1);
}

TEST(Forest, DeepTreesNeedNoRecursion) {
  // Built apart and given to the forest at once, as a reader or an import gives it (each change
  // in the forest walks the ancestors of the place it changes).
  Document doc;
  auto top = std::make_unique<Item>("x");
  Item *p = top.get();
  for (int i = 1; i < 200000; ++i)
    p = p->AppendChild(std::make_unique<Item>("x"));
  // Ownership of the whole chain passes here, but the items stay where they are in memory, so p
  // still points at the deepest one and can serve as a parent on the next line.
  doc.forest().Append(doc.MainTitleItem(), std::move(top));
  p = doc.forest().Append(p, std::make_unique<Item>("y"));
  // The main title is level 0 and the chain fills levels 1 to 200000, so y lands on 200001. With
  // one item per level, its absolute index is the same number, and the work folder follows at
  // 200002.
  EXPECT_EQ(p->Level(), 200001);
  EXPECT_EQ(doc.forest().AbsoluteIndex(p), 200001);
  EXPECT_EQ(doc.forest().ItemAt(200001), p);
  EXPECT_EQ(doc.forest().AbsoluteIndex(doc.WorkFolderItem()), 200002);
  doc.forest().DestroyChildren(doc.MainTitleItem());  // destroyed without deep recursion
  EXPECT_EQ(doc.forest().ItemCount(), 4);
}

// Absolute indices both ways through a random walk of changes, against a plain walk of the
// forest: a parent with many children (summed in a table) and deep small ones.
TEST(Forest, AbsoluteIndicesAgreeWithAWalkThroughEveryChange) {
  Document doc;
  Forest &f = doc.forest();
  // A fixed seed repeats the same walk on every run, so a failing step number can be reached
  // again. Plain remainders are used because the standard distributions may give different values
  // on different libraries.
  std::mt19937 rng(7);
  auto pick = [&rng](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  // Picks from index `from` to the last item. The main title stays at index 0 throughout, so
  // any_item(1) leaves it out but can still return one of the other roots, hence the IsRoot checks
  // below. Those roots also keep the range from becoming empty.
  auto any_item = [&](int from) { return f.ItemAt(from + pick(f.ItemCount() - from)); };
  for (int i = 0; i < 80; ++i)
    f.Append(doc.MainTitleItem(), std::make_unique<Item>("m" + std::to_string(i)));
  for (int step = 0; step < 1500; ++step) {
    const int action = pick(10);
    // At least a third of the changes go to the main title, which keeps its long child list
    // changing while the rest spread over the forest.
    Item *target = pick(3) == 0 ? doc.MainTitleItem() : any_item(0);
    if (action < 4) {  // a small subtree in at any place
      auto made = std::make_unique<Item>(std::to_string(step));
      for (int k = pick(4); k > 0; --k)
        made->AppendChild(std::make_unique<Item>("c"));
      f.Insert(target, pick(target->ChildCount() + 1), std::move(made));
    } else if (action < 7) {  // anything but a root moves anywhere outside its own subtree
      Item *moved = any_item(1);
      // The target may lie below the moved item, and such a move would cut the subtree off from
      // the roots, so it is skipped here. The refusal itself has its own test.
      if (!moved->IsRoot() && !target->IsInSubtreeOf(moved))
        f.Move(moved, target, pick(target->ChildCount() + 1));
    } else if (action < 8) {
      Item *gone = any_item(1);
      if (!gone->IsRoot()) f.Destroy(gone);
    } else if (pick(8) == 0 && target != doc.MainTitleItem()) {
      f.DestroyChildren(target);
    }
    // The full comparison visits every item, so it runs on each 25th step and on the last one,
    // 1499. The lookups in any_item still fall between the changes, so indices are also asked for
    // while the forest is in motion.
    if (step % 25 != 0 && step != 1499) continue;
    std::vector<const Item *> walk;
    for (int r = 0; r < f.RootCount(); ++r)
      WalkSubtree(f.root(r), [&walk](const Item *item, int) { walk.push_back(item); });
    ASSERT_EQ(f.ItemCount(), static_cast<int>(walk.size())) << "step " << step;
    for (int i = 0; i < static_cast<int>(walk.size()); ++i) {
      ASSERT_EQ(f.ItemAt(i), walk[static_cast<std::size_t>(i)]) << "step " << step;
      ASSERT_EQ(f.AbsoluteIndex(walk[static_cast<std::size_t>(i)]), i) << "step " << step;
    }
    ASSERT_EQ(f.ItemAt(-1), nullptr);
    ASSERT_EQ(f.ItemAt(f.ItemCount()), nullptr);
  }
  EXPECT_GT(doc.MainTitleItem()->ChildCount(), 32);  // the table was in play
  // An item that was never given to the forest has no index and gets -1, the same answer as a null
  // pointer.
  Item outside("outside");
  EXPECT_EQ(f.AbsoluteIndex(&outside), -1);
}

// Children kept in place (an only child) or in an array, through every kind of change: a
// random walk of inserts, moves and removals under two parents, checked against plain vectors.
TEST(Forest, ChildrenKeepTheirOrderThroughEveryChange) {
  Forest f;
  f.Append(nullptr, std::make_unique<Item>("P"));
  f.Append(nullptr, std::make_unique<Item>("Q"));
  Item *parents[] = {f.root(0), f.root(1)};
  std::vector<std::string> expected[2];
  unsigned seed = 12345;
  auto next = [&seed](unsigned n) {
    // The multiplication may overflow, which is well defined for unsigned values. The upper bits
    // are used because the low bits of such a generator repeat after short cycles. n must not be
    // 0.
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) % n;
  };
  // ASSERT macros need a function returning void, and a failure leaves just this lambda. Besides
  // the order of the titles, it checks the links back from child to parent and row, which an
  // insert or a removal must renew for the later siblings.
  auto check = [&](int step) {
    for (int p = 0; p < 2; ++p) {
      std::vector<std::string> titles;
      for (int i = 0; i < parents[p]->ChildCount(); ++i) {
        ASSERT_EQ(parents[p]->child(i)->row(), i) << "step " << step;
        ASSERT_EQ(parents[p]->child(i)->parent(), parents[p]) << "step " << step;
        titles.push_back(parents[p]->child(i)->title());
      }
      ASSERT_EQ(titles, expected[p]) << "step " << step;
      if (!titles.empty()) {
        ASSERT_EQ(parents[p]->LastChild()->title(), titles.back());
      }
    }
  };
  for (int step = 0; step < 600; ++step) {
    const int p = static_cast<int>(next(2));
    std::vector<std::string> &mine = expected[p];
    const auto size = static_cast<unsigned>(mine.size());
    // Small lists most of the time: the step from one child to two is the one to get right.
    const unsigned action = size > 4 ? next(4) : next(3);
    // An empty list must take an insert, since the other branches would call next(0) and divide by
    // zero. Destroying is action 3, which is drawn only from five children up, so short lists grow
    // or exchange items instead of dying out.
    if (action == 0 || size == 0) {
      const unsigned row = next(size + 1);
      const std::string title = std::to_string(step);
      f.Insert(parents[p], static_cast<int>(row), std::make_unique<Item>(title));
      mine.insert(mine.begin() + row, title);
    } else if (action == 1) {
      const unsigned from = next(size);
      std::vector<std::string> &theirs = expected[1 - p];
      const unsigned to = next(static_cast<unsigned>(theirs.size()) + 1);
      f.Move(parents[p]->child(static_cast<int>(from)), parents[1 - p], static_cast<int>(to));
      // The title is copied to the other list before it is erased from this one; the other way
      // round, mine[from] would name a different child or lie past the end.
      theirs.insert(theirs.begin() + to, mine[from]);
      mine.erase(mine.begin() + from);
    } else if (action == 2) {
      const unsigned from = next(size), to = next(size);
      // Within one parent the target row counts after the item has been taken out, so `to` stays
      // below size. With a, b, c, moving row 0 to 2 leaves b, c and then puts a at 2, giving b, c,
      // a. The erase and insert on the vector do the same.
      f.Move(parents[p]->child(static_cast<int>(from)), parents[p], static_cast<int>(to));
      std::string moved = mine[from];
      mine.erase(mine.begin() + from);
      mine.insert(mine.begin() + to, moved);
    } else {
      const unsigned row = next(size);
      f.Destroy(parents[p]->child(static_cast<int>(row)));
      mine.erase(mine.begin() + row);
    }
    check(step);
  }
  f.DestroyChildren(parents[0]);
  expected[0].clear();
  check(-1);
  EXPECT_EQ(f.ItemCount(), 2 + static_cast<int>(expected[1].size()));
}

// Records every report as text.
class Recorder : public ForestObserver {
 public:
  // The text is made at the moment of the call, so a title or body report shows the old state here
  // and the new one in Changed.
  void AboutToChange(const ForestChange &c) override { log += "before " + Text(c) + "\n"; }
  void Changed(const ForestChange &c) override { log += "after " + Text(c) + "\n"; }
  static std::string Text(const ForestChange &c) {
    // Indexed by the value of ForestChange::Kind, so the words must stay in the order of that
    // enum.
    static const char *kinds[] = {"insert", "remove", "move", "title", "body", "reset"};
    std::string t = kinds[static_cast<int>(c.kind)];
    auto name = [](const Item *i) { return i ? i->title() : std::string("-"); };
    if (c.kind == ForestChange::Kind::kReset) return t;
    if (c.kind == ForestChange::Kind::kTitle || c.kind == ForestChange::Kind::kBody)
      return t + " " + name(c.item) + " " + std::to_string(c.item->body().LineCount());
    // Inserts and removals are told by parent, row and count, so the text of a removal does not
    // touch the items that went away. A null parent prints as "-".
    t += " " + name(c.parent) + " " + std::to_string(c.row) + " " + std::to_string(c.count);
    if (c.kind == ForestChange::Kind::kMove)
      t += " -> " + name(c.to_parent) + " " + std::to_string(c.to_row);
    return t;
  }
  std::string log;
};

TEST(Forest, ReportsEveryChangeBeforeAndAfter) {
  Forest f;
  f.Append(nullptr, std::make_unique<Item>("R"));
  Item *r = f.root(0);
  AddOutline(f, r, {"a", "b", "c"});
  Recorder rec;
  f.AddObserver(&rec);
  // Move takes the row as it is after a has been taken out (2), while the report gives the row in
  // the list before the move (3). Moving towards the front, as on the next line, makes both
  // numbers the same.
  f.Move(r->child(0), r, 2);  // a to the end: Qt counts row 3
  f.Move(r->child(2), r, 0);  // back to the front
  f.Insert(r, 1, std::make_unique<Item>("n"));
  f.SetTitle(r->child(1), "m");
  f.SetBody(r->child(1), Body(std::vector<std::string>{"one", "two"}));
  f.Destroy(r->child(1));
  std::vector<std::unique_ptr<Item>> two;
  two.push_back(std::make_unique<Item>("x"));
  two.push_back(std::make_unique<Item>("y"));
  // Several items appended together make one report with a count of 2, and the last of them is
  // returned. An empty list, tried below, returns null and reports nothing.
  Item *y = f.AppendAll(r, std::move(two));
  EXPECT_EQ(y->row(), 4);
  EXPECT_EQ(f.AbsoluteIndex(y), 5);
  EXPECT_EQ(f.AppendAll(r, {}), nullptr);
  f.DestroyChildren(r);
  f.ReplaceRoots({});
  // The recorder is declared after the forest and so is destroyed first; taking it off here leaves
  // the forest no pointer to a dead observer.
  f.RemoveObserver(&rec);
  EXPECT_EQ(rec.log,
            "before move R 0 1 -> R 3\nafter move R 0 1 -> R 3\n"
            "before move R 2 1 -> R 0\nafter move R 2 1 -> R 0\n"
            "before insert R 1 1\nafter insert R 1 1\n"
            "before title n 0\nafter title m 0\n"
            "before body m 0\nafter body m 2\n"
            "before remove R 1 1\nafter remove R 1 1\n"
            "before insert R 3 2\nafter insert R 3 2\n"
            "before remove R 0 5\nafter remove R 0 5\n"
            "before reset\nafter reset\n");
}

TEST(Forest, RefusesToMoveAnItemIntoItsOwnSubtree) {
  Forest f;
  f.Append(nullptr, std::make_unique<Item>("R"));
  AddOutline(f, f.root(0), {"a", "  b"});
  Item *a = f.root(0)->child(0);
  EXPECT_FALSE(f.Move(a, a->child(0), 0));
  EXPECT_FALSE(f.Move(a, a, 0));
  EXPECT_EQ(Outline(f), "R\n  a\n    b\n");
}

TEST(Document, ForgetsASelectionThatLeavesTheForest) {
  Document doc;
  AddOutline(doc.forest(), doc.TrashItem(), {"a", "  b", "c"});
  // In the first of several items removed at once: forgotten once, the rest not looked at.
  doc.Select(doc.TrashItem()->child(0)->child(0));
  // The selected b is not among the removed children itself but sits below a, so the document has
  // to look through whole subtrees. The selection becomes null rather than passing to the folder.
  doc.forest().DestroyChildren(doc.TrashItem());
  EXPECT_EQ(doc.selection(), nullptr);
}

TEST(Document, ClearEmptiesEveryRootAndKeepsTheFolders) {
  Document doc;
  for (int r = 0; r < 4; ++r)
    AddOutline(doc.forest(), doc.forest().root(r), {"x", "  y"});
  doc.forest().SetTitle(doc.MainTitleItem(), "Plan");
  doc.MainTitleItem()->body().SetLines(std::vector<std::string>{"text"});
  doc.item_serial = 9;
  doc.file_name = "/tmp/a.tbr";
  doc.modified = true;
  doc.Clear();
  // Comparing with a fresh document covers titles, bodies and the folder texts in one go. The
  // temporary Document lives until the end of this statement, so the forest it lends stays valid.
  EXPECT_EQ(DumpForest(doc.forest()), DumpForest(Document().forest()));
  EXPECT_EQ(doc.item_serial, 0);
  EXPECT_EQ(doc.file_name, "NonTitled");
  EXPECT_FALSE(doc.modified);
  EXPECT_EQ(doc.selection(), doc.MainTitleItem());
}

struct AvailabilityCase {
  // Also becomes the name of the test, so it must be unique and hold only letters, digits and
  // underscores.
  const char *name;
  int level;  // of the selected item, under the main title
  bool previous, next;
  const char *expected;  // insert, add, child, delete, indent, outdent, up, down as 1/0
};

class Availability : public testing::TestWithParam<AvailabilityCase> {};

TEST_P(Availability, OfTheItemCommands) {
  const AvailabilityCase &c = GetParam();
  Document doc;
  Item *parent = doc.MainTitleItem();
  // Builds level - 1 parents under the main title, which is level 0, so s ends up on the level
  // asked for: 14 parents for level 15.
  for (int l = 1; l < c.level; ++l)
    parent = doc.forest().Append(parent, std::make_unique<Item>("p"));
  if (c.previous) doc.forest().Append(parent, std::make_unique<Item>("prev"));
  Item *s = doc.forest().Append(parent, std::make_unique<Item>("s"));
  if (c.next) doc.forest().Append(parent, std::make_unique<Item>("next"));
  ItemCommands a = AvailableItemCommands(doc, s);
  std::string got;
  // This order must match the digits of AvailabilityCase::expected.
  for (bool b : {a.insert_before, a.add_after, a.add_child, a.delete_item, a.indent, a.outdent,
                 a.move_up, a.move_down})
    got += b ? '1' : '0';
  EXPECT_EQ(got, c.expected);
}

// Indenting needs a previous sibling and outdenting a parent that is not a root, so the lone child
// on level 1 has neither. Level 16 is the deepest: an item on 15 may still take a child or be
// indented, while one on 16 loses both but can still be outdented.
INSTANTIATE_TEST_SUITE_P(
    Document, Availability,
    testing::Values(AvailabilityCase{"only_child_level1", 1, false, false, "11110000"},
                    AvailabilityCase{"middle_child_level2", 2, true, true, "11111111"},
                    AvailabilityCase{"level15", 15, true, false, "11111110"},
                    AvailabilityCase{"level16", 16, true, false, "11010110"}),
    [](const auto &info) { return info.param.name; });

TEST(Availability, OfTheRoots) {
  Document doc;
  ItemCommands main = AvailableItemCommands(doc, doc.MainTitleItem());
  EXPECT_FALSE(main.insert_before || main.add_after || main.delete_item || main.indent ||
               main.outdent || main.move_up || main.move_down);
  EXPECT_TRUE(main.add_child);
  EXPECT_FALSE(AvailableItemCommands(doc, doc.TrashItem()).add_child);
  EXPECT_TRUE(AvailableItemCommands(doc, doc.ClipFolderItem()).add_child);

  EXPECT_FALSE(CanCutItem(doc, doc.MainTitleItem()));
  EXPECT_TRUE(CanCopyItem(doc, doc.MainTitleItem()));
  EXPECT_FALSE(CanCopyItem(doc, doc.WorkFolderItem()));
  AddOutline(doc.forest(), doc.TrashItem(), {"t"});
  // With an item already in the clip folder, the paste refusals below come from the selected place
  // and not from having nothing to paste.
  AddOutline(doc.forest(), doc.ClipFolderItem(), {"c"});
  EXPECT_TRUE(CanCutItem(doc, doc.TrashItem()->child(0)));
  EXPECT_FALSE(CanCutItem(doc, doc.ClipFolderItem()->child(0)));
  EXPECT_TRUE(CanPasteItems(doc, doc.TrashItem()->child(0)));
  EXPECT_TRUE(CanPasteItems(doc, doc.MainTitleItem()));
  EXPECT_FALSE(CanPasteItems(doc, doc.ClipFolderItem()));
  EXPECT_FALSE(CanPasteItems(doc, doc.ClipFolderItem()->child(0)));
}

}  // namespace
}  // namespace toburi
