// The main window's Qt-free rules: texts, commands, availability, routing, drop zones, the
// jump history, recent files, geometry and the editor pane's rules.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "document/item_operations.h"
#include "mainwindow/command_table.h"
#include "mainwindow/edit_routing.h"
#include "mainwindow/editor_pane_rules.h"
#include "mainwindow/jump_history.h"
#include "mainwindow/recent_files.h"
#include "mainwindow/window_geometry.h"
#include "mainwindow/window_state.h"
#include "mainwindow/window_text.h"
#include "navigator/drop_zone.h"
#include "navigator/tree_images.h"
#include "platform/cp932_codec.h"

namespace toburi {
namespace {

// Turns a UTF-8 literal into CP932 bytes, the form the title rules and the bodies compare in. A
// kana takes two bytes there, which is what the length limits further down count.
std::string Sj(const char *utf8) {
  return cp932::EncodeFromUtf8(utf8);
}

TEST(WindowText, CaptionAndPanels) {
  EXPECT_EQ(WindowCaption("NonTitled", false), "とぶり - NonTitled");
  EXPECT_EQ(WindowCaption("/home/a/企画.tbr", true), "とぶり - /home/a/企画.tbr *");
  EXPECT_EQ(WindowCaption("/a.tbr", true, true), "とぶり - /a.tbr [読み取り専用] *");
  // The index is zero-based and shown one higher. Both numbers are padded with blanks to three
  // places, and a longer one is shown whole instead of being cut: 1233 of 100000 gives
  // "1234/100000".
  EXPECT_EQ(PositionText(0, 4), "  1/  4");
  EXPECT_EQ(PositionText(1233, 100000), "1234/100000");
  // Line and column are zero-based too, but the line is padded to four places and the column to
  // three. Larger values widen the text, as 12344 and 1233 do.
  EXPECT_EQ(CaretPositionText(0, 0), "   1:  1");
  EXPECT_EQ(CaretPositionText(12344, 1233), "12345:1234");
}

TEST(CommandTable, EveryCommandHasACaptionAndKeysAreUnique) {
  // Holds views into the table's own strings, so nothing is copied and the table has to outlive
  // the set.
  std::set<std::string_view> keys;
  for (const CommandSpec &spec : CommandTable()) {
    EXPECT_FALSE(spec.caption.empty()) << static_cast<int>(spec.id);
    // A command whose keys work with the tree focused is left out of the check, so its key may
    // also belong to another command. Hidden commands are not left out.
    if (spec.keys.empty() || spec.tree_focus_keys) continue;
    std::string_view rest = spec.keys;
    while (!rest.empty()) {
      // Splits the key list at "; ". For "Ctrl+Shift+Z; Ctrl+Y" the separator is found at 12, the
      // first key is the 12 characters before it, and the rest starts at 14. The last key finds no
      // separator, so substr takes what remains and the rest becomes empty, which ends the loop.
      std::size_t end = rest.find("; ");
      std::string_view key = rest.substr(0, end);
      EXPECT_TRUE(keys.insert(key).second) << key;
      rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 2);
    }
  }
  EXPECT_EQ(SpecOf(Command::kRedo).keys, "Ctrl+Shift+Z; Ctrl+Y");
  EXPECT_EQ(SpecOf(Command::kDeleteItem).keys, "Ctrl+D");
  EXPECT_TRUE(SpecOf(Command::kDeleteItem).tree_focus_keys);
  EXPECT_EQ(SpecOf(Command::kPaste).hint, "貼りつけ");
  EXPECT_TRUE(SpecOf(Command::kExportRichText).hidden);
}

// A document with: main title > A (B, C), work folder > W, trash > T, clipboard.
struct Outline {
  // The document's forest owns the items; the pointers below only refer to them and dangle once a
  // test destroys the item or clears the document.
  Document doc;
  Item *a, *b, *c, *w, *t;
  Outline() {
    Forest &f = doc.forest();
    a = f.Append(doc.MainTitleItem(), std::make_unique<Item>("A"));
    b = f.Append(a, std::make_unique<Item>("B"));
    c = f.Append(a, std::make_unique<Item>("C"));
    w = f.Append(doc.WorkFolderItem(), std::make_unique<Item>("W"));
    t = f.Append(doc.TrashItem(), std::make_unique<Item>("T"));
  }
};

struct StateRow {
  // Also becomes the name of the generated test, so it has to be unique and made of letters,
  // digits and underscores.
  const char *name;
  // An index into the items array of the test body; the two orders have to be changed together.
  int item;  // 0 main, 1 work, 2 trash, 3 clip, 4 A, 5 B, 6 C, 7 W, 8 T
  FocusKind focus;
  bool clip_has_items;
  // expected: insert/add, add child, delete, indent, outdent, up, down, cut, copy, paste
  const char *expect;  // one letter per command: y, n, or - for "unchanged"
};

class WindowStateTable : public testing::TestWithParam<StateRow> {};

TEST_P(WindowStateTable, Availability) {
  const StateRow &row = GetParam();
  Outline o;
  // One item in the clipboard folder is what makes pasting items possible; without it the paste
  // letter is n for a focused tree.
  if (row.clip_has_items)
    o.doc.forest().Append(o.doc.ClipFolderItem(), std::make_unique<Item>("K"));
  Item *items[] = {o.doc.MainTitleItem(),
                   o.doc.WorkFolderItem(),
                   o.doc.TrashItem(),
                   o.doc.ClipFolderItem(),
                   o.a,
                   o.b,
                   o.c,
                   o.w,
                   o.t};
  WindowInputs in;
  in.doc = &o.doc;
  in.selection = items[row.item];
  in.focus = row.focus;
  // Selections and clipboard text are present in each row, so the letters for cut, copy and paste
  // differ only by focus, selected item and clipboard folder. That is why the title field row
  // expects paste although the clipboard folder is empty.
  in.field_has_selection = in.editor_has_selection = true;
  in.clipboard_has_text = true;
  WindowState st = ComputeWindowState(in);
  // Keeps an absent value apart from false: "-" means the window leaves the command as it is, n
  // means it is switched off.
  auto flag = [](const std::optional<bool> &v) { return v ? (*v ? 'y' : 'n') : '-'; };
  auto yn = [](bool v) { return v ? 'y' : 'n'; };
  // The order of the letters is the order of the expect strings; a command added here needs a
  // letter in each row.
  std::string got = {yn(st.items.insert_before),
                     yn(st.items.add_child),
                     yn(st.items.delete_item),
                     yn(st.items.indent),
                     yn(st.items.outdent),
                     yn(st.items.move_up),
                     yn(st.items.move_down),
                     flag(st.cut),
                     flag(st.copy),
                     flag(st.paste)};
  EXPECT_EQ(got, row.expect);
  // Inserting before and adding after share the first letter, so their equality is checked apart
  // from the string.
  EXPECT_EQ(st.items.insert_before, st.items.add_after);
  EXPECT_EQ(st.editors_enabled, !o.doc.IsSpecialFolder(items[row.item]));
}

// The two children of A show the sibling rules. B, the first, cannot be indented or moved up
// because nothing stands before it; C, the last, can do both but cannot move down. A is alone
// under the main title, so it can neither move nor change its level.
INSTANTIATE_TEST_SUITE_P(
    Selections, WindowStateTable,
    testing::Values(StateRow{"main_title", 0, FocusKind::kTree, false, "nynnnnnnyn"},
                    StateRow{"main_title_clip_full", 0, FocusKind::kTree, true, "nynnnnnnyy"},
                    StateRow{"work_folder", 1, FocusKind::kTree, true, "nynnnnnnny"},
                    StateRow{"trash", 2, FocusKind::kTree, true, "nnnnnnnnny"},
                    StateRow{"clip_folder", 3, FocusKind::kTree, true, "nynnnnnnnn"},
                    StateRow{"first_child", 4, FocusKind::kTree, true, "yyynnnnyyy"},
                    StateRow{"level2_first", 5, FocusKind::kTree, false, "yyynynyyyn"},
                    StateRow{"level2_last", 6, FocusKind::kTree, false, "yyyyyynyyn"},
                    StateRow{"in_work_folder", 7, FocusKind::kTree, false, "yyynnnnyyn"},
                    StateRow{"in_trash", 8, FocusKind::kTree, true, "yyynnnnyyy"},
                    StateRow{"title_field", 5, FocusKind::kTitleField, false, "yyynynyyyy"},
                    StateRow{"body_editor", 2, FocusKind::kBodyEditor, false, "nnnnnnnyyy"},
                    StateRow{"other_focus", 4, FocusKind::kOther, true, "yyynnnn---"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(WindowState, LevelSixteenAndSaveAndFind) {
  Document doc;
  Item *parent = doc.MainTitleItem();
  Item *first = nullptr;
  // Builds a chain of sixteen nested items. In the last round a second child goes under the level
  // 15 item, so it stands at level 16 behind a sibling. Indenting it would therefore fail only
  // because of the depth, not for want of a previous sibling.
  for (int level = 1; level <= 16; ++level) {
    parent = doc.forest().Append(parent, std::make_unique<Item>("x"));
    if (level == 16) first = doc.forest().Append(parent->parent(), std::make_unique<Item>("y"));
  }
  WindowInputs in;
  in.doc = &doc;
  in.selection = first;  // level 16, with a previous sibling
  WindowState st = ComputeWindowState(in);
  EXPECT_FALSE(st.items.add_child);
  EXPECT_FALSE(st.items.indent);
  // A child of this item would land on level 16, the deepest one allowed, so adding is still
  // possible here.
  in.selection = first->parent();  // level 15
  EXPECT_TRUE(ComputeWindowState(in).items.add_child);
  // Still the state computed before the document was marked as modified.
  EXPECT_FALSE(st.save);
  doc.modified = true;
  // Three hits have rows 0 to 2: the first row has no previous hit and the last has no next one.
  in.find_result_count = 3;
  in.find_current_row = 0;
  st = ComputeWindowState(in);
  EXPECT_TRUE(st.save);
  EXPECT_EQ(st.caption, "とぶり - NonTitled *");
  EXPECT_FALSE(st.find_previous);
  EXPECT_TRUE(st.find_next);
  in.find_current_row = 2;
  st = ComputeWindowState(in);
  EXPECT_TRUE(st.find_previous);
  EXPECT_FALSE(st.find_next);
}

// With the tree focused (and no title edited in place), undo and redo follow the history and
// name its steps; text typed and not stored is undone first.
TEST(WindowState, UndoInTheTreeFollowsTheHistory) {
  Outline o;
  WindowInputs in;
  in.doc = &o.doc;
  in.selection = o.a;
  in.focus = FocusKind::kTree;
  WindowState st = ComputeWindowState(in);
  // The value is an optional, so this asks for a present false: the command is switched off, not
  // left unchanged.
  EXPECT_EQ(st.undo, false);
  EXPECT_EQ(st.redo, false);
  {
    // The inner block ends the step before the state is computed again. The move puts C in front
    // of B, a real change for the history to take back.
    HistoryStep step(o.doc, step_name::kMoveItem);
    o.doc.forest().Move(o.c, o.a, 0);
  }
  st = ComputeWindowState(in);
  EXPECT_EQ(st.undo, true);
  EXPECT_EQ(st.undo_hint, "元に戻す: 項目の移動");
  EXPECT_EQ(st.redo, false);
  o.doc.Undo();
  st = ComputeWindowState(in);
  EXPECT_EQ(st.undo, false);
  EXPECT_EQ(st.redo_hint, "元に戻すを戻す: 項目の移動");
  // Pending text hides the history: the hint names the text change, and redo is off although the
  // undone move could still be done again.
  in.body_pending = true;
  st = ComputeWindowState(in);
  EXPECT_EQ(st.undo_hint, "元に戻す: 本文の変更");
  EXPECT_EQ(st.redo, false);
  in.focus = FocusKind::kTreeEditing;  // the in-place editor: nothing, as before
  st = ComputeWindowState(in);
  EXPECT_FALSE(st.undo.has_value());
  EXPECT_TRUE(st.undo_hint.empty());
}

TEST(EditRouting, TargetsByFocus) {
  using C = EditCommand;
  using F = FocusKind;
  using T = EditTarget;
  // One expected route per pair of command and focus. Cutting in the body editor is the one pair
  // listed that also asks for an entry in the jump history.
  struct Row {
    C command;
    F focus;
    T target;
    bool jump;
  } rows[] = {
      {C::kUndo, F::kBodyEditor, T::kEditor, false},
      {C::kCut, F::kBodyEditor, T::kEditor, true},
      {C::kCopy, F::kMakeItemsEditor, T::kEditor, false},
      {C::kTreeMenuPaste, F::kBodyEditor, T::kNothing, false},
      {C::kRedo, F::kTitleField, T::kField, false},
      {C::kTreeMenuPaste, F::kTitleField, T::kField, false},
      {C::kCut, F::kTreeEditing, T::kInPlaceEdit, false},
      {C::kUndo, F::kTreeEditing, T::kNothing, false},
      {C::kPaste, F::kTree, T::kItems, false},
      {C::kUndo, F::kTree, T::kHistory, false},
      {C::kRedo, F::kTree, T::kHistory, false},
      {C::kSelectAll, F::kTree, T::kNothing, false},
      {C::kCopy, F::kOther, T::kNothing, false},
  };
  for (const Row &r : rows) {
    EditRoute route = RouteEdit(r.command, r.focus);
    EXPECT_EQ(route.target, r.target) << int(r.command) << " " << int(r.focus);
    EXPECT_EQ(route.add_to_jump_history, r.jump) << int(r.command) << " " << int(r.focus);
  }
  EXPECT_TRUE(RouteEdit(C::kSelectAll, F::kMakeItemsEditor).refresh);
  EXPECT_FALSE(RouteEdit(C::kSelectAll, F::kBodyEditor).refresh);
}

TEST(DropZone, ModesByZoneAndTarget) {
  // The label reaches from its left edge up to, but not including, its right edge: with 40 and
  // 100, x = 40 is on the label and x = 100 is already right of it.
  EXPECT_EQ(ZoneAt(10, 40, 100), RowZone::kIndentation);
  EXPECT_EQ(ZoneAt(40, 40, 100), RowZone::kLabel);
  EXPECT_EQ(ZoneAt(100, 40, 100), RowZone::kRightOfLabel);
  EXPECT_EQ(DropModeFor(RowZone::kIndentation, false, false), DropMode::kBefore);
  EXPECT_EQ(DropModeFor(RowZone::kRightOfLabel, false, false), DropMode::kAfter);
  EXPECT_EQ(DropModeFor(RowZone::kLabel, false, false), DropMode::kInto);
  // With the last argument set, dropping into the item is the one mode left; before and after give
  // no mode. The middle argument rules out even that.
  EXPECT_EQ(DropModeFor(RowZone::kLabel, false, true), DropMode::kInto);  // e.g. the trash
  EXPECT_EQ(DropModeFor(RowZone::kIndentation, false, true), std::nullopt);
  EXPECT_EQ(DropModeFor(RowZone::kRightOfLabel, false, true), std::nullopt);
  EXPECT_EQ(DropModeFor(RowZone::kLabel, true, false), std::nullopt);
  EXPECT_EQ(DropModeFor(RowZone::kNone, false, false), std::nullopt);
  EXPECT_STREQ(DropHint(DropMode::kInto), "この項目の中に移動");
  // The scrolling bands are 20 high at both ends. In a height of 300, 0 to 19 scrolls up and 280
  // onwards scrolls down.
  EXPECT_EQ(DragScrollFor(19, 300), DragScroll::kUp);
  EXPECT_EQ(DragScrollFor(20, 300), DragScroll::kNone);
  EXPECT_EQ(DragScrollFor(279, 300), DragScroll::kNone);
  EXPECT_EQ(DragScrollFor(280, 300), DragScroll::kDown);
}

TEST(JumpHistory, NewestFirstLimitedAndFollowsTheForest) {
  Outline o;
  JumpHistory history(o.doc.forest());
  int changes = 0;
  history.SetOnChanged([&] { ++changes; });
  std::vector<Item *> made;
  // Six items for a history that keeps five, so adding the sixth pushes out the oldest, item 0.
  for (int i = 0; i < 6; ++i)
    made.push_back(o.doc.forest().Append(o.w, std::make_unique<Item>(std::to_string(i))));
  for (Item *i : made)
    history.Add(i);
  EXPECT_EQ(history.items(), (std::vector<Item *>{made[5], made[4], made[3], made[2], made[1]}));
  history.Add(made[2]);  // moves to the top, no duplicate
  EXPECT_EQ(history.items(), (std::vector<Item *>{made[2], made[5], made[4], made[3], made[1]}));
  changes = 0;
  // The history holds bare pointers, so it has to drop an item when the forest destroys it. The
  // listener is told once for this.
  o.doc.forest().Destroy(made[4]);
  EXPECT_EQ(history.items(), (std::vector<Item *>{made[2], made[5], made[3], made[1]}));
  EXPECT_EQ(changes, 1);
  o.doc.forest().DestroyChildren(o.doc.MainTitleItem());  // none of them: nothing to tell
  EXPECT_EQ(changes, 1);
  // The remaining entries lie under W, which is itself destroyed here. The history has to notice
  // items that go along with an ancestor, or it would keep dangling pointers.
  o.doc.forest().DestroyChildren(o.doc.WorkFolderItem());  // their ancestor goes
  EXPECT_TRUE(history.items().empty());
  history.Add(o.t);
  o.doc.Clear();
  EXPECT_TRUE(history.items().empty());
}

TEST(RecentFiles, MostRecentFirstWithoutRepeats) {
  RecentFiles recent;
  // Loading skips the empty entry, "NonTitled" and the repeated path, then stops at four, so
  // "/e.tbr" no longer fits.
  recent.Load({"", "/a.tbr", "NonTitled", "/b.tbr", "/a.tbr", "/c.tbr", "/d.tbr", "/e.tbr"});
  EXPECT_EQ(recent.entries(), (std::vector<std::string>{"/a.tbr", "/b.tbr", "/c.tbr", "/d.tbr"}));
  // A new path goes to the front and pushes "/d.tbr" off the end. Adding "/c.tbr" next only moves
  // it up, and "NonTitled" is ignored.
  recent.Add("/e.tbr");
  recent.Add("/c.tbr");
  recent.Add("NonTitled");
  EXPECT_EQ(recent.entries(), (std::vector<std::string>{"/c.tbr", "/e.tbr", "/a.tbr", "/b.tbr"}));
  recent.Add("/C.tbr");  // case counts
  EXPECT_EQ(recent.entries().front(), "/C.tbr");
  EXPECT_EQ(recent.entries().size(), 4u);
  recent.Remove("/e.tbr");
  EXPECT_EQ(recent.entries(), (std::vector<std::string>{"/C.tbr", "/c.tbr", "/a.tbr"}));
}

TEST(WindowGeometry, DamagedValuesGiveAWindowOnTheScreen) {
  // The size is settled first, between 320 by 240 and the screen, and the position then follows
  // from it. For the window at 1800, 1000 the left edge becomes 1920 - 800 = 1120 and the top 1080
  // - 600 = 480. In the last row, left plus width would exceed a 32-bit int, so the values must
  // not simply be added as such.
  const WindowGeometry screen{0, 0, 1920, 1080};
  struct Row {
    WindowGeometry stored, expected;
  } rows[] = {
      {{192, 108, 1536, 864}, {192, 108, 1536, 864}},   // as stored
      {{-500, -300, 800, 600}, {0, 0, 800, 600}},       // off the top-left
      {{1800, 1000, 800, 600}, {1120, 480, 800, 600}},  // off the bottom-right
      {{0, 0, 5000, 4000}, {0, 0, 1920, 1080}},         // larger than the screen
      {{10, 10, -40, 0}, {10, 10, 320, 240}},           // no size at all
      {{2147483000, 2147483000, 2147483000, 2147483000}, {0, 0, 1920, 1080}},
  };
  for (const Row &r : rows) {
    WindowGeometry g = FitOnScreen(r.stored, screen);
    EXPECT_EQ(g.left, r.expected.left);
    EXPECT_EQ(g.top, r.expected.top);
    EXPECT_EQ(g.width, r.expected.width);
    EXPECT_EQ(g.height, r.expected.height);
  }
  WindowGeometry second = FitOnScreen({-100, 50, 800, 600}, {1920, 0, 1280, 1024});
  EXPECT_EQ(second.left, 1920);  // a screen that starts right of another
}

TEST(EditorPaneRules, PlaceholderTitleFromFirstLine) {
  const std::string placeholder = Sj("[タイトル未定] 7");
  // Leading blanks are dropped, then the title is cut at 20 bytes: twenty letters, or ten kana as
  // in the next case.
  EXPECT_EQ(TitleFromFirstLine(placeholder, "   abcdefghijklmnopqrstuvwxyz1234"),
            "abcdefghijklmnopqrst");
  EXPECT_EQ(TitleFromFirstLine(placeholder, Sj("あいうえおかきくけこさしすせそ")),
            Sj("あいうえおかきくけこ"));
  // The cut falls inside a character: the title ends in its lone first byte.
  std::string odd = "a" + Sj("あいうえおかきくけこ");
  // One letter and ten kana make 21 bytes, so the cut at 20 keeps "a", nine kana and half of the
  // tenth.
  EXPECT_EQ(TitleFromFirstLine(placeholder, odd), odd.substr(0, 20));
  // A line of nothing but blanks and control characters gives no title, so the placeholder stays.
  EXPECT_EQ(TitleFromFirstLine(placeholder, " \t \x01"), std::nullopt);
  EXPECT_EQ(TitleFromFirstLine(placeholder, ""), std::nullopt);
  // The blank before the number belongs to the placeholder's form; without it the title counts as
  // the user's own and is not replaced.
  EXPECT_EQ(TitleFromFirstLine(Sj("[タイトル未定]7"), "text"), std::nullopt);
  EXPECT_EQ(TitleFromFirstLine("plain", "text"), std::nullopt);
  EXPECT_EQ(TitleFromFirstLine(placeholder, Sj("　全角")), Sj("　全角"));  // not trimmed
}

TEST(EditorPaneRules, WrapWidthAndScrollBars) {
  // From the width, 19 and a fixed 20 are taken off, leaving 461. The last argument adds to the
  // width of a character: 461 / 8 gives 57 columns, 461 / 10 gives 46.
  EXPECT_EQ(FittedWrapWidth(500, 19, 8, 0), (500 - 19 - 20) / 8);
  EXPECT_EQ(FittedWrapWidth(500, 19, 8, 2), (500 - 19 - 20) / 10);
  // A character width of zero gives no result instead of a division by zero.
  EXPECT_EQ(FittedWrapWidth(500, 19, 0, 0), std::nullopt);
  // An exact fit needs no bar: 80 columns in 80, and 10 lines where 20 fit. One line more than
  // fits, 21 against 20, brings the vertical bar.
  NeededScrollBars bars = ScrollBarsFor(80, 80, 0, 10, 20);
  EXPECT_FALSE(bars.horizontal);
  EXPECT_FALSE(bars.vertical);
  bars = ScrollBarsFor(82, 80, 0, 21, 20);
  EXPECT_TRUE(bars.horizontal);
  EXPECT_TRUE(bars.vertical);
  EXPECT_TRUE(ScrollBarsFor(80, 100, 81, 1, 20).horizontal);  // caret past the wrap width
}

TEST(TreeImages, PicturesByPlaceAndState) {
  // A first value of 0 to 3 picks a group of pictures and the flags choose within it: 2 gives 8 or
  // 11 here, depending on them.
  EXPECT_EQ(TreeImageFor({0, 0, false, true, false}), 0);
  EXPECT_EQ(TreeImageFor({0, 0, true, true, true}), 3);
  EXPECT_EQ(TreeImageFor({1, 0, true, true, false}), 6);
  EXPECT_EQ(TreeImageFor({2, 0, false, false, false}), 8);
  EXPECT_EQ(TreeImageFor({2, 0, false, true, true}), 11);
  EXPECT_EQ(TreeImageFor({3, 0, false, false, false}), 18);
  EXPECT_EQ(TreeImageFor({3, 0, false, true, false}), 20);
  // With -1 in front, the second value decides instead. A value as high as 17 still gets a
  // picture, while 0 gives -1, no picture.
  EXPECT_EQ(TreeImageFor({-1, 1, false, true, false}), 12);
  EXPECT_EQ(TreeImageFor({-1, 2, false, false, true}), 15);
  EXPECT_EQ(TreeImageFor({-1, 17, false, false, false}), 16);
  EXPECT_EQ(TreeImageFor({-1, 0, false, false, false}), -1);
}

}  // namespace
}  // namespace toburi
