// The forest, its four roots and the reports of its changes.
#include "document/forest.h"

#include <gtest/gtest.h>

#include "document/availability.h"
#include "document/document.h"
#include "test_support.h"

namespace toburi {
namespace {

using test::AddOutline;
using test::Outline;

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

TEST(Document, PlaceholderTitlesCountUp) {
  Document doc;
  doc.item_serial = 12;
  EXPECT_EQ(doc.PlaceholderTitle(), test::Sj("[タイトル未定] 12"));
  EXPECT_EQ(doc.PlaceholderTitle().size(), 17u);
  EXPECT_EQ(doc.NewPlaceholderItem()->title(), test::Sj("[タイトル未定] 12"));
  EXPECT_EQ(doc.item_serial, 13);
}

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
  EXPECT_EQ(f.AbsoluteIndex(b), 4);
  EXPECT_EQ(f.ItemAt(4), b);
  EXPECT_EQ(f.ItemCount(), 8);
  f.Move(b, nullptr, 0);  // even a root move keeps the order right
  EXPECT_EQ(f.AbsoluteIndex(b), 0);
  EXPECT_EQ(f.ItemAt(1), main);
  EXPECT_EQ(f.AbsoluteIndex(nullptr), -1);
}

TEST(Forest, DeepTreesNeedNoRecursion) {
  Document doc;
  Item *p = doc.MainTitleItem();
  for (int i = 0; i < 200000; ++i)
    p = doc.forest().Append(p, std::make_unique<Item>("x"));
  EXPECT_EQ(p->Level(), 200000);
  EXPECT_EQ(doc.forest().AbsoluteIndex(p), 200000);
  doc.forest().DestroyChildren(doc.MainTitleItem());  // destroyed without deep recursion
  EXPECT_EQ(doc.forest().ItemCount(), 4);
}

// Records every report as text.
class Recorder : public ForestObserver {
 public:
  void AboutToChange(const ForestChange &c) override { log += "before " + Text(c) + "\n"; }
  void Changed(const ForestChange &c) override { log += "after " + Text(c) + "\n"; }
  static std::string Text(const ForestChange &c) {
    static const char *kinds[] = {"insert", "remove", "move", "title", "reset"};
    std::string t = kinds[static_cast<int>(c.kind)];
    auto name = [](const Item *i) { return i ? i->title() : std::string("-"); };
    if (c.kind == ForestChange::Kind::kReset) return t;
    if (c.kind == ForestChange::Kind::kTitle) return t + " " + name(c.item);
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
  f.Move(r->child(0), r, 2);  // a to the end: Qt counts row 3
  f.Move(r->child(2), r, 0);  // back to the front
  f.Insert(r, 1, std::make_unique<Item>("n"));
  f.SetTitle(r->child(1), "m");
  f.Destroy(r->child(1));
  std::vector<std::unique_ptr<Item>> two;
  two.push_back(std::make_unique<Item>("x"));
  two.push_back(std::make_unique<Item>("y"));
  Item *y = f.AppendAll(r, std::move(two));
  EXPECT_EQ(y->row(), 4);
  EXPECT_EQ(f.AbsoluteIndex(y), 5);
  EXPECT_EQ(f.AppendAll(r, {}), nullptr);
  f.DestroyChildren(r);
  f.ReplaceRoots({});
  f.RemoveObserver(&rec);
  EXPECT_EQ(rec.log,
            "before move R 0 1 -> R 3\nafter move R 0 1 -> R 3\n"
            "before move R 2 1 -> R 0\nafter move R 2 1 -> R 0\n"
            "before insert R 1 1\nafter insert R 1 1\n"
            "before title n\nafter title m\n"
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
  EXPECT_EQ(DumpForest(doc.forest()), DumpForest(Document().forest()));
  EXPECT_EQ(doc.item_serial, 0);
  EXPECT_EQ(doc.file_name, "NonTitled");
  EXPECT_FALSE(doc.modified);
  EXPECT_EQ(doc.selection(), doc.MainTitleItem());
}

struct AvailabilityCase {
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
  for (int l = 1; l < c.level; ++l)
    parent = doc.forest().Append(parent, std::make_unique<Item>("p"));
  if (c.previous) doc.forest().Append(parent, std::make_unique<Item>("prev"));
  Item *s = doc.forest().Append(parent, std::make_unique<Item>("s"));
  if (c.next) doc.forest().Append(parent, std::make_unique<Item>("next"));
  ItemCommands a = AvailableItemCommands(doc, s);
  std::string got;
  for (bool b : {a.insert_before, a.add_after, a.add_child, a.delete_item, a.indent, a.outdent,
                 a.move_up, a.move_down})
    got += b ? '1' : '0';
  EXPECT_EQ(got, c.expected);
}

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
