// The main window's commands.
#include "mainwindow/command_table.h"

namespace toburi {
namespace {

using C = Command;

// The rare switches of a row, all off by default, so a row names only what differs. Designated
// initializers must follow the declaration order here: hidden, checkable, checked,
// tree_focus_keys.
struct Extra {
  bool hidden = false;
  bool checkable = false;
  bool checked = false;
  bool tree_focus_keys = false;
};

// Fills CommandSpec by position, so the order must match the struct's fields. The last four are
// all bool, and swapping two of them would still compile while giving commands the wrong
// behaviour. The string views keep pointing at the text passed in, which has to outlive the table;
// string literals do.
constexpr CommandSpec Entry(Command id, std::string_view caption, std::string_view hint = {},
                            int picture = kNoPicture, std::string_view keys = {}, Extra x = {}) {
  return {id, caption, hint, picture, keys, x.hidden, x.checkable, x.checked, x.tree_focus_keys};
}

constexpr Extra kHidden{.hidden = true};
// Checkable and already checked at start-up. A command that can be checked but starts unchecked
// sets checkable alone, as the kStayOnTop row does.
constexpr Extra kTicked{.checkable = true, .checked = true};
// For keys that are given only while the navigator tree has the focus, such as Ctrl+D on
// kDeleteItem. The other rows with keys leave the switch off.
constexpr Extra kTreeKeys{.tree_focus_keys = true};

// F12 with any modifiers but Shift alone.
constexpr std::string_view kF12Keys =
    "F12; Ctrl+F12; Alt+F12; Meta+F12; Ctrl+Alt+F12; Ctrl+Shift+F12; Alt+Shift+F12; "
    "Ctrl+Alt+Shift+F12";

// A new command needs its enumerator in Command and its row here at the same position. The array
// size comes from kCommandCount, so a surplus row does not compile. A missing row leaves the last
// element zero-initialised with id 0, which InIdOrder then rejects. Arguments are positional too:
// a row with keys but no hint or picture writes {} and kNoPicture in their places, as kRedo does.
// Shift+F12 is left out of kF12Keys because kFocusTitle has it.
constexpr std::array<CommandSpec, kCommandCount> kTable = {{
    Entry(C::kNew, "新規文書作成(&N)", "新規文書作成", 0, "Ctrl+N"),
    Entry(C::kOpen, "開く(&O)...", "開く", 2, "Ctrl+O"),
    Entry(C::kSave, "上書き保存(&S)", "上書き保存", 1, "Ctrl+S"),
    Entry(C::kSaveAs, "名前を付けて保存(&A)..."),
    Entry(C::kImport, "インポート(&I)"),
    Entry(C::kExportText, "テキストファイルに出力(&T)...", "テキストファイルに出力", 4),
    Entry(C::kExportRichText, "リッチテキストに出力(&R)...", {}, kNoPicture, {}, kHidden),
    Entry(C::kExportHtml, "HTML形式で出力(&H)...", "HTML形式で出力", 5),
    Entry(C::kPluginNone, "(なし)"),
    Entry(C::kPrint, "印刷(&P)...", "印刷", 3, "Ctrl+P"),
    Entry(C::kExit, "終了(&X)"),

    Entry(C::kUndo, "元に戻す(&U)", "取り消し", 6, "Ctrl+Z"),
    Entry(C::kRedo, "元に戻すを戻す", {}, kNoPicture, "Ctrl+Shift+Z; Ctrl+Y"),
    Entry(C::kCut, "切り取り(&T)", "切り取り", 7, "Ctrl+X"),
    Entry(C::kCopy, "ｺﾋﾟｰ(&C)", "コピー", 8, "Ctrl+C"),
    Entry(C::kPaste, "貼り付け(&P)", "貼りつけ", 9, "Ctrl+V"),
    Entry(C::kEditDelete, "削除(&D)", {}, kNoPicture, {}, kHidden),
    Entry(C::kSelectAll, "すべて選択(&A)", {}, kNoPicture, "Ctrl+A"),
    Entry(C::kInsertFromFile, "カーソル位置にファイルから挿入(&F)", {}, kNoPicture, {}, kHidden),

    Entry(C::kFind, "検索(&F)...", "検索", 10, "Ctrl+F"),
    Entry(C::kFindPrevious, "前を検索(&P)", "前を検索", 12, "Shift+F3"),
    Entry(C::kFindNext, "次を検索(&N)", "次を検索", 11, "F3"),
    Entry(C::kReplace, "置換(&R)...", "置換", 13, "Ctrl+R"),
    Entry(C::kReplaceNext, "置換して次に(&A)", {}, kNoPicture, "F4"),

    Entry(C::kInsertBefore, "すぐ前に追加(&I)", "前に挿入", 14, "Ctrl+I"),
    Entry(C::kAddAfter, "すぐ後ろに追加(&A)", "後ろに追加", 15, "Ctrl+K"),
    Entry(C::kAddChild, "下の階層に追加(&C)", "下の階層に追加", 16, "Ctrl+L"),
    Entry(C::kItemsFromFile, "ファイルから項目作成(&F)...", {}, kNoPicture, {}, kHidden),
    Entry(C::kItemsFromClipboard, "クリップボードから項目作成(&B)", {}, kNoPicture, {}, kHidden),
    Entry(C::kDeleteItem, "現在の項目を削除(&D)", "削除", 17, "Ctrl+D", kTreeKeys),
    Entry(C::kOutdent, "階層を上げる(&L)", "上の階層へ", 18, "Ctrl+Shift+Left", kTreeKeys),
    Entry(C::kIndent, "階層を下げる(&R)", "下の階層へ", 19, "Ctrl+Shift+Right", kTreeKeys),
    Entry(C::kMoveUp, "一つ前へ移動(&P)", "前へ移動", 20, "Ctrl+Shift+Up", kTreeKeys),
    Entry(C::kMoveDown, "一つ後ろへ移動(&N)", "後ろへ移動", 21, "Ctrl+Shift+Down", kTreeKeys),
    Entry(C::kWorkToMain, "作業フォルダの内容をメインに移動", {}, kNoPicture, {}, kHidden),
    Entry(C::kEmptyTrash, "ゴミ箱を空に(&T)"),

    Entry(C::kToolbarFile, "ファイル", {}, kNoPicture, {}, kTicked),
    Entry(C::kToolbarEdit, "編集", {}, kNoPicture, {}, kTicked),
    Entry(C::kToolbarTreeEdit, "ﾂﾘｰ編集", {}, kNoPicture, {}, kTicked),
    Entry(C::kToolbarTree, "ﾂﾘｰ", {}, kNoPicture, {}, kTicked),
    Entry(C::kToolbarDisplay, "表示", {}, kNoPicture, {}, kTicked),
    Entry(C::kCycleDisplay, "表示切り替え", "表示切り替え", 24, "F11"),
    Entry(C::kShowNavigator, "ナビゲーター", {}, kNoPicture, {}, kTicked),
    Entry(C::kShowEditor, "エディタ", {}, kNoPicture, {}, kTicked),
    Entry(C::kPageTree, "ツリー表示"),
    Entry(C::kPageMakeItems, "項目作成"),
    Entry(C::kPageInfo, "文書情報"),
    Entry(C::kStayOnTop, "前面に固定", "前面に固定", 31, {}, {.hidden = true, .checkable = true}),

    Entry(C::kDocumentSettings, "この文章の設定(&S)...", {}, kNoPicture, {}, kHidden),
    Entry(C::kOptions, "環境設定(&O)...", "環境設定", 27),
    Entry(C::kPluginSettings, "プラグイン設定(&P)...", "プラグイン設定", 30),

    Entry(C::kHelpTopics, "ﾍﾙﾌﾟﾄﾋﾟｯｸ(&H)", "ヘルプ", 23),
    Entry(C::kKeywordSearch, "ｷｰﾜｰﾄﾞ検索(&K)"),
    Entry(C::kHomePage, "ホームページ(&W)"),
    Entry(C::kHelpUsage, "ヘルプの使い方(&U)..."),
    Entry(C::kVersion, "ﾊﾞｰｼﾞｮﾝ情報(&A)..."),

    Entry(C::kTreeCut, "項目を切り取り"),
    Entry(C::kTreeCopy, "項目をコピー"),
    Entry(C::kTreePaste, "項目を貼り付け"),
    Entry(C::kImportUnder, "この下にインポート(&M)"),
    Entry(C::kImportAfter, "この後ろにインポート(&O)"),
    Entry(C::kTreeMoveDown, "後ろへ移動(&N)"),
    Entry(C::kTreeDelete, "項目を削除"),
    Entry(C::kEmptyTrashMenu, "ゴミ箱を空にする"),

    Entry(C::kJumpMain, "メインタイトル"),
    Entry(C::kJumpWork, "作業フォルダ"),
    Entry(C::kJumpTrash, "ゴミ箱"),

    Entry(C::kPlugins, "プラグイン(&L)", "プラグイン", 29),
    Entry(C::kExpandAll, "すべて展開", "すべて展開", 22),
    Entry(C::kCollapseAll, "すべて閉じる", "すべて閉じる", 28),
    Entry(C::kNavigatorButton, "ナビゲータを非表示", "ナビゲータを非表示", 25, {}, kTicked),
    Entry(C::kEditorButton, "エディタを非表示", "エディタを非表示", 26, {}, kTicked),

    Entry(C::kFocusToggle, "F12", {}, kNoPicture, kF12Keys),
    Entry(C::kFocusTitle, "Shift+F12", {}, kNoPicture, "Shift+F12"),
    Entry(C::kFocusPages, "Ctrl+Tab", {}, kNoPicture, "Ctrl+Tab"),
}};

// The table is indexed by id: a row out of place would give a command another's caption.
constexpr bool InIdOrder() {
  // Compares each row's id with its own position. If the kCut and kCopy rows changed places,
  // position 13 would hold id 14 and the result would be false. Since the ids have to equal 0, 1,
  // 2 and so on, a duplicated or omitted command fails as well.
  for (std::size_t i = 0; i < kTable.size(); ++i)
    if (static_cast<std::size_t>(kTable[i].id) != i) return false;
  return true;
}
// Evaluated while compiling, which is possible because kTable and InIdOrder are both constexpr; a
// misplaced row stops the build and nothing is checked at run time.
static_assert(InIdOrder(), "command table rows must follow the Command order");

}  // namespace

// Hands out a reference to the one constant table, which exists for the whole run, so callers may
// keep references to its rows. SpecOf indexes it without a range check, so Command::kCount, one
// past the last row, must not be passed there.
const std::array<CommandSpec, kCommandCount> &CommandTable() {
  return kTable;
}

}  // namespace toburi
