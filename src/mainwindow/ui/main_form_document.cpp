// The document commands: new, open, save, save as, the recent files and the close question.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include "document/document_file.h"
#include "document/ui/document_reading.h"
#include "document/ui/forest_model.h"
#include "editor/ui/body_editor.h"
#include "exchange/export_proposals.h"
#include "mainwindow/ui/main_form.h"
#include "mainwindow/ui/panel_bar.h"
#include "mainwindow/ui/title_field.h"
#include "navigator/ui/navigator_tree.h"
#include "platform/cp932_codec.h"
#include "platform/help_topics.h"
#include "platform/path_rules.h"
#include "platform/ui/input_gate.h"
#include "platform/ui/prompter.h"
#include "platform/ui/wait_cursor.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace toburi {
namespace {

QString PathText(const std::string &path) {
  return QFile::decodeName(QByteArray::fromStdString(path));
}

// A document replaced by a load leaves its memory free in holes of the heap, which the new one
// fills only in part: the whole free pages go back to the system (about 100 MB after reopening
// a document of a million items, in some 20 ms).
void GiveBackFreedMemory() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

std::string PathBytes(const QString &path) {
  return QFile::encodeName(path).toStdString();
}

QString Utf8(const char *text) {
  return QString::fromUtf8(text);
}

}  // namespace

void TMainForm::SetProgress(const QString &text) {
  // A narrow panel cuts a progress text in the middle: its end says how far the work is.
  if (text.isEmpty())
    ShowTreeStatus(text);
  else
    stbarTree->SetText(1, text, Qt::ElideMiddle);
  stbarTree->RepaintNow();
}

void TMainForm::ShowTreeStatus(const QString &text) {
  stbarTree->SetText(1, text.isEmpty() ? recovery_warning_ : text);
}

QString TMainForm::LastFolder() const {
  return QDir::currentPath();
}

void TMainForm::SetLastFolder(const QString &folder) {
  if (!folder.isEmpty() && folder != QDir::currentPath()) QDir::setCurrent(folder);
}

void TMainForm::MoveLastFolderTo(const QString &chosen_path) {
  SetLastFolder(QFileInfo(chosen_path).absolutePath());
}

// --- The close question -------------------------------------------------------------------

bool TMainForm::QueryCloseDocument() {
  CommitPendingInput();
  Item *s = doc_.selection();
  if (Editor1->Modified() && s && !doc_.IsSpecialFolder(s)) StoreEditorIntoItem(s);
  bool answer = true;
  if (doc_.modified) {
    switch (prompter_->Ask(this, Utf8("閉じる前に保存しますか"), Prompter::Buttons::kYesNoCancel)) {
      case Prompter::Answer::kYes:
        answer = SaveDocument();
        break;
      case Prompter::Answer::kNo:
        answer = true;
        break;
      default:
        answer = false;
        break;
    }
  }
  if (answer) {
    AddToRecentFiles();
    emit documentClosing();
  }
  return answer;
}

void TMainForm::AddToRecentFiles() {
  recent_files_.Add(doc_.file_name);
  RebuildRecentMenu();
}

void TMainForm::RebuildRecentMenu() {
  for (QAction *entry : recent_actions_)
    delete entry;
  recent_actions_.clear();
  for (const std::string &path : recent_files_.entries()) {
    QString text = PathText(path);
    text.replace(QLatin1Char('&'), QStringLiteral("&&"));  // a path's "&" is no accelerator
    auto *entry = new QAction(text, menus_.file);
    connect(entry, &QAction::triggered, this, [this, path] { OpenRecentFile(path); });
    menus_.file->addAction(entry);
    recent_actions_.push_back(entry);
  }
}

// --- New ----------------------------------------------------------------------------------

void TMainForm::ClearDocument() {
  {
    const bool was = TreeView1->updatesEnabled();
    TreeView1->setUpdatesEnabled(false);
    doc_.Clear();
    SelectItem(doc_.MainTitleItem());
    eTitle->SetTitleText(Utf8("メインタイトル"));
    Editor1->Clear();
    StoreEditorIntoItem(doc_.MainTitleItem());
    TreeView1->setUpdatesEnabled(was);
  }
  TreeView1->setFocus(Qt::OtherFocusReason);
}

bool TMainForm::NewDocument() {
  if (!QueryCloseDocument()) return false;
  const WaitCursor wait;
  SetProgress(Utf8("新規文書設定中..."));
  doc_.item_serial = 0;
  ClearDocument();
  Editor1->Clear();
  UpdateKeyStatus();
  doc_.FindSpecialFolders();
  SelectItem(doc_.MainTitleItem());
  ShowItemInEditor(doc_.MainTitleItem());
  doc_.MarkUnmodified();
  SetProgress({});
  doc_.file_name = kNonTitled;
  safety_->Closed();
  emit documentReplaced();
  ClearJumpHistory();
  RefreshWindowState();
  return true;
}

// --- Open ---------------------------------------------------------------------------------

void TMainForm::ConnectReading() {
  reading_ = new DocumentReading(this);
  input_gate_ = new InputGate(this);
  connect(reading_, &DocumentReading::finished, this, &TMainForm::DocumentRead);
  connect(reading_, &DocumentReading::progressed, this, [this](int per_mille) {
    SetProgress(Utf8("ファイル読み込み中... ") + QString::number(per_mille / 10) + u'%');
  });
}

bool TMainForm::ReadIntoWindow(const std::string &path, bool by_path, bool in_background) {
  if (reading_->Reading()) return false;  // one read at a time
  switch (safety_->BeforeOpen(path)) {
    case DocumentSafety::OpenStep::kDone:
      return true;
    case DocumentSafety::OpenStep::kCancel:
      return false;
    case DocumentSafety::OpenStep::kLoad:
      break;
  }
  SetProgress(Utf8("ファイル読み込み中..."));
  reading_file_ = true;  // the progress text stays, whatever expansion the load ends
  read_by_path_ = by_path;
  input_gate_->Close();
  reading_->Start(path, in_background);
  return true;
}

void TMainForm::DocumentRead() {
  const WaitCursor wait;  // over the message, or the new forest going in
  input_gate_->Open();
  reading_file_ = false;
  ReadDocumentResult read = reading_->Take();
  const std::string path = reading_->path();
  if (!read.outcome.ok()) {
    // The document stays exactly as it was, unsaved changes and all.
    SetProgress({});
    prompter_->Error(this, QString::fromUtf8(read.outcome.message));
    safety_->Opened(path, /*loaded=*/false);
    RefreshWindowState();
  } else {
    doc_.loading = true;
    reading_file_ = true;
    std::vector<std::unique_ptr<Item>> replaced = TakeReadDocument(doc_, std::move(read), path);
    ClearJumpHistory();
    proposals_.Clear();
    emit documentReplaced();
    // Shown afresh from item 0.
    Item *main = doc_.MainTitleItem();
    {
      QSignalBlocker quiet(TreeView1->selectionModel());
      TreeView1->setCurrentIndex(TreeView1->IndexOf(main));
    }
    doc_.Select(main);
    ShowItemInEditor(main);
    UpdateTreeReadOnly(main);
    doc_.MarkUnmodified();
    safety_->Opened(path, /*loaded=*/true);
    RefreshWindowState();
    reading_file_ = false;
    ExpandMainTitle();
    if (read_by_path_) {
      recent_files_.Remove(doc_.file_name);
      RebuildRecentMenu();
      SelectItem(main);
      TreeView1->scrollToTop();
    }
    doc_.loading = false;
    ClearJumpHistory();
    // Nothing refers to the replaced items any more; a million take a while to free.
    DocumentReading::LetGo(std::move(replaced));
  }
  if (close_when_read_) {
    close_when_read_ = false;
    QTimer::singleShot(0, this, &QWidget::close);
  }
}

void TMainForm::ExpandMainTitle() {
  // A large main title opens between turns of the event loop, the window painted and answering
  // meanwhile; the load's progress text stays until it is open.
  TreeView1->ExpandSubtreeInSlices(TreeView1->IndexOf(doc_.MainTitleItem()));
  SetProgress(TreeView1->Expanding() ? Utf8("ファイル読み込み中...") : QString());
}

void TMainForm::MainTitleOpened(bool complete) {
  if (!reading_file_) SetProgress({});
  if (complete) GiveBackFreedMemory();
}

void TMainForm::OpenDocument() {
  if (!QueryCloseDocument()) return;
  Prompter::FileRequest request;
  request.title = Utf8("開く");
  request.filters = {Utf8("TOBURIファイル(*.tbr) (*.tbr *.qlx)"), Utf8("全てのファイル (*)")};
  request.directory = LastFolder();
  request.help_context = kHelpOpenDocument;
  if (std::optional<QString> chosen = prompter_->OpenFileName(this, request)) {
    MoveLastFolderTo(*chosen);
    ReadIntoWindow(PathBytes(*chosen), /*by_path=*/false);
  }
}

void TMainForm::OpenDocumentByPath(const std::string &path) {
  ReadIntoWindow(path, /*by_path=*/true);
}

void TMainForm::OpenRecentFile(const std::string &path) {
  // A file that is gone says so and nothing else: the document open now is not closed for it
  // (no question, no recent entry, the find window stays).
  if (!path::Exists(path)) {
    prompter_->Inform(this, Utf8("ファイルが見つかりません"));
    return;
  }
  if (!QueryCloseDocument()) return;
  OpenDocumentByPath(path);
}

// --- Save ---------------------------------------------------------------------------------

bool TMainForm::SaveDocument() {
  CommitPendingInput();
  if (doc_.file_name == kNonTitled) return SaveDocumentAs();
  switch (safety_->BeforeSave()) {
    case DocumentSafety::SaveStep::kSaveAs:
      return SaveDocumentAs();
    case DocumentSafety::SaveStep::kStop:
      return false;
    case DocumentSafety::SaveStep::kWrite:
      break;
  }
  return WriteToFile();
}

bool TMainForm::SaveDocumentAs() {
  CommitPendingInput();  // a title edited in place may be the name proposed
  Prompter::FileRequest request;
  request.filters = {Utf8("TOBURI形式(*.tbr) (*.tbr *.qlx)")};
  request.default_suffix = QStringLiteral("tbr");
  request.directory = LastFolder();
  request.proposed_name = doc_.file_name == kNonTitled
                              ? QString::fromStdString(MainTitleFileName(doc_))
                              : PathText(doc_.file_name);
  request.help_context = kHelpSaveAs;
  std::optional<QString> chosen = prompter_->SaveFileName(this, request);
  if (!chosen) return false;
  MoveLastFolderTo(*chosen);
  const std::string path = PathBytes(QFileInfo(*chosen).absoluteFilePath());
  if (!safety_->BeforeSaveAs(path)) return false;
  doc_.file_name = path;
  return WriteToFile();
}

bool TMainForm::WriteToFile() {
  const WaitCursor wait;  // the prompter gives its questions and messages the normal cursor
  auto go_on = [this] {
    return prompter_->Ask(this, QString::fromUtf8(file_message::kBackupQuestion),
                          Prompter::Buttons::kYesNo) == Prompter::Answer::kYes;
  };
  auto store = [this] {
    // The editor's text goes in first; its selection and view stay as they were.
    Item *s = doc_.selection();
    if (s && !doc_.IsSpecialFolder(s)) {
      BytePos start = Editor1->SelStart(), length = Editor1->SelLength();
      int top = Editor1->TopRow();
      StoreEditorIntoItem(s);
      Editor1->SetSelStart(start);
      Editor1->SetSelLength(length);
      Editor1->SetTopRow(top);
    }
    SetProgress(Utf8("保存中..."));
  };
  // The file layer writes the new file whole before the old one becomes the backup.
  FileOutcome outcome = SaveDocumentFile(doc_, doc_.file_name, go_on, store);
  SetProgress({});
  if (outcome.kind == FileOutcome::Kind::kCancelled) {
    RefreshWindowState();
    return false;
  }
  if (!outcome.ok()) {
    prompter_->Error(this, QString::fromUtf8(outcome.message));
    RefreshWindowState();
    return false;
  }
  Editor1->SetModified(false);
  safety_->Saved();
  RefreshWindowState();
  return true;
}

}  // namespace toburi
