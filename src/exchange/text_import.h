// The hierarchical text import: lines beginning with "." are titles, one dot per level; the
// other lines are the body of the title above them.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

#include "document/document.h"
#include "exchange/import_encoding.h"
#include "platform/byte_block.h"

namespace toburi {

namespace import_text {
extern const char kFailed[];  // "インポートに失敗しました"
extern const char kLooseLines[];  // "階層なしデータがありましたので、作業フォルダに追加しました"
extern const char kLooseTitle[];  // "インポート" (CP932), the item that takes the loose lines
}  // namespace import_text

// The text an import reads: up to the first byte 0x1A, which ends it.
inline std::string_view ImportTextProper(std::string_view text) {
  return text.substr(0, text.find('\x1A'));
}

// Calls line(text) for each line of an import text already cut at its end (ImportTextProper):
// a line ends at CR, an LF right after the CR belongs to the line end, and a lone LF is an
// ordinary byte. The text is split byte by byte, so no byte before a CR can take it into a
// character. A line that returns bool stops the walk by returning false. (A file without any
// CR comes here with its LFs turned into CRs: ImportBytesOf.)
template <class F>
void ForEachImportLineOf(std::string_view proper, F line) {
  std::size_t pos = 0;
  while (pos < proper.size()) {
    std::size_t cr = proper.find('\r', pos);
    if (cr == std::string_view::npos) cr = proper.size();
    std::string_view piece = proper.substr(pos, cr - pos);
    if constexpr (std::is_same_v<decltype(line(piece)), bool>) {
      if (!line(piece)) return;
    } else {
      line(piece);
    }
    pos = cr + 1;
    if (pos < proper.size() && proper[pos] == '\n') ++pos;
  }
}

// The same on a whole import text: 0x1A ends it.
template <class F>
void ForEachImportLine(std::string_view text, F line) {
  ForEachImportLineOf(ImportTextProper(text), line);
}

struct ImportResult {
  bool ok = true;            // false: the file could not be read
  std::string message;       // then what failed: import_text::kFailed, the file and why
  bool loose_lines = false;  // lines before the first title went to the work folder
  bool added = false;        // anything was added (the document is then modified)
  Item *first = nullptr;     // the item to expand with its subtree; it is selected
  std::size_t replaced = 0;  // characters of a UTF-8 file that became "?"
};

// Builds the items of text into doc. With as_child the file's one-dot titles become children
// of target, otherwise its siblings (placed at the end of target's siblings); with target the
// main title and as_child false, the import makes the document anew (see the .cpp).
// loose_lines_added, when given, is called once the loose-lines item is in the work folder and
// before anything else is added.
ImportResult ImportTextBytes(Document &doc, std::string_view text, Item *target, bool as_child,
                             const std::function<void()> &loose_lines_added = {});

// The same on text already in a block; the new bodies view their lines in it where they can.
ImportResult ImportTextBlock(Document &doc, const SharedBytes &block, Item *target, bool as_child,
                             const std::function<void()> &loose_lines_added = {});

// The same on a file's bytes as ImportBytesOf gives them: in the given encoding, UTF-8 turned
// into CP932 first, and the LFs of a file without any CR taken as its line ends.
// The file's block is let go once the text is made from it (a UTF-8 file's is not needed then).
ImportResult ImportFileBytes(Document &doc, SharedBytes file, ImportEncoding encoding, Item *target,
                             bool as_child, const std::function<void()> &loose_lines_added = {});

// Reads the file at path and imports it as ImportFileBytes does.
ImportResult ImportText(Document &doc, const std::string &path, Item *target, bool as_child,
                        const std::function<void()> &loose_lines_added = {},
                        ImportEncoding encoding = ImportEncoding::kAuto);

}  // namespace toburi
