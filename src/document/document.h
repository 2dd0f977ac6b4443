// The open document: the forest with its four fixed roots, the selection and the counters
// and flags every part of the program reads.
#pragma once

#include <string>

#include "document/document_history.h"
#include "document/forest.h"

namespace toburi {

inline constexpr int kMaxItemLevel = 16;
inline constexpr char kNonTitled[] = "NonTitled";

// Titles and bodies of the roots at start-up, in CP932.
namespace root_text {
extern const char kMainTitle[];   // メインタイトル
extern const char kWorkFolder[];  // 作業フォルダ
extern const char kWorkFolderBody[];
extern const char kTrash[];  // ゴミ箱
extern const char kTrashBody[];
extern const char kClipFolder[];  // クリップ
extern const char kClipFolderBody[];
extern const char kPlaceholderPrefix[];  // "[タイトル未定] ", 15 bytes
}  // namespace root_text

class Document : private ForestObserver {
 public:
  // The start-up document: main title, work folder, trash and clipboard folder.
  Document();
  ~Document() override;

  Forest &forest() { return forest_; }
  const Forest &forest() const { return forest_; }

  // The roots by position; the special folders are bound by position alone.
  Item *MainTitleItem() const { return forest_.root(0); }
  Item *WorkFolderItem() const { return forest_.root(1); }
  Item *TrashItem() const { return forest_.root(2); }
  Item *ClipFolderItem() const { return forest_.root(3); }
  bool IsSpecialFolder(const Item *item) const;

  // Adds the clipboard folder when the forest has only three roots (and, for a forest that
  // lost more, the missing ones), so that the four roots always exist.
  void FindSpecialFolders();
  void CreateClipFolder();

  Item *selection() const { return selection_; }
  void Select(Item *item) { selection_ = item; }

  // Every change of the forest, in steps to undo and redo (see HistoryStep).
  DocumentHistory &history() { return history_; }
  const DocumentHistory &history() const { return history_; }
  // The history's last step undone, or the last undone step done again; the item to select
  // then (nullptr for none) becomes the selection. ModifiedFlag follows: clear exactly when the
  // forest is the one last saved or loaded.
  Item *Undo();
  Item *Redo();
  // ModifiedFlag cleared: the forest is the file's (a save, a load, a new document).
  void MarkUnmodified();

  bool modified = false;               // ModifiedFlag
  int item_serial = 0;                 // ItemSerial
  std::string file_name = kNonTitled;  // DocumentFileName, as given (UTF-8 path)
  bool loading = false;                // DocumentLoading

  // "[タイトル未定] " and ItemSerial in decimal.
  std::string PlaceholderTitle() const;
  // A new empty item titled with the placeholder; ItemSerial grows by one.
  std::unique_ptr<Item> NewPlaceholderItem();

  // The data side of a new document: every item of level 1 or more is discarded, the main
  // title is reset with an empty body and selected, ItemSerial 0, "NonTitled", not modified,
  // no history.
  void Clear();

 private:
  void AboutToChange(const ForestChange &change) override;

  Forest forest_;
  DocumentHistory history_{forest_};
  Item *selection_ = nullptr;  // not owned; forgotten when its item leaves the forest
};

// The start-up roots: main title, work folder and trash with their start-up bodies (the
// clipboard folder is added by FindSpecialFolders).
std::vector<std::unique_ptr<Item>> StartupRoots();
std::unique_ptr<Item> NewClipFolder();

}  // namespace toburi
