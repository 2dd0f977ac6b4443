// The document file: byte layout, reading damaged files, safe saving and the backup.
#include "document/document_file.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "../support/file_size_limit.h"
#include "test_support.h"

namespace toburi {
namespace {

using test::FileBytes;
using test::FolderBodies;
using test::FolderLines;
using test::Sj;

// Turns pairs of hex digits into bytes, so "0D 0A" gives CR LF. Blanks are skipped between pairs
// only: the digits must come in twos, because p moves on by two after each byte.
std::string HexToBytes(const char *hex) {
  std::string out;
  for (const char *p = hex; *p;) {
    if (*p == ' ') {
      ++p;
      continue;
    }
    out.push_back(static_cast<char>(std::stoi(std::string(p, 2), nullptr, 16)));
    p += 2;
  }
  return out;
}

// The worked example: main title "Doc" with one child "A" whose body is "x".
void MakeExample(Document &doc) {
  doc.forest().SetTitle(doc.MainTitleItem(), "Doc");
  Item *a = doc.forest().Append(doc.MainTitleItem(), std::make_unique<Item>("A"));
  a->body().SetLines(std::vector<std::string>{"x"});
}

// Spelled out by hand so that the layout is checked against literal bytes. Numbers are
// little-endian: 10 27 and six zeros are version 10000 in eight bytes, and 29 00 00 00 is a tree
// of 41 bytes. After the tree each item has a four-byte length and its body: 0 for the title, 3
// for "x" CR LF, then 40, 34 and 54 for the folders.
std::string ExampleBytes() {
  return HexToBytes("10 27 00 00 00 00 00 00 29 00 00 00 44 6F 63 0D 0A 09 41 0D 0A") +
         Sj("作業フォルダ\r\nゴミ箱\r\nクリップ\r\n") +
         HexToBytes("00 00 00 00 03 00 00 00 78 0D 0A") + test::Int32(40) + FolderBodies()[0] +
         test::Int32(34) + FolderBodies()[1] + test::Int32(54) + FolderBodies()[2];
}

// Adds nothing to the temporary directory; it names the suite and is the base of the table-driven
// cases.
class DocumentFile : public test::TempDir {};

TEST_F(DocumentFile, WritesTheWorkedExampleByteForByte) {
  Document doc;
  MakeExample(doc);
  std::string bytes = DocumentBytes(doc);
  // 12 bytes of version and tree length, 41 of tree, 4 + 7 for the title's and the child's body,
  // then 44, 38 and 58 for the folders: 204.
  EXPECT_EQ(bytes.size(), 204u);
  EXPECT_EQ(bytes, ExampleBytes());

  doc.file_name = Path("ex.tbr");
  // Set by hand so that the save can be seen to clear it.
  doc.modified = true;
  ASSERT_TRUE(WriteDocument(doc).ok());
  EXPECT_FALSE(doc.modified);
  EXPECT_EQ(Read(Path("ex.tbr")), ExampleBytes());
}

TEST_F(DocumentFile, BodyLengthsFollowTheLayout) {
  Document doc;
  doc.MainTitleItem()->body().SetLines(std::vector<std::string>{"a", ""});
  Item *empty_line = doc.forest().Append(doc.MainTitleItem(), std::make_unique<Item>("e"));
  empty_line->body().SetLines(std::vector<std::string>{""});
  std::string bytes = DocumentBytes(doc);
  // "a" CR LF CR LF is five bytes; one empty line is CR LF; no lines is nothing at all.
  EXPECT_NE(bytes.find(test::Int32(5) + "a\r\n\r\n" + test::Int32(2) + "\r\n"), std::string::npos);
  Document empty;
  // The search joins the last tree line to the number right after it, which is the length of the
  // first body, the main title's. Zero alone would be found in many places.
  EXPECT_NE(DocumentBytes(empty).find(Sj("クリップ\r\n") + test::Int32(0)), std::string::npos);
}

TEST_F(DocumentFile, ReadsTheWorkedExample) {
  Document doc;
  doc.modified = true;
  ASSERT_TRUE(LoadDocument(doc, Write("ex.tbr", ExampleBytes())).ok());
  Document example;
  MakeExample(example);
  EXPECT_EQ(DumpForest(doc.forest()), DumpForest(example.forest()));
  EXPECT_EQ(doc.file_name, Path("ex.tbr"));
  // Two items of the example and three folders were read.
  EXPECT_EQ(doc.item_serial, 5);
  EXPECT_FALSE(doc.modified);
  EXPECT_EQ(doc.selection(), doc.MainTitleItem());
}

// One damaged or unusual file and what loading it must give. The dump is compared as a prefix, so
// a case spells out only the items it is about.
struct ReadCase {
  const char *name;
  std::string file;
  std::string outcome;  // "" for ok, else the message
  std::string dump;     // expected forest when ok (the start of the dump)
};

class ReadCases : public DocumentFile, public testing::WithParamInterface<ReadCase> {};

TEST_P(ReadCases, GiveTheForestOrTheMessage) {
  const ReadCase &c = GetParam();
  Document doc;
  // An extra item sets this document apart from a new one, so a failed load that reset the forest
  // would be noticed.
  test::AddOutline(doc.forest(), doc.MainTitleItem(), {"previous"});
  std::string before = DumpForest(doc.forest());
  doc.modified = true;
  FileOutcome outcome = LoadDocument(doc, Write("case.tbr", c.file));
  EXPECT_EQ(outcome.message, c.outcome);
  // These two checks stand outside the branch below: the flag is down and the main title selected
  // after a refused file as well as after a good one.
  EXPECT_FALSE(doc.modified);
  EXPECT_EQ(doc.selection(), doc.MainTitleItem());
  if (c.outcome.empty()) {
    EXPECT_EQ(DumpForest(doc.forest()).substr(0, c.dump.size()), c.dump);
  } else {
    // A failed or refused load leaves the open document exactly as it was.
    EXPECT_EQ(DumpForest(doc.forest()), before);
    EXPECT_EQ(doc.file_name, "NonTitled");
    EXPECT_EQ(doc.item_serial, 5);
  }
}

const std::string kFolders = FolderLines();
const std::vector<std::string> kBodies = FolderBodies();
// Puts the folders' bodies after the given ones, in tree order. The caller gives one body for each
// tree line before kFolders: "M" alone takes one, "M" with a child takes two.
std::vector<std::string> Bodies(std::vector<std::string> first) {
  first.insert(first.end(), kBodies.begin(), kBodies.end());
  return first;
}
// Expected wherever the bytes do not add up: a version cut short, a tree length of zero or less, a
// length that runs past the end, a tree that starts with NUL, or fewer bodies than tree lines.
const char kRead[] = "ストリームからの読み込みエラー";
// Versions 0 to 19999 are read; 20000 and up and negative ones are refused. The extremes need all
// 64 bits: the low 32 bits of -(1 << 62) and of INT64_MIN are zero, so a reader that cut the
// number short would take them for version 0.
const char kUnknownVersion[] = "このバージョンではこのファイルは開けません。";

// Leading tabs and blanks of a tree line count as its level, except on the first line, where they
// are dropped. A line may go one level deeper than the one before or back by any number: after "M"
// at 0, two tabs make level 2 and the file is refused. In nul_ends_the_body the text stops at the
// NUL, yet all 7 bytes are consumed, or the next body's length would be read from the wrong place.
INSTANTIATE_TEST_SUITE_P(
    DocumentFile, ReadCases,
    testing::Values(
        ReadCase{"version_0", FileBytes("M\r\n" + kFolders, Bodies({""}), 0), "", "0 0 M\n"},
        ReadCase{"version_19999", FileBytes("M\r\n" + kFolders, Bodies({""}), 19999), "",
                 "0 0 M\n"},
        ReadCase{"version_20000", FileBytes("M\r\n" + kFolders, Bodies({""}), 20000),
                 kUnknownVersion, ""},
        ReadCase{"version_minus_1", FileBytes("M\r\n" + kFolders, Bodies({""}), -1),
                 kUnknownVersion, ""},
        ReadCase{"version_minus_19999", FileBytes("M\r\n" + kFolders, Bodies({""}), -19999),
                 kUnknownVersion, ""},
        ReadCase{"version_minus_2_to_62",
                 FileBytes("M\r\n" + kFolders, Bodies({""}), -(std::int64_t{1} << 62)),
                 kUnknownVersion, ""},
        ReadCase{"version_lowest", FileBytes("M\r\n" + kFolders, Bodies({""}), INT64_MIN),
                 kUnknownVersion, ""},
        ReadCase{"version_highest", FileBytes("M\r\n" + kFolders, Bodies({""}), INT64_MAX),
                 kUnknownVersion, ""},
        ReadCase{"empty_title_and_bodies",
                 FileBytes("M\r\n\t\r\n" + kFolders, Bodies({"", "a\r\n\r\n"})), "",
                 "0 0 M\n1 1 \n  |a\n  |\n2 0 "},
        ReadCase{"first_line_tabs_dropped", FileBytes("\t\tM\r\n" + kFolders, Bodies({""})), "",
                 "0 0 M\n"},
        ReadCase{"three_levels_back_to_root",
                 FileBytes("M\r\n\tA\r\n\t\tB\r\n\t\t\tC\r\n" + kFolders, Bodies({"", "", "", ""})),
                 "", "0 0 M\n1 1 A\n2 2 B\n3 3 C\n4 0 "},
        ReadCase{"blanks_are_level_marks",
                 FileBytes("M\r\n A\r\n \tB\r\n" + kFolders, Bodies({"", "", ""})), "",
                 "0 0 M\n1 1 A\n2 2 B\n"},
        ReadCase{"lone_cr_and_lf_end_lines",
                 FileBytes("M\r\tA\n" + kFolders, Bodies({"", "1\r2\n3\r\n"})), "",
                 "0 0 M\n1 1 A\n  |1\n  |2\n  |3\n"},
        // A lone lead byte at the end of a line never takes the line break with it.
        ReadCase{"lone_lead_before_break",
                 FileBytes("M\x82\r\n" + kFolders, Bodies({"b\x82\r\nc"})), "",
                 "0 0 M\\x82\n  |b\\x82\n  |c\n"},
        ReadCase{"nul_ends_the_body",
                 FileBytes("M\r\n" + kFolders, Bodies({std::string("ab\0cd\r\n", 7)})), "",
                 "0 0 M\n  |ab\n1 0 "},
        ReadCase{"level_jump", FileBytes("M\r\n\t\tA\r\n" + kFolders, Bodies({"", ""})),
                 "アイテム \"A\" の階層 (2) が不正です", ""},
        ReadCase{"level_jump_names_japanese_title",
                 FileBytes("M\r\n\t\t" + Sj("項目") + "\r\n", {"", ""}),
                 "アイテム \"項目\" の階層 (2) が不正です", ""},
        ReadCase{"truncated_version", std::string("\x10\x27", 2), kRead, ""},
        ReadCase{"tree_length_zero", FileBytes("", {}), kRead, ""},
        ReadCase{"tree_length_negative", test::Int64(10000) + test::Int32(-5), kRead, ""},
        ReadCase{"tree_length_past_end", test::Int64(10000) + test::Int32(1 << 30) + "M\r\n", kRead,
                 ""},
        ReadCase{"tree_only_nul", FileBytes(std::string("\0M\r\n", 4), {""}), kRead, ""},
        ReadCase{"body_missing", FileBytes("M\r\n" + kFolders, {"", "", ""}), kRead, ""},
        ReadCase{"body_length_negative", FileBytes("M\r\n", {}) + test::Int32(-1), kRead, ""},
        ReadCase{"body_length_past_end", FileBytes("M\r\n", {}) + test::Int32(100) + "abc", kRead,
                 ""}),
    [](const auto &info) { return info.param.name; });

TEST_F(DocumentFile, EveryTruncationOfAFileIsAReadError) {
  std::string bytes = ExampleBytes();
  // Runs from the empty file to one byte short of the full 204; the whole file is left out because
  // it loads. The assertions stop at the first bad cut, and the message names it.
  for (std::size_t n = 0; n < bytes.size(); ++n) {
    Document doc;
    FileOutcome outcome = LoadDocument(doc, Write("cut.tbr", bytes.substr(0, n)));
    ASSERT_EQ(outcome.message, kRead) << "cut at " << n;
    ASSERT_EQ(DumpForest(doc.forest()), DumpForest(Document().forest()));
  }
}

TEST_F(DocumentFile, MissingRootsAreCompleted) {
  Document doc;
  // Three roots: the clipboard folder is added; ItemSerial counts the items read.
  ASSERT_TRUE(
      LoadDocument(doc, Write("three.tbr", FileBytes("M\r\n\ta\r\nW\r\nT\r\n", {"", "", "", ""})))
          .ok());
  EXPECT_EQ(test::Outline(doc.forest()), "M\n  a\nW\nT\nクリップ\n");
  // Four items came from the file; the added clipboard folder is not counted.
  EXPECT_EQ(doc.item_serial, 4);
  // One root only: the three folders come after it with their start-up bodies.
  ASSERT_TRUE(LoadDocument(doc, Write("one.tbr", FileBytes("M\r\n", {"b\r\n"}))).ok());
  EXPECT_EQ(test::Outline(doc.forest()), "M\n作業フォルダ\nゴミ箱\nクリップ\n");
  EXPECT_EQ(doc.item_serial, 1);
  // The added trash folder brings its one line of start-up text, though the file had no body for
  // it.
  EXPECT_EQ(doc.TrashItem()->body().LineCount(), 1u);
  // A fifth root is kept as it is, and a fourth keeps its own title.
  ASSERT_TRUE(LoadDocument(doc, Write("five.tbr",
                                      FileBytes("M\r\nW\r\nT\r\nC\r\nX\r\n", {"", "", "", "", ""})))
                  .ok());
  EXPECT_EQ(test::Outline(doc.forest()), "M\nW\nT\nC\nX\n");
}

TEST_F(DocumentFile, CannotOpenNamesThePathAsGiven) {
  Document doc;
  FileOutcome outcome = LoadDocument(doc, Path("none.tbr"));
  EXPECT_EQ(outcome.message, "ファイル " + Path("none.tbr") + " は開けません");
  // A folder exists but cannot be read as a document, and gets the same message as a missing file.
  outcome = LoadDocument(doc, dir_.string());
  EXPECT_EQ(outcome.message, "ファイル " + dir_.string() + " は開けません");
}

TEST_F(DocumentFile, EveryTitleSurvivesASaveAndReload) {
  Document doc;
  Forest &f = doc.forest();
  // Each title holds something the tree's lines could not carry as it is. Leading tabs and blanks
  // would be read as levels, so each becomes a full-width space; CR, LF and NUL would end a line
  // or the tree, so each becomes a blank. The last title is plain and serves as a parent.
  const std::vector<std::string> titles = {"\tTab first",
                                           "  two blanks",
                                           "line\nbreak",
                                           "cr\rinside",
                                           std::string("nul\0in", 6),
                                           "lead at end\x82",
                                           "",
                                           "ok"};
  for (const auto &t : titles)
    f.Append(doc.MainTitleItem(), std::make_unique<Item>(t));
  Item *deep = f.Append(doc.MainTitleItem()->child(7), std::make_unique<Item>(" deep"));
  // Bodies are stored by length, so the tab and the empty first and last lines come back
  // unchanged.
  deep->body().SetLines(std::vector<std::string>{"", "\tbody keeps its tab", ""});
  doc.file_name = Path("titles.tbr");
  ASSERT_TRUE(WriteDocument(doc).ok());

  Document back;
  ASSERT_TRUE(LoadDocument(back, doc.file_name).ok());
  EXPECT_EQ(DumpForest(back.forest()),
            "0 0 メインタイトル\n"
            "1 1 　Tab first\n"
            "2 1 　　two blanks\n"
            "3 1 line break\n"
            "4 1 cr inside\n"
            "5 1 nul in\n"
            "6 1 lead at end\\x82\n"
            "7 1 \n"
            "8 1 ok\n"
            "9 2 　deep\n  |\n  |\tbody keeps its tab\n  |\n"
            "10 0 作業フォルダ\n  |作業フォルダ（ここに文書は書けません）\n"
            "11 0 ゴミ箱\n  |ゴミ箱（ここに文書は書けません）\n"
            "12 0 クリップ\n  |クリップボード保管フォルダ（ここに文書は書けません）\n"
            "items: 13\n");
}

TEST_F(DocumentFile, AnItemAtLevel17IsKept) {
  Document doc;
  Item *p = doc.MainTitleItem();
  for (int l = 1; l <= 17; ++l)
    p = doc.forest().Append(p, std::make_unique<Item>("L" + std::to_string(l)));
  doc.file_name = Path("deep.tbr");
  ASSERT_TRUE(WriteDocument(doc).ok());
  Document back;
  ASSERT_TRUE(LoadDocument(back, doc.file_name).ok());
  // The items form a single chain below the title, so the item at index 17 is also the one at
  // level 17.
  EXPECT_EQ(back.forest().ItemAt(17)->Level(), 17);
  EXPECT_EQ(DumpForest(back.forest()), DumpForest(doc.forest()));
}

TEST_F(DocumentFile, AFailedSaveLeavesTheFileAndTheFlag) {
  Document doc;
  MakeExample(doc);
  doc.file_name = Write("doc.tbr", "previous file");
  doc.modified = true;
  // 200 lines of 100 characters and CR LF are 20,400 bytes, about five times the limit below.
  doc.MainTitleItem()->body().SetLines(std::vector<std::string>(200, std::string(100, 'x')));
  FileOutcome outcome;
  {
    test::FileSizeLimit limit(4096);  // writes past the limit fail as on a full disk
    outcome = WriteDocument(doc);
  }
  EXPECT_EQ(outcome.message,
            "ファイル " + doc.file_name + " に書き込めません: ディスクがいっぱいです");
  EXPECT_TRUE(doc.modified);
  EXPECT_EQ(Read(doc.file_name), "previous file");
  // The one entry is doc.tbr itself, so the failed save left no backup beside it either.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_), {}), 1);  // no temporary left

  // With no folder to hold it the file cannot even be created, so the message differs from that of
  // a write that ran out of space.
  doc.file_name = Path("no/such/folder.tbr");
  EXPECT_EQ(WriteDocument(doc).message,
            "ファイル " + doc.file_name + " を作成できません: ファイルが見つかりません");
  EXPECT_TRUE(doc.modified);
}

TEST_F(DocumentFile, BackupKeepsThePreviousFileBesideIt) {
  Document doc;
  doc.file_name = Path("plan.tbr");
  // True means the save may go on, which includes having no earlier file.
  EXPECT_TRUE(MakeBackup(doc));  // nothing there: nothing to back up
  EXPECT_FALSE(std::filesystem::exists(Path("plan.bak")));

  Write("plan.tbr", "second");
  Write("plan.bak", "first");
  EXPECT_TRUE(MakeBackup(doc));
  EXPECT_EQ(Read(Path("plan.bak")), "second");
  EXPECT_EQ(Read(Path("plan.tbr")), "second");  // the document's name never goes empty

  // A document named like its own backup is never deleted to make room for one.
  doc.file_name = Write("old.bak", "keep me");
  // The backup name is the document's with its extension changed to .bak, so here both are old.bak
  // and the backup is refused.
  EXPECT_FALSE(MakeBackup(doc));
  EXPECT_EQ(Read(Path("old.bak")), "keep me");
}

}  // namespace
}  // namespace toburi
