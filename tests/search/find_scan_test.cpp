// The find scan: hits at character starts, overlaps, case folding of single-byte letters only.
#include "search/find_scan.h"

#include <gtest/gtest.h>

#include "exchange/outline_fixture.h"

namespace toburi {
namespace {

using test::Sjis;

struct Hit {
  std::size_t position;
  std::string detail;
  bool operator==(const Hit &) const = default;
};

std::vector<Hit> Scan(std::string_view body, std::string_view text, bool match_case = false) {
  std::vector<Hit> hits;
  FindScanner scanner(text, match_case);
  scanner.Scan(body, [&](std::size_t at, std::string_view detail) {
    hits.push_back({at, std::string(detail)});
  });
  return hits;
}

struct ScanCase {
  const char *name;
  std::string body, text;
  bool match_case;
  std::vector<Hit> hits;
};

class FindScan : public testing::TestWithParam<ScanCase> {};

TEST_P(FindScan, Hits) {
  const ScanCase &c = GetParam();
  EXPECT_EQ(Scan(c.body, c.text, c.match_case), c.hits);
}

const std::string kDitch = Sjis("ヂ");  // 83 61: its second byte is 'a'

INSTANTIATE_TEST_SUITE_P(
    Search, FindScan,
    testing::Values(
        ScanCase{"overlap_aaa_aa", "aaa", "aa", true, {{0, "aaa"}, {1, "aa"}}},
        ScanCase{"whole_body", "abc\r\n", "abc\r\n", true, {{0, "abc\r\n"}}},
        ScanCase{"second_line", "0123456789\r\nword\r\n", "word", true, {{12, "word\r\n"}}},
        ScanCase{
            "ignore_case_finds_capitals", "xAbC abc", "abc", false, {{1, "ABC ABC"}, {5, "ABC"}}},
        ScanCase{"match_case", "xAbC abc", "abc", true, {{5, "abc"}}},
        ScanCase{"text_longer_than_body", "ab", "abc", false, {}},
        // The second byte of a character is never a hit, nor folded into a capital.
        ScanCase{"trail_byte_is_not_a_hit", kDitch, "a", false, {}},
        ScanCase{"trail_byte_then_letter", kDitch + "a", "A", false, {{2, "A"}}},
        ScanCase{"folding_keeps_characters", "x" + kDitch, "x" + Sjis("ア"), false, {}},
        ScanCase{
            "folded_detail_keeps_characters", kDitch + "x", kDitch, false, {{0, kDitch + "X"}}},
        ScanCase{"ignore_case_two_byte_with_capital_trail",
                 "a" + Sjis("アア"),
                 Sjis("ア"),
                 false,
                 {{1, "\x83\x41\x83\x41"}, {3, "\x83\x41"}}},
        // ＝ ＝ 　 (81 81 81 81 81 40): occurrences of ＝ at bytes 1 and 3 begin inside a
        // character; re-scanning from one byte after a hit must not shift the boundaries.
        ScanCase{"rescan_keeps_boundaries",
                 "\x81\x81\x81\x81\x81\x40",
                 "\x81\x81",
                 true,
                 {{0, "\x81\x81\x81\x81\x81\x40"}, {2, "\x81\x81\x81\x40"}}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(FindScan, DetailIsFortyBytesCutBetweenCharacters) {
  std::string body = std::string(39, 'x') + Sjis("漢字");
  std::vector<Hit> hits = Scan(body, "x", true);
  ASSERT_EQ(hits.size(), 39u);
  EXPECT_EQ(hits[0].detail, std::string(39, 'x'));  // 漢 would end at byte 41
  EXPECT_EQ(hits[1].detail, std::string(38, 'x') + Sjis("漢"));
  EXPECT_EQ(hits[38].detail, "x" + Sjis("漢字"));
}

TEST(FindScan, ManyOverlappingHitsOnALongBody) {
  // Every byte a hit: the scan stays linear and the details stay 40 bytes.
  std::string body(200000, 'a');
  std::size_t count = 0, last = 0;
  FindScanner scanner("a", false);
  scanner.Scan(body, [&](std::size_t at, std::string_view detail) {
    EXPECT_EQ(detail.size(), std::min<std::size_t>(40, body.size() - at));
    last = at;
    ++count;
  });
  EXPECT_EQ(count, body.size());
  EXPECT_EQ(last, body.size() - 1);
}

// The plain rule, checked at every byte: fold both texts, then a hit is a character start of
// the body where the folded text begins.
std::vector<std::size_t> ReferenceHits(std::string_view body, std::string_view text,
                                       bool match_case) {
  std::string b(body), t(text);
  if (!match_case) {
    UpperCaseSingleBytes(body, b);
    UpperCaseSingleBytes(text, t);
  }
  std::vector<std::size_t> hits;
  for (std::size_t at = 0; at < b.size(); at = cp932::NextCharStart(b, at))
    if (t.size() <= b.size() - at && b.compare(at, t.size(), t) == 0) hits.push_back(at);
  return hits;
}

TEST(FindScan, AgreesWithThePlainRuleOnMixedBytes) {
  const char alphabet[] = {'a', 'A', 'z', '\x81', '\x83', '\x41', '\x61', '\x40', '\r'};
  std::uint32_t seed = 1;
  auto next = [&] { return (seed = seed * 1103515245 + 12345) >> 16; };
  for (int round = 0; round < 3000; ++round) {
    std::string body, text;
    for (std::size_t n = next() % 24; n > 0; --n)
      body += alphabet[next() % sizeof alphabet];
    for (std::size_t n = 1 + next() % 3; n > 0; --n)
      text += alphabet[next() % sizeof alphabet];
    for (bool match_case : {false, true}) {
      std::vector<std::size_t> got;
      for (const Hit &hit : Scan(body, text, match_case))
        got.push_back(hit.position);
      ASSERT_EQ(got, ReferenceHits(body, text, match_case))
          << testing::PrintToString(body) << " / " << testing::PrintToString(text);
    }
  }
}

TEST(SearchItems, BodiesOfEveryItemButTheWorkFolderAndTrash) {
  Document doc;
  test::BuildMainDocument(doc, {{0, "word", {"a word here"}}, {1, "title word", {"no"}}});
  Forest &forest = doc.forest();
  forest.Append(doc.TrashItem(), std::make_unique<Item>("t", Body({"trashed word"})));
  forest.Append(doc.WorkFolderItem(), std::make_unique<Item>("w", Body({"word"})));
  forest.Append(doc.ClipFolderItem(), std::make_unique<Item>("c", Body({"WORD"})));
  // The folders' own bodies hold "フォルダ"; only the clipboard folder's is searched.
  std::vector<TFindRecord> results;
  EXPECT_EQ(SearchItems(doc, "word", false, results), 4);
  std::vector<std::pair<int, int>> where;
  for (const auto &r : results)
    where.emplace_back(r.item_index, r.position);
  EXPECT_EQ(where, (std::vector<std::pair<int, int>>{{0, 2}, {3, 0}, {5, 8}, {7, 0}}));
  EXPECT_EQ(results[0].detail(), "WORD HERE\r\n");

  EXPECT_EQ(SearchItems(doc, Sjis("フォルダ"), false, results), 1);
  EXPECT_EQ(results[0].item_index, 6);
  EXPECT_EQ(SearchItems(doc, "title", false, results), 0);  // titles are not searched
}

}  // namespace
}  // namespace toburi
