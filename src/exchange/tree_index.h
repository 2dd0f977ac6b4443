// The tree index: the whole forest drawn as a tree of titles, one line per item.
#pragma once

#include <string>
#include <vector>

#include "document/document.h"
#include "document/document_file.h"
#include "document/forest.h"
#include "exchange/text_form.h"

namespace toburi {

// One flag per level: true while the prefix column of that level draws the vertical line.
class BranchFlags {
 public:
  BranchFlags() : flags_(kCoveredLevels, true) {}
  bool operator[](int level) const {
    return level >= static_cast<int>(flags_.size()) || flags_[static_cast<std::size_t>(level)];
  }
  void Set(int level, bool value);

 private:
  static constexpr std::size_t kCoveredLevels = 17;  // levels 0 to MaxItemLevel, grown on need
  std::vector<bool> flags_;
};

// Calls line(text) for every item of the forest in absolute-index order, with text the item's
// line without its CR LF.
template <class F>
void ForEachTreeIndexLine(const Forest &forest, F line);

// Writes the tree index of doc's whole forest to path in form, replacing the file; refused
// when path is the document's own file (doc.file_name). replaced, when given, gets the number
// of bytes a UTF-8 file got as U+FFFD.
FileOutcome WriteTreeIndex(const Document &doc, const std::string &path, TextForm form = {},
                           std::size_t *replaced = nullptr);
// The same for a forest of no document file: nothing to refuse.
FileOutcome WriteTreeIndex(const Forest &forest, const std::string &path);

// The name the save dialog proposes for a tree index: the text export's proposal, or the main
// title's title (UTF-8) when there is none, with "INDEX" appended.
std::string TreeIndexProposal(const std::string &export_proposal,
                              const std::string &main_title_utf8);

namespace tree_index_piece {
inline constexpr char kLine[] = " \x84\xA0 ";    // " │ "
inline constexpr char kBlank[] = " \x81\x40 ";   // " 　 "
inline constexpr char kFirst[] = " \x84\xA1 ";   // " ┌ "
inline constexpr char kMiddle[] = " \x84\xA5 ";  // " ├ "
inline constexpr char kLast[] = " \x84\xA4 ";    // " └ "
// "■", "◎", "○", "・" by level 0, 1, 2, 3 and deeper.
const char *LevelMark(int level);
}  // namespace tree_index_piece

template <class F>
void ForEachTreeIndexLine(const Forest &forest, F line) {
  namespace piece = tree_index_piece;
  BranchFlags flags;
  std::string text;
  int previous_level = -1;
  for (int r = 0; r < forest.RootCount(); ++r) {
    WalkSubtree(forest.root(r), [&](const Item *item, int level) {
      text.clear();
      for (int p = 0; p < level; ++p)
        text += flags[p] ? piece::kLine : piece::kBlank;
      if (previous_level < 0) {
        text += piece::kFirst;
      } else {
        if (item->NextSibling()) {
          text += piece::kMiddle;
        } else {
          text += piece::kLast;
          flags.Set(level, false);
        }
        // Coming back up: the column of the level just left draws its line again.
        if (previous_level > level) flags.Set(previous_level, true);
      }
      text += piece::LevelMark(level);
      text += item->title();
      line(std::string_view(text));
      previous_level = level;
    });
  }
}

}  // namespace toburi
