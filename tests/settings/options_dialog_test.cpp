// The options dialog on a settings file in a temporary folder, driven with mouse and keys.
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QInputMethodQueryEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <deque>
#include <memory>

#include "../support/file_size_limit.h"
#include "../support/scripted_prompter.h"
#include "../support/shots.h"
#include "platform/cp932_codec.h"
#include "settings/settings_access.h"
#include "settings/ui/apply_editor_settings.h"
#include "settings/ui/color_swatch.h"
#include "settings/ui/flat_tab_bar.h"
#include "settings/ui/font_name_combo_box.h"
#include "settings/ui/options_dialog.h"
#include "settings/ui/qt_colors.h"

using namespace toburi;
using namespace toburi::settings;

namespace {

// Every key the dialog writes, in the order it writes them.
const std::vector<Key> kStoredKeys = {
    Key::kFormRestore,        Key::kToolBarSmallButtons,   Key::kHtmlExtType,
    Key::kTreeDirectEdit,     Key::kTreeEnableIJKL,        Key::kTreeFontName,
    Key::kTreeFontSize,       Key::kTreeFontColor,         Key::kNodeEditorFontName,
    Key::kNodeEditorFontSize, Key::kNodeEditorFontColor,   Key::kNodeEditorBkColor,
    Key::kEditorCanTab,       Key::kEditorTabCount,        Key::kEditorTabToSpace,
    Key::kEditorWordWrap,     Key::kEditorWrapByte,        Key::kEditorRightWrap,
    Key::kEditorFreeCaret,    Key::kEditorIMEOpen,         Key::kEditorFontName,
    Key::kEditorFontSize,     Key::kEditorRetVisible,      Key::kEditorEofVisible,
    Key::kEditorLineMargin,   Key::kEditorCharacterMargin, Key::kEditorCaretStyle,
    Key::kEditorCursorLine,   Key::kEditorShowRuler,       Key::kEditorRulerRange,
    Key::kEditorShowLineNo,   Key::kEditorLineNoMode,      Key::kEditorBkColor,
    Key::kEditorFontColor,    Key::kEditorSelectColor,     Key::kEditorSelectBkColor,
    Key::kEditorRetColor,     Key::kEditorEofColor,        Key::kEditorUnderLineColor,
    Key::kEditorRulerBkColor, Key::kEditorRulerColor,      Key::kEditorLineNoBkColor,
    Key::kEditorLineNoColor,
};

// Font names are held as CP932 bytes both in the file and in the font handed to the dialog, so a
// full-width name has to pass through here before it is compared or written. Plain ASCII names are
// the same bytes either way and are compared directly.
std::string Cp932(const QString &text) {
  return cp932::EncodeFromUtf16(text.toStdU16String());
}

// Clicks near the left end, where a check box or radio button has its mark.
void Click(QAbstractButton *button) {
  // A failed check returns from this helper alone: the click is skipped, the failure is recorded,
  // and the calling test runs on. The widget must therefore be on the page in front, and enabled,
  // before the call.
  QVERIFY2(button->isVisible() && button->isEnabled(), qPrintable(button->text()));
  QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
}

// Types into a numeric field as a user does: select what is there, type, leave with Tab.
void TypeInto(SpinField *field, const QString &text) {
  field->setFocus(Qt::TabFocusReason);
  // Without the selection the typed digits would join the old ones: 60 typed into a field holding
  // 80 would give a four-digit number.
  QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(field, text);
  // Tab takes the focus out of the field, so callers look at the sample and the file after the
  // value has been committed, not while it is half typed.
  QTest::keyClick(field, Qt::Key_Tab);
}

// The dialog over a settings file in a fresh folder, with the main window's body editor and
// item-creation editor as they are before any setting is applied.
class Harness {
 public:
  // A null array leaves the folder empty, so the dialog meets no settings file at all. An empty
  // but non-null array would create a file of zero bytes, which is a different starting point.
  explicit Harness(const QByteArray &ini = QByteArray()) {
    path_ = dir_.filePath(QStringLiteral("toburi.ini")).toStdString();
    if (!ini.isNull()) {
      QFile f(QString::fromStdString(path_));
      f.open(QIODevice::WriteOnly);
      f.write(ini);
    }
    SetInitialBodyEditorLook(body_);
    // Empty in-memory settings give this editor its defaults whatever ini holds, so values from
    // the file can reach the dialog only by its own reading of path_.
    ApplyNodeEditorSettings(SettingsFile::InMemory(""), node_editor_);
  }

  // Builds and shows the dialog, and may be called once per starting state. The callbacks capture
  // this, so the Harness must stay where it is while the dialog lives. The returned reference is
  // valid until the Harness dies or Open is called again, also after OK or Escape has closed the
  // window.
  TdlgOptions &Open(const std::string &html_extension = ".html") {
    OptionsMainWindow mw;
    mw.body_editor = &body_;
    // This font is what the tests expect back: okWithoutChangesRewritesEveryKey finds its name and
    // colour in the file, and treeFontKeepsOnlyNameSizeAndColour finds its name and size 10 in the
    // first request to the font picker.
    mw.tree_font = {Cp932(QStringLiteral("ＭＳ ゴシック")), 10, *NamedColorValue("clWindowText")};
    mw.node_editor_font = CurrentNodeEditorFont(node_editor_);
    mw.node_editor_background = CurrentNodeEditorBackground(node_editor_);
    mw.html_extension = html_extension;
    dialog_ = std::make_unique<TdlgOptions>(path_, mw, prompter_,
                                            [this](int topic) { help_topics_.push_back(topic); });
    OptionsPickers pickers;
    // Stands in for the modal font picker: records the font it was asked to start from and hands
    // out the next queued choice. With nothing queued it returns nullopt, meaning no choice, so a
    // test has to queue its answer before it clicks.
    pickers.font = [this](QWidget *, const QFont &font, const QColor &color) {
      fonts_asked_.push_back(font);
      (void)color;
      std::optional<FontChoice> next;
      if (!fonts_.empty()) {
        next = fonts_.front();
        fonts_.pop_front();
      }
      return next;
    };
    // Works like the font picker but does not record the colour it was given. Answers leave in the
    // order they were queued, so two clicks need two entries, pushed in click order.
    pickers.color = [this](QWidget *, const QColor &) {
      std::optional<QColor> next;
      if (!colors_.empty()) {
        next = colors_.front();
        colors_.pop_front();
      }
      return next;
    };
    // The pickers go in before the dialog is shown, so no click can reach a real picker that would
    // wait for a user.
    dialog_->SetPickers(pickers);
    dialog_->show();
    // QVERIFY cannot be used here, since it returns nothing and this function must return a
    // reference. A window that is never exposed is reported as a warning, and the checks of the
    // test then show the effect.
    if (!QTest::qWaitForWindowExposed(dialog_.get())) qWarning("dialog not exposed");
    return *dialog_;
  }

  // Brings the "エディタ" page forward and on it the inner page, with clicks on their tabs.
  void ShowEditorPage(int inner) {
    // The outer tab is clicked first because the inner tab bar lies on its page and can take a
    // mouse click only when that page is showing. Inner pages count from 0: behaviour, display,
    // colours.
    QTabBar *outer = dialog_->PageControl()->tabBar();
    QTest::mouseClick(outer, Qt::LeftButton, {}, outer->tabRect(1).center());
    FlatTabBar *tabs = dialog_->EditorTabs();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(inner).center());
    // Lets events posted by the page changes run, so that callers see the final layout and focus.
    QCoreApplication::processEvents();
  }

  // The click closes the dialog but does not destroy it: dialog_ still owns it, so its state and
  // its sample editor can be examined afterwards.
  void Ok() { QTest::mouseClick(dialog_->btnOk, Qt::LeftButton); }

  // Reads the file anew on each call and returns the raw text of the key, or nullopt if the key is
  // absent, with no default filled in. Tests that dereference the result directly rely on the key
  // having been written.
  std::optional<std::string> Stored(Key key) const {
    SettingsFile file(path_);
    const KeySpec &spec = Spec(key);
    auto v = file.Value(spec.section, spec.name);
    // The text is copied into a string of its own before file goes out of scope.
    return v ? std::optional<std::string>(std::string(*v)) : std::nullopt;
  }
  // A file that cannot be opened gives a null array, the same value that tells the constructor to
  // write no file.
  QByteArray Bytes() const {
    QFile f(QString::fromStdString(path_));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }

  // Owns the folder and deletes it with its contents on destruction, so nothing is left for the
  // next test.
  QTemporaryDir dir_;
  std::string path_;
  BodyEditor body_;
  BodyEditor node_editor_;
  test::ScriptedPrompter prompter_;
  // Declared after the body editor and the prompter it works with, so it is destroyed before them.
  std::unique_ptr<TdlgOptions> dialog_;
  std::vector<int> help_topics_;
  std::deque<FontChoice> fonts_;
  // The fonts the dialog passed to the picker, oldest first, whether or not an answer was queued.
  std::vector<QFont> fonts_asked_;
  std::deque<QColor> colors_;
};

}  // namespace

// Qt Test runs the private slots as tests, except those ending in _data, which fill the table for
// the slot of the same name. The class has no fields and each test makes its own temporary folder,
// so the tests do not depend on their order.
class OptionsDialogTest : public QObject {
  Q_OBJECT

 private slots:
  void everyPageAsShown() {
    // Ruler, line numbers and both marks are switched on so that the sample in the pictures has
    // them to show.
    Harness h("[EDITOR]\r\nShowRuler=1\r\nShowLineNo=1\r\nRetVisible=1\r\nEofVisible=1\r\n");
    TdlgOptions &d = h.Open();
    QCOMPARE(d.windowTitle(), QStringLiteral("環境設定"));
    QCOMPARE(d.PageControl()->currentIndex(), 0);
    QCOMPARE(d.EditorTabs()->currentIndex(), 0);
    QVERIFY(!d.ckbOpenLastFile->isEnabled());
    QVERIFY(!d.swTreeFontColor->isVisible());
    test::Shot(&d, "options_general");
    const char *names[] = {"options_editor_behaviour", "options_editor_display",
                           "options_editor_colors"};
    for (int i = 0; i < 3; ++i) {
      h.ShowEditorPage(i);
      QCOMPARE(d.EditorPages()->currentIndex(), i);
      test::Shot(&d, names[i]);
    }
    // A click on the "色" tab gives the colour list the keyboard, with its first entry.
    QTRY_VERIFY(d.ColorItemList->hasFocus());
    QCOMPARE(d.ColorItemList->currentRow(), 0);
    QTest::mouseClick(d.btnHelp, Qt::LeftButton);
    QCOMPARE(h.help_topics_, std::vector<int>{98});
    // Qt matches shortcuts against the active window, so the dialog has to be active before F1 is
    // sent, or the key would not reach the help button.
    d.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&d));
    QTest::keyClick(d.ColorItemList, Qt::Key_F1);  // F1 is the help button's key
    QCOMPARE(h.help_topics_, (std::vector<int>{98, 98}));
  }

  // OK with no change writes every key, with what the controls made of the stored values.
  void okWithoutChangesRewritesEveryKey() {
    // The values are chosen to be out of range or oddly spelled, so that a plain copy of the old
    // text would be told apart from a value that went through a control.
    Harness h(
        "[EDITOR]\r\nTabCount=30\r\nFontSize=40\r\nWrapByte=300\r\nRulerRange=12\r\n"
        "RightWrap=0\r\nLineNoMode=5\r\nFontColor=clwindowtext\r\n");
    h.Open();
    h.Ok();
    // This asks the dialog whether OK wrote its settings, while h.Stored() below looks in the
    // file. Both have to agree.
    QVERIFY(h.dialog_->Stored());
    // Runs before the comparisons because they dereference the result of Stored() and need the key
    // to be present.
    for (Key key : kStoredKeys)
      QVERIFY2(h.Stored(key), Spec(key).name.data());
    // The numeric fields hold a value to their range and OK writes what the field holds: 30
    // becomes 24, 40 becomes 32 and 300 becomes 250.
    QCOMPARE(*h.Stored(Key::kEditorTabCount), std::string("24"));
    QCOMPARE(*h.Stored(Key::kEditorFontSize), std::string("32"));
    QCOMPARE(*h.Stored(Key::kEditorWrapByte), std::string("250"));
    // These two are choices between radio buttons, and neither 12 nor 5 is one of the choices.
    // They come back as 8, the value behind rbRuler8, and as 1, where 0 would be rbLineNoRow.
    QCOMPARE(*h.Stored(Key::kEditorRulerRange), std::string("8"));
    QCOMPARE(*h.Stored(Key::kEditorLineNoMode), std::string("1"));
    QCOMPARE(*h.Stored(Key::kEditorWordWrap), std::string("1"));
    QCOMPARE(*h.Stored(Key::kEditorRightWrap), std::string("0"));
    // Colours left alone keep their names, the body editor's "current" ones too.
    QCOMPARE(*h.Stored(Key::kEditorFontColor), std::string("clWindowText"));
    QCOMPARE(*h.Stored(Key::kEditorBkColor), std::string("clWindow"));
    QCOMPARE(*h.Stored(Key::kEditorSelectBkColor), std::string("clNavy"));
    QCOMPARE(*h.Stored(Key::kEditorRulerBkColor), std::string("clBtnFace"));
    QCOMPARE(*h.Stored(Key::kTreeFontColor), std::string("clWindowText"));
    QCOMPARE(*h.Stored(Key::kNodeEditorBkColor), std::string("clWindow"));
    QCOMPARE(*h.Stored(Key::kTreeFontName), Cp932(QStringLiteral("ＭＳ ゴシック")));
    QCOMPARE(*h.Stored(Key::kNodeEditorFontSize), std::string("11"));
    QCOMPARE(*h.Stored(Key::kEditorCaretStyle), std::string("csDefault"));
    QCOMPARE(*h.Stored(Key::kHtmlExtType), std::string(".html"));
    QCOMPARE(*h.Stored(Key::kFormRestore), std::string("1"));
    QCOMPARE(*h.Stored(Key::kTreeEnableIJKL), std::string("1"));
  }

  // The three wrap buttons are stored in two flags: no wrapping is WordWrap 0 and RightWrap 0, a
  // fixed column is 1 and 0, the right edge is 1 and 1. WrapByte is written in all three cases.
  void wrapChoices_data() {
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("word_wrap");
    QTest::addColumn<QString>("wrap_byte");
    QTest::addColumn<QString>("right_wrap");
    // Putting a new number in the wrap field selects the fixed button, as the last row shows. 100
    // differs from the default 80, so loading it can trigger that, and the stored RightWrap must
    // still win.
    QTest::newRow("right_wrap_wins_over_the_fixed_the_spin_selected")
        << QByteArray("[EDITOR]\r\nRightWrap=1\r\nWrapByte=100\r\n") << ""
        << "1"
        << "100"
        << "1";
    QTest::newRow("fixed_at_100") << QByteArray() << "fixed100"
                                  << "1"
                                  << "100"
                                  << "0";
    // The column is stored even with wrapping off, here as its default 80.
    QTest::newRow("none") << QByteArray() << "none"
                          << "0"
                          << "80"
                          << "0";
    // Both flags are 0, so the dialog opens on no wrapping; typing 60 alone has to move the choice
    // to the fixed button.
    QTest::newRow("wrap_spin_selects_fixed")
        << QByteArray("[EDITOR]\r\nWordWrap=0\r\nRightWrap=0\r\n") << "spin60"
        << "1"
        << "60"
        << "0";
  }
  void wrapChoices() {
    QFETCH(QByteArray, ini);
    QFETCH(QString, action);
    QFETCH(QString, word_wrap);
    QFETCH(QString, wrap_byte);
    QFETCH(QString, right_wrap);
    Harness h(ini);
    TdlgOptions &d = h.Open();
    if (action.isEmpty()) {
      // Checked before any tab is clicked, so this is the state that loading left behind.
      QVERIFY(d.rbRightWrap->isChecked());
      QVERIFY(d.SampleEditor()->WordWrap());
    }
    h.ShowEditorPage(0);
    if (action == "fixed100") {
      Click(d.rbFixedWrap);
      TypeInto(d.seWrapCount, "100");
      QCOMPARE(d.SampleEditor()->WrapByte(), 100);
    } else if (action == "none") {
      Click(d.rbNoWrap);
      QVERIFY(!d.SampleEditor()->WordWrap());
    } else if (action == "spin60") {
      // Confirms the starting choice; otherwise the check after typing would pass even if the
      // field had no effect on the buttons.
      QVERIFY(d.rbNoWrap->isChecked());
      TypeInto(d.seWrapCount, "60");
      QVERIFY(d.rbFixedWrap->isChecked());
      QVERIFY(d.SampleEditor()->WordWrap());
    }
    h.Ok();
    QCOMPARE(QString::fromStdString(*h.Stored(Key::kEditorWordWrap)), word_wrap);
    QCOMPARE(QString::fromStdString(*h.Stored(Key::kEditorWrapByte)), wrap_byte);
    QCOMPARE(QString::fromStdString(*h.Stored(Key::kEditorRightWrap)), right_wrap);
  }

  // Every editor-page control acts on the sample at once, and the body editor given the
  // stored file shows what the sample showed.
  void sampleShowsWhatTheBodyEditorWillShow() {
    // With no file the controls start from their defaults. Click toggles a check box, so the
    // checks that follow also depend on those boxes being off at first.
    Harness h;
    TdlgOptions &d = h.Open();
    // The sample belongs to the dialog, which the Harness keeps after OK, so this reference can
    // still be used for the comparison at the end.
    BodyEditor &s = *d.SampleEditor();
    h.ShowEditorPage(0);
    Click(d.ckbCanTab);
    QVERIFY(s.WantTabs());
    TypeInto(d.seTabCount, "4");
    QCOMPARE(s.TabWidth(), 4);
    Click(d.ckbFreeCaret);
    QVERIFY(s.FreeCaret());
    h.ShowEditorPage(1);
    TypeInto(d.seFontSize, "14");
    QCOMPARE(s.Style().font_size, 14);
    TypeInto(d.seLineMargin, "3");
    TypeInto(d.seCharacterMargin, "2");
    QCOMPARE(s.Style().margin_line, 3);
    QCOMPARE(s.Style().margin_character, 2);
    Click(d.ckbRetMark);
    Click(d.ckbEofMark);
    QVERIFY(s.Style().ret_mark.visible && s.Style().eof_mark.visible);
    Click(d.rbCaretBrief);
    QCOMPARE(s.Style().caret_style, CaretStyle::Brief);
    Click(d.ckbCursorLine);
    QVERIFY(s.Style().underline.visible);
    // The ruler ranges can be chosen only while the ruler is shown. Click refuses a disabled
    // button, so ckbShowRuler has to come before rbRuler8; the same holds for ckbShowLineNo and
    // rbLineNoRow.
    QVERIFY(!d.rbRuler8->isEnabled());
    Click(d.ckbShowRuler);
    Click(d.rbRuler8);
    QCOMPARE(s.Style().ruler.gauge_range, 8);
    Click(d.ckbShowLineNo);
    QCOMPARE(s.Style().margin_left, 8);
    Click(d.rbLineNoRow);
    QCOMPARE(s.Style().leftbar.mode, LineNumberMode::Row);
    h.ShowEditorPage(2);
    // No entry is chosen here: showing the colour page selects its first one, ordinary text, and
    // the button acts on that.
    h.colors_.push_back(QColor(255, 128, 0));
    Click(d.btnTextColor);  // 通常の文字
    QCOMPARE(s.Style().Class(ColorClass::Ank).color, QColor(255, 128, 0));
    h.Ok();
    // The stored number has blue in the high byte and red in the low one: red 255 is FF, green 128
    // is 80 and blue 0 is 00, which reads 000080FF. This colour has no name, so it is written as a
    // number.
    QCOMPARE(*h.Stored(Key::kEditorFontColor), std::string("$000080FF"));

    // A second body editor starts from the same initial look and then receives nothing but the
    // file, so a setting shown in the sample but not written, or written but not applied, makes a
    // comparison below fail.
    BodyEditor body;
    SetInitialBodyEditorLook(body);
    ApplyEditorSettings(SettingsFile(h.path_), body);
    const EditorStyle &a = s.Style();
    const EditorStyle &b = body.Style();
    QCOMPARE(body.WantTabs(), s.WantTabs());
    QCOMPARE(body.TabWidth(), s.TabWidth());
    QCOMPARE(body.FreeCaret(), s.FreeCaret());
    QCOMPARE(body.WordWrap(), s.WordWrap());
    QCOMPARE(b.font_name, a.font_name);
    QCOMPARE(b.font_size, a.font_size);
    QCOMPARE(b.margin_line, a.margin_line);
    QCOMPARE(b.margin_character, a.margin_character);
    QCOMPARE(b.margin_left, a.margin_left);
    QCOMPARE(b.caret_style, a.caret_style);
    QCOMPARE(b.ret_mark.visible, a.ret_mark.visible);
    QCOMPARE(b.underline.visible, a.underline.visible);
    QCOMPARE(b.ruler.visible, a.ruler.visible);
    QCOMPARE(b.ruler.gauge_range, a.ruler.gauge_range);
    QCOMPARE(b.leftbar.visible, a.leftbar.visible);
    QCOMPARE(b.leftbar.mode, a.leftbar.mode);
    QCOMPARE(b.color, a.color);
    QCOMPARE(b.bk_color, a.bk_color);
    for (ColorClass c : kTextClasses)
      QCOMPARE(b.Class(c).color, a.Class(c).color);
  }

  void lineNumbersOffGiveTheWideMargin() {
    // LineNoMode 0 is the row mode, and the file has line numbers on, so the one click below
    // switches them off.
    Harness h("[EDITOR]\r\nShowLineNo=1\r\nLineNoMode=0\r\n");
    TdlgOptions &d = h.Open();
    QVERIFY(d.rbLineNoRow->isChecked() && d.rbLineNoRow->isEnabled());
    QCOMPARE(d.SampleEditor()->Style().margin_left, 8);
    h.ShowEditorPage(1);
    Click(d.ckbShowLineNo);
    // The left margin depends on the line numbers: 8 while they are shown, as checked above, and
    // 19 once they are off.
    QCOMPARE(d.SampleEditor()->Style().margin_left, 19);
    QVERIFY(!d.SampleEditor()->Style().leftbar.visible);
    QVERIFY(!d.rbLineNoRow->isEnabled() && !d.rbLineNoLine->isEnabled());
  }

  void colourList() {
    Harness h;
    TdlgOptions &d = h.Open();
    h.ShowEditorPage(2);
    // Entries 2 to 4, the line-end mark, the EOF mark and the cursor line, have a text colour but
    // no background, so the swatch and button for it must disappear for them and return for entry
    // 5.
    const bool back_rows[] = {true, true, false, false, false, true, true};
    for (int entry = 0; entry < 7; ++entry) {
      d.ColorItemList->setCurrentRow(entry);
      QCOMPARE(d.swTextColor->isVisible(), true);
      QCOMPARE(d.swBackColor->isVisible(), back_rows[entry]);
      QCOMPARE(d.btnBackColor->isVisible(), back_rows[entry]);
    }
    d.ColorItemList->setCurrentRow(5);  // ルーラ
    QCOMPARE(ColorText(d.swBackColor->Value()), std::string("clBtnFace"));
    // Held as a copy, since the style is changed below and the comparisons need the colour from
    // before.
    const QColor ruler_back = d.SampleEditor()->Style().ruler.bk_color;

    // The answer must be waiting before the click, because the question is put and answered while
    // the click is being handled.
    h.prompter_.QueueAnswer(Prompter::Answer::kNo);
    Click(d.btnUnifyBackground);
    QCOMPARE(h.prompter_.texts().last(),
             QStringLiteral("すべての背景色をこの色に統一してよろしいですか？"));
    QCOMPARE(h.prompter_.shown().back().buttons, Prompter::Buttons::kYesNo);
    // After No, the ordinary background must still differ from the ruler's; this also makes sure
    // that the equality after Yes is a real change.
    QVERIFY(d.SampleEditor()->Style().bk_color != ruler_back);

    h.prompter_.QueueAnswer(Prompter::Answer::kYes);
    Click(d.btnUnifyBackground);
    const EditorStyle &st = d.SampleEditor()->Style();
    QCOMPARE(st.bk_color, ruler_back);
    QCOMPARE(st.Class(ColorClass::Url).bk_color, ruler_back);
    // The selection keeps its own background. Were it unified too, selected text could no longer
    // be told from the rest by its background.
    QVERIFY(st.Class(ColorClass::Select).bk_color != ruler_back);
    QCOMPARE(st.ruler.bk_color, ruler_back);

    // Showing the page again starts at its first entry.
    h.ShowEditorPage(0);
    // The list was left on entry 5, so finding row 0 afterwards shows that the page resets it.
    h.ShowEditorPage(2);
    QCOMPARE(d.ColorItemList->currentRow(), 0);
    h.Ok();
    // The ruler's colour name travels with the colour, so the body background is stored as
    // clBtnFace and not as a number.
    QCOMPARE(*h.Stored(Key::kEditorBkColor), std::string("clBtnFace"));
    QCOMPARE(*h.Stored(Key::kEditorRulerBkColor), std::string("clBtnFace"));
    QCOMPARE(*h.Stored(Key::kEditorSelectBkColor), std::string("clNavy"));
  }

  // Every entry of the colour list sets and writes the keys of its own row.
  void eachColourEntryWritesItsOwnKeys() {
    Harness h;
    TdlgOptions &d = h.Open();
    h.ShowEditorPage(2);
    struct Row {
      Key text;
      std::optional<Key> back;  // none: the entry shows no background
    };
    // The order must be that of the entries in the colour list, because the loops use the row
    // number as the index here.
    const Row rows[] = {
        {Key::kEditorFontColor, Key::kEditorBkColor},          // 通常の文字
        {Key::kEditorSelectColor, Key::kEditorSelectBkColor},  // 選択中の文字
        {Key::kEditorRetColor, std::nullopt},                  // 改行文字
        {Key::kEditorEofColor, std::nullopt},                  // EOF
        {Key::kEditorUnderLineColor, std::nullopt},            // カーソルライン
        {Key::kEditorRulerColor, Key::kEditorRulerBkColor},    // ルーラ
        {Key::kEditorLineNoColor, Key::kEditorLineNoBkColor},  // 行番号
    };
    for (int entry = 0; entry < 7; ++entry) {
      d.ColorItemList->setCurrentRow(entry);
      // Each entry gets a colour of its own, red for text and green for background. Entry 5, for
      // example, gets (6,0,0) and (0,6,0), so a value that lands under another entry's key, or in
      // the wrong one of the pair, is noticed.
      h.colors_.push_back(QColor(entry + 1, 0, 0));
      Click(d.btnTextColor);
      if (rows[entry].back) {
        h.colors_.push_back(QColor(0, entry + 1, 0));
        Click(d.btnBackColor);
      }
    }
    // An empty queue shows that the clicks used up all the queued colours; one left over would
    // mean a button that did not open the picker.
    QVERIFY(h.colors_.empty());
    h.Ok();
    for (unsigned entry = 0; entry < 7; ++entry) {
      QCOMPARE(*h.Stored(rows[entry].text), ColorText(Rgb(entry + 1, 0, 0)));
      if (rows[entry].back) QCOMPARE(*h.Stored(*rows[entry].back), ColorText(Rgb(0, entry + 1, 0)));
    }
  }

  void cancelAfterChangesWritesNothing() {
    Harness h("[EDITOR]\r\nBkColor=clWhite\r\n");
    // Taken before the dialog opens, so the comparison at the end also covers writes made while
    // opening.
    const QByteArray before = h.Bytes();
    TdlgOptions &d = h.Open();
    // This box is on the first page and has to be clicked before another page covers it.
    Click(d.ckbRestore);
    h.ShowEditorPage(2);
    h.colors_.push_back(Qt::red);
    Click(d.btnBackColor);
    // Makes sure there really was a change to throw away.
    QCOMPARE(d.SampleEditor()->Style().bk_color, QColor(Qt::red));
    QTest::keyClick(&d, Qt::Key_Escape);
    QVERIFY(!d.isVisible());
    QVERIFY(!d.Stored());
    QCOMPARE(h.Bytes(), before);
  }

  void treeFontKeepsOnlyNameSizeAndColour() {
    Harness h;
    TdlgOptions &d = h.Open();
    QFont bold(QStringLiteral("Noto Sans CJK JP"));
    bold.setPointSize(12);
    // Bold and underline are set although no key holds them: what the dialog shows and stores must
    // come down to name, size and colour.
    bold.setBold(true);
    bold.setUnderline(true);
    h.fonts_.push_back({bold, QColor(255, 0, 0)});
    Click(d.btnTreeFont);
    QCOMPARE(h.fonts_asked_.front().family(), QStringLiteral("ＭＳ ゴシック"));
    QCOMPARE(h.fonts_asked_.front().pointSize(), 10);
    QCOMPARE(d.lblTreeFontName->text(), QStringLiteral("Noto Sans CJK JP"));
    QCOMPARE(d.lblTreeFontSize->text(), QStringLiteral("12"));
    // The item-creation editor's background goes by the colour picker.
    h.colors_.push_back(QColor(0, 0, 255));
    Click(d.btnNodeBkColor);
    h.Ok();
    QCOMPARE(*h.Stored(Key::kTreeFontName), std::string("Noto Sans CJK JP"));
    QCOMPARE(*h.Stored(Key::kTreeFontSize), std::string("12"));
    // (255,0,0) has a name and is stored as clRed, whereas a colour without one is stored as a
    // number.
    QCOMPARE(*h.Stored(Key::kTreeFontColor), std::string("clRed"));
    QCOMPARE(*h.Stored(Key::kNodeEditorBkColor), std::string("clBlue"));
  }

  // A name the fixed-pitch list does not hold shows no entry, says what it is drawn with, and
  // is written back unchanged; picking an entry stores that family.
  void fontNameOutsideTheList() {
    const std::string gothic = Cp932(QStringLiteral("ＭＳ ゴシック"));
    // The name is placed in the file as CP932 bytes, the form in which the dialog has to find it
    // and write it back. The test also needs Noto Sans Mono CJK JP among the fonts Qt can see.
    Harness h(QByteArray("[EDITOR]\r\nFontName=") + QByteArray::fromStdString(gothic) + "\r\n");
    TdlgOptions &d = h.Open();
    const QSize size = d.size();
    h.ShowEditorPage(1);
    QCOMPARE(d.size(), size);  // the note beside the list does not make the dialog jump
    // Index -1 is Qt's value for no selected entry. OK must then write the remembered name, not
    // the empty selection.
    QCOMPARE(d.cbFontName->currentIndex(), -1);
    QVERIFY(d.lblFontStandIn->isVisible());
    QVERIFY(d.lblFontStandIn->text().contains(QStringLiteral("Noto Sans Mono CJK JP")));
    QVERIFY(d.cbFontName->findText(QStringLiteral("Noto Sans Mono CJK JP")) >= 0);
    QCOMPARE(d.cbFontName->findText(QStringLiteral("Noto Sans CJK JP")), -1);  // proportional
    h.Ok();
    QCOMPARE(*h.Stored(Key::kEditorFontName), gothic);

    // A second dialog in a folder of its own starts from the bytes the first one wrote, so the
    // unlisted name has been through one full save and load.
    Harness again(h.Bytes());
    TdlgOptions &d2 = again.Open();
    again.ShowEditorPage(1);
    d2.cbFontName->setFocus();
    d2.cbFontName->setCurrentIndex(
        d2.cbFontName->findText(QStringLiteral("Noto Sans Mono CJK JP")));
    QVERIFY(!d2.lblFontStandIn->isVisible());
    QCoreApplication::processEvents();
    // The size must also hold when the note goes away, not just when it appears.
    QCOMPARE(d2.size(), size);
    again.Ok();
    QCOMPARE(*again.Stored(Key::kEditorFontName), std::string("Noto Sans Mono CJK JP"));
  }

  void generalPageFromTheFileAndTheMainWindow_data() {
    QTest::addColumn<QString>("extension");
    QTest::addColumn<bool>("htm");
    QTest::newRow("html") << ".html" << false;
    QTest::newRow("htm") << ".htm" << true;
    // The comparison with .html heeds case, so .HTML selects the other button.
    QTest::newRow("upper_case_is_not_html") << ".HTML" << true;
  }
  void generalPageFromTheFileAndTheMainWindow() {
    QFETCH(QString, extension);
    QFETCH(bool, htm);
    // The flags are written in unusual ways: 0 is off, 2 counts as on, and x, which is no number,
    // leaves the box on. The file has no [EDITOR] section, so ckbImeOpen shows its default.
    Harness h("[Form]\r\nRestore=0\r\n[TREE]\r\nDirectEdit=2\r\nEnableIJKL=x\r\n");
    TdlgOptions &d = h.Open(extension.toStdString());
    QCOMPARE(d.rbHtm->isChecked(), htm);
    QVERIFY(!d.ckbRestore->isChecked());
    QVERIFY(d.ckbDirectEdit->isChecked());
    QVERIFY(d.ckbTreeIJKL->isChecked());
    QVERIFY(d.ckbImeOpen->isChecked());
  }

  void numericFieldsTakeNoInputMethod() {
    Harness h;
    TdlgOptions &d = h.Open();
    h.ShowEditorPage(0);
    for (SpinField *f : {d.seTabCount, d.seWrapCount}) {
      f->setFocus();
      // Focus may arrive only after the window system has made the window active, so the check is
      // repeated for a while.
      QTRY_VERIFY(f->hasFocus());
      QInputMethodQueryEvent query(Qt::ImEnabled);
      // The question goes to the object that holds the focus, which is where Qt itself asks, and
      // not to the field directly, since the two need not be the same object.
      QCoreApplication::sendEvent(QGuiApplication::focusObject(), &query);
      QVERIFY(!query.value(Qt::ImEnabled).toBool());
    }
  }

  // A write refused part-way: the message names the file, the keys after the refused one are
  // not written, and nothing is to be applied. A file-size limit refuses writes for root too.
  void refusedWriteStopsAtThatKey() {
    // No file at the start matters here: keys that were already present would be counted below as
    // written by this OK.
    Harness h;
    h.Open();
    {
      // 300 bytes leave room for some of the keys but not for all. The block ends the limit before
      // the file is examined.
      test::FileSizeLimit limit(300);
      h.Ok();
    }
    // The dialog closes all the same, but reports nothing stored even though the first keys are
    // already in the file.
    QVERIFY(!h.dialog_->Stored());
    QVERIFY(!h.dialog_->isVisible());
    QCOMPARE(h.prompter_.texts(),
             QStringList{QStringLiteral("ファイル ") + QString::fromStdString(h.path_) +
                         QStringLiteral(" に書き込めません: ディスクがいっぱいです")});
    QCOMPARE(h.prompter_.shown().front().kind, test::ScriptedPrompter::Shown::Kind::kError);
    std::size_t written = 0;
    // Counts the unbroken run of keys present from the start of the list. This works only while
    // kStoredKeys is in the order in which the dialog writes.
    while (written < kStoredKeys.size() && h.Stored(kStoredKeys[written]))
      ++written;
    QVERIFY(written > 0 && written < kStoredKeys.size());
    for (std::size_t i = written; i < kStoredKeys.size(); ++i)
      QVERIFY2(!h.Stored(kStoredKeys[i]), Spec(kStoredKeys[i]).name.data());
  }

  void runOptionsDialogReportsWhetherOkWrote() {
    QTemporaryDir dir;
    const std::string path = dir.filePath(QStringLiteral("toburi.ini")).toStdString();
    BodyEditor body;
    SetInitialBodyEditorLook(body);
    OptionsMainWindow mw;
    mw.body_editor = &body;
    test::ScriptedPrompter prompter;
    // RunOptionsDialog does not return until the dialog is closed, so the key is scheduled first;
    // the timer fires inside the dialog's own event loop, when it is the active modal widget.
    // Calling press after RunOptionsDialog would be too late.
    auto press = [](Qt::Key key) {
      QTimer::singleShot(0, [key] {
        QWidget *modal = QApplication::activeModalWidget();
        QVERIFY(modal);
        QTest::keyClick(modal, key);
      });
    };
    press(Qt::Key_Escape);
    QVERIFY(!RunOptionsDialog(nullptr, path, mw, prompter, {}));
    // Escape on a first run must not even create the file.
    QVERIFY(!QFile::exists(QString::fromStdString(path)));
    press(Qt::Key_Return);
    QVERIFY(RunOptionsDialog(nullptr, path, mw, prompter, {}));
    // LineNoColor is the last key in the dialog's writing order, so finding it shows that the
    // writing ran to the end.
    QVERIFY(SettingsFile(path).Value("EDITOR", "LineNoColor"));
  }
};

// Supplies a main with the QApplication that widgets need. The moc file is included below because
// the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(OptionsDialogTest)
#include "options_dialog_test.moc"
