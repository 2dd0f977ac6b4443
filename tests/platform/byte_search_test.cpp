// The byte search finds what std::string_view::find finds, wherever the block steps fall.
#include "platform/byte_search.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace toburi {
namespace {

TEST(FindBytes, FindsWhatFindFinds) {
  // Texts of every length up to a few blocks over a small alphabet, so that first-and-last
  // matches without a full match are common, and patterns cut from them or made up.
  std::mt19937 rng(7);
  for (int round = 0; round < 4000; ++round) {
    const std::size_t n = rng() % 120;
    std::string text(n, 'a');
    for (char &c : text)
      c = "ab\x82\xa0"[rng() % 4];
    std::string pattern;
    const std::size_t m = 1 + rng() % 6;
    if (n >= m && rng() % 2) {
      pattern = text.substr(rng() % (n - m + 1), m);
    } else {
      pattern.resize(m);
      for (char &c : pattern)
        c = "ab\x82\xa0"[rng() % 4];
    }
    const std::size_t from = n ? rng() % (n + 2) : 0;
    std::string_view t = text;
    ASSERT_EQ(FindBytes(t, pattern, from), t.find(pattern, from))
        << "text " << text << " pattern " << pattern << " from " << from;
  }
}

TEST(ByteFinder, FindsWhatFindFindsWalkingForward) {
  // Texts across several windows of 64, walked from each place found (as lines are) and with
  // jumps of random length, the way a caller moves on.
  std::mt19937 rng(11);
  for (int round = 0; round < 2000; ++round) {
    std::string text(rng() % 300, 'a');
    for (char &c : text)
      if (rng() % 9 == 0) c = '\r';
    ByteFinder finder(text, '\r');
    for (std::size_t from = 0; from <= text.size() + 1; from += 1 + rng() % 70) {
      const std::size_t expected = std::string_view(text).find('\r', from);
      ASSERT_EQ(finder.Next(from), expected) << text.size() << " from " << from;
      if (expected != std::string_view::npos && rng() % 2) from = expected;
    }
  }
}

TEST(FindBytes, EdgesOfTheText) {
  const std::string text = std::string(70, 'x') + "ab";
  EXPECT_EQ(FindBytes(text, "ab"), 70u);  // the last two bytes, past the last block
  EXPECT_EQ(FindBytes(text, "xa"), 69u);
  EXPECT_EQ(FindBytes(text, "abc"), std::string_view::npos);
  EXPECT_EQ(FindBytes(text, ""), std::string_view::npos);
  EXPECT_EQ(FindBytes("ab", "abc"), std::string_view::npos);
  EXPECT_EQ(FindBytes(text, "ab", 71), std::string_view::npos);
  EXPECT_EQ(FindBytes(text, "b", 71), 71u);
  EXPECT_EQ(FindBytes(std::string_view("aaaa"), "aa", 1), 1u);  // overlapping
}

}  // namespace
}  // namespace toburi
