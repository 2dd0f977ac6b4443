// Which picture a navigator row shows, by the item's place and state.
#pragma once

namespace toburi {

// Picture numbers in the tree's list; the selected look of each is the next number.
enum TreeImage : int {
  kImageBookClosed = 0,
  kImageBookOpen = 2,
  kImageFolderClosed = 4,
  kImageFolderOpen = 6,
  kImageTrashEmpty = 8,
  kImageTrashFull = 10,
  kImageLevel1 = 12,  // blue square
  kImageLevel2 = 14,  // blue circle
  kImageDeeper = 16,  // small green dot
  kImageClipEmpty = 18,
  kImageClipFull = 20,
  kTreeImageCount = 22,
};

struct TreeRow {
  int root_position = -1;  // 0 to 3 for the four fixed roots, -1 for any other item
  int level = 0;
  bool expanded = false;
  bool has_children = false;
  bool selected = false;
};

// The picture number for the row, or -1 for a root item beyond the fourth (it has none of its
// own).
int TreeImageFor(const TreeRow &row);

}  // namespace toburi
