// The wiring of the recovery copies, the document lock and the changed-on-disk questions.
#include "editor/ui/body_editor.h"
#include "mainwindow/editor_pane_rules.h"
#include "mainwindow/ui/main_form.h"
#include "mainwindow/ui/panel_bar.h"
#include "platform/expand_tabs.h"

#include <string_view>
#include <vector>

namespace toburi {

void TMainForm::BuildSafety() {
  DocumentSafety::Host host;
  host.doc = &doc_;
  host.prompter = prompter_;
  host.window = this;
  host.pending_text = [this] { return PendingEditorText(); };
  host.show_status = [this](const QString &text) {
    // A progress text or a hint shown now stays; the warning comes when it goes.
    const QString shown = stbarTree->Text(1);
    const bool ours = shown.isEmpty() || shown == recovery_warning_;
    recovery_warning_ = text;
    if (ours) stbarTree->SetText(1, text);
  };
  host.load = [this](const std::string &path) {
    doc_.loading = true;
    const bool loaded = LoadIntoWindow(path);
    doc_.loading = false;
    return loaded;
  };
  host.select = [this](int index) {
    if (Item *item = doc_.forest().ItemAt(index)) SelectItem(item);
  };
  safety_ = std::make_unique<DocumentSafety>(std::move(host), options_.safety);
}

std::optional<recovery::PendingText> TMainForm::PendingEditorText() const {
  Item *item = doc_.selection();
  if (!item || doc_.IsSpecialFolder(item) || !Editor1->Modified()) return std::nullopt;
  recovery::PendingText pending;
  pending.item = item;
  // As StoreEditorIntoItem makes it: tabs expanded when the setting says so, a placeholder
  // title taken from the first line.
  if (tab_to_space_ && Editor1->LineCount() > 0) {
    pending.body = Body::FromText(ExpandTabs(Editor1->Text(), Editor1->TabWidth()));
  } else if (!Editor1->IsEmpty()) {
    // Straight from the editor's lines: one copy of the text, however many lines it has.
    const std::vector<std::string> &lines = Editor1->Store().Lines();
    pending.body.SetLines(std::vector<std::string_view>(lines.begin(), lines.end()));
  }
  if (!pending.body.Empty())
    pending.title = TitleFromFirstLine(item->title(), pending.body.FirstLine());
  return pending;
}

}  // namespace toburi
