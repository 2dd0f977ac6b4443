// Outline numbers follow the children's order at the time of the call.
#include "exchange/outline_number.h"

#include <gtest/gtest.h>

#include "outline_fixture.h"

namespace toburi {
namespace {

TEST(OutlineNumber, DecimalPositionsJoinedByFullStops) {
  Document doc;
  Forest &forest = doc.forest();
  Item *main = doc.MainTitleItem();
  for (int i = 0; i < 10; ++i)
    forest.Append(main, std::make_unique<Item>("c" + std::to_string(i + 1)));
  // child() counts from 0 while outline numbers count from 1, so index 9 is number 10, a position
  // of two digits.
  Item *tenth = main->child(9);
  forest.Append(tenth, std::make_unique<Item>("a"));
  Item *second = forest.Append(tenth, std::make_unique<Item>("b"));
  Item *second_of_second = forest.Append(main->child(1), std::make_unique<Item>("x"));
  forest.Append(second_of_second, std::make_unique<Item>("y"));
  forest.Append(second_of_second, std::make_unique<Item>("z"));
  Item *third = forest.Append(second_of_second, std::make_unique<Item>("w"));

  EXPECT_EQ(OutlineNumber(main), "");
  EXPECT_EQ(OutlineNumber(main->child(0)), "1");
  EXPECT_EQ(OutlineNumber(tenth), "10");
  EXPECT_EQ(OutlineNumber(second), "10.2");
  // Read from the top: "w" is the third child of "x", which is the first child of "c2", the second
  // child of the main title.
  EXPECT_EQ(OutlineNumber(third), "2.1.3");

  // Moving an item renumbers it and its siblings.
  forest.Move(tenth, main, 0);
  // "c10" is now first, which pushes "c2" from position 2 to 3. Numbers below both change although
  // their own siblings did not move.
  EXPECT_EQ(OutlineNumber(second), "1.2");
  EXPECT_EQ(OutlineNumber(third), "3.1.3");
}

}  // namespace
}  // namespace toburi
