// FindResults: the records of a search, following their items through inserts, deletes, moves
// and loads; and the histories of the search fields.
#include "search/find_results.h"

#include <gtest/gtest.h>

#include "exchange/outline_fixture.h"
#include "search/search_histories.h"
#include "search/text_history.h"
#include "settings/settings_file.h"

namespace toburi {
namespace {

using test::Sjis;

struct CountingListener : FindResultsListener {
  int resets = 0, item_changes = 0;
  void ResultsReset() override { ++resets; }
  void ResultItemsChanged() override { ++item_changes; }
};

class FindResultsTest : public testing::Test {
 protected:
  void SetUp() override {
    // 0 M, 1 a (x), 2 b (x x), 3 c, 4 d (x) under c.
    test::BuildMainDocument(
        doc_, {{0, "M", {}}, {1, "a", {"x"}}, {1, "b", {"x x"}}, {1, "c", {}}, {2, "d", {"x"}}});
    results_.AddListener(&listener_);
    ASSERT_EQ(results_.Search(doc_, "x", true), 4);
  }
  Item *At(int index) { return doc_.forest().ItemAt(index); }
  std::vector<std::string> Titles() {
    std::vector<std::string> out;
    for (std::size_t r = 0; r < results_.size(); ++r)
      out.push_back(results_.ItemOf(r) ? results_.ItemOf(r)->title() : "-");
    return out;
  }

  Document doc_;
  FindResults results_{doc_.forest()};
  CountingListener listener_;
};

TEST_F(FindResultsTest, RecordsKeepTheirSearchTimeFieldsAndPointAtTheirItems) {
  EXPECT_EQ(listener_.resets, 1);
  EXPECT_EQ(Titles(), (std::vector<std::string>{"a", "b", "b", "d"}));
  EXPECT_EQ(results_.Record(2).item_index, 2);
  EXPECT_EQ(results_.Record(2).position, 2);
  EXPECT_EQ(results_.Record(2).detail(), "x\r\n");
  EXPECT_EQ(results_.ItemOf(4), nullptr);  // past the end
}

TEST_F(FindResultsTest, FollowInsertMoveAndDelete) {
  Item *b = At(2);
  // An item inserted before them shifts every absolute index; the records still name a, b, d.
  doc_.forest().Insert(doc_.MainTitleItem(), 0, std::make_unique<Item>("new", Body({"x"})));
  EXPECT_EQ(Titles(), (std::vector<std::string>{"a", "b", "b", "d"}));
  // d moves to the top; its record follows it.
  doc_.forest().Move(At(5), doc_.MainTitleItem(), 0);
  EXPECT_EQ(Titles(), (std::vector<std::string>{"a", "b", "b", "d"}));
  EXPECT_EQ(listener_.item_changes, 0);
  // Deleting b leaves its two records pointing at nothing, the others as they were.
  doc_.forest().Destroy(b);
  EXPECT_EQ(Titles(), (std::vector<std::string>{"a", "-", "-", "d"}));
  EXPECT_EQ(listener_.item_changes, 1);
  // Emptying the main title forgets the rest.
  doc_.forest().DestroyChildren(doc_.MainTitleItem());
  EXPECT_EQ(Titles(), (std::vector<std::string>{"-", "-", "-", "-"}));
  EXPECT_EQ(results_.size(), 4u);  // the rows stay, greyed by the window
}

TEST_F(FindResultsTest, DeletingAnAncestorOrLoadingForgetsTheItemsBelow) {
  doc_.forest().Destroy(At(3));  // c, with d inside
  EXPECT_EQ(Titles(), (std::vector<std::string>{"a", "b", "b", "-"}));
  doc_.forest().SetTitle(At(1), "A");
  EXPECT_EQ(Titles(), (std::vector<std::string>{"A", "b", "b", "-"}));
  EXPECT_EQ(listener_.item_changes, 2);
  doc_.forest().ReplaceRoots(StartupRoots());
  EXPECT_EQ(Titles(), (std::vector<std::string>{"-", "-", "-", "-"}));
  results_.Clear();
  EXPECT_TRUE(results_.empty());
  EXPECT_EQ(listener_.resets, 2);
}

TEST(FindResults, MillionsOfRecordsAcrossBlocks) {
  Document doc;
  test::BuildMainDocument(doc, {{0, "M", {std::string(70000, 'a')}}, {1, "b", {"a"}}});
  FindResults results(doc.forest());
  EXPECT_EQ(results.Search(doc, "a", true), 70001);
  EXPECT_EQ(results.Record(65536).position, 65536);
  EXPECT_EQ(results.ItemOf(69999), doc.MainTitleItem());
  EXPECT_EQ(results.ItemOf(70000)->title(), "b");
  EXPECT_EQ(results.Record(70000).item_index, 1);
}

TEST(TextHistory, NewestFirstNoTwoEqualAtMostTen) {
  TextHistory history;
  for (const char *text : {"a", "b", "a", "", "B"})
    history.Add(text);
  EXPECT_EQ(history.entries(), (std::vector<std::string>{"B", "a", "b"}));  // case counts
  for (int i = 0; i < 10; ++i)
    history.Add("t" + std::to_string(i));
  ASSERT_EQ(history.entries().size(), 10u);
  EXPECT_EQ(history.entries().front(), "t9");
  EXPECT_EQ(history.entries().back(), "t0");  // the eleventh distinct text dropped the oldest
  history.Assign({"x", "y", "x", "y", "z"});  // as a settings file may hold them
  EXPECT_EQ(history.entries(), (std::vector<std::string>{"x", "y", "z"}));
}

TEST(SearchHistories, ReadInKeyOrderAndWrittenFromKeyZero) {
  test::TempFolder dir;
  const std::string path = dir.Path("toburi.ini");
  test::WriteBytes(
      path, "[FindRireki]\r\n0=b\r\n1=\r\n3=" + Sjis("検索") + "\r\n[ReplaceRireki]\r\n9=r\r\n");
  TextHistory find, replace;
  {
    settings::SettingsFile file(path);
    ReadSearchHistories(file, find, replace);
  }
  EXPECT_EQ(find.entries(), (std::vector<std::string>{"b", Sjis("検索")}));
  EXPECT_EQ(replace.entries(), (std::vector<std::string>{"r"}));
  find.Add("n");
  replace.Add("s");
  settings::SettingsFile file(path);
  EXPECT_TRUE(WriteSearchHistories(file, find, replace));
  // Keys above the entries go: the old "3" would come back as a second "検索".
  EXPECT_EQ(test::ReadBytes(path), "[FindRireki]\r\n0=n\r\n1=b\r\n2=" + Sjis("検索") +
                                       "\r\n[ReplaceRireki]\r\n0=s\r\n1=r\r\n");
}

}  // namespace
}  // namespace toburi
