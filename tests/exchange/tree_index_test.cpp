// The tree index: box-drawing prefixes driven by BranchFlags, one line per item of the forest.
#include "exchange/tree_index.h"

#include <gtest/gtest.h>

#include "outline_fixture.h"

namespace toburi {
namespace {

using test::CrLfText;
using test::Sjis;

std::string IndexText(const Forest &forest) {
  std::string text;
  ForEachTreeIndexLine(forest, [&](std::string_view line) {
    text += line;
    text += "\r\n";
  });
  return text;
}

TEST(TreeIndex, WorkedExampleByteForByte) {
  Document doc;
  test::BuildMainDocument(doc, test::PlanRows());
  doc.forest().Append(doc.WorkFolderItem(), std::make_unique<Item>(Sjis("メモ")));
  EXPECT_EQ(IndexText(doc.forest()),
            CrLfText({" ┌ ■企画書", " │  ├ ◎背景", " │  │  └ ○現状", " │  └ ◎目標",
                      " ├ ■作業フォルダ", " │  └ ◎メモ", " ├ ■ゴミ箱", " └ ■クリップ"}));
  std::string line3;
  ForEachTreeIndexLine(doc.forest(), [&, n = 0](std::string_view line) mutable {
    if (++n == 3) line3 = line;
  });
  EXPECT_EQ(line3, "\x20\x84\xA0\x20\x20\x84\xA0\x20\x20\x84\xA4\x20\x81\x9B" + Sjis("現状"));
}

TEST(TreeIndex, MainTitleAloneGivesTheFourRoots) {
  Document doc;
  EXPECT_EQ(IndexText(doc.forest()),
            CrLfText({" ┌ ■メインタイトル", " ├ ■作業フォルダ", " ├ ■ゴミ箱", " └ ■クリップ"}));
}

TEST(TreeIndex, ColumnsMarksAndDeepLevels) {
  Document doc;
  Forest &forest = doc.forest();
  forest.Append(doc.MainTitleItem(), std::make_unique<Item>("only"));
  // A chain deeper than MaxItemLevel under the clipboard folder, the last root.
  Item *parent = doc.ClipFolderItem();
  for (int level = 1; level <= 20; ++level)
    parent = forest.Append(parent, std::make_unique<Item>("L" + std::to_string(level)));
  std::vector<std::string> lines;
  ForEachTreeIndexLine(forest, [&](std::string_view line) { lines.emplace_back(line); });
  ASSERT_EQ(lines.size(), 25u);
  EXPECT_EQ(lines[1], Sjis(" │  └ ◎only"));
  EXPECT_EQ(lines[5], Sjis(" 　  └ ◎L1"));  // the last root cleared the line of level 0
  EXPECT_EQ(lines[8], Sjis(" 　  　  　  　  └ ・L4"));
  std::string deepest;
  for (int p = 0; p < 20; ++p)
    deepest += Sjis(" 　 ");
  EXPECT_EQ(lines[24], deepest + Sjis(" └ ・L20"));
}

TEST(TreeIndex, OnlyTheFlagOfTheLevelLeftIsSetAgain) {
  // From level 3 straight back to level 1 only the flag of level 3 is set again; the cleared
  // flag of level 2 stays cleared, so f's column for e (which has a next sibling) is blank.
  Document doc;
  test::BuildMainDocument(doc, {{0, "M", {}},
                                {1, "a", {}},
                                {2, "b", {}},
                                {3, "c", {}},
                                {1, "d", {}},
                                {2, "e", {}},
                                {3, "f", {}},
                                {2, "g", {}}});
  std::vector<std::string> lines;
  ForEachTreeIndexLine(doc.forest(), [&](std::string_view line) { lines.emplace_back(line); });
  EXPECT_EQ(lines[3], Sjis(" │  │  　  └ ・c"));
  EXPECT_EQ(lines[4], Sjis(" │  └ ◎d"));
  EXPECT_EQ(lines[5], Sjis(" │  　  ├ ○e"));
  EXPECT_EQ(lines[6], Sjis(" │  　  　  └ ・f"));
  EXPECT_EQ(lines[7], Sjis(" │  　  └ ○g"));
}

TEST(TreeIndex, FileAndItsFailures) {
  test::TempFolder dir;
  Document doc;
  ASSERT_TRUE(WriteTreeIndex(doc.forest(), dir.Path("index.txt")).ok());
  EXPECT_EQ(test::ReadBytes(dir.Path("index.txt")), IndexText(doc.forest()));

  std::string missing = dir.Path("no/such/index.txt");
  FileOutcome outcome = WriteTreeIndex(doc.forest(), missing);
  EXPECT_EQ(outcome.message, "ファイル " + missing + " を作成できません: ファイルが見つかりません");
  outcome = WriteTreeIndex(doc.forest(), "/dev/full");
  EXPECT_EQ(outcome.message, "ファイル /dev/full に書き込めません: ディスクがいっぱいです");
}

TEST(TreeIndex, ProposalAppendsIndexOnce) {
  EXPECT_EQ(TreeIndexProposal("/doc/plan.txt", "企画書"), "/doc/plan.txtINDEX");
  EXPECT_EQ(TreeIndexProposal("", "企画書"), "企画書INDEX");
}

}  // namespace
}  // namespace toburi
