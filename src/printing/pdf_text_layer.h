// The text layer of the PDF files we print: the ToUnicode maps that tell a reader which
// character each glyph stands for. Qt's PDF writer builds them from the font's character map,
// taking for each glyph the lowest code point that maps to it, so a kanji that shares its
// glyph with a radical (目 with ⽬ U+2F6C, 一 with ⼀ U+2F00) comes back as the radical, and a
// blank as a tab. These routines put the characters that were drawn back in.
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace toburi {

// Code points the writer chose, mapped to the characters drawn with those glyphs.
using CodePointFixes = std::map<char16_t, char16_t>;

// The file from offset on is to become bytes.
struct PdfTailPatch {
  std::size_t offset = 0;
  std::string bytes;
};

// The rewrite of a complete PDF whose ToUnicode maps (in uncompressed streams, as Qt writes
// them) name code points of fixes: those maps rewritten and the cross-reference table moved to
// match. Nothing when no map changes, or when the file is not laid out as expected (the file
// is then left as it is).
std::optional<PdfTailPatch> FixToUnicodeMaps(std::string_view pdf, const CodePointFixes &fixes);

// True when pdf ends as a complete file does: its cross-reference table named at the end,
// then the end-of-file mark. A writer that lost bytes (a full disk) leaves no such end.
bool PdfIsComplete(std::string_view pdf);

// The last step of writing a PDF: checks that the file at path is complete and applies
// FixToUnicodeMaps to it in place. 0 when done, else the errno of the failed read or write,
// EIO for an incomplete file (the file may then be damaged: callers apply it to a temporary
// file only).
int FinishPdfFile(const std::string &path, const CodePointFixes &fixes);

}  // namespace toburi
