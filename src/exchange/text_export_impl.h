// Template part of text_export.h.
#pragma once

#include <algorithm>

#include "platform/cp932.h"

namespace toburi {

// Walks the main title's subtree and sends each item's optional title, body and closing blank line
// to the caller's sink. Formatted mode passes every body line through the cutter, which steps by
// whole CP932 characters; other modes send the body in one call. The do-while gives an empty line
// one empty piece, so blank body lines survive.
template <class F>
void CutFormattedLine(std::string_view line, int available, F piece) {
  const std::size_t a = static_cast<std::size_t>(std::max(available, 1));
  std::size_t start = 0;
  do {
    // With a = 3 and three two-byte characters, end goes 0, 2, 4: pieces of 4 and 2 bytes.
    std::size_t end = start;
    // Every character whose first byte lies within the first a bytes of the rest.
    while (end < line.size() && end - start < a)
      end += cp932::CharLength(line, end);
    piece(line.substr(start, end - start));
    start = end;
  } while (start < line.size());
}

template <class Out>
void WriteExport(const Document &doc, const TextExportOptions &options, Out &out) {
  const bool formatted = options.mode == TextExportMode::FormattedMode;
  const bool hierarchical = options.mode == TextExportMode::HierarchicalMode;
  std::string text, title;
  WalkSubtree(doc.MainTitleItem(), [&](const Item *item, int level) {
    if (options.titles) {
      ExportTitleLine(*item, level, options, title);
      out.Line(title);
      // In hierarchical text the import would read this blank as a body line.
      if (!hierarchical) out.Line({});
    }
    if (formatted) {
      const int indent = options.indent ? 2 * (level + 1) : 0;
      item->body().ForEachLine([&](std::string_view body_line) {
        CutFormattedLine(body_line, options.width - indent, [&](std::string_view piece) {
          text.assign(static_cast<std::size_t>(indent), ' ');
          text += piece;
          out.Line(text);
        });
      });
    } else {
      out.Lines(item->body().Text());  // the body's lines, each with its CR LF
    }
    out.Line({});
  });
}

}  // namespace toburi
