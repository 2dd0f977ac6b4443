// The text export of the main document: plain, formatted to a width, or hierarchical text.
#pragma once

#include <string>
#include <string_view>

#include "document/document.h"
#include "document/document_file.h"
#include "exchange/text_form.h"

namespace toburi {

enum class TextExportMode { PlainMode = 0, FormattedMode = 1, HierarchicalMode = 2 };

struct TextExportOptions {
  TextExportMode mode = TextExportMode::PlainMode;
  bool titles = true;
  bool numbers = true;
  int width = 72;  // FormattedMode: bytes per line, 10 to 120 as the dialog allows
  bool indent = true;
};

inline constexpr int kMinExportWidth = 10;
inline constexpr int kMaxExportWidth = 120;

// Writes the export of doc's main document through out, which has Line(text) (text, then
// CR LF) and Lines(text) (text made of whole lines, each already ending in CR LF).
template <class Out>
void WriteExport(const Document &doc, const TextExportOptions &options, Out &out);

// Writes the export of doc's main document to path in form, replacing the file; refused when
// path is the document's own file (doc.file_name). replaced, when given, gets the number of
// bytes a UTF-8 file got as U+FFFD.
FileOutcome ExportText(const Document &doc, const TextExportOptions &options,
                       const std::string &path, TextForm form = {},
                       std::size_t *replaced = nullptr);

// The bytes of the export, held in memory.
std::string ExportTextBytes(const Document &doc, const TextExportOptions &options,
                            TextForm form = {});

// Cuts one body line for FormattedMode: calls piece(text) for each output line's text (the
// indentation not included). A line takes every character that begins within its first
// `available` bytes, so a two-byte character beginning at the last byte makes it one longer;
// fewer than one byte available counts as one, so every piece holds a character.
template <class F>
void CutFormattedLine(std::string_view line, int available, F piece);

// The line of an item's title: dots in HierarchicalMode, the main title in brackets, the
// outline number when asked for.
std::string ExportTitleLine(const Item &item, int level, const TextExportOptions &options);

}  // namespace toburi

#include "exchange/text_export_impl.h"
