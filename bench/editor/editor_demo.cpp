// A small window that shows the body editor with Japanese text, for trying it by hand:
// build/bin/editor-demo [--font NAME] [--compose] [--shot FILE.png] [--snap FILE.png] [--log]
//   --font sets the font by the name the settings use (default "ＭＳ ゴシック"); --compose
//   shows a composition in the middle of a line as fcitx5 with Mozc sends it while
//   converting; --shot saves a picture of the window and quits; --snap saves a picture
//   each time FILE.png.req appears (and removes it), for scripted trials with a real input
//   method; --log prints the text (UTF-8, lines joined by LF) after every change.
#include <QApplication>
#include <QFile>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QTextCharFormat>
#include <QTimer>
#include <cstdio>
#include <string>

#include "editor/ui/body_editor.h"
#include "platform/cp932_codec.h"

int main(int argc, char **argv) {
  QApplication app(argc, argv);
  QString font, shot, snap;
  bool compose = false, log = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--font" && i + 1 < argc) font = QString::fromLocal8Bit(argv[++i]);
    if (arg == "--shot" && i + 1 < argc) shot = QString::fromLocal8Bit(argv[++i]);
    if (arg == "--snap" && i + 1 < argc) snap = QString::fromLocal8Bit(argv[++i]);
    if (arg == "--compose") compose = true;
    if (arg == "--log") log = true;
  }
  toburi::BodyEditor editor;
  toburi::EditorStyle style = editor.Style();
  style.ruler.visible = true;
  style.leftbar.visible = true;
  style.underline.visible = true;
  style.margin_left = 8;
  style.font_size = 11;
  if (!font.isEmpty()) style.font_name = font;
  style.Class(toburi::ColorClass::Url).color = QColor(0, 0, 0xC0);
  style.Class(toburi::ColorClass::Mail).color = QColor(0, 0x80, 0);
  style.Class(toburi::ColorClass::Int).color = QColor(0xA0, 0, 0);
  editor.SetStyle(style);
  editor.SetWrapByte(40);
  editor.SetText(toburi::cp932::EncodeFromUtf8(
      "これはエディタの表示サンプルです。\n"
      "1234567890 ABCDE abcde user@example.com\n"
      "http://www.example.com/\n"
      "吾輩は猫である。名前はまだ無い。どこで生れたかとんと見当がつかぬ。何でも薄暗いじめじめした所"
      "で"
      "ニャーニャー泣いていた事だけは記憶している。「吾輩はここで始めて人間というものを見た。」\n"
      "\tタブの後の文字、そして（括弧）と「かぎ括弧」の禁則処理。句読点は、行末にぶら下がる。\n"));
  QObject::connect(&editor, &toburi::BodyEditor::doubleClicked, &editor,
                   [&] { editor.SelectTokenAtCaret(); });
  QObject::connect(&editor, &toburi::BodyEditor::keyDown, &editor, [&](QKeyEvent *e) {
    if (e->key() == Qt::Key_Insert && e->modifiers() == Qt::NoModifier) {
      editor.SetOverwrite(!editor.Overwrite());
      e->accept();
    }
  });
  QObject::connect(&editor, &toburi::BodyEditor::caretMoved, &editor, [&] {
    editor.setWindowTitle(
        QString::asprintf("editor-demo  %4d:%3d", editor.CaretRow() + 1, editor.CaretColumn() + 1));
  });
  editor.resize(560, 300);
  editor.show();
  editor.setFocus();
  if (compose) {
    editor.SetCaret(5, 8);
    QList<QInputMethodEvent::Attribute> clauses;
    QTextCharFormat active, other;
    active.setBackground(QGuiApplication::palette().color(QPalette::Highlight));
    active.setForeground(QGuiApplication::palette().color(QPalette::HighlightedText));
    other.setUnderlineStyle(QTextCharFormat::DashUnderline);
    clauses << QInputMethodEvent::Attribute(QInputMethodEvent::TextFormat, 0, 3, active)
            << QInputMethodEvent::Attribute(QInputMethodEvent::TextFormat, 3, 9, other)
            << QInputMethodEvent::Attribute(QInputMethodEvent::Cursor, 3, 1, {});
    QInputMethodEvent e(QStringLiteral("日本語をにゅうりょくちゅう"), clauses);
    QApplication::sendEvent(&editor, &e);
  }
  if (log)
    QObject::connect(&editor, &toburi::BodyEditor::changed, &editor, [&] {
      std::printf("text: %s\n", toburi::cp932::DecodeToUtf8(editor.Text()).c_str());
      std::fflush(stdout);
    });
  QTimer poll;
  if (!snap.isEmpty()) {
    QObject::connect(&poll, &QTimer::timeout, &editor, [&] {
      if (!QFile::exists(snap + ".req")) return;
      editor.grab().save(snap);
      QFile::remove(snap + ".req");
    });
    poll.start(100);
  }
  if (!shot.isEmpty()) {
    QTimer::singleShot(200, [&] {
      editor.grab().save(shot);
      app.quit();
    });
  }
  return app.exec();
}
