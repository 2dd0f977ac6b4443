// Tree row pictures.
#include "navigator/tree_images.h"

namespace toburi {

// Picks a picture by root position, or by level for other items, then shifts it for selection.
int TreeImageFor(const TreeRow &row) {
  int image = -1;
  switch (row.root_position) {
    case 0:
      image = row.expanded ? kImageBookOpen : kImageBookClosed;
      break;
    case 1:
      image = row.expanded ? kImageFolderOpen : kImageFolderClosed;
      break;
    case 2:
      image = row.has_children ? kImageTrashFull : kImageTrashEmpty;
      break;
    case 3:
      image = row.has_children ? kImageClipFull : kImageClipEmpty;
      break;
    default:
      // Returns at once, since the selected step below would turn -1 into 0, the closed book.
      if (row.level == 0) return -1;
      image = row.level == 1 ? kImageLevel1 : row.level == 2 ? kImageLevel2 : kImageDeeper;
      break;
  }
  // A selected, expanded row at root position 1 gives 6 + 1 = 7.
  return image + (row.selected ? 1 : 0);
}

}  // namespace toburi
