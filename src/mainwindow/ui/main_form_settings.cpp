// The settings routines of the main window: read at start-up, applied, written at exit.
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QSplitter>
#include <algorithm>

#include "editor/ui/body_editor.h"
#include "editor/ui/ime_mode.h"
#include "mainwindow/toolbar_layout.h"
#include "mainwindow/ui/main_form.h"
#include "mainwindow/ui/title_field.h"
#include "mainwindow/ui/toolbar_docks.h"
#include "mainwindow/window_geometry.h"
#include "navigator/ui/navigator_tree.h"
#include "platform/ui/prompter.h"
#include "search/search_histories.h"
#include "settings/editor_settings.h"
#include "settings/settings_access.h"
#include "settings/settings_file.h"
#include "settings/ui/apply_editor_settings.h"
#include "settings/ui/navigator_fonts.h"

namespace toburi {
namespace {

using settings::Key;
using settings::SettingsFile;

constexpr int kSplitterWidth = 7;

WindowGeometry ToGeometry(const QRect &r) {
  return {r.left(), r.top(), r.width(), r.height()};
}

// [UNDO]: a negative number is taken as none at all (no steps, or steps kept only alone).
DocumentHistory::Limits HistoryLimits(const SettingsFile &file) {
  const auto steps = std::max(settings::ReadInteger(file, Key::kUndoSteps), 0);
  const auto mb = std::max(settings::ReadInteger(file, Key::kUndoMemoryMB), 0);
  // The shift turns megabytes into bytes: 64 becomes 67108864. The cast comes before the shift
  // because 2048 MB is 2147483648 bytes, one more than a 32-bit int can hold.
  return {static_cast<std::size_t>(steps), static_cast<std::size_t>(mb) << 20};
}

}  // namespace

// Builds a new SettingsFile on each call, so a routine that reads or writes several keys opens it
// once and passes that object on.
SettingsFile TMainForm::OpenSettings() const {
  return SettingsFile(options_.settings_path());
}

// Places the window, enters the last folder, applies the settings, then restores toolbars, recent
// files and search histories. The window is moved before the toolbar layout is read, since that
// reading takes x() and y().
void TMainForm::ReadStartupSettings() {
  SettingsFile file = OpenSettings();
  QScreen *screen = QGuiApplication::primaryScreen();
  // With no primary screen a plain 1024 by 768 area stands in, and the available area is then the
  // same.
  const QRect full = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
  const QRect available = screen ? screen->availableGeometry() : full;
  WindowGeometry g = settings::DefaultWindowGeometry(full.width(), full.height());
  // The defaults are worked out from the screen's size alone, so its origin is added. On a screen
  // starting at 1920, a default left of 100 becomes 2020.
  g.left += full.left();
  g.top += full.top();
  if (settings::ReadBoolean(file, Key::kFormRestore)) {
    // Each value falls back on its own: a file holding only a width still gets the default
    // position and height.
    g.width = settings::ReadIntegerOr(file, Key::kFormWidth, g.width);
    g.left = settings::ReadIntegerOr(file, Key::kFormLeft, g.left);
    g.top = settings::ReadIntegerOr(file, Key::kFormTop, g.top);
    g.height = settings::ReadIntegerOr(file, Key::kFormHeight, g.height);
  }
  // Fitted last, so that saved values from a larger or since removed screen are corrected as well
  // as the defaults.
  g = FitOnScreen(g, ToGeometry(available));
  move(g.left, g.top);
  resize(g.width, g.height);

  // The last folder becomes the current one; a folder that is gone leaves it as it was.
  std::string last = settings::ReadTextOr(file, Key::kPathLastOpened, options_.default_last_folder);
  if (!last.empty()) QDir::setCurrent(QFile::decodeName(QByteArray::fromStdString(last)));

  splitter_->setHandleWidth(kSplitterWidth);
  ApplySettings();

  // The layout, and the "ツールバー" entries ticked for the toolbars shown.
  docks_->Restore(ReadToolbarLayout(file, x(), y()));

  recent_files_.Load(settings::ReadListEntries(file, Key::kRecentFile));
  RebuildRecentMenu();
  ReadSearchHistories(file, search_.find_history, search_.replace_history);
}

// Reads all its values from the file again, so it can run at start-up and over a document being
// edited. Changes made to the editor inside the block are kept from counting as edits.
void TMainForm::ApplySettings() {
  SettingsFile file = OpenSettings();
  ApplyButtonSize(settings::ReadBoolean(file, Key::kToolBarSmallButtons));

  // Taken before the editor is touched, to be put back once the settings are in.
  const bool was_modified = Editor1->Modified();
  {
    // The earlier value is restored, not false, so a call made during another update leaves that
    // update's guard in place.
    const bool was_updating = editor_updating_;
    editor_updating_ = true;
    settings::ApplyTreeFontSettings(file, *TreeView1);

    settings::ApplyEditorSettings(file, *Editor1);
    tab_to_space_ = settings::ReadBoolean(file, Key::kEditorTabToSpace);
    right_wrap_ = settings::ReadBoolean(file, Key::kEditorRightWrap);
    // Comes after ApplyEditorSettings, because FitWrapWidth computes from the editor's margins,
    // line number bar and character width. Without right wrap the width is the stored number, held
    // between 0 and kMaxWrapByte.
    if (right_wrap_)
      FitWrapWidth();
    else
      Editor1->SetWrapByte(
          std::clamp(settings::ReadInteger(file, Key::kEditorWrapByte), 0, settings::kMaxWrapByte));
    Editor1->SetWordWrap(settings::ReadBoolean(file, Key::kEditorWordWrap));
    settings::ApplyNodeEditorSettings(file, *Editor2);
    // Applying settings is no edit, and keeps the text typed and not yet stored.
    Editor1->SetModified(was_modified);
    editor_updating_ = was_updating;
  }

  const bool ime_open = settings::ReadBoolean(file, Key::kEditorIMEOpen);
  Editor1->SetImeMode(ime_open ? ImeMode::Hira : ImeMode::DontCare);
  Editor2->SetImeMode(ime_open ? ImeMode::Hira : ImeMode::DontCare);
  ApplyImeMode(eTitle, ime_open ? ImeMode::Hira : ImeMode::DontCare);

  direct_edit_ = settings::ReadBoolean(file, Key::kTreeDirectEdit);
  // UpdateTreeReadOnly is called after direct_edit_ has its new value, and only when an item is
  // selected.
  if (doc_.selection()) UpdateTreeReadOnly(doc_.selection());
  enable_ijkl_ = settings::ReadBoolean(file, Key::kTreeEnableIJKL);
  TreeView1->SetIjklEnabled(enable_ijkl_);
  html_extension_ = HtmlExtension(settings::ReadText(file, Key::kHtmlExtType));
  RebuildPluginMenus();
  doc_.history().SetLimits(HistoryLimits(file));
}

void TMainForm::WriteExitSettings() {
  SettingsFile file = OpenSettings();
  // A maximized, minimized or full-screen window does not have its normal size, so the geometry
  // saved earlier is kept in those states.
  if (settings::ReadBoolean(file, Key::kFormRestore) &&
      !(windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen))) {
    settings::WriteBoolean(file, Key::kFormRestore, true);
    // x() and y() include the window frame while width() and height() leave it out, which matches
    // the move() and resize() used at start-up.
    settings::WriteInteger(file, Key::kFormTop, y());
    settings::WriteInteger(file, Key::kFormLeft, x());
    settings::WriteInteger(file, Key::kFormHeight, height());
    settings::WriteInteger(file, Key::kFormWidth, width());
  }
  settings::WriteListEntries(file, Key::kRecentFile, recent_files_.entries());
  std::string folder = QFile::encodeName(QDir::currentPath()).toStdString();
  // The stored folder ends in a slash: "/home/a" becomes "/home/a/", while the root "/" is not
  // doubled.
  if (folder.empty() || folder.back() != '/') folder += '/';
  settings::WriteText(file, Key::kPathLastOpened, folder);
  WriteSearchHistories(file, search_.find_history, search_.replace_history);
  WriteToolbarLayout(file, docks_->Capture());
  // A refused write ends the routine at that key; the window still closes.
  if (!file.ok()) prompter_->Error(this, QString::fromStdString(file.error_message()));
}

}  // namespace toburi
