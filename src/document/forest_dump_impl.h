// Template part of forest_dump.h.
#pragma once

#include "platform/cp932_codec.h"

namespace toburi {

// Each item's text is built whole and handed to out in one call. The buffer is then overwritten
// for the next item, so out must copy whatever it keeps.
template <class Out>
void DumpForestTo(const Forest &forest, Out &&out) {
  std::string text;
  // Runs on across the roots, matching absolute indices and ending as the item count.
  int index = 0;
  for (int r = 0; r < forest.RootCount(); ++r) {
    WalkSubtree(forest.root(r), [&](const Item *item, int level) {
      text = std::to_string(index++);
      text += ' ';
      text += std::to_string(level);
      text += ' ';
      text += cp932::EscapeForDump(item->title());
      text += '\n';
      item->body().ForEachLine([&](std::string_view line) {
        text += "  |";
        text += cp932::EscapeForDump(line);
        text += '\n';
      });
      out(std::string_view(text));
    });
  }
  out(std::string_view("items: " + std::to_string(index) + "\n"));
}

}  // namespace toburi
