// The replace window.
#include "search/ui/replace_form.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <new>

#include "document/document.h"
#include "editor/ui/body_editor.h"
#include "editor/ui/ime_mode.h"
#include "platform/help_topics.h"
#include "platform/ui/help_key.h"
#include "platform/ui/prompter.h"
#include "platform/ui/wait_cursor.h"
#include "search/text_replace.h"
#include "search/ui/find_form.h"
#include "search/ui/history_combo_box.h"
#include "search/ui/search_window_frame.h"

namespace toburi {

namespace replace_message {
// The extern declarations in the header give these const arrays external linkage; without them a
// const at namespace scope would be private to this source.
const char16_t kNotEditable[] = u"この項目の本文は置換できません";
const char16_t kTooLong[] = u"置換すると本文が長くなりすぎます";
const char16_t kNoMemory[] = u"メモリが足りないため置換を最後まで行えませんでした";

// Each arg() fills the lowest-numbered marker left, so items must come before hits.
QString Question(std::size_t items, std::size_t hits) {
  return QStringLiteral("%1 項目の %2 箇所を置換します。よろしいですか？").arg(items).arg(hits);
}

QString Done(std::size_t hits) {
  return QStringLiteral("%1 箇所を置換しました").arg(hits);
}
}  // namespace replace_message

namespace {

// QDialog makes its push buttons auto-default, and a focused one would then take Enter from
// btnFindNext, so that is switched off here.
QPushButton *Button(const char16_t *caption, const char *name, QWidget *parent) {
  auto *button = new QPushButton(QString::fromUtf16(caption), parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setAutoDefault(false);
  button->setMinimumWidth(button->sizeHint().width() + 12);  // room around the longest caption
  return button;
}

// The body text the editor holds, as the item will store it: every line followed by CR LF.
std::string EditorBodyText(const BodyEditor &editor) {
  // An empty editor stands for an empty body, not for one blank line.
  if (editor.IsEmpty()) return {};
  return editor.Text() + "\r\n";
}

}  // namespace

TReplaceForm::TReplaceForm(FindHost &host, SearchSession &session, QWidget *main_window)
    : QDialog(main_window), host_(host), session_(session) {
  setObjectName(QStringLiteral("ReplaceForm"));
  setWindowTitle(QStringLiteral("置換"));
  setModal(false);
  setSizeGripEnabled(true);
  // The control pointers have no value until this has run, and nearly every other method reads
  // them.
  BuildControls();
  resize(520, 200);
}

TReplaceForm::~TReplaceForm() = default;

void TReplaceForm::BuildControls() {
  auto *find_label = new QLabel(QStringLiteral("検索文字列"), this);
  cbFindString = new HistoryComboBox(session_.find_history, this);
  cbFindString->setObjectName(QStringLiteral("cbFindString"));
  find_label->setBuddy(cbFindString);
  auto *replace_label = new QLabel(QStringLiteral("置換後の文字列"), this);
  cbReplaceString = new HistoryComboBox(session_.replace_history, this);
  cbReplaceString->setObjectName(QStringLiteral("cbReplaceString"));
  replace_label->setBuddy(cbReplaceString);
  // The input method opens when a field gets the focus.
  ApplyImeMode(cbFindString, ImeMode::Hira);
  ApplyImeMode(cbReplaceString, ImeMode::Hira);
  // CanReplaceNext depends on this text, so the host hears of every change to it.
  connect(cbFindString, &QComboBox::editTextChanged, this, [this] { host_.RefreshWindowState(); });

  ckbCheckUpperOrLower = new QCheckBox(QStringLiteral("大文字小文字を区別する"), this);
  ckbCheckUpperOrLower->setObjectName(QStringLiteral("ckbCheckUpperOrLower"));

  btnFindNext = Button(u"次を検索", "btnFindNext", this);
  btnFindNext->setDefault(true);  // Enter in a field
  btnReplaceNext = Button(u"置換して次に", "btnReplaceNext", this);
  btnReplaceNext->setShortcut(QKeySequence(Qt::Key_F4));
  btnReplaceAll = Button(u"すべて置換", "btnReplaceAll", this);
  btnReplaceEverywhere = Button(u"全項目で置換", "btnReplaceEverywhere", this);
  btnClose = Button(u"閉じる", "btnClose", this);
  btnHelp = Button(u"ﾍﾙﾌﾟ(&H)", "btnHelp", this);
  connect(btnFindNext, &QPushButton::clicked, this, &TReplaceForm::FindNextHit);
  connect(btnReplaceNext, &QPushButton::clicked, this, &TReplaceForm::ReplaceNext);
  connect(btnReplaceAll, &QPushButton::clicked, this, &TReplaceForm::ReplaceAllInBody);
  connect(btnReplaceEverywhere, &QPushButton::clicked, this, &TReplaceForm::ReplaceEverywhere);
  // reject() only hides the window, so its texts are still there the next time, and hideEvent
  // tells the host.
  connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
  connect(btnHelp, &QPushButton::clicked, this, [this] { host_.ShowHelp(kHelpReplace); });
  GiveHelpKey(this, btnHelp);

  StatusBar1 = AddStatusBar(this, &status_panel_);
  StatusBar1->setSizeGripEnabled(false);  // the dialog has its own

  auto *fields = new QGridLayout;
  fields->addWidget(find_label, 0, 0);
  fields->addWidget(cbFindString, 0, 1);
  fields->addWidget(replace_label, 1, 0);
  fields->addWidget(cbReplaceString, 1, 1);
  fields->addWidget(ckbCheckUpperOrLower, 2, 1);
  fields->setColumnStretch(1, 1);
  // Row 3 is empty and takes the spare height, which keeps the fields together at the top.
  fields->setRowStretch(3, 1);
  LayOutSearchWindow(
      this, fields,
      {btnFindNext, btnReplaceNext, btnReplaceAll, btnReplaceEverywhere, btnClose, btnHelp},
      StatusBar1);
}

void TReplaceForm::ShowWindow() {
  BringToFront(this);
  cbFindString->setFocus();
}

// Asks for no selection or editable item, since ReplaceNext copes without either by going straight
// on to the search.
bool TReplaceForm::CanReplaceNext() const {
  return !cbFindString->IsEmpty();
}

QWidget *TReplaceForm::MessageParent() {
  return isVisible() ? this : parentWidget();  // F4 also runs with the window hidden
}

void TReplaceForm::SetStatus(const QString &text) {
  status_panel_->setText(text);
}

// The find and replace commands all pass through here first. Only the search text is required; an
// empty replacement is let through.
bool TReplaceForm::SearchText(std::string &text) {
  text = cbFindString->Bytes();
  if (text.empty()) {
    host_.HostPrompter().Inform(MessageParent(), QString::fromUtf16(find_message::kNoSearchText));
    cbFindString->setFocus();
    return false;
  }
  // The texts used go to the top of their histories, also when F4 came from the main window.
  cbFindString->AddTextToHistory();
  cbReplaceString->AddTextToHistory();
  return true;
}

// Reads the replacement and the check box at the moment of the call, so a replacer must be made
// anew for each command.
TextReplacer TReplaceForm::MakeReplacer(const std::string &find) {
  return TextReplacer(find, cbReplaceString->Bytes(), ckbCheckUpperOrLower->isChecked());
}

// False with no item selected, on a special folder, or while the editor is disabled. Callers test
// it before they change the editor or search its text.
bool TReplaceForm::SelectionEditable() const {
  const Document &doc = host_.HostDocument();
  const Item *item = doc.selection();
  return item && !doc.IsSpecialFolder(item) && host_.HostBodyEditor().isEnabled();
}

// Searches the editor's text from byte offset from and selects the hit. The line break that
// EditorBodyText adds comes at the very end, so an offset found there is the same offset in the
// editor. Without a hit it returns false and leaves the selection alone.
bool TReplaceForm::SelectNextIn(const std::string &find, TextReplacer &replacer, BytePos from) {
  BodyEditor &editor = host_.HostBodyEditor();
  std::size_t q = replacer.NextHit(EditorBodyText(editor), from);
  if (q == std::string::npos) return false;
  editor.SetSelStart(q);
  editor.SetSelLength(find.size());
  editor.ScrollCaretIntoView();
  return true;
}

void TReplaceForm::FindNextHit() {
  std::string find;
  if (!SearchText(find)) return;
  TextReplacer replacer = MakeReplacer(find);
  Document &doc = host_.HostDocument();
  if (SelectionEditable()) {
    BodyEditor &editor = host_.HostBodyEditor();
    // Starting at the end of the selection steps past the current hit: one of 3 bytes at 10
    // continues at 13.
    if (SelectNextIn(find, replacer, editor.SelStart() + editor.SelLength())) return;
  }
  // On into the items that follow, whose bodies the editor can change.
  Item *next = nullptr;
  // The search goes forward in the forest's order and does not wrap round to items before the
  // selected one.
  const std::vector<Item *> &order = doc.forest().Order();
  for (std::size_t i = static_cast<std::size_t>(doc.forest().AbsoluteIndex(doc.selection()) + 1);
       i < order.size() && !next; ++i) {
    Item *item = order[i];
    // These bodies are read from the items, not through the editor. Special folders are passed
    // over because SelectionEditable would refuse a replacement there.
    if (IsSearchedItem(doc, item) && !doc.IsSpecialFolder(item) &&
        replacer.NextHit(item->body().Text(), 0) != std::string::npos)
      next = item;
  }
  if (!next) {
    host_.HostPrompter().Inform(MessageParent(), QString::fromUtf16(find_message::kNoNext));
    return;
  }
  // The item must be selected first, because SelectNextIn searches whatever the editor holds.
  host_.SelectItem(next);
  SelectNextIn(find, replacer, 0);
}

// When the selection is not a hit, this only moves to the next one, so the user sees each hit
// before a further call replaces it.
void TReplaceForm::ReplaceNext() {
  std::string find;
  if (!SearchText(find)) return;
  if (SelectionEditable()) {
    BodyEditor &editor = host_.HostBodyEditor();
    TextReplacer replacer = MakeReplacer(find);
    // The selected text itself is tested, under the current case setting, so a hit selected by
    // hand counts too.
    if (editor.HasSelection() && replacer.Matches(editor.SelectedText())) {
      editor.InsertText(replacer.replacement());  // one undo step; the caret ends after it
      SetStatus(replace_message::Done(1));
    }
  }
  // The search resumes at the caret behind the inserted text, so replacing "a" by "aa" does not
  // find its own result again.
  FindNextHit();
}

void TReplaceForm::ReplaceAllInBody() {
  std::string find;
  if (!SearchText(find)) return;
  if (!SelectionEditable()) {
    host_.HostPrompter().Inform(MessageParent(), QString::fromUtf16(replace_message::kNotEditable));
    return;
  }
  BodyEditor &editor = host_.HostBodyEditor();
  const std::string old = editor.Text();
  TextReplacer replacer = MakeReplacer(find);
  std::string replaced;
  TextReplacer::Outcome o = replacer.Replace(EditorBodyText(editor), replaced);
  // Tested before the editor is touched, so a refusal leaves the body as it was.
  if (o.too_long) {
    host_.HostPrompter().Inform(MessageParent(), QString::fromUtf16(replace_message::kTooLong));
    return;
  }
  if (o.count == 0) {
    SetStatus(QStringLiteral("見つかりませんでした"));
    return;
  }
  // The editor holds the text without the final line break the body adds.
  if (replaced.size() >= 2 && replaced.compare(replaced.size() - 2, 2, "\r\n") == 0)
    replaced.resize(replaced.size() - 2);
  // Only the span from the first hit to the end of the last changes: one edit, one undo step.
  const std::size_t old_end = std::min(o.end, old.size());
  // Bytes after the last hit are left alone. With "cat" to "tiger" in "a cat, cat!", first is 2,
  // old_end 10 and kept_tail 1: the 8 bytes "cat, cat" are selected and 15 - 1 - 2 = 12 bytes,
  // "tiger, tiger", take their place.
  const std::size_t kept_tail = old.size() - old_end;
  editor.SetSelStart(o.first);
  editor.SetSelLength(old_end - o.first);
  editor.InsertText(
      std::string_view(replaced).substr(o.first, replaced.size() - kept_tail - o.first));
  editor.ScrollCaretIntoView();
  SetStatus(replace_message::Done(o.count));
}

void TReplaceForm::ReplaceEverywhere() {
  std::string find;
  if (!SearchText(find)) return;
  Document &doc = host_.HostDocument();
  // Remembered so that finding nothing, a body growing too long or a refused question can put the
  // flag back after the store below.
  const bool modified = doc.modified;
  // Counting and replacing work on the items' bodies, so text still only in the editor has to be
  // stored first.
  host_.StoreEditorIntoItem();
  TextReplacer replacer = MakeReplacer(find);
  // The counting pass supplies the numbers for the question and finds out about a body that would
  // be too long before any is replaced.
  ReplaceTally count = CountInBodies(doc, replacer);
  if (count.hits == 0 || count.too_long) {
    doc.modified = modified;
    if (count.too_long)
      host_.HostPrompter().Inform(MessageParent(), QString::fromUtf16(replace_message::kTooLong));
    else
      SetStatus(QStringLiteral("見つかりませんでした"));
    return;
  }
  if (host_.HostPrompter().Ask(MessageParent(), replace_message::Question(count.items, count.hits),
                               Prompter::Buttons::kOkCancel) != Prompter::Answer::kOk) {
    doc.modified = modified;
    return;
  }
  SetStatus(QStringLiteral("置換中..."));
  // The replacement keeps the event loop from running, so the message is painted at once or it
  // would not show until the work is over.
  StatusBar1->repaint();
  ReplaceTally done;
  bool out_of_memory = false;
  try {
    // The wait cursor and the history step both end with this block, before any message box opens.
    const WaitCursor wait;
    HistoryStep step(doc, step_name::kReplaceAll);  // however many items it changes
    done = ReplaceInBodies(doc, replacer);
  } catch (const std::bad_alloc &) {
    out_of_memory = true;  // the bodies replaced so far stay replaced
    doc.modified = true;
  }
  // Needed after a failure as well: the editor still shows the old text, and a later store would
  // write it back over the replaced body.
  host_.ShowItemInEditor();
  session_.results.Clear();
  host_.RefreshWindowState();
  if (out_of_memory) {
    SetStatus({});
    host_.HostPrompter().Error(MessageParent(), QString::fromUtf16(replace_message::kNoMemory));
    return;
  }
  SetStatus(replace_message::Done(done.hits));
}

void TReplaceForm::hideEvent(QHideEvent *event) {
  QDialog::hideEvent(event);
  host_.RefreshWindowState();
}

}  // namespace toburi
