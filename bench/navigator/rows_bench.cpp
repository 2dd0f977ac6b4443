// The navigator's rows and the forest's absolute indices on a benchmark document, without a
// window: what each change costs the core, under a main title opened all the way down.
//   rows-bench DOC   figures as "name: median ms (worst)" lines, 7 runs of each
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "document/document.h"
#include "document/document_file.h"
#include "navigator/row_index.h"

using namespace toburi;

namespace {

// The conversion goes through a floating-point duration, so fractions of a millisecond are kept:
// 1,500,000 ns gives 1.5.
double Ms(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

// Runs f 7 times, with undo() after each run when given; prints the median and the worst.
void Time(const char *name, const std::function<void()> &f,
          const std::function<void()> &undo = {}) {
  std::vector<double> times;
  for (int i = 0; i < 7; ++i) {
    const auto start = std::chrono::steady_clock::now();
    f();
    // The clock is read before undo() runs, so putting the forest back is not part of the figure.
    times.push_back(Ms(std::chrono::steady_clock::now() - start));
    if (undo) undo();
  }
  // With seven sorted times the median is times[3], three below it and three above; another number
  // of runs needs another index.
  std::sort(times.begin(), times.end());
  std::printf("%s: %.3f ms (worst %.3f)\n", name, times[3], times.back());
}

}  // namespace

int main(int argc, char **argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: rows-bench DOC\n");
    return 2;
  }
  Document doc;
  // Attached to the forest before the load, so the load time includes keeping the rows up to date.
  RowIndex rows(doc.forest());
  auto start = std::chrono::steady_clock::now();
  FileOutcome outcome = LoadDocument(doc, argv[1]);
  if (!outcome.ok()) {
    std::fprintf(stderr, "%s\n", outcome.message.c_str());
    return 1;
  }
  std::printf("load with the rows following: %.1f ms, %d items\n",
              Ms(std::chrono::steady_clock::now() - start), doc.forest().ItemCount());
  Forest &forest = doc.forest();
  Item *main = doc.MainTitleItem();

  Time("expand the main title's subtree", [&] { rows.ExpandSubtree(main); },
       [&] { rows.CollapseSubtree(main); });
  // The last undo leaves the subtree expanded, and the measurements below depend on that.
  Time(
      "collapse the main title's subtree", [&] { rows.CollapseSubtree(main); },
      [&] { rows.ExpandSubtree(main); });
  std::printf("rows shown: %d\n", rows.RowCount());
  Item *last = forest.ItemAt(forest.ItemCount() - 1);
  // Each run makes 1000 pairs of lookups, so the milliseconds printed read as microseconds per
  // pair: 0.250 ms is 0.25 µs.
  Time("row of the last item, and the item of the middle row", [&] {
    for (int i = 0; i < 1000; ++i) {
      (void)rows.RowOf(last);
      (void)rows.ItemAt(rows.RowCount() / 2);
    }
  });
  Time("absolute index of the last item, and the item at the middle", [&] {
    for (int i = 0; i < 1000; ++i) {
      (void)forest.AbsoluteIndex(last);
      (void)forest.ItemAt(forest.ItemCount() / 2);
    }
  });

  // Shared by the two lambdas: each run stores its new item here for the undo to destroy.
  Item *added = nullptr;
  Time(
      "add an item after the main title's first child",
      [&] { added = forest.Insert(main, 1, doc.NewPlaceholderItem()); },
      [&] { forest.Destroy(added); });
  // Moving the second child to index 0 swaps the first two, so the same call undoes itself: A, B,
  // C becomes B, A, C, then A, B, C again.
  Time(
      "move the main title's second child up, and back",
      [&] { forest.Move(main->child(1), main, 0); }, [&] { forest.Move(main->child(1), main, 0); });
  Time(
      "indent the main title's second child",
      [&] { forest.Move(main->child(1), main->child(0), main->child(0)->ChildCount()); },
      [&] { forest.Move(main->child(0)->LastChild(), main, 1); });
  // The item is appended to the trash, so the undo finds it as the last child and leaves earlier
  // trash alone.
  Time(
      "delete the main title's second child into the trash",
      [&] { forest.Move(main->child(1), doc.TrashItem(), doc.TrashItem()->ChildCount()); },
      [&] { forest.Move(doc.TrashItem()->LastChild(), main, 1); });
  Time(
      "10,000 new items as the main title's last children",
      [&] {
        // Building the items is timed along with adding them.
        std::vector<std::unique_ptr<Item>> items;
        for (int i = 0; i < 10000; ++i)
          items.push_back(std::make_unique<Item>("item " + std::to_string(i)));
        forest.AppendAll(main, std::move(items));
      },
      [&] {
        // This count must match the number added above, or the main title's own children would be
        // destroyed or new ones left behind.
        for (int i = 0; i < 10000; ++i)
          forest.Destroy(main->LastChild());
      });
  return 0;
}
