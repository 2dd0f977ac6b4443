// Body text: the kept form, and bodies that view their text in a shared block.
#include "document/body.h"

#include <gtest/gtest.h>

#include <latch>
#include <thread>

namespace toburi {
namespace {

Body Copied(const std::vector<std::string_view> &lines) {
  Body body;
  body.SetLines(lines);
  return body;
}

TEST(Body, ViewsOrCopiesTheSameLines) {
  // Lines one after another with CR LF are viewed; a lone CR between them, or lines from
  // elsewhere, are copied: the body is the same either way.
  auto block =
      std::make_shared<const ByteBlock>(std::string_view("x\r\nab\r\n\r\nc\nd\r\ne\rf\r\n"));
  std::string_view all = block->view();
  struct Case {
    std::vector<std::string_view> lines;
  } cases[] = {
      {{all.substr(3, 2), all.substr(7, 0), all.substr(9, 3)}},  // "ab", "", "c\nd": joined
      {{all.substr(14, 1), all.substr(16, 1)}},                  // "e" CR "f": not joined
      {{all.substr(3, 2), all.substr(0, 1)}},                    // out of order
      {{std::string_view("elsewhere")}},
  };
  for (const Case &c : cases) {
    Body viewed = Body::FromLinesIn(block, c.lines);
    EXPECT_EQ(viewed, Copied(c.lines));
    EXPECT_EQ(viewed.LineCount(), c.lines.size());
  }
  Body viewed = Body::FromLinesIn(block, cases[0].lines);
  EXPECT_EQ(viewed.Text().data(), all.data() + 3);  // no copy
  Body copy = viewed;                               // a copy shares the block
  viewed.SetLines(viewed.Lines());                  // rebuilt from its own lines
  EXPECT_EQ(viewed, copy);
  EXPECT_EQ(viewed.Text(), "ab\r\n\r\nc\nd\r\n");
}

TEST(Body, ALineHoldingCrLfBecomesTwoLines) {
  // Lone CRs and LFs stay characters of their line; only CR LF is a line break.
  const std::vector<std::string_view> lines{"a\r\nb", "c\r", "\nd", "\r\n"};
  const std::vector<std::string_view> split{"a", "b", "c\r", "\nd", "", ""};
  Body copied = Copied(lines);
  EXPECT_EQ(copied.LineCount(), split.size());
  EXPECT_EQ(copied.Lines(), split);
  auto block = std::make_shared<const ByteBlock>(std::string_view("a\r\nb\r\nc\r\n"));
  Body viewed = Body::FromLinesIn(block, {block->view().substr(0, 4), block->view().substr(6, 1)});
  EXPECT_EQ(viewed.LineCount(), 3u);
  EXPECT_EQ(viewed.Lines(), (std::vector<std::string_view>{"a", "b", "c"}));
}

TEST(Body, FromBlockKeepsTheBytesOnlyInTheKeptForm) {
  auto block = std::make_shared<const ByteBlock>(std::string_view("a\r\nb\r\nc\nd"));
  EXPECT_EQ(Body::FromBlock(block, 0, 6).Text().data(), block->data());
  Body normalised = Body::FromBlock(block, 3, 6);  // "b\r\nc\nd"
  EXPECT_EQ(normalised.Text(), "b\r\nc\r\nd\r\n");
  EXPECT_EQ(normalised.LineCount(), 3u);
  EXPECT_EQ(Body::FromBlock(block, 0, 0).LineCount(), 0u);
}

TEST(Body, KeepsItsTextWhateverElseGoes) {
  // Bodies viewing two blocks in turn, copies and assignments of them: each keeps its own text
  // after the blocks' other holders, the bodies it was copied from and its own copies are gone.
  std::vector<Body> kept;
  {
    auto a = std::make_shared<const ByteBlock>(std::string_view("a1\r\na2\r\n"));
    auto b = std::make_shared<const ByteBlock>(std::string_view("b1\r\n"));
    Body from_a = Body::FromBlock(a, 0, 4);
    Body from_b = Body::FromBlock(b, 0, 4);
    Body again_a = Body::FromBlock(a, 4, 4);
    kept.push_back(from_a);
    kept.push_back(std::move(from_b));
    kept.push_back(again_a);
    Body copy = again_a;
    Body &same = copy;
    copy = same;  // assigned to itself, it stays
    EXPECT_EQ(copy.Text(), "a2\r\n");
    copy.SetLines(std::vector<std::string_view>{copy.FirstLine(), "x"});  // its own text
    EXPECT_EQ(copy.Text(), "a2\r\nx\r\n");
    EXPECT_EQ(again_a.Text(), "a2\r\n");
    kept.push_back(std::move(copy));
    EXPECT_TRUE(from_b.Empty());  // moved from
  }
  ASSERT_EQ(kept.size(), 4u);
  EXPECT_EQ(kept[0].Text(), "a1\r\n");
  EXPECT_EQ(kept[1].Text(), "b1\r\n");
  EXPECT_EQ(kept[2].Text(), "a2\r\n");
  EXPECT_EQ(kept[3].LineCount(), 2u);
  kept[0] = kept[3];
  kept.erase(kept.begin() + 3);
  EXPECT_EQ(kept[0].Lines(), (std::vector<std::string_view>{"a2", "x"}));
  kept[2].Clear();
  EXPECT_TRUE(kept[2].Empty());
  EXPECT_EQ(kept[2].LineCount(), 0u);
}

TEST(Body, TextSharedAcrossThreadsLivesUntilItsLastHolderGoes) {
  // Threads copy and drop bodies that share one source, and make new ones from it, all at
  // once; the source goes while they still copy, and whichever thread lets go last frees the
  // text. A count lost to a race frees it early (a sanitizer sees the reads after) or never
  // (a leak).
  auto source = std::make_unique<Body::Source>(
      std::make_shared<const ByteBlock>(std::string_view("a\r\nbb\r\n")));
  const Body own = Body::FromText("own text");
  constexpr int kThreads = 4;
  std::latch source_unused(kThreads);
  std::vector<std::vector<Body>> given(kThreads);
  for (auto &bodies : given)
    bodies = {Body::FromBlock(*source, 0, 3), Body::FromBlock(*source, 3, 4), own};
  auto copy_around = [](std::vector<Body> &mine, const Body::Source *from) {
    for (int round = 0; round < 10000; ++round) {
      std::vector<Body> copies(mine.begin(), mine.end());
      copies.push_back(from ? Body::FromBlock(*from, 0, 3) : copies.front());
      mine[static_cast<std::size_t>(round) % mine.size()] = std::move(copies.back());
    }
  };
  std::vector<std::thread> threads;
  for (auto &mine : given) {
    threads.emplace_back([&] {
      copy_around(mine, source.get());
      source_unused.count_down();
      copy_around(mine, nullptr);
      for (const Body &body : mine)
        EXPECT_TRUE(body.Text() == "a\r\n" || body.Text() == "bb\r\n" ||
                    body.Text() == "own text\r\n");
      mine.clear();
    });
  }
  source_unused.wait();
  source.reset();
  for (auto &thread : threads)
    thread.join();
  EXPECT_EQ(own.Text(), "own text\r\n");
}

}  // namespace
}  // namespace toburi
