// The main window (TMainForm): the navigator tree on the left, the selected item's title and
// body on the right, the menus, toolbars and status bars. It owns the document for the whole
// run and is the one place that wires settings, document, actions and routines together.
//
// Other windows reach the document only through this class: the public routines below carry
// the names the rest of the program knows them by.
#pragma once

#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "document/document.h"
#include "document/item_operations.h"
#include "exchange/export_choices.h"
#include "exchange/export_proposals.h"
#include "exchange/import_encoding.h"
#include "exchange/make_items.h"
#include "exchange/text_export.h"
#include "exchange/text_form.h"
#include "mainwindow/display_modes.h"
#include "mainwindow/edit_routing.h"
#include "mainwindow/jump_history.h"
#include "mainwindow/recent_files.h"
#include "mainwindow/ui/command_actions.h"
#include "mainwindow/ui/main_menus.h"
#include "mainwindow/ui/navigator_tabs.h"
#include "mainwindow/ui/toolbars.h"
#include "mainwindow/wheel_steps.h"
#include "recovery/ui/document_safety.h"
#include "search/search_session.h"

class QSplitter;
class QTabWidget;
class QFrame;
class QLabel;

namespace toburi {

class BodyEditor;
class DocumentInfoGrid;
class DocumentReading;
class InputGate;
class FindHost;
class PluginLauncher;
class PreviewHost;
class TPreviewForm;
class TFindForm;
class TReplaceForm;
class TdlgExportToText;
class TdlgImport;
class VersionWindow;
struct ExportSession;
class HeaderStrip;
class KeyState;
class MakeItemsPage;
class NavigatorTree;
class PanelBar;
class Prompter;
class TitleField;
class ToolbarDocks;
namespace settings {
class SettingsFile;
}

class TMainForm : public QMainWindow {
  Q_OBJECT

 public:
  struct Options {
    Prompter *prompter = nullptr;  // not owned; every question and file dialog goes through it
    // Where the settings file is; asked afresh by every routine that reads or writes it.
    std::function<std::string()> settings_path;
    // The document named on the command line (an absolute path), or empty.
    std::string document_argument;
    // The folder the last-folder setting falls back to (the program's, or home when the
    // program's folder is not writable).
    std::string default_last_folder;
    // Recovery copies and document locks; without a folder there are none.
    DocumentSafety::Settings safety;
  };

  explicit TMainForm(Options options, QWidget *parent = nullptr);
  ~TMainForm() override;

  // --- What other windows use -------------------------------------------------------------
  Document &document() { return doc_; }
  Prompter &prompter() { return *prompter_; }
  BodyEditor *bodyEditor() const { return Editor1; }
  TitleField *titleField() const { return eTitle; }
  NavigatorTree *tree() const { return TreeView1; }
  QAction *action(Command id) const { return actions_[id]; }
  const MainMenus &menus() const { return menus_; }
  const Toolbars &toolbars() const { return toolbars_; }

  // Writes the body editor's text into item (at every write-back moment), sets
  // ModifiedFlag and clears the editor's modified mark. nullptr stores nothing into an item.
  void StoreEditorIntoItem(Item *item);
  // Loads item's title and body into the editor pane, the caret at the very beginning.
  void ShowItemInEditor(Item *item);
  // Caption, availability of every command, the tree keys and the navigator status bar.
  void RefreshWindowState();
  // Makes item the selection through the tree's own selection change (which stores the
  // editor into the item left and shows the new one) and scrolls it into view.
  void SelectItem(Item *item);
  // True while the program itself changes the editor pane (its changes are not edits).
  bool EditorUpdating() const { return editor_updating_; }
  // "この機能は未完成です".
  void ShowUnfinished();
  // The settings file applied to the window (also after the options dialog's OK).
  void ApplySettings();
  // The find results and the find and replace histories, shared by the find windows.
  SearchSession &searchSession() { return search_; }
  // The windows made once for the run (right after the window's first paint, or when first
  // asked for).
  TPreviewForm *previewForm() {
    EnsureCompanionWindows();
    return preview_form_;
  }
  TFindForm *findForm() {
    EnsureCompanionWindows();
    return find_form_;
  }
  TReplaceForm *replaceForm() {
    EnsureCompanionWindows();
    return replace_form_;
  }
  TdlgExportToText *exportDialog() {
    EnsureCompanionWindows();
    return export_dialog_;
  }
  TdlgImport *importDialog() {
    EnsureCompanionWindows();
    return import_dialog_;
  }
  DocumentSafety &safety() { return *safety_; }
  // Who starts the plug-ins' programs (tests record instead).
  void SetPluginLauncher(std::unique_ptr<PluginLauncher> launcher);

  // --- Document commands ------------------------------------------------------------------
  bool QueryCloseDocument();
  bool NewDocument();
  void OpenDocument();
  void OpenDocumentByPath(const std::string &path);
  void OpenRecentFile(const std::string &path);
  bool SaveDocument();
  bool SaveDocumentAs();
  const RecentFiles &recentFiles() const { return recent_files_; }

  // --- Export and import ------------------------------------------------------------------
  void RunTextExport();
  // Writes the main document as text; without a path the text export's save dialog asks for
  // one. The width and the indentation are the export dialog's.
  void ExportText(TextExportMode mode, bool titles, bool numbers,
                  std::optional<std::string> path = std::nullopt);
  void WriteTreeIndex();
  void ExportHtml();
  void RunImport();
  void ImportTo(ImportTarget target);

  // --- Navigator ---------------------------------------------------------------------------
  void AddToJumpHistory();
  void ClearJumpHistory();
  const JumpHistory &jumpHistory() const { return jump_history_; }
  void UpdateTreeReadOnly(const Item *item);
  void UpdateKeyStatus();
  void UpdateTreeShortcuts();
  void FitWrapWidth();
  void UpdateEditorScrollBars();

  // The state the edit commands are routed by.
  FocusKind CurrentFocus() const;
  // The control that has the focus; while the menu bar holds the keyboard (Alt pressed), the
  // control it gives the focus back to, so a menu opened from the keyboard shows the same
  // entries and keys as one opened with the mouse.
  QWidget *FocusedControl() const;

  // --- Display modes, navigator pages, toolbars (main_form_views.cpp) ---------------------
  void SetDisplayMode(DisplayMode mode);
  DisplayMode displayMode() const { return display_.mode(); }
  // Ticks and button states from each pane's shown state.
  void SyncPaneCommands();
  // Makes a navigator page active; the page change handling follows.
  void ShowNavigatorPage(NavigatorPage page);
  void FillDocumentInfo();
  void FitInfoColumn();
  // 20-pixel buttons with the 16-pixel pictures when small, else 28 and 24; the display, edit
  // and file toolbars then each go to the start of their row.
  void ApplyButtonSize(bool small);
  void SetStayOnTop(bool on);
  // One new item per line of the make-items editor, as the last children of parent.
  void MakeItemsFromText(Item *parent);
  BodyEditor *makeItemsEditor() const { return Editor2; }
  MakeItemsPage *makeItemsPage() const { return make_items_page_; }
  DocumentInfoGrid *documentInfoGrid() const { return sgDocInfo; }
  ToolbarDocks *toolbarDocks() const { return docks_; }
  QTabWidget *navigatorPages() const { return pcNavigator; }
  QSplitter *paneSplitter() const { return splitter_; }

 signals:
  // The document was replaced or emptied (a load attempt, a new document): the find results
  // no longer apply.
  void documentReplaced();
  // The document is about to be closed or replaced: the find window hides.
  void documentClosing();

 protected:
  bool event(QEvent *event) override;
  void closeEvent(QCloseEvent *event) override;
  void showEvent(QShowEvent *event) override;
  bool eventFilter(QObject *object, QEvent *event) override;
  void wheelEvent(QWheelEvent *event) override;
  // Tab and Shift+Tab go round the tree, the title field and the body editor in sight.
  bool focusNextPrevChild(bool next) override;
  void dragEnterEvent(QDragEnterEvent *event) override;
  void dragMoveEvent(QDragMoveEvent *event) override;
  void dropEvent(QDropEvent *event) override;

 private:
  // Building (main_form.cpp).
  void BuildPanes();
  QWidget *BuildNavigatorPane();
  QWidget *BuildEditorPane();
  void ConnectCommands();
  void ConnectControls();
  void Startup();

  // Editor pane events (main_form_editor.cpp).
  void eTitleChange(const QString &text);
  void Editor1Change();
  void Editor1CaretMoved();
  void Editor1SelectionChange();
  void Editor1DblClick();
  void Editor1KeyDown(QKeyEvent *event);
  void Panel3Resize();
  void FocusKey(Command command);
  void RunEdit(EditCommand command);

  // Navigator events and item commands (main_form_tree.cpp).
  void TreeView1Changing(Item *leaving, Item *coming);
  void TreeView1Change(Item *item);
  void TreeView1MouseDown();
  void TreeView1Collapsed(const QModelIndex &index);
  void TreeContextMenu(const QPoint &global_pos);
  void TitleEditAccepted(const QString &text);
  void RunItemCommand(Command command);
  // One item operation as one step of the history, named step.
  void RunItemOperation(OperationResult (*operation)(Document &), bool focus_tree,
                        const char *step);
  // top_before: the item at the top of the tree before the operation changed the rows.
  void ApplyOperationResult(const OperationResult &result, Item *top_before = nullptr);
  // The item's row is in the tree's rows: every item above it is open.
  bool RowShown(const Item *item) const;
  // Undo (or redo) of the document's last step, with the tree focused.
  void ReplayStep(bool redo);
  void DeleteItemCommand();
  void EmptyTrashCommand();
  void CollapseAllCommand();
  void DropOnTree(const QModelIndex &target, DropMode mode);
  void IjklMove(int key);
  // A key that reached the tree: true when it is an item command's, which the window takes.
  bool TakeItemKey(const QKeyEvent *event);
  void RebuildJumpMenu();
  void ExpandSubtree(Item *item);
  void CollapseSubtree(Item *item);

  // Document commands (main_form_document.cpp).
  void ClearDocument();
  // Reads path into the window: a large file on a worker thread, the window painting and
  // taking no input meanwhile (in_background false: at once, whatever its size). The forest
  // read then replaces the open one; a file that cannot be read leaves the document as it was.
  // by_path: opened by its name (a recent file, a drop, the command line), not from the dialog.
  // False when it does not come to reading: refused, or a read is under way already.
  bool ReadIntoWindow(const std::string &path, bool by_path, bool in_background = true);
  // The read is over: its forest goes in, or its message is shown.
  void DocumentRead();
  void ConnectReading();
  // Expands the main title's whole subtree (in slices when large) and clears the progress text
  // once it is open.
  void ExpandMainTitle();
  // The main title's expansion after a load is over (complete, or given up as the forest was
  // replaced): the load's progress text goes, unless a file is being read.
  void MainTitleOpened(bool complete);
  bool WriteToFile();
  void AddToRecentFiles();
  void RebuildRecentMenu();
  void SetProgress(const QString &text);
  // The navigator status bar's text panel: text, or when that is empty the standing warning.
  void ShowTreeStatus(const QString &text);
  QString LastFolder() const;
  void SetLastFolder(const QString &folder);
  void MoveLastFolderTo(const QString &chosen_path);

  // Export and import (main_form_exchange.cpp).
  ExportSession MakeExportSession(QString &last_folder);
  // The form the text export (html false) or the HTML export last wrote, from the settings,
  // and the form a dialog picked kept there when it changed.
  TextForm LastExportForm(bool html) const;
  void KeepExportForm(bool html, const TextForm &before, const TextForm &after) const;
  void StorePendingEditorText();
  // The body editor's text as storing it would make the selected item, when it has changes
  // not stored yet (the recovery copy holds them).
  std::optional<recovery::PendingText> PendingEditorText() const;
  void BuildSafety();
  // What is typed and not yet taken in (a composition, a title edited in place) goes in
  // before the document is saved, closed or read whole.
  void CommitPendingInput();

  // The windows around this one (main_form_windows.cpp).
  void ConnectCompanionCommands();
  void EnsureCompanionWindows();
  // Makes the next of those windows not made yet; false once all are.
  bool MakeNextCompanionWindow();
  // The same for all of them, one a turn of the event loop (after the first paint).
  void MakeCompanionWindowsLater();
  void ShowOptions();
  void RebuildPluginMenus();
  void RunPluginSlot(int slot);

  // Settings (main_form_settings.cpp).
  void ReadStartupSettings();
  void WriteExitSettings();
  settings::SettingsFile OpenSettings() const;

  // State (main_form_state.cpp).
  void SetEditorsEnabled(bool enabled);
  bool Composing() const;

  // Views (main_form_views.cpp): docks, pages, display modes and the help menu's commands.
  void BuildViews();
  void ConnectViews();
  void NavigatorPageChange();
  // Before the panes are arranged for mode: the focus leaves a pane going out of sight.
  void KeepFocusInSight(DisplayMode mode);
  // The control of the navigator page showing: the tree, the make-items editor, or the page
  // control itself on the information page.
  QWidget *NavigatorControl() const;
  void MakeItemsCommand(MakeItemsTarget target);
  void OpenHomePage();
  // The body or make-items editor that has the focus; the body editor otherwise.
  BodyEditor *FocusedEditor() const;

  Options options_;
  Prompter *prompter_;  // not owned
  Document doc_;
  JumpHistory jump_history_{doc_.forest()};
  RecentFiles recent_files_;
  SearchSession search_{doc_.forest()};
  ExportProposals proposals_;
  std::unique_ptr<KeyState> key_state_;
  std::unique_ptr<FindHost> find_host_;
  std::unique_ptr<PreviewHost> preview_host_;
  std::unique_ptr<PluginLauncher> plugin_launcher_;
  std::unique_ptr<DocumentSafety> safety_;
  QString recovery_warning_;  // stays in the status bar while the recovery copy cannot be written

  CommandActions actions_{this};
  MainMenus menus_;
  Toolbars toolbars_;

  // Components, named as the rest of the program knows them.
  QSplitter *splitter_ = nullptr;
  QWidget *navigator_pane_ = nullptr;
  HeaderStrip *navigator_header_ = nullptr;
  QTabWidget *pcNavigator = nullptr;
  NavigatorTree *TreeView1 = nullptr;
  PanelBar *stbarTree = nullptr;
  QWidget *editor_pane_ = nullptr;
  HeaderStrip *editor_header_ = nullptr;
  TitleField *eTitle = nullptr;
  QFrame *Panel3 = nullptr;
  BodyEditor *Editor1 = nullptr;
  PanelBar *stbarEditor = nullptr;
  ToolbarDocks *docks_ = nullptr;
  MakeItemsPage *make_items_page_ = nullptr;
  BodyEditor *Editor2 = nullptr;
  DocumentInfoGrid *sgDocInfo = nullptr;
  std::vector<QAction *> recent_actions_;
  std::vector<QAction *> jump_entries_;
  // Windows made once for the run, owned as this window's children.
  TPreviewForm *preview_form_ = nullptr;
  TFindForm *find_form_ = nullptr;
  TReplaceForm *replace_form_ = nullptr;
  VersionWindow *version_window_ = nullptr;
  TdlgExportToText *export_dialog_ = nullptr;
  TdlgImport *import_dialog_ = nullptr;

  // State of the window.
  bool editor_updating_ = false;     // EditorUpdating
  bool title_editing_ = false;       // TitleEditing
  std::uint64_t title_session_ = 1;  // the title field's visit: its edits make one step
  bool tab_to_space_ = false;
  bool right_wrap_ = true;
  bool direct_edit_ = false;
  bool enable_ijkl_ = true;
  bool clipboard_has_text_ = false;
  bool shown_once_ = false;
  bool companions_begun_ = false;  // MakeCompanionWindowsLater is under way or done
  QPointer<QWidget> last_focus_;   // the last control other than the menu bar to get the focus
  bool scroll_bars_updating_ = false;
  std::string html_extension_ = ".html";                    // HtmlExtension
  ImportEncoding import_encoding_ = ImportEncoding::kAuto;  // the import's last, for the run
  bool reading_file_ = false;           // a document is read, or its main title opening
  DocumentReading *reading_ = nullptr;  // a child
  InputGate *input_gate_ = nullptr;     // a child: closed while a document is read
  bool read_by_path_ = false;           // the read under way was asked for by the file name
  bool close_when_read_ = false;        // the window was asked to close during a read
  DisplayModeState display_;
  bool navigator_shown_ = true;
  bool editor_shown_ = true;
  WheelSteps wheel_steps_;
};

}  // namespace toburi
