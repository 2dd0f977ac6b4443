// Copies of the document for the recovery writer: always the bytes a save would write, built
// afresh only where the forest changed.
#include <gtest/gtest.h>

#include <functional>

#include "document/document.h"
#include "document/document_file.h"
#include "platform/cp932_codec.h"
#include "recovery/forest_copy.h"

namespace toburi::recovery {
namespace {

// A document with n items under the main title, each with a one-line body.
void Fill(Document &doc, int n) {
  // Every third item, starting with i = 2, goes under the last child of the main title and the
  // others directly under it. With i = 0 and 1 placed first, ChildCount is 2 at i = 2, so index 1
  // is picked and never -1.
  Forest &f = doc.forest();
  for (int i = 0; i < n; ++i) {
    Item *parent = i % 3 == 2
                       ? f.ChildAt(doc.MainTitleItem(), f.ChildCount(doc.MainTitleItem()) - 1)
                       : doc.MainTitleItem();
    auto item = std::make_unique<Item>("item " + std::to_string(i),
                                       Body(std::vector<std::string>{"body " + std::to_string(i)}));
    f.Append(parent, std::move(item));
  }
}

// The name becomes the end of the test's name, where gtest accepts only letters, digits and
// underscores.
struct Change {
  const char *name;
  std::function<void(Document &)> apply;
};

class CopyAfter : public testing::TestWithParam<Change> {};

TEST_P(CopyAfter, IsWhatASaveWrites) {
  Document doc;
  Fill(doc, 2500);  // three pieces
  // The first Take has to come before the change. Without it the second Take would have no earlier
  // pieces to reuse and would only show that a full build is right.
  ForestCopier copier(doc.forest());
  EXPECT_EQ(copier.Take()->Bytes(), DocumentBytes(doc));
  GetParam().apply(doc);
  std::shared_ptr<const DocumentCopy> copy = copier.Take();
  EXPECT_EQ(copy->Bytes(), DocumentBytes(doc));
  EXPECT_EQ(copy->FileSize(), DocumentBytes(doc).size());
  // Taking one more with nothing changed builds nothing.
  EXPECT_EQ(copier.Take()->Bytes(), DocumentBytes(doc));
  // last_take() tells of the latest Take, here the one inside the line above, so no other Take may
  // come between them.
  EXPECT_EQ(copier.last_take().pieces_built, 0u);
}

Item *At(Document &doc, int index) {
  return doc.forest().ItemAt(index);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, CopyAfter,
    testing::Values(
        Change{"nothing", [](Document &) {}},
        Change{"title", [](Document &d) { d.forest().SetTitle(At(d, 1500), "renamed"); }},
        Change{"title_with_level_marks",
               [](Document &d) { d.forest().SetTitle(At(d, 7), "\t lead\r\nbreak"); }},
        Change{"bodies_in_two_pieces",
               [](Document &d) {
                 // Items 3 and 2400 lie in different pieces, so both have to be built again. One
                 // body ends in an empty line and the other has no text at all.
                 d.forest().SetBody(At(d, 3), Body(std::vector<std::string>{"new", ""}));
                 d.forest().SetBody(At(d, 2400), Body());
               }},
        Change{"insert",
               [](Document &d) { d.forest().Insert(At(d, 1), 0, std::make_unique<Item>("new")); }},
        Change{"remove", [](Document &d) { d.forest().Destroy(At(d, 1030)); }},
        Change{"move_across_pieces",
               [](Document &d) { d.forest().Move(At(d, 2), d.WorkFolderItem(), 0); }},
        Change{"title_then_move",
               [](Document &d) {
                 // A new title leaves the order alone, so index 5 still finds the same item for
                 // the move. After the move it may find another.
                 d.forest().SetTitle(At(d, 5), "moved");
                 d.forest().Move(At(d, 5), d.TrashItem(), 0);
               }},
        Change{"new_document", [](Document &d) { d.Clear(); }},
        Change{"another_forest",
               [](Document &d) {
                 // The root is pushed and not given in braces, because an initializer list can
                 // only be copied from and a unique_ptr cannot be copied.
                 std::vector<std::unique_ptr<Item>> roots;
                 roots.push_back(std::make_unique<Item>("only"));
                 d.forest().ReplaceRoots(std::move(roots));
                 d.FindSpecialFolders();
               }}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(Copy, SharesEveryPieceButTheChangedOnes) {
  Document doc;
  Fill(doc, 5000);
  ForestCopier copier(doc.forest());
  std::shared_ptr<const DocumentCopy> first = copier.Take();
  EXPECT_TRUE(copier.last_take().whole);
  ASSERT_EQ(first->pieces.size(), 5u);

  // A string of its own, since SetTitle replaces the item's title and the old one is put back
  // further down.
  const std::string old_title = At(doc, 2100)->title();
  doc.forest().SetTitle(At(doc, 2100), "changed");
  std::shared_ptr<const DocumentCopy> second = copier.Take();
  EXPECT_FALSE(copier.last_take().whole);
  EXPECT_EQ(copier.last_take().pieces_built, 1u);
  // Item 2100 is in the third piece. The comparison must therefore be false at p = 2 and true at
  // 0, 1, 3 and 4, which agrees with the one piece built.
  for (std::size_t p = 0; p < 5; ++p)
    EXPECT_EQ(first->pieces[p] == second->pieces[p], p != 2) << p;
  // The earlier copy still holds the document as it was.
  doc.forest().SetTitle(At(doc, 2100), old_title);
  // Fill gives the same items for the same count, so a second document supplies the expected bytes
  // without relying on the one edited above.
  Document before;
  Fill(before, 5000);
  EXPECT_EQ(first->Bytes(), DocumentBytes(before));

  // Removing an item changes the shape of the forest, and then all five pieces are built again,
  // not just the one that held the item.
  doc.forest().Destroy(At(doc, 4000));
  copier.Take();
  EXPECT_TRUE(copier.last_take().whole);
  EXPECT_EQ(copier.last_take().pieces_built, 5u);
}

TEST(Copy, BuiltInSlicesWhileTheDocumentChanges) {
  Document doc;
  Fill(doc, 6000);
  ForestCopier copier(doc.forest());
  // A zero budget builds one piece per call.
  EXPECT_FALSE(copier.Prepare(std::chrono::steady_clock::duration::zero()));
  EXPECT_FALSE(copier.Prepare(std::chrono::steady_clock::duration::zero()));
  doc.forest().SetTitle(At(doc, 10), "in a piece built already");
  doc.forest().SetBody(At(doc, 5000), Body(std::vector<std::string>{"in one still to build"}));
  // Three calls of one piece each cannot finish six pieces, so this one still returns false. Take
  // then builds what is left and has to include both edits, the one behind the slices and the one
  // ahead of them.
  EXPECT_FALSE(copier.Prepare(std::chrono::steady_clock::duration::zero()));
  EXPECT_EQ(copier.Take()->Bytes(), DocumentBytes(doc));

  copier.Prepare(std::chrono::steady_clock::duration::zero());
  doc.forest().Destroy(At(doc, 3));  // the shape changes half-way: built again from the start
  EXPECT_FALSE(copier.Prepare(std::chrono::steady_clock::duration::zero()));
  // True means that nothing is left to build. The Take after it still reports six pieces, so
  // last_take() also counts those that Prepare built.
  EXPECT_TRUE(copier.Prepare(std::chrono::hours(1)));
  EXPECT_EQ(copier.Take()->Bytes(), DocumentBytes(doc));
  EXPECT_TRUE(copier.last_take().whole);
  EXPECT_EQ(copier.last_take().pieces_built, 6u);
}

TEST(Copy, HoldsTheEditorsTextNotYetStored) {
  Document doc;
  Fill(doc, 1500);
  ForestCopier copier(doc.forest());
  // Builds all pieces beforehand, so that the Take with the pending text has only the piece of
  // item 1200 to build.
  copier.Take();
  PendingText pending;
  pending.item = At(doc, 1200);
  pending.body = Body(std::vector<std::string>{cp932::EncodeFromUtf8("入力中の本文"), "line 2"});
  pending.title = "from the body";
  std::shared_ptr<const DocumentCopy> copy = copier.Take(&pending);
  EXPECT_EQ(copier.last_take().pieces_built, 1u);

  // The forest itself is untouched; the copy is as if the text had been stored.
  const std::string untouched = DocumentBytes(doc);
  // Storing the same text in the forest gives the expected bytes. This must come after the copy is
  // taken, or the copy would hold the text even if the pending text were ignored.
  doc.forest().SetBody(At(doc, 1200), pending.body);
  doc.forest().SetTitle(At(doc, 1200), *pending.title);
  EXPECT_EQ(copy->Bytes(), DocumentBytes(doc));
  EXPECT_NE(copy->Bytes(), untouched);

  // Without a new title the item keeps its own.
  pending.title.reset();
  pending.item = At(doc, 3);
  doc.forest().SetBody(At(doc, 3), pending.body);
  EXPECT_EQ(copier.Take(&pending)->Bytes(), DocumentBytes(doc));
}

TEST(Copy, CancelledBetweenPieces) {
  Document doc;
  Fill(doc, 3000);
  ForestCopier copier(doc.forest());
  std::shared_ptr<const DocumentCopy> copy = copier.Take();
  std::atomic<bool> cancel{false};
  std::size_t written = 0;
  // The sink sets the flag during its first part but returns true, so it is the flag and not the
  // sink that stops the writing. WriteTo then returns false with fewer bytes written than
  // FileSize().
  EXPECT_FALSE(copy->WriteTo(
      [&](std::string_view part) {
        written += part.size();
        cancel = true;
        return true;
      },
      &cancel));
  EXPECT_LT(written, copy->FileSize());
}

}  // namespace
}  // namespace toburi::recovery
