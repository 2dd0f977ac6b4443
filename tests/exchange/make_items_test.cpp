// Making items from lines: the parent of each target, the blank-text test, and the items made.
#include "exchange/make_items.h"

#include <gtest/gtest.h>

#include "platform/cp932_codec.h"

namespace toburi {
namespace {

std::string Sj(const char *utf8) {
  return cp932::EncodeFromUtf8(utf8);
}

struct Made : testing::Test {
  Made() {
    doc.FindSpecialFolders();
    a = doc.forest().Append(doc.MainTitleItem(), std::make_unique<Item>("A"));
  }
  Document doc;
  Item *a;
};

TEST_F(Made, TargetsGiveTheirParents) {
  doc.Select(doc.TrashItem());
  EXPECT_EQ(MakeItemsParent(doc, MakeItemsTarget::kMainFolder), doc.MainTitleItem());
  EXPECT_EQ(MakeItemsParent(doc, MakeItemsTarget::kWorkFolder), doc.WorkFolderItem());
  // The selected item, a special folder included.
  EXPECT_EQ(MakeItemsParent(doc, MakeItemsTarget::kSelectedItem), doc.TrashItem());
}

TEST(MakeItems, BlankText) {
  EXPECT_TRUE(IsBlankText(""));
  EXPECT_TRUE(IsBlankText(" \t\r\n\r\n \x01\x1f "));
  EXPECT_FALSE(IsBlankText(Sj("\u3000")));  // a full-width blank is text
  EXPECT_FALSE(IsBlankText("\r\n x"));
  EXPECT_FALSE(IsBlankText("\x7f"));
}

TEST(MakeItems, LinesOfTheEditor) {
  using L = std::vector<std::string>;
  EXPECT_EQ(LinesForItems(L{"A", "", "B"}), (L{"A", "", "B"}));
  // The empty line after a final line break makes no item; one typed after it does.
  EXPECT_EQ(LinesForItems(L{"A", "B", ""}), (L{"A", "B"}));
  EXPECT_EQ(LinesForItems(L{"A", "", ""}), (L{"A", ""}));
  EXPECT_EQ(LinesForItems(L{""}), (L{""}));
}

TEST_F(Made, LinesBecomeLastChildrenInOrderUnchanged) {
  doc.forest().Append(doc.WorkFolderItem(), std::make_unique<Item>("old"));
  doc.item_serial = 7;
  MadeItems made = AddItemsFromLines(doc, doc.WorkFolderItem(), {"  A ", "", Sj("\u3000")});
  EXPECT_EQ(made.count, 3);
  EXPECT_EQ(made.last->title(), Sj("\u3000"));
  EXPECT_EQ(doc.item_serial, 10);
  EXPECT_TRUE(doc.modified);
  std::vector<std::string> titles;
  for (int i = 0; i < doc.WorkFolderItem()->ChildCount(); ++i) {
    const Item *child = doc.WorkFolderItem()->child(i);
    titles.push_back(child->title());
    EXPECT_TRUE(i == 0 || child->body().Empty());
  }
  EXPECT_EQ(titles, (std::vector<std::string>{"old", "  A ", "", Sj("\u3000")}));
  EXPECT_EQ(doc.forest().ItemCount(), 9);
}

TEST_F(Made, NoLevelLimit) {
  Item *deep = a;
  for (int level = 2; level <= 16; ++level)
    deep = doc.forest().Append(deep, std::make_unique<Item>("d"));
  ASSERT_EQ(deep->Level(), 16);
  MadeItems made = AddItemsFromLines(doc, deep, {"x"});
  EXPECT_EQ(made.last->Level(), 17);
  EXPECT_TRUE(made.last->body().Empty());
}

}  // namespace
}  // namespace toburi
