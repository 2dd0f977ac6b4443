// The main window: its panes, and the wiring of actions, controls and the document.
#include "mainwindow/ui/main_form.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMimeData>
#include <QSplitter>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "document/ui/document_reading.h"
#include "document/ui/forest_model.h"
#include "editor/ui/body_editor.h"
#include "exchange/ui/import_dialog.h"
#include "exchange/ui/text_export_dialog.h"
#include "mainwindow/ui/header_strip.h"
#include "mainwindow/ui/key_state.h"
#include "mainwindow/ui/pane_splitter.h"
#include "mainwindow/ui/panel_bar.h"
#include "mainwindow/ui/title_field.h"
#include "navigator/ui/navigator_delegate.h"
#include "navigator/ui/navigator_tree.h"
#include "platform/font_substitution.h"
#include "platform/ui/prompter.h"
#include "platform/ui/version_window.h"
#include "plugins/ui/plugin_runner.h"
#include "printing/ui/preview_form.h"
#include "printing/ui/preview_host.h"
#include "search/ui/find_form.h"
#include "search/ui/replace_form.h"
#include "settings/settings_location.h"
#include "settings/ui/apply_editor_settings.h"

namespace toburi {
namespace {

using C = Command;

// Builds the main window and ties its parts together. The constructor makes the model over the
// document's forest, then menus, toolbars, panes and views, connects them, and runs Startup last.
// From then on control arrives by signals: a triggered action runs its routine, a new current
// index in the tree drives the editor pane, and changes of focus, clipboard or text selection
// refresh the state of the commands. An event filter and an idle handler look after layout, the
// late making of the companion windows and the key status. The destructor cuts the
// application-wide connections before it deletes anything.
QVBoxLayout *Column(QWidget *owner) {
  auto *layout = new QVBoxLayout(owner);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  return layout;
}

}  // namespace

TMainForm::TMainForm(Options options, QWidget *parent)
    : QMainWindow(parent), options_(std::move(options)), prompter_(options_.prompter) {
  setObjectName(QStringLiteral("MainForm"));
  if (!options_.settings_path) options_.settings_path = [] { return settings::SettingsFilePath(); };
  key_state_ = std::make_unique<KeyState>();
  menus_ = BuildMenus(menuBar(), actions_, this);
  toolbars_ = BuildToolbars(this, actions_, menus_);
  plugin_launcher_ = std::make_unique<DesktopLauncher>();
  setAcceptDrops(true);  // documents dropped from a file manager
  BuildPanes();
  BuildViews();
  BuildSafety();
  ConnectCommands();
  ConnectControls();
  ConnectViews();
  ConnectCompanionCommands();
  ConnectReading();
  Startup();
}

TMainForm::~TMainForm() {
  delete reading_;  // waits for a read under way
  // Closing the window moves the focus and empties the event queue: nothing of this window
  // may answer once it is being torn down.
  disconnect(qApp, nullptr, this, nullptr);
  disconnect(QGuiApplication::clipboard(), nullptr, this, nullptr);
  if (QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance())
    disconnect(dispatcher, nullptr, this, nullptr);
  jump_history_.SetOnChanged({});
  TreeView1->viewport()->removeEventFilter(this);
  TreeView1->removeEventFilter(this);
  Panel3->removeEventFilter(this);
  // The windows made for the run hold the search session and the hosts, which are members:
  // they go first.
  delete preview_form_;
  delete find_form_;
  delete replace_form_;
  delete version_window_;
  delete export_dialog_;
  delete import_dialog_;
  // The views go before the model they show.
  delete centralWidget();
}

void TMainForm::BuildPanes() {
  splitter_ = new PaneSplitter(this);
  splitter_->setObjectName(QStringLiteral("Splitter1"));
  // With the minimum width of 20 pixels set on both panes, dragging the splitter can make a pane
  // narrow but not make it vanish.
  splitter_->setChildrenCollapsible(false);
  navigator_pane_ = BuildNavigatorPane();
  editor_pane_ = BuildEditorPane();
  splitter_->addWidget(navigator_pane_);
  splitter_->addWidget(editor_pane_);
  // Width gained by enlarging the window goes to the editor pane; the navigator keeps its own.
  splitter_->setStretchFactor(0, 0);
  splitter_->setStretchFactor(1, 1);
  // The sizes count as proportions when the splitter is not 850 pixels wide.
  splitter_->setSizes({250, 600});
  setCentralWidget(splitter_);
}

QWidget *TMainForm::BuildNavigatorPane() {
  auto *pane = new QWidget(splitter_);
  pane->setObjectName(QStringLiteral("NavigatorPane"));
  QVBoxLayout *column = Column(pane);
  navigator_header_ = new HeaderStrip(QStringLiteral("  Navigator"), QColor(247, 167, 79), pane);
  column->addWidget(navigator_header_);

  pcNavigator = new NavigatorPages(pane);
  auto *tree_page = new QWidget(pcNavigator);
  QVBoxLayout *page = Column(tree_page);
  TreeView1 = new NavigatorTree(doc_.forest(), tree_page);
  page->addWidget(TreeView1, 1);
  pcNavigator->addTab(tree_page, QString::fromUtf8("ツリー表示"));
  column->addWidget(pcNavigator, 1);

  stbarTree = new PanelBar({80, 0}, pane);
  stbarTree->setObjectName(QStringLiteral("stbarTree"));
  column->addWidget(stbarTree);
  pane->setMinimumWidth(20);
  return pane;
}

QWidget *TMainForm::BuildEditorPane() {
  auto *pane = new QWidget(splitter_);
  pane->setObjectName(QStringLiteral("EditorPane"));
  QVBoxLayout *column = Column(pane);
  editor_header_ = new HeaderStrip(QStringLiteral("  Editor"), QColor(83, 172, 101), pane);
  column->addWidget(editor_header_);

  auto *title_bar = new QWidget(pane);
  auto *title_row = new QVBoxLayout(title_bar);
  title_row->setContentsMargins(2, 2, 2, 2);
  eTitle = new TitleField(title_bar);
  // "ＭＳ Ｐゴシック" 19 pixels high, by the installed family that stands in for it.
  QFont title_font(QString::fromStdString(SubstituteFontFamily("ＭＳ Ｐゴシック")));
  title_font.setPixelSize(16);
  eTitle->setFont(title_font);
  title_row->addWidget(eTitle);
  column->addWidget(title_bar);

  Panel3 = new QFrame(pane);
  Panel3->setObjectName(QStringLiteral("Panel3"));
  QVBoxLayout *inner = Column(Panel3);
  inner->setContentsMargins(3, 3, 3, 3);
  Editor1 = new BodyEditor(Panel3);
  Editor1->setObjectName(QStringLiteral("Editor1"));
  // Its look before any setting: system colours, which the settings' "current" defaults keep.
  settings::SetInitialBodyEditorLook(*Editor1);
  inner->addWidget(Editor1);
  column->addWidget(Panel3, 1);
  Panel3->installEventFilter(this);

  stbarEditor = new PanelBar({60, 50, 50, 50}, pane);
  stbarEditor->setObjectName(QStringLiteral("stbarEditor"));
  column->addWidget(stbarEditor);
  pane->setMinimumWidth(20);
  return pane;
}

void TMainForm::ConnectCommands() {
  const CommandActions &a = actions_;
  a.On(C::kNew, [this] { NewDocument(); });
  a.On(C::kOpen, [this] { OpenDocument(); });
  a.On(C::kSave, [this] { SaveDocument(); });
  a.On(C::kSaveAs, [this] { SaveDocumentAs(); });
  a.On(C::kImport, [this] { RunImport(); });
  a.On(C::kImportUnder, [this] { ImportTo(ImportTarget::kUnderItem); });
  a.On(C::kImportAfter, [this] { ImportTo(ImportTarget::kAfterItem); });
  a.On(C::kExportText, [this] { RunTextExport(); });
  a.On(C::kExportHtml, [this] { ExportHtml(); });
  // close() goes through closeEvent, so this command asks about the document just as the window's
  // own close button does.
  a.On(C::kExit, [this] { close(); });

  a.On(C::kUndo, [this] { RunEdit(EditCommand::kUndo); });
  a.On(C::kRedo, [this] { RunEdit(EditCommand::kRedo); });
  a.On(C::kCut, [this] { RunEdit(EditCommand::kCut); });
  a.On(C::kCopy, [this] { RunEdit(EditCommand::kCopy); });
  a.On(C::kPaste, [this] { RunEdit(EditCommand::kPaste); });
  a.On(C::kSelectAll, [this] { RunEdit(EditCommand::kSelectAll); });
  // Cut and copy in the tree's menu share the commands of the edit menu; paste passes a value of
  // its own, so that RunEdit can tell the two entries apart.
  a.On(C::kTreeCut, [this] { RunEdit(EditCommand::kCut); });
  a.On(C::kTreeCopy, [this] { RunEdit(EditCommand::kCopy); });
  a.On(C::kTreePaste, [this] { RunEdit(EditCommand::kTreeMenuPaste); });

  // c is captured by value: the lambda runs long after the loop has ended, when a reference to c
  // would dangle.
  for (C c :
       {C::kInsertBefore, C::kAddAfter, C::kAddChild, C::kDeleteItem, C::kTreeDelete, C::kOutdent,
        C::kIndent, C::kMoveUp, C::kMoveDown, C::kTreeMoveDown, C::kEmptyTrash, C::kEmptyTrashMenu,
        C::kExpandAll, C::kCollapseAll, C::kJumpMain, C::kJumpWork, C::kJumpTrash})
    a.On(c, [this, c] { RunItemCommand(c); });

  for (C c : {C::kFocusToggle, C::kFocusTitle, C::kFocusPages})
    a.On(c, [this, c] { FocusKey(c); });

  // Commands whose windows come with their own work: they say so until then.
  for (C c : {C::kExportRichText, C::kInsertFromFile, C::kItemsFromFile, C::kItemsFromClipboard,
              C::kDocumentSettings, C::kPlugins})
    a.On(c, [this] { ShowUnfinished(); });
  a[C::kWorkToMain]->setEnabled(false);
}

void TMainForm::ConnectControls() {
  // Title field.
  connect(eTitle, &QLineEdit::textChanged, this, &TMainForm::eTitleChange);
  connect(eTitle, &TitleField::entered, this, [this] {
    ++title_session_;  // a new visit: its edits are a new step
    RefreshWindowState();
  });
  connect(eTitle, &TitleField::clicked, this, &TMainForm::RefreshWindowState);
  connect(eTitle, &TitleField::doubleClicked, this, &TMainForm::RefreshWindowState);
  connect(eTitle, &QLineEdit::selectionChanged, this, &TMainForm::RefreshWindowState);
  connect(eTitle, &TitleField::contextMenuWanted, this,
          [this](const QPoint &at) { menus_.pmEditor->popup(at); });

  // Body editor.
  connect(Editor1, &BodyEditor::changed, this, &TMainForm::Editor1Change);
  connect(Editor1, &BodyEditor::entered, this, &TMainForm::RefreshWindowState);
  connect(Editor1, &BodyEditor::caretMoved, this, &TMainForm::Editor1CaretMoved);
  connect(Editor1, &BodyEditor::selectionChanged, this, &TMainForm::Editor1SelectionChange);
  connect(Editor1, &BodyEditor::rowsDrawn, this, [this](int, int) { UpdateEditorScrollBars(); });
  connect(Editor1, &BodyEditor::doubleClicked, this, &TMainForm::Editor1DblClick);
  connect(Editor1, &BodyEditor::keyDown, this, &TMainForm::Editor1KeyDown);
  Editor1->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(Editor1, &QWidget::customContextMenuRequested, this,
          [this](const QPoint &at) { menus_.pmEditor->popup(Editor1->mapToGlobal(at)); });

  // Navigator tree.
  connect(TreeView1->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex &current, const QModelIndex &) {
            Item *coming = ForestModel::ItemOf(current);
            TreeView1Changing(doc_.selection(), coming);
            TreeView1Change(coming);
          });
  connect(TreeView1, &NavigatorTree::entered, this, &TMainForm::RefreshWindowState);
  connect(TreeView1, &NavigatorTree::mousePressed, this, &TMainForm::TreeView1MouseDown);
  connect(TreeView1, &ForestView::collapsed, this, &TMainForm::TreeView1Collapsed);
  connect(TreeView1, &NavigatorTree::contextMenuWanted, this, &TMainForm::TreeContextMenu);
  connect(TreeView1, &NavigatorTree::ijklMove, this, &TMainForm::IjklMove);
  connect(TreeView1, &NavigatorTree::dropHint, this,
          [this](const QString &hint) { ShowTreeStatus(hint); });
  connect(TreeView1, &NavigatorTree::dropped, this, &TMainForm::DropOnTree);
  connect(TreeView1->delegate(), &NavigatorDelegate::editStarted, this, [this] {
    title_editing_ = true;
    TreeView1->SetTitleEditing(true);
  });
  connect(TreeView1->delegate(), &NavigatorDelegate::editAccepted, this,
          &TMainForm::TitleEditAccepted);
  // Expanding and collapsing changes a book's or a folder's picture.
  connect(TreeView1, &NavigatorTree::expanded, TreeView1->viewport(),
          qOverload<>(&QWidget::update));
  connect(TreeView1, &NavigatorTree::collapsed, TreeView1->viewport(),
          qOverload<>(&QWidget::update));
  connect(TreeView1, &NavigatorTree::expansionFinished, this, &TMainForm::MainTitleOpened);

  TreeView1->viewport()->installEventFilter(this);
  TreeView1->installEventFilter(this);  // the item commands' keys
  jump_history_.SetOnChanged([this] { RebuildJumpMenu(); });

  // Paste follows whether the system clipboard holds text; asked once per change, not per
  // keystroke (asking the clipboard can mean a round trip to another program).
  QClipboard *clipboard = QGuiApplication::clipboard();
  auto clipboard_changed = [this, clipboard] {
    const QMimeData *data = clipboard->mimeData();
    clipboard_has_text_ = data && data->hasText();
    RefreshWindowState();
  };
  connect(clipboard, &QClipboard::dataChanged, this, clipboard_changed);
  const QMimeData *data = clipboard->mimeData();
  clipboard_has_text_ = data && data->hasText();

  connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
    if (now && now != menuBar()) last_focus_ = now;
    RefreshWindowState();
  });
  // UpdateKeyStatus as the idle handler: whenever the event queue has been emptied.
  if (QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance())
    connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, &TMainForm::UpdateKeyStatus);
}

void TMainForm::Startup() {
  doc_.item_serial = 0;
  doc_.loading = false;
  doc_.file_name = kNonTitled;
  proposals_.Clear();
  ReadStartupSettings();
  pcNavigator->setCurrentIndex(0);
  doc_.FindSpecialFolders();
  // The main title is selected and takes the empty body editor's text: an empty body.
  doc_.Select(doc_.MainTitleItem());
  {
    QSignalBlocker quiet(TreeView1->selectionModel());
    TreeView1->setCurrentIndex(TreeView1->IndexOf(doc_.MainTitleItem()));
  }
  ShowItemInEditor(doc_.MainTitleItem());
  StoreEditorIntoItem(doc_.MainTitleItem());
  TreeView1->SetDropHighlight(true);
  TreeView1->setFocus(Qt::OtherFocusReason);  // the window opens with the tree in hand
  // Read at once: the window opens with the document in it.
  if (!options_.document_argument.empty())
    ReadIntoWindow(options_.document_argument, /*by_path=*/true, /*in_background=*/false);
  doc_.MarkUnmodified();
  RefreshWindowState();
  Editor1CaretMoved();
  UpdateKeyStatus();
  safety_->Start();
}

void TMainForm::showEvent(QShowEvent *event) {
  QMainWindow::showEvent(event);
  // Show events come again whenever a hidden or minimized window returns, hence the flag.
  if (shown_once_) return;
  shown_once_ = true;
  // The editor pane's layout is computed once when the window is first shown.
  Panel3Resize();
}

bool TMainForm::eventFilter(QObject *object, QEvent *event) {
  if (object == Panel3 && event->type() == QEvent::Resize) Panel3Resize();
  if (object == TreeView1 && event->type() == QEvent::KeyPress &&
      TakeItemKey(static_cast<QKeyEvent *>(event)))
    return true;
  // The event type first: while the tree is being destroyed, its viewport may not be asked for.
  const bool tree_painted = event->type() == QEvent::Paint && object == TreeView1->viewport();
  // The windows around this one are made after the first paint, and after the main title of a
  // document opened from the command line is open (its paint comes then).
  if (tree_painted && !companions_begun_ && !TreeView1->Expanding()) {
    companions_begun_ = true;
    QTimer::singleShot(0, this, &TMainForm::MakeCompanionWindowsLater);
  }
  return QMainWindow::eventFilter(object, event);
}

void TMainForm::closeEvent(QCloseEvent *event) {
  if (reading_->Reading()) {
    close_when_read_ = true;  // asked again once the read is over
    event->ignore();
    return;
  }
  if (!QueryCloseDocument()) {
    event->ignore();
    return;
  }
  WriteExitSettings();
  safety_->Exit();
  event->accept();
}

void TMainForm::ShowUnfinished() {
  prompter_->Inform(this, QString::fromUtf8("この機能は未完成です"));
}

}  // namespace toburi
