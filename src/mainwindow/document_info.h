// What the navigator's document information page shows: the main title, the document's file
// name and the number of items in the whole tree.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "document/document.h"

namespace toburi {

// The captions of the three rows, in order (UTF-8).
inline constexpr std::array<std::string_view, 3> kDocumentInfoCaptions = {"メインタイトル",
                                                                          "ファイル名", "項目数"};

struct DocumentInfo {
  std::string main_title;  // CP932, the title of MainTitleItem
  std::string file_name;   // DocumentFileName: a UTF-8 path, or "NonTitled"
  int item_count = 0;      // every item, the four roots and all they hold included
};

DocumentInfo ReadDocumentInfo(const Document &doc);

// The value column's width: the grid's width less the caption column's and 5 pixels, never
// below 0.
int InfoValueColumnWidth(int grid_width, int caption_column_width);

}  // namespace toburi
