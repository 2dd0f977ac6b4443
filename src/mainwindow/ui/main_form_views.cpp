// The window's views: the toolbar docks, the navigator's make-items and information pages,
// the display modes, stay on top, the mouse-wheel rule and the help menu's commands.
#include <QApplication>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>

#include "editor/ui/body_editor.h"
#include "mainwindow/document_info.h"
#include "mainwindow/editor_pane_rules.h"
#include "mainwindow/toolbar_layout.h"
#include "mainwindow/ui/document_info_page.h"
#include "mainwindow/ui/header_strip.h"
#include "mainwindow/ui/main_form.h"
#include "mainwindow/ui/make_items_page.h"
#include "mainwindow/ui/pane_splitter.h"
#include "mainwindow/ui/panel_bar.h"
#include "mainwindow/ui/title_field.h"
#include "mainwindow/ui/toolbar_docks.h"
#include "navigator/ui/navigator_tree.h"
#include "platform/cp932_codec.h"
#include "platform/help_topics.h"
#include "platform/ui/help_window.h"
#include "platform/ui/prompter.h"
#include "settings/settings_access.h"
#include "settings/settings_file.h"

namespace toburi {
namespace {

using C = Command;

// The View menu's "ツールバー" entries in the settings' toolbar order.
constexpr Command kToolbarToggles[] = {C::kToolbarFile, C::kToolbarEdit, C::kToolbarDisplay,
                                       C::kToolbarTreeEdit, C::kToolbarTree};

constexpr int kSmallButton = 20;
constexpr int kLargeButton = 28;

QString Utf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QBoxLayout *BoxOf(QWidget *widget) {
  return qobject_cast<QBoxLayout *>(widget->layout());
}

// Redrawing of the window suspended for a scope and resumed on every path.
class WindowUpdates {
 public:
  explicit WindowUpdates(QWidget *w) : w_(w) { w_->setUpdatesEnabled(false); }
  ~WindowUpdates() { w_->setUpdatesEnabled(true); }
  WindowUpdates(const WindowUpdates &) = delete;
  WindowUpdates &operator=(const WindowUpdates &) = delete;

 private:
  QWidget *w_;
};

// F1 while the editor's context menu is open shows the menu's help.
class MenuHelpKey : public QObject {
 public:
  MenuHelpKey(QObject *menu, int context) : QObject(menu), context_(context) {
    menu->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject *menu, QEvent *event) override {
    if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent *>(event)->key() != Qt::Key_F1)
      return false;
    static_cast<QWidget *>(menu)->close();
    ShowHelp(context_);
    return true;
  }

 private:
  int context_;
};

// The make-items editor shows the scroll bars it needs, by the body editor's rule.
void FitScrollBars(BodyEditor *editor) {
  static bool fitting = false;  // showing a bar repaints, which asks again
  if (fitting) return;
  fitting = true;
  NeededScrollBars need =
      ScrollBarsFor(editor->WrapByte(), editor->VisibleColumnCount(), editor->CaretColumn(),
                    editor->RowCount(), editor->VisibleRowCount());
  const ScrollBars bars = need.horizontal && need.vertical ? ScrollBars::Both
                          : need.horizontal                ? ScrollBars::Horizontal
                          : need.vertical                  ? ScrollBars::Vertical
                                                           : ScrollBars::None;
  if (editor->GetScrollBars() != bars) editor->SetScrollBars(bars);
  fitting = false;
}

}  // namespace

void TMainForm::BuildViews() {
  std::array<QAction *, kToolbarCount> toggles{};
  for (std::size_t i = 0; i < kToolbarCount; ++i) {
    toggles[i] = actions_[kToolbarToggles[i]];
    // The toolbar is shown and hidden wherever it is, floating included, by the docks.
    QObject::disconnect(toggles[i], &QAction::toggled, toolbars_.bars[i], &QToolBar::setVisible);
  }
  docks_ = new ToolbarDocks(this, toolbars_.bars, toggles);

  // "Dock971" under the menu, above the panes.
  QWidget *panes = takeCentralWidget();
  auto *central = new QWidget(this);
  auto *column = new QVBoxLayout(central);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(docks_->dock(Dock::kTop));
  column->addWidget(panes, 1);
  setCentralWidget(central);
  // "Dock972" at the top of the tree page, "Dock973" under the editor pane's header.
  BoxOf(pcNavigator->widget(0))->insertWidget(0, docks_->dock(Dock::kTree));
  BoxOf(editor_pane_)->insertWidget(1, docks_->dock(Dock::kEditor));
  docks_->Restore(DefaultToolbarLayout(x(), y()));

  make_items_page_ = new MakeItemsPage(pcNavigator);
  Editor2 = make_items_page_->Editor2;
  pcNavigator->addTab(make_items_page_, QStringLiteral("項目作成"));
  sgDocInfo = new DocumentInfoGrid(pcNavigator);
  pcNavigator->addTab(sgDocInfo, QStringLiteral("文書情報"));
  // A navigator strip without its pages keeps its status bar at the bottom.
  BoxOf(navigator_pane_)->insertStretch(BoxOf(navigator_pane_)->indexOf(stbarTree), 0);

  if (auto *splitter = qobject_cast<PaneSplitter *>(splitter_))
    splitter->SetModeSource([this] { return display_.mode(); });
}

void TMainForm::ConnectViews() {
  const CommandActions &a = actions_;
  a.On(C::kCycleDisplay, [this] { SetDisplayMode(NextDisplayMode(display_.mode())); });
  // The menu entries toggle their tick first, the buttons their pressed state; each asks the
  // other pane's entry of its own kind.
  connect(a[C::kShowNavigator], &QAction::triggered, this, [this](bool show) {
    SetDisplayMode(ModeForNavigator(show, actions_[C::kShowEditor]->isChecked()));
  });
  connect(a[C::kShowEditor], &QAction::triggered, this, [this](bool show) {
    SetDisplayMode(ModeForEditor(show, actions_[C::kShowNavigator]->isChecked()));
  });
  connect(a[C::kNavigatorButton], &QAction::triggered, this, [this](bool show) {
    SetDisplayMode(ModeForNavigator(show, actions_[C::kEditorButton]->isChecked()));
  });
  connect(a[C::kEditorButton], &QAction::triggered, this, [this](bool show) {
    SetDisplayMode(ModeForEditor(show, actions_[C::kNavigatorButton]->isChecked()));
  });
  connect(navigator_header_, &HeaderStrip::doubleClicked, this, [this] {
    SetDisplayMode(ModeForHeaderDoubleClick(PaneHeader::kNavigator, display_.mode()));
  });
  connect(editor_header_, &HeaderStrip::doubleClicked, this, [this] {
    SetDisplayMode(ModeForHeaderDoubleClick(PaneHeader::kEditor, display_.mode()));
  });

  a.On(C::kPageTree, [this] { ShowNavigatorPage(NavigatorPage::kTree); });
  a.On(C::kPageMakeItems, [this] { ShowNavigatorPage(NavigatorPage::kMakeItems); });
  a.On(C::kPageInfo, [this] { ShowNavigatorPage(NavigatorPage::kInfo); });
  connect(pcNavigator, &QTabWidget::currentChanged, this, [this] { NavigatorPageChange(); });

  connect(a[C::kStayOnTop], &QAction::triggered, this, [this](bool on) { SetStayOnTop(on); });
  a.On(C::kHomePage, [this] { OpenHomePage(); });
  // F1 anywhere in the window opens the help's contents; in the editor's menu, its page.
  auto *help_key = new QAction(this);
  help_key->setShortcut(QKeySequence(Qt::Key_F1));
  help_key->setShortcutContext(Qt::WindowShortcut);
  connect(help_key, &QAction::triggered, this, [] { ShowHelp(kHelpContents); });
  addAction(help_key);
  new MenuHelpKey(menus_.pmEditor, kHelpEditorMenu);

  connect(make_items_page_, &MakeItemsPage::makeItems, this, &TMainForm::MakeItemsCommand);
  connect(Editor2, &BodyEditor::doubleClicked, this, [this] { Editor2->SelectTokenAtCaret(); });
  // Cut, copy, undo and redo follow the make-items editor as they follow the body editor.
  connect(Editor2, &BodyEditor::selectionChanged, this, &TMainForm::RefreshWindowState);
  connect(Editor2, &BodyEditor::changed, this, &TMainForm::RefreshWindowState);
  connect(Editor2, &BodyEditor::rowsDrawn, this, [this](int, int) { FitScrollBars(Editor2); });
  Editor2->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(Editor2, &QWidget::customContextMenuRequested, this,
          [this](const QPoint &at) { menus_.pmEditor->popup(Editor2->mapToGlobal(at)); });
}

BodyEditor *TMainForm::FocusedEditor() const {
  const QWidget *focus = FocusedControl();
  if (Editor2 && focus && (focus == Editor2 || Editor2->isAncestorOf(focus))) return Editor2;
  return Editor1;
}

// --- Display modes ------------------------------------------------------------------------

void TMainForm::SetDisplayMode(DisplayMode mode) {
  const QList<int> sizes = splitter_->sizes();
  const int total = sizes.value(0) + sizes.value(1);
  const PaneArrangement &a = display_.Switch(mode, sizes.value(0), sizes.value(1));
  int navigator = a.navigator_fills  ? total - a.fixed_width
                  : a.use_remembered ? display_.remembered_navigator_width()
                                     : a.fixed_width;
  // A window narrowed since the width was taken still shows both panes.
  navigator =
      std::clamp(navigator, kPaneStripWidth, std::max(kPaneStripWidth, total - kPaneStripWidth));
  KeepFocusInSight(mode);
  {
    WindowUpdates quiet(this);
    pcNavigator->setVisible(a.page_control_shown);
    // The pane that fills takes what the window gains or loses; the other keeps its width.
    splitter_->setStretchFactor(0, a.navigator_fills ? 1 : 0);
    splitter_->setStretchFactor(1, a.navigator_fills ? 0 : 1);
    splitter_->setSizes({navigator, total - navigator});
  }
  actions_[C::kNavigatorButton]->setToolTip(Utf8(a.navigator_hint));
  actions_[C::kEditorButton]->setToolTip(Utf8(a.editor_hint));
  navigator_shown_ = a.navigator_shown;
  editor_shown_ = a.editor_shown;
  FitInfoColumn();
  SyncPaneCommands();
}

void TMainForm::KeepFocusInSight(DisplayMode mode) {
  // A control of the pane about to go out of sight hands the focus to the pane that shows,
  // before hiding it would pass the focus on to the next control (the title field, with its
  // whole text selected for the next key to replace).
  QWidget *focus = QApplication::focusWidget();
  if (!focus) return;
  if (mode == DisplayMode::EditorOnly && pcNavigator->isAncestorOf(focus)) {
    if (Editor1->isEnabled())
      Editor1->setFocus(Qt::OtherFocusReason);
    else if (eTitle->isEnabled())
      eTitle->setFocus(Qt::OtherFocusReason);  // its text stays as it was, not selected
  } else if (mode == DisplayMode::NavigatorOnly && editor_pane_->isAncestorOf(focus)) {
    NavigatorControl()->setFocus(Qt::OtherFocusReason);
  }
}

bool TMainForm::focusNextPrevChild(bool next) {
  QWidget *round[] = {NavigatorControl(), eTitle, Editor1};
  QWidget *focus = QApplication::focusWidget();
  const auto at = std::find_if(std::begin(round), std::end(round), [focus](QWidget *w) {
    return focus && (w == focus || w->isAncestorOf(focus));
  });
  // A control being hidden passes its focus on through here too: that is no Tab of the user.
  if (at == std::end(round) || !focus->isVisible()) return QMainWindow::focusNextPrevChild(next);
  // In sight: shown and enabled, and not squeezed into the strip of a collapsed pane.
  auto in_sight = [this](QWidget *w) {
    return w->isVisible() && w->isEnabled() &&
           !(display_.mode() == DisplayMode::NavigatorOnly && editor_pane_->isAncestorOf(w));
  };
  const int count = static_cast<int>(std::size(round));
  const int from = static_cast<int>(at - std::begin(round));
  for (int step = 1; step < count; ++step) {
    QWidget *w = round[(from + (next ? step : count - step)) % count];
    if (in_sight(w)) {
      w->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
      return true;
    }
  }
  return true;  // nothing else in sight takes it: the focus stays
}

QWidget *TMainForm::NavigatorControl() const {
  switch (static_cast<NavigatorPage>(pcNavigator->currentIndex())) {
    case NavigatorPage::kTree:
      return TreeView1;
    case NavigatorPage::kMakeItems:
      return Editor2;
    default:
      return pcNavigator;
  }
}

void TMainForm::SyncPaneCommands() {
  actions_[C::kShowNavigator]->setChecked(navigator_shown_);
  actions_[C::kShowEditor]->setChecked(editor_shown_);
  actions_[C::kNavigatorButton]->setChecked(actions_[C::kShowNavigator]->isChecked());
  actions_[C::kEditorButton]->setChecked(actions_[C::kShowEditor]->isChecked());
}

// --- Navigator pages ----------------------------------------------------------------------

void TMainForm::ShowNavigatorPage(NavigatorPage page) {
  const int index = static_cast<int>(page);
  if (pcNavigator->currentIndex() == index)
    NavigatorPageChange();
  else
    pcNavigator->setCurrentIndex(index);  // currentChanged runs the page change handling
}

void TMainForm::NavigatorPageChange() {
  const int page = pcNavigator->currentIndex();
  if (page == static_cast<int>(NavigatorPage::kTree))
    RefreshWindowState();
  else
    Editor1->setEnabled(false);
  if (page == static_cast<int>(NavigatorPage::kInfo)) {
    FillDocumentInfo();
    FitInfoColumn();
    sgDocInfo->setCurrentCell(std::max(sgDocInfo->currentRow(), 0), 1);
  }
}

void TMainForm::FillDocumentInfo() {
  sgDocInfo->Fill(ReadDocumentInfo(doc_));
}

void TMainForm::FitInfoColumn() {
  // The grid fills its page; a page not yet shown has not been given that width.
  QWidget *page_area = sgDocInfo->parentWidget();
  sgDocInfo->resize(page_area ? page_area->size() : sgDocInfo->size());
  sgDocInfo->FitValueColumn();
}

// --- Toolbars -----------------------------------------------------------------------------

void TMainForm::ApplyButtonSize(bool small) {
  toburi::ApplyButtonSize(toolbars_, actions_, small);
  const int side = small ? kSmallButton : kLargeButton;
  for (QToolBar *bar : toolbars_.bars) {
    // Buttons side by side as their size says, so the tree page holds its toolbars.
    bar->layout()->setSpacing(0);
    for (QAction *action : bar->actions()) {
      if (action->isSeparator()) continue;
      auto *button = qobject_cast<QToolButton *>(bar->widgetForAction(action));
      if (button && button != toolbars_.jump) button->setFixedSize(side, side);
    }
  }
  for (ToolbarId id : {ToolbarId::kDisplay, ToolbarId::kEdit, ToolbarId::kFile})
    docks_->BringToRowStart(id);
}

// --- The window ---------------------------------------------------------------------------

void TMainForm::SetStayOnTop(bool on) {
  const bool shown = isVisible();
  {
    WindowUpdates quiet(this);
    // Changing the window's flags takes it off the screen; it comes back below.
    setWindowFlag(Qt::WindowStaysOnTopHint, on);
    actions_[C::kStayOnTop]->setChecked(on);
  }
  if (shown) show();
  repaint();
}

void TMainForm::wheelEvent(QWheelEvent *event) {
  // A wheel turn no control took: the body editor scrolls one line per step of the wheel.
  event->accept();
  const int steps = wheel_steps_.Add(event->angleDelta().y());
  const ScrollBars bars = Editor1->GetScrollBars();
  if (steps == 0 || (bars != ScrollBars::Vertical && bars != ScrollBars::Both)) return;
  Editor1->SetTopRow(std::max(0, Editor1->TopRow() - steps));
}

void TMainForm::OpenHomePage() {
  const std::string address = settings::ReadText(OpenSettings(), settings::Key::kPathHomePage);
  const QString text = QString::fromStdString(cp932::DecodeToUtf8(address)).trimmed();
  if (text.isEmpty()) {
    ShowHelp(kHelpContents);
    return;
  }
  // A web address only: the setting names a page to read, never a program or a file to run.
  const QUrl url = QUrl::fromUserInput(text);
  if (!url.isValid() ||
      (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https"))) {
    prompter_->Inform(this, QStringLiteral("ホームページのアドレスが正しくありません: ") + text);
    return;
  }
  if (!QDesktopServices::openUrl(url))
    prompter_->Inform(this, QStringLiteral("ホームページを開けませんでした: ") + text);
}

// --- Making items -------------------------------------------------------------------------

void TMainForm::MakeItemsCommand(MakeItemsTarget target) {
  if (IsBlankText(Editor2->Text())) {
    prompter_->Inform(this, QStringLiteral("項目名を記入して下さい。"));
    Editor2->setFocus(Qt::OtherFocusReason);
    return;
  }
  MakeItemsFromText(MakeItemsParent(doc_, target));
}

void TMainForm::MakeItemsFromText(Item *parent) {
  if (!parent) return;
  // Its lines are the text's real lines while they are read.
  Editor2->SetWordWrap(false);
  if (Editor1->Modified()) StoreEditorIntoItem(doc_.selection());
  HistoryStep step(doc_, step_name::kMakeItems);
  MadeItems made;
  {
    // One insert for all the lines; the tree is drawn once afterwards.
    WindowUpdates quiet(TreeView1);
    made = AddItemsFromLines(doc_, parent, LinesForItems(Editor2->Lines()));
  }
  if (made.last) {
    // The last item is selected as every one would be in turn: the item left is stored, the
    // new one shown, and its body stored empty.
    SelectItem(made.last);
    const bool was_updating = editor_updating_;
    editor_updating_ = true;
    Editor1->Clear();
    editor_updating_ = was_updating;
    StoreEditorIntoItem(made.last);
  }
  Editor2->Clear();
  ShowNavigatorPage(NavigatorPage::kTree);
  Editor2->SetWrapByte(80);
  Editor2->SetWordWrap(true);
}

}  // namespace toburi
