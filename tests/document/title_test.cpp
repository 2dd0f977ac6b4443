// Titles inside and outside themselves keep their bytes through copies, moves and assignments.
#include "document/title.h"

#include <gtest/gtest.h>

#include <vector>

namespace toburi {
namespace {

TEST(Title, KeepsItsBytesWhereverTheyLive) {
  // Around the 15 bytes kept inside, with a NUL and a two-byte character among them.
  const std::vector<std::string> texts{"", "a", std::string("x\0y", 3),
                                       std::string(15, 'b'), std::string(16, 'c'),
                                       "\x83\x5e\x83\x43\x83\x67\x83\x8b" + std::string(40, 'd')};
  for (const std::string &a : texts) {
    for (const std::string &b : texts) {
      Title first(a), second(b);
      EXPECT_EQ(first, a);
      Title copy = first;
      second = copy;  // one way or the other across the inside/outside line
      EXPECT_EQ(second, a);
      Title moved(std::move(copy));
      EXPECT_EQ(moved, a);
      moved = Title(b);
      EXPECT_EQ(moved, b);
      second = std::move(moved);
      EXPECT_EQ(second, b);
      EXPECT_EQ(std::string(second), b);
      EXPECT_EQ(second + "!" + first, b + "!" + a);
    }
  }
}

}  // namespace
}  // namespace toburi
