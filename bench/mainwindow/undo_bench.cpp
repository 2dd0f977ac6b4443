// Undo and redo in the main window on a large document, each timed until the window is painted:
//   undo-bench DOC     figures as "name value" lines (times in milliseconds)
// - the main title's first child (with its subtree) moved down, undone, redone;
// - the trash holding 100,000 items (the main title's last children moved there) emptied,
//   undone, redone;
// - "全項目で置換" of a frequent word in every body, undone, redone;
// - the memory the history holds after 200 single-item commands (add, move, indent, outdent,
//   delete in turn), as it counts it and as the heap grew.
// Built against a tree without the history, it times the commands alone (the figures of today,
// for the same run as the new binary). Run it offscreen (QT_QPA_PLATFORM=offscreen).
#include <malloc.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include "bench_window.h"
#include "platform/cp932_codec.h"
#include "search/ui/replace_form.h"

#if __has_include("document/document_history.h")
#define TOBURI_HAS_HISTORY 1
#endif

using namespace toburi;
using namespace toburi::bench;

namespace {

struct Window {
  TMainForm &form;
  Document &doc() { return form.document(); }
  double Trigger(Command command) {
    return Timed(&form, [&] { form.action(command)->trigger(); });
  }
  void FocusTree() {
    form.activateWindow();
    form.tree()->setFocus(Qt::OtherFocusReason);
    Settle();
    form.RefreshWindowState();
  }
  // Times the command, then its undo and redo, each painted; check() tells whether the forest
  // is as before the command.
  template <class F, class G>
  void Figures(const char *name, F command, G undone) {
    std::printf("%s %.1f\n", name, Timed(&form, command));
#ifdef TOBURI_HAS_HISTORY
    FocusTree();
    const double undo = Trigger(Command::kUndo);
    const bool back = undone();
    const double redo = Trigger(Command::kRedo);
    const bool forth = !undone();
    std::printf("%s, undo %.1f%s\n", name, undo, back ? "" : " (WRONG: not undone)");
    std::printf("%s, redo %.1f%s\n", name, redo, forth ? "" : " (WRONG: not redone)");
#else
    (void)undone;
#endif
  }
};

// Moves the main title's last children (but the first) under `to` until it holds count items
// more, with the main title closed meanwhile and opened again afterwards, as it was.
int MoveUnder(TMainForm &form, Item *to, int count) {
  Document &doc = form.document();
  Item *main = doc.MainTitleItem();
  form.action(Command::kCollapseAll)->trigger();
  int moved = 0;
  while (moved < count && main->ChildCount() > 1 && main->LastChild() != to) {
    Item *last = main->LastChild();
    moved += last->SubtreeSize();
    doc.forest().Move(last, to, 0);
  }
  form.action(Command::kExpandAll)->trigger();
  Settle();
  return moved;
}

double HeapBytes() {
  return static_cast<double>(mallinfo2().uordblks);
}

void SingleItemCommands(Window &w) {
  Document &doc = w.doc();
  w.form.SelectItem(doc.MainTitleItem()->child(0)->child(0));
  w.FocusTree();
#ifdef TOBURI_HAS_HISTORY
  doc.history().Clear();
#endif
  const double heap = HeapBytes();
  const Command cycle[] = {Command::kAddAfter, Command::kMoveUp,  Command::kMoveDown,
                           Command::kIndent,   Command::kOutdent, Command::kDeleteItem};
  static_cast<SilentPrompter &>(w.form.prompter()).answer = Prompter::Answer::kOk;
  std::vector<double> times;
  for (int i = 0; i < 200; ++i)
    times.push_back(w.Trigger(cycle[i % 6]));
  Report("single-item command", times);
  std::printf("200 single-item commands, heap grown %.0f KB\n", (HeapBytes() - heap) / 1024);
#ifdef TOBURI_HAS_HISTORY
  std::printf("200 single-item commands, steps %zu, held by the history %.1f KB\n",
              doc.history().UndoCount(), static_cast<double>(doc.history().HeldBytes()) / 1024);
#endif
}

}  // namespace

int main(int argc, char **argv) {
  QApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: undo-bench DOC\n");
    return 2;
  }
  QTemporaryDir folder;
  const std::string settings = folder.filePath(QStringLiteral("toburi.ini")).toStdString();
  SilentPrompter prompter;
  std::unique_ptr<TMainForm> form = OpenWindow(prompter, settings, argv[1]);
  Window w{*form};
  Document &doc = w.doc();
  Item *main = doc.MainTitleItem();
  std::printf("items %d\n", doc.forest().ItemCount());

  // The main title's first child is given a large subtree.
  const int large = std::min(100000, doc.forest().ItemCount() / 3);
  Item *first = main->child(0);
  MoveUnder(*form, first, large);
  std::printf("items under the main title's first child %d\n", first->SubtreeSize());
  form->SelectItem(first);
  w.FocusTree();
  w.Figures(
      "move the main title's first child down",
      [&] { form->action(Command::kMoveDown)->trigger(); },
      [&] { return main->child(0) == first; });

  // 猫 is in one phrase of fifteen the bodies are made of.
  form->SelectItem(main->child(0));
  TReplaceForm *replace = form->replaceForm();
  replace->findChild<QComboBox *>(QStringLiteral("cbFindString"))
      ->setEditText(QStringLiteral("猫"));
  replace->findChild<QComboBox *>(QStringLiteral("cbReplaceString"))
      ->setEditText(QStringLiteral("犬"));
  prompter.answer = Prompter::Answer::kOk;
  const std::string cat = cp932::EncodeFromUtf8("猫");
  Item *probe = nullptr;
  int bodies = 0;
  for (Item *item : doc.forest().Order()) {
    if (item->body().Text().find(cat) == std::string_view::npos) continue;
    if (!probe) probe = item;
    ++bodies;
  }
  std::printf("bodies holding the word %d\n", bodies);
  w.Figures(
      "replace across all items",
      [&] { replace->findChild<QPushButton *>(QStringLiteral("btnReplaceEverywhere"))->click(); },
      [&] { return probe->body().Text().find(cat) != std::string_view::npos; });
  replace->hide();

  std::printf("items in the trash %d\n", MoveUnder(*form, doc.TrashItem(), large));
  prompter.answer = Prompter::Answer::kYes;
  w.Figures(
      "empty the trash", [&] { form->action(Command::kEmptyTrash)->trigger(); },
      [&] { return doc.TrashItem()->HasChildren(); });

  SingleItemCommands(w);
  doc.modified = false;
  return 0;
}
