// [EDITOR] and [NODE_EDITOR] applied to real editor controls.
#include <QApplication>
#include <QtTest>

#include "settings/settings_access.h"
#include "settings/ui/apply_editor_settings.h"
#include "settings/ui/qt_colors.h"

using namespace toburi;
using namespace toburi::settings;

namespace {

// Adds only the section header, so the lines given must each end in their own line break. Nothing
// touches the disk: the settings are parsed from this string.
SettingsFile Editor(const std::string &lines) {
  return SettingsFile::InMemory("[EDITOR]\r\n" + lines);
}

// Dereferences the lookup unchecked, so the name must be one the table knows. The widget's own
// palette resolves system colours, so the expected value matches what that control would show
// under any desktop theme.
QColor Named(const char *name, const QWidget &w) {
  return ToQColor(*NamedColorValue(name), w.palette());
}

}  // namespace

// Each slot builds its own BodyEditor, applies a small settings text and reads the result back
// from the control. There is no init or cleanup slot and no shared state, so the slots can run
// alone or in any order.
class ApplyEditorSettingsTest : public QObject {
  Q_OBJECT

 private slots:
  // With an empty file every key is missing. The results are then a mix of fixed defaults, such as
  // tab width 8 and wrap at 80, and values taken from the control, so the initial look has to be
  // set before the apply.
  void missingKeysKeepTheBodyEditorsCurrentLook() {
    BodyEditor body;
    SetInitialBodyEditorLook(body);
    // A copy rather than a reference, so it still holds the look from before the apply.
    const EditorStyle before = body.Style();
    ApplyEditorSettings(SettingsFile::InMemory(""), body);
    const EditorStyle &s = body.Style();
    QCOMPARE(body.WantTabs(), false);
    QCOMPARE(body.TabWidth(), 8);
    QCOMPARE(body.WordWrap(), true);
    QCOMPARE(body.WrapByte(), 80);
    QCOMPARE(body.FreeCaret(), false);
    QCOMPARE(body.GetImeMode(), ImeMode::Open);
    QCOMPARE(s.font_name, QStringLiteral("ＭＳ ゴシック"));
    QCOMPARE(s.font_size, 10);
    QCOMPARE(s.bk_color, before.bk_color);
    QCOMPARE(s.color, before.color);
    QCOMPARE(s.Class(ColorClass::Select).bk_color, Named("clNavy", body));
    QCOMPARE(s.Class(ColorClass::Select).color, Named("clWhite", body));
    QCOMPARE(s.ret_mark.color, Named("clGray", body));
    QVERIFY(!s.ret_mark.visible && !s.eof_mark.visible && !s.underline.visible);
    QCOMPARE(s.ruler.bk_color, Named("clBtnFace", body));
    QCOMPARE(s.leftbar.color, Named("clWindowText", body));
    QCOMPARE(s.caret_style, CaretStyle::Default);
    QVERIFY(!s.ruler.visible && !s.leftbar.visible);
    QCOMPARE(s.ruler.gauge_range, 10);
    // The same margin comes out as 8 in the next test, where ShowLineNo=1 is set; no key in either
    // text names it.
    QCOMPARE(s.margin_left, 19);
    QCOMPARE(s.leftbar.mode, LineNumberMode::Line);
    // The control reports the colour as a system name, not as the RGB it resolved to, even though
    // no key supplied one.
    QCOMPARE(ColorText(EditorColorValue(body, Key::kEditorBkColor)), std::string("clWindow"));
  }

  // Gives almost every key a value unlike its default, so that a step left out of the apply shows
  // up as a failed comparison.
  void everyStepReachesTheControl() {
    BodyEditor body;
    SetInitialBodyEditorLook(body);
    ApplyEditorSettings(
        Editor("CanTab=1\r\nTabCount=4\r\nWordWrap=0\r\nWrapByte=0x50\r\nFreeCaret=1\r\n"
               "IMEOpen=0\r\nFontName=\x82\x6c\x82\x72 \x96\xbe\x92\xa9\r\nFontSize=12\r\n"
               "RetVisible=1\r\nEofVisible=1\r\nLineMargin=2\r\nCharacterMargin=3\r\n"
               "CaretStyle=csDefault \r\nCursorLine=1\r\nBkColor=clBlack\r\n"
               "SelectBkColor=clRed\r\nRulerBkColor=clLime\r\nLineNoBkColor=clBlue\r\n"
               "FontColor=$000080FF\r\nSelectColor=clYellow\r\nRetColor=clAqua\r\n"
               "EofColor=clTeal\r\nUnderLineColor=clMaroon\r\nRulerColor=clOlive\r\n"
               "LineNoColor=clPurple\r\nShowRuler=1\r\nRulerRange=8\r\nShowLineNo=1\r\n"
               "LineNoMode=0\r\n"),
        body);
    const EditorStyle &s = body.Style();
    QCOMPARE(body.WantTabs(), true);
    QCOMPARE(body.TabWidth(), 4);
    QCOMPARE(body.WordWrap(), false);
    // 0x50 is 5 * 16 = 80: the 0x prefix is read as hexadecimal.
    QCOMPARE(body.WrapByte(), 80);
    QCOMPARE(body.FreeCaret(), true);
    // IMEOpen=0 means the control stops steering the input method; it does not force it shut.
    QCOMPARE(body.GetImeMode(), ImeMode::DontCare);
    // The file holds the name as double-byte text; the control must get it as Unicode.
    QCOMPARE(s.font_name, QStringLiteral("ＭＳ 明朝"));
    QCOMPARE(s.font_size, 12);
    QVERIFY(s.ret_mark.visible && s.eof_mark.visible && s.underline.visible);
    QCOMPARE(s.margin_line, 2);
    QCOMPARE(s.margin_character, 3);
    QCOMPARE(s.caret_style, CaretStyle::Default);  // the value is trimmed before comparing
    // The expected form of $000080FF, whose lowest byte is red: FF gives 255, 80 gives 128 and 00
    // gives blue 0.
    const QColor orange(255, 128, 0);
    QCOMPARE(s.bk_color, QColor(Qt::black));
    QCOMPARE(s.color, orange);
    // These token classes have no keys in the text above and must follow BkColor and FontColor, or
    // highlighted words would stand out in the old colours. Select is left out because it has its
    // own two keys.
    for (ColorClass c :
         {ColorClass::Str, ColorClass::Int, ColorClass::DBCS, ColorClass::Ank, ColorClass::Comment,
          ColorClass::Symbol, ColorClass::Reserve, ColorClass::Url, ColorClass::Mail}) {
      QCOMPARE(s.Class(c).bk_color, QColor(Qt::black));
      QCOMPARE(s.Class(c).color, orange);
    }
    QCOMPARE(s.Class(ColorClass::Select).bk_color, QColor(Qt::red));
    QCOMPARE(s.Class(ColorClass::Select).color, QColor(Qt::yellow));
    QCOMPARE(s.ruler.bk_color, QColor(Qt::green));
    QCOMPARE(s.leftbar.bk_color, QColor(Qt::blue));
    QCOMPARE(s.ret_mark.color, QColor(Qt::cyan));
    QCOMPARE(s.eof_mark.color, QColor(0, 128, 128));
    QCOMPARE(s.underline.color, QColor(128, 0, 0));
    QCOMPARE(s.ruler.color, QColor(128, 128, 0));
    // RulerColor feeds two style fields, the ruler's text and its marks.
    QCOMPARE(s.ruler.mark_color, QColor(128, 128, 0));
    QCOMPARE(s.leftbar.color, QColor(128, 0, 128));
    QVERIFY(s.ruler.visible && s.leftbar.visible);
    QCOMPARE(s.ruler.gauge_range, 8);
    QCOMPARE(s.margin_left, 8);
    QCOMPARE(s.leftbar.mode, LineNumberMode::Row);
  }

  // Uses the overload with a third argument: keys missing from the settings are filled from that
  // other editor, here the body, while the result goes to the sample.
  void theSampleCopiesTheBodyEditorForMissingKeysAndKeepsColourNames() {
    BodyEditor body;
    SetInitialBodyEditorLook(body);
    ApplyEditorSettings(Editor("FontSize=14\r\nBkColor=clBlack\r\nFontColor=clwindowtext\r\n"),
                        body);
    BodyEditor sample;
    ApplyEditorSettings(Editor("CaretStyle=csdefault\r\nLineNoMode=5\r\n"), sample, body);
    QCOMPARE(sample.Style().font_size, 14);
    QCOMPARE(sample.Style().bk_color, QColor(Qt::black));
    // Only the exact spelling csDefault gives Default, so the lower-case value falls to Brief.
    QCOMPARE(sample.Style().caret_style, CaretStyle::Brief);
    // 5 is no known mode and gives Line; 0 gave Row in the test above.
    QCOMPARE(sample.Style().leftbar.mode, LineNumberMode::Line);
    QCOMPARE(ColorText(EditorColorValue(sample, Key::kEditorBkColor)), std::string("clBlack"));
    // A resolved QColor cannot tell that it came from a system name, so the name has to travel
    // from body to sample beside the style. It comes back in its standard spelling, not as the
    // file wrote it.
    QCOMPARE(ColorText(EditorColorValue(sample, Key::kEditorFontColor)),
             std::string("clWindowText"));
    QCOMPARE(ColorText(EditorColorValue(sample, Key::kEditorSelectBkColor)), std::string("clNavy"));
    // A colour changed on the control afterwards is stored as the colour it shows.
    EditorStyle changed = sample.Style();
    // SetStyle goes round the settings, so the remembered clWindowText no longer fits and the text
    // must be built from the colour: 255, 128, 0 becomes $000080FF.
    changed.color = QColor(255, 128, 0);
    sample.SetStyle(changed);
    QCOMPARE(ColorText(EditorColorValue(sample, Key::kEditorFontColor)), std::string("$000080FF"));
  }

  void anUnreadableColourTakesItsDefaultAndTheRestStillApplies() {
    BodyEditor body;
    SetInitialBodyEditorLook(body);
    const QColor background = body.Style().bk_color;
    ApplyEditorSettings(Editor("BkColor=navy-ish\r\nRulerColor=clRed\r\nShowRuler=1\r\n"), body);
    QCOMPARE(body.Style().bk_color, background);
    QCOMPARE(body.Style().ruler.color, QColor(Qt::red));
    QVERIFY(body.Style().ruler.visible);
  }

  // The control is shown first because Qt paints nothing for a hidden widget, and repaint() paints
  // at once instead of queueing, so a bad number would strike inside this test.
  void absurdNumbersNeitherCrashNorHang() {
    BodyEditor body;
    body.SetText("abc\tdef\r\nghi");
    body.resize(300, 200);
    body.show();
    ApplyEditorSettings(Editor("TabCount=-5\r\nWrapByte=2000000000\r\nFontSize=0\r\n"
                               "LineMargin=-100000\r\nCharacterMargin=99999999\r\n"
                               "RulerRange=0\r\nShowRuler=1\r\nShowLineNo=1\r\n"),
                        body);
    body.repaint();
    // Both ends of the 32-bit range, where adding even one more pixel or column would overflow.
    ApplyEditorSettings(Editor("TabCount=$7FFFFFFF\r\nWrapByte=-1\r\nFontSize=2147483647\r\n"
                               "LineMargin=2147483647\r\nRulerRange=-2147483648\r\n"),
                        body);
    body.repaint();
    // Zero and one are the small values most likely to upset tab, wrap and gauge steps.
    ApplyEditorSettings(Editor("TabCount=0\r\nWrapByte=0\r\nRulerRange=1\r\n"), body);
    body.repaint();
    // The text has one line break, so it stays two lines whatever the wrap width.
    QVERIFY(body.LineCount() == 2);
  }

  // No initial look is set here, so whatever the section leaves out must come from the function's
  // defaults or the fresh control.
  void theItemCreationEditorTakesNodeEditorKeys() {
    BodyEditor node;
    ApplyNodeEditorSettings(
        SettingsFile::InMemory("[NODE_EDITOR]\r\nBkColor=clYellow\r\nFontSize=15\r\n"), node);
    const EditorStyle &s = node.Style();
    QCOMPARE(s.bk_color, QColor(Qt::yellow));
    QCOMPARE(s.font_name, QStringLiteral("ＭＳ ゴシック"));
    QCOMPARE(s.font_size, 15);
    QCOMPARE(s.color, Named("clWindowText", node));
    QCOMPARE(s.Class(ColorClass::Url).bk_color, QColor(Qt::yellow));
    QCOMPARE(s.Class(ColorClass::Comment).color, Named("clWindowText", node));
    // The selection keeps the colour of a default-built EditorStyle; BkColor reaches the token
    // classes but not this one.
    QCOMPARE(s.Class(ColorClass::Select).bk_color,
             EditorStyle().Class(ColorClass::Select).bk_color);
    QCOMPARE(ColorText(EditorColorValue(node, Key::kNodeEditorBkColor)), std::string("clYellow"));
  }

  // clWindow maps to the palette's Base role, the background of text fields, and not to the role
  // called Window.
  void systemColoursComeFromThePalette() {
    QPalette palette;
    palette.setColor(QPalette::Active, QPalette::Base, QColor(1, 2, 3));
    palette.setColor(QPalette::Active, QPalette::Button, QColor(4, 5, 6));
    QCOMPARE(ToQColor(*NamedColorValue("clWindow"), palette), QColor(1, 2, 3));
    QCOMPARE(ToQColor(*NamedColorValue("clBtnFace"), palette), QColor(4, 5, 6));
    QVERIFY(!ToQColor(kColorNone, palette).isValid());
    QCOMPARE(ToQColor(Rgb(255, 128, 0), palette), QColor(255, 128, 0));
    QCOMPARE(ToQColor(0x8000FFFFu, palette), QColor(Qt::black));  // no such system colour
    QCOMPARE(ToColorValue(QColor(255, 128, 0)), Rgb(255, 128, 0));
    // Together with the invalid QColor above, this shows that "no colour" survives conversion in
    // both directions.
    QCOMPARE(ToColorValue(QColor()), kColorNone);
  }
};

// Creates the QApplication that widgets need before any slot runs. The .moc include has to follow
// because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(ApplyEditorSettingsTest)
#include "apply_editor_settings_test.moc"
