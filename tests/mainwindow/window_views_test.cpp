// The Qt-free rules of the window's views: the display modes with their commands, the wheel
// steps, the toolbar layout with its settings keys, and the document information page.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mainwindow/display_modes.h"
#include "mainwindow/document_info.h"
#include "mainwindow/toolbar_layout.h"
#include "mainwindow/wheel_steps.h"
#include "platform/cp932_codec.h"
#include "settings/settings_file.h"

namespace toburi {
namespace {

using M = DisplayMode;

// --- Display modes ------------------------------------------------------------------------

struct ModeRow {
  const char *name;
  M mode;
  bool navigator_fills, remembered, pages, navigator_shown, editor_shown;
  const char *navigator_hint, *editor_hint;
  M next;
};

class ModeTable : public testing::TestWithParam<ModeRow> {};

TEST_P(ModeTable, ArrangementHintsAndCycle) {
  const ModeRow &r = GetParam();
  const PaneArrangement &a = ArrangementOf(r.mode);
  EXPECT_EQ(a.navigator_fills, r.navigator_fills);
  EXPECT_EQ(a.use_remembered, r.remembered);
  if (!r.remembered) {
    EXPECT_EQ(a.fixed_width, kPaneStripWidth);
  }
  EXPECT_EQ(a.page_control_shown, r.pages);
  EXPECT_EQ(a.navigator_shown, r.navigator_shown);
  EXPECT_EQ(a.editor_shown, r.editor_shown);
  EXPECT_EQ(a.navigator_hint, r.navigator_hint);
  EXPECT_EQ(a.editor_hint, r.editor_hint);
  EXPECT_EQ(NextDisplayMode(r.mode), r.next);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, ModeTable,
    testing::Values(ModeRow{"both", M::BothPanes, false, true, true, true, true,
                            "ナビゲータを非表示", "エディタを非表示", M::EditorOnly},
                    ModeRow{"navigator_only", M::NavigatorOnly, true, false, true, true, false,
                            "ナビゲータを非表示", "エディタを表示", M::BothPanes},
                    ModeRow{"editor_only", M::EditorOnly, false, false, false, false, true,
                            "ナビゲータを表示", "エディタを非表示", M::NavigatorOnly}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(DisplayModes, PaneCommandsNeverHideBothPanes) {
  // Navigator on/off with the editor shown or not, then editor on/off likewise.
  EXPECT_EQ(ModeForNavigator(true, true), M::BothPanes);
  EXPECT_EQ(ModeForNavigator(true, false), M::NavigatorOnly);
  EXPECT_EQ(ModeForNavigator(false, true), M::EditorOnly);
  EXPECT_EQ(ModeForNavigator(false, false), M::EditorOnly);
  EXPECT_EQ(ModeForEditor(true, true), M::BothPanes);
  EXPECT_EQ(ModeForEditor(true, false), M::EditorOnly);
  EXPECT_EQ(ModeForEditor(false, true), M::NavigatorOnly);
  // In EditorOnly, hiding the editor (the only pane shown) gives the navigator alone.
  EXPECT_EQ(ModeForEditor(false, ArrangementOf(M::EditorOnly).navigator_shown), M::NavigatorOnly);
}

TEST(DisplayModes, HeaderDoubleClicks) {
  using H = PaneHeader;
  EXPECT_EQ(ModeForHeaderDoubleClick(H::kNavigator, M::BothPanes), M::NavigatorOnly);
  EXPECT_EQ(ModeForHeaderDoubleClick(H::kEditor, M::BothPanes), M::EditorOnly);
  for (M mode : {M::NavigatorOnly, M::EditorOnly})
    for (H header : {H::kNavigator, H::kEditor})
      EXPECT_EQ(ModeForHeaderDoubleClick(header, mode), M::BothPanes);
}

TEST(DisplayModes, WidthsAreTakenOnlyWhenLeavingBothPanes) {
  DisplayModeState state;
  state.Switch(M::EditorOnly, 300, 500);
  EXPECT_EQ(state.remembered_navigator_width(), 300);
  // EditorOnly -> NavigatorOnly takes nothing: the strip is not a width to come back to.
  state.Switch(M::NavigatorOnly, 20, 780);
  state.Switch(M::BothPanes, 773, 20);
  EXPECT_EQ(state.remembered_navigator_width(), 300);
  EXPECT_EQ(state.remembered_editor_width(), 500);
  state.Switch(M::NavigatorOnly, 410, 390);
  EXPECT_EQ(state.remembered_navigator_width(), 410);
  EXPECT_EQ(state.mode(), M::NavigatorOnly);
}

TEST(DisplayModes, SplitterDragGivesTheResizedPaneOnePixelMore) {
  EXPECT_EQ(SplitterDragPosition(200, M::BothPanes), 201);
  EXPECT_EQ(SplitterDragPosition(200, M::EditorOnly), 201);
  // The editor is the pane docked right: one more pixel for it moves the handle left.
  EXPECT_EQ(SplitterDragPosition(200, M::NavigatorOnly), 199);
}

// --- Wheel steps --------------------------------------------------------------------------

TEST(WheelSteps, OneLinePerStepWhateverTheEvents) {
  WheelSteps mouse;
  EXPECT_EQ(mouse.Add(120), 1);
  EXPECT_EQ(mouse.Add(-120), -1);
  EXPECT_EQ(mouse.Add(240), 2);  // two notches in one event

  // A touchpad: 8 events of 15 units make one step, not eight.
  WheelSteps pad;
  int lines = 0;
  for (int i = 0; i < 16; ++i)
    lines += pad.Add(15);
  EXPECT_EQ(lines, 2);
  // A leftover of one direction does not delay the other.
  EXPECT_EQ(pad.Add(100), 0);
  EXPECT_EQ(pad.Add(-120), -1);
  EXPECT_EQ(pad.Add(-60), 0);
  EXPECT_EQ(pad.Add(-60), -1);
}

// --- Toolbar layout -----------------------------------------------------------------------

using T = ToolbarId;

std::vector<std::vector<T>> Rows(const ToolbarLayout &layout, Dock dock) {
  return DockRows(layout, dock);
}

TEST(ToolbarLayout, DockNames) {
  EXPECT_EQ(DockNamed("Dock971"), Dock::kTop);
  EXPECT_EQ(DockNamed("dock972"), Dock::kTree);
  EXPECT_EQ(DockNamed("Dock973"), Dock::kEditor);
  for (const char *name : {"", "Dock974", "Dock97", "MainForm"})
    EXPECT_EQ(DockNamed(name), Dock::kFloating) << name;
  EXPECT_EQ(DockName(Dock::kFloating), "");
}

TEST(ToolbarLayout, FirstStartWithoutAFile) {
  settings::SettingsFile file = settings::SettingsFile::InMemory("");
  ToolbarLayout layout = ReadToolbarLayout(file, 102, 76);
  EXPECT_EQ(Rows(layout, Dock::kTop),
            (std::vector<std::vector<T>>{{T::kFile, T::kEdit, T::kDisplay}}));
  EXPECT_EQ(Rows(layout, Dock::kTree), (std::vector<std::vector<T>>{{T::kTreeEdit}, {T::kTree}}));
  EXPECT_TRUE(Rows(layout, Dock::kEditor).empty());
  for (const ToolbarPlace &p : layout) {
    EXPECT_TRUE(p.visible);
    EXPECT_EQ(p.left, 102);
    EXPECT_EQ(p.top, 76);
  }
  EXPECT_EQ(layout, DefaultToolbarLayout(102, 76));
}

TEST(ToolbarLayout, DamagedValuesResetTheirKeyAlone) {
  settings::SettingsFile file = settings::SettingsFile::InMemory(
      "[ToolBar]\r\n"
      "Edit_DockPos=abc\r\nEditDock_Row=1\r\nEdit_DockedTo=Dock973\r\n"
      "TreeDock_Row=x\r\nTree_DockedTo=Dock999\r\nTree_Left=$40\r\nTree_Top=zz\r\n"
      "File_DockedTo=\r\nFile_Visible=?\r\nDisplay_Visible=0\r\n");
  ToolbarLayout layout = ReadToolbarLayout(file, 10, 20);
  const ToolbarPlace &edit = PlaceOf(layout, T::kEdit);
  EXPECT_EQ(edit.pos, 10);  // the default; its row and dock still read
  EXPECT_EQ(edit.row, 1);
  EXPECT_EQ(edit.dock, Dock::kEditor);
  const ToolbarPlace &tree = PlaceOf(layout, T::kTree);
  EXPECT_EQ(tree.row, 1);
  EXPECT_EQ(tree.dock, Dock::kFloating);  // a name that names no dock
  EXPECT_EQ(tree.left, 64);
  EXPECT_EQ(tree.top, 20);
  EXPECT_EQ(PlaceOf(layout, T::kFile).dock, Dock::kFloating);  // empty: floating
  EXPECT_TRUE(PlaceOf(layout, T::kFile).visible);
  EXPECT_FALSE(PlaceOf(layout, T::kDisplay).visible);
}

TEST(ToolbarLayout, WrittenAndReadBack) {
  settings::SettingsFile file =
      settings::SettingsFile::InMemory("[ToolBar]\r\nFile_DockPos=7\r\nFileDock_Row=3\r\n");
  ToolbarLayout layout = DefaultToolbarLayout(0, 0);
  MoveToDock(layout, T::kTree, Dock::kEditor);
  PlaceOf(layout, T::kTree).visible = false;
  PlaceOf(layout, T::kFile).dock = Dock::kFloating;
  PlaceOf(layout, T::kFile).left = 300;
  PlaceOf(layout, T::kFile).top = -5;
  ASSERT_TRUE(WriteToolbarLayout(file, layout));
  const std::string &text = file.text();
  EXPECT_NE(text.find("File_Visible=1\r\nEdit_Visible=1\r\nDisplay_Visible=1\r\n"
                      "TreeEdit_Visible=1\r\nTree_Visible=0\r\n"),
            std::string::npos)
      << text;
  // A floating toolbar: its dock key empty, its row keys left as they were.
  EXPECT_NE(text.find("File_DockPos=7\r\nFileDock_Row=3\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("File_DockedTo=\r\nFile_Left=300\r\nFile_Top=-5\r\n"), std::string::npos)
      << text;
  EXPECT_NE(text.find("Tree_DockedTo=Dock973\r\nTreeDock_Pos=0\r\nTreeDock_Row=0\r\n"),
            std::string::npos)
      << text;

  ToolbarLayout back = ReadToolbarLayout(file, 0, 0);
  EXPECT_EQ(PlaceOf(back, T::kFile).dock, Dock::kFloating);
  EXPECT_EQ(PlaceOf(back, T::kFile).left, 300);
  EXPECT_EQ(Rows(back, Dock::kEditor), (std::vector<std::vector<T>>{{T::kTree}}));
  EXPECT_FALSE(PlaceOf(back, T::kTree).visible);
  EXPECT_EQ(Rows(back, Dock::kTree), (std::vector<std::vector<T>>{{T::kTreeEdit}}));
}

TEST(ToolbarLayout, RowsAndRowStart) {
  ToolbarLayout layout = DefaultToolbarLayout(0, 0);
  // Rows numbered far apart, and a tie in position settled by the toolbars' order.
  PlaceOf(layout, T::kFile) = {true, Dock::kTop, 50, 9, 0, 0};
  PlaceOf(layout, T::kEdit) = {true, Dock::kTop, 0, 9, 0, 0};
  PlaceOf(layout, T::kDisplay) = {true, Dock::kTop, 0, -4, 0, 0};
  PlaceOf(layout, T::kTreeEdit) = {true, Dock::kTop, 50, 9, 0, 0};
  EXPECT_EQ(Rows(layout, Dock::kTop),
            (std::vector<std::vector<T>>{{T::kDisplay}, {T::kEdit, T::kFile, T::kTreeEdit}}));

  // ApplyButtonSize's step: display, edit, file, each to position 0 of its row.
  for (T id : {T::kDisplay, T::kEdit, T::kFile})
    BringToRowStart(layout, id);
  EXPECT_EQ(Rows(layout, Dock::kTop),
            (std::vector<std::vector<T>>{{T::kDisplay}, {T::kFile, T::kEdit, T::kTreeEdit}}));

  // Moving a toolbar away closes its row up; moving one in gives it a row of its own.
  MoveToDock(layout, T::kDisplay, Dock::kTree);
  EXPECT_EQ(Rows(layout, Dock::kTop),
            (std::vector<std::vector<T>>{{T::kFile, T::kEdit, T::kTreeEdit}}));
  EXPECT_EQ(PlaceOf(layout, T::kFile).row, 0);
  EXPECT_EQ(Rows(layout, Dock::kTree), (std::vector<std::vector<T>>{{T::kTree}, {T::kDisplay}}));
  MoveToDock(layout, T::kTree, Dock::kFloating);
  BringToRowStart(layout, T::kTree);  // floating: nothing to do
  EXPECT_EQ(PlaceOf(layout, T::kTree).dock, Dock::kFloating);
  EXPECT_EQ(Rows(layout, Dock::kTree), (std::vector<std::vector<T>>{{T::kDisplay}}));
}

TEST(ToolbarLayout, FloatingToolbarsAreKeptOnTheScreen) {
  const ScreenRect screen{0, 0, 1920, 1080};
  auto on = [&](ScreenRect r) { return KeepOnScreen(r, screen); };
  EXPECT_EQ(on({100, 100, 200, 30}).left, 100);
  EXPECT_EQ(on({-5000, 99999, 200, 30}).left, 0);
  EXPECT_EQ(on({-5000, 99999, 200, 30}).top, 1050);
  EXPECT_EQ(on({1900, 10, 200, 30}).left, 1720);
  // Larger than the screen: its top-left corner stays on it.
  EXPECT_EQ(on({500, 0, 4000, 30}).left, 0);
  const ScreenRect second{1920, 0, 1280, 1024};
  EXPECT_EQ(KeepOnScreen({100, 100, 200, 30}, second).left, 1920);
}

// --- Document information -----------------------------------------------------------------

TEST(DocumentInfo, NewDocumentAndColumnWidth) {
  Document doc;
  doc.FindSpecialFolders();
  DocumentInfo info = ReadDocumentInfo(doc);
  EXPECT_EQ(info.main_title, cp932::EncodeFromUtf8("メインタイトル"));
  EXPECT_EQ(info.file_name, "NonTitled");
  EXPECT_EQ(info.item_count, 4);
  doc.forest().Append(doc.TrashItem(), std::make_unique<Item>("x"));
  EXPECT_EQ(ReadDocumentInfo(doc).item_count, 5);

  EXPECT_EQ(InfoValueColumnWidth(265, 113), 147);
  EXPECT_EQ(InfoValueColumnWidth(20, 113), 0);
}

}  // namespace
}  // namespace toburi
