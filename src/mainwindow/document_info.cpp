// The document information page's contents.
#include "mainwindow/document_info.h"

#include <algorithm>

namespace toburi {

// Gathers the page's three values from a document and sizes the grid column beside the captions;
// main_title stays empty when there is no main title item.
DocumentInfo ReadDocumentInfo(const Document &doc) {
  DocumentInfo info;
  if (const Item *main = doc.MainTitleItem()) info.main_title = main->title();
  info.file_name = doc.file_name;
  info.item_count = doc.forest().ItemCount();
  return info;
}

int InfoValueColumnWidth(int grid_width, int caption_column_width) {
  return std::max(0, grid_width - caption_column_width - 5);
}

}  // namespace toburi
