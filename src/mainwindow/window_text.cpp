// The main window's state texts.
#include "mainwindow/window_text.h"

#include <cstdio>

namespace toburi {

std::string WindowCaption(std::string_view file_name, bool modified, bool read_only) {
  std::string caption = "とぶり - ";
  caption += file_name;
  // The order is fixed: with both flags set the read-only mark comes before the star.
  if (read_only) caption += " [読み取り専用]";
  if (modified) caption += " *";
  return caption;
}

std::string PositionText(int absolute_index, int item_count) {
  // Two 32-bit numbers of at most 11 characters each, the slash and the terminator fit. An index
  // of -1 shows as 0.
  char text[32];
  std::snprintf(text, sizeof text, "%3d/%3d", absolute_index + 1, item_count);
  return text;
}

std::string CaretPositionText(int row, int column) {
  char text[32];
  std::snprintf(text, sizeof text, "%4d:%3d", row + 1, column + 1);
  return text;
}

}  // namespace toburi
