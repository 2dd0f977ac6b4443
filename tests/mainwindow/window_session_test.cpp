// The window across a working session: what a restart brings back, what a save or a close
// writes, and how the window looks on the items it refuses to edit.
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QWindow>

#include "document/document_file.h"
#include "form_fixture.h"
#include "mainwindow/ui/toolbar_docks.h"
#include "search/ui/find_form.h"
#include "settings/ui/apply_editor_settings.h"

using namespace toburi;
using namespace toburi::test;

namespace {

// Calls f with each event the watched object gets.
class EventProbe : public QObject {
 public:
  EventProbe(QObject *watched, std::function<void(QEvent *)> f) : QObject(watched), f_(f) {
    watched->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject *, QEvent *event) override {
    f_(event);
    return false;
  }

 private:
  std::function<void(QEvent *)> f_;
};

// The colour the body editor shows at a point of its text area with nothing written there.
QColor EditorBackground(BodyEditor *editor) {
  const QImage shot = editor->viewport()->grab().toImage();
  return shot.pixelColor(shot.width() - 10, shot.height() - 10);
}

// The application's palette for the length of a test, set back afterwards.
class PaletteScope {
 public:
  explicit PaletteScope(const QPalette &palette) : before_(QApplication::palette()) {
    QApplication::setPalette(palette);
  }
  ~PaletteScope() { QApplication::setPalette(before_); }

 private:
  QPalette before_;
};

}  // namespace

class WindowSessionTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { LoadQtJapanese(); }

  // A toolbar left floating comes back shown, once the main window is on the screen (shown
  // before it, the window manager stacks the main window over it).
  void floatingToolbarComesBackOverTheWindow() {
    const std::string ini = "[ToolBar]\r\nTree_DockedTo=\r\nTree_Left=300\r\nTree_Top=200\r\n";
    int shown = 0, shown_over_the_window = 0;
    FormFixture f(ini, {}, false, [&](TMainForm &form) {
      FloatingToolbar *w = form.toolbarDocks()->floating(ToolbarId::kTree);
      QVERIFY(w);
      new EventProbe(w, [&, main = &form](QEvent *e) {
        if (e->type() != QEvent::Show) return;
        ++shown;
        if (main->windowHandle() && main->windowHandle()->isExposed()) ++shown_over_the_window;
      });
    });
    FloatingToolbar *floating = f.form->toolbarDocks()->floating(ToolbarId::kTree);
    QTRY_VERIFY(floating->isVisible());
    QVERIFY(f.action(Command::kToolbarTree)->isChecked());
    QCOMPARE(shown, 1);
    QCOMPARE(shown_over_the_window, 1);
    QCOMPARE(floating->pos(), QPoint(300, 200));
  }

  // On the special folders the body editor is disabled and looks it: the palette's disabled
  // colours.
  void bodyEditorLooksDisabledOnTheFolders() {
    QPalette palette = QApplication::palette();
    palette.setColor(QPalette::Disabled, QPalette::Base, QColor(0xD0, 0xD0, 0xC0));
    palette.setColor(QPalette::Active, QPalette::Base, Qt::white);
    palette.setColor(QPalette::Inactive, QPalette::Base, Qt::white);
    const PaletteScope scope(palette);
    FormFixture f;
    QCOMPARE(EditorBackground(f.editor()), QColor(Qt::white));
    f.Click(f.doc().TrashItem());
    QVERIFY(!f.editor()->isEnabled());
    QCOMPARE(EditorBackground(f.editor()), QColor(0xD0, 0xD0, 0xC0));
    f.Click(f.doc().MainTitleItem());
    QCOMPARE(EditorBackground(f.editor()), QColor(Qt::white));
  }

  // The system colours ("clWindow", "clWindowText", the defaults) show as the palette in use
  // has them, from the start and when it changes while the program runs; a colour the
  // settings give as RGB stays as set.
  void systemColoursFollowThePalette() {
    auto palette = [](QColor base, QColor text) {
      QPalette p = QApplication::palette();
      for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(g, QPalette::Base, base);
        p.setColor(g, QPalette::Text, text);
      }
      return p;
    };
    const QColor dark_base(0x20, 0x22, 0x24), dark_text(0xE0, 0xE2, 0xE4);
    const QColor blue_base(0x10, 0x10, 0x60), pale_text(0xF0, 0xF0, 0xD0);
    const PaletteScope dark(palette(dark_base, dark_text));
    FormFixture f("[EDITOR]\r\nSelectBkColor=$0000FF00\r\n");  // green
    auto shows = [&](const QColor &base, const QColor &text) {
      QCOMPARE(f.editor()->Style().bk_color, base);
      QCOMPARE(EditorBackground(f.editor()), base);
      QCOMPARE(f.editor()->Style().color, text);
      QCOMPARE(f.editor()->Style().Class(ColorClass::Ank).color, text);
      QCOMPARE(f.editor()->Style().Class(ColorClass::Select).bk_color, QColor(0, 0xFF, 0));
      QCOMPARE(f.form->makeItemsEditor()->Style().bk_color, base);
      QCOMPARE(f.tree()->palette().color(QPalette::Text), text);
    };
    shows(dark_base, dark_text);
    if (QTest::currentTestFailed()) return;
    {
      const PaletteScope changed(palette(blue_base, pale_text));
      QTRY_COMPARE(f.editor()->Style().bk_color, blue_base);
      shows(blue_base, pale_text);
      // Written back under their names.
      QCOMPARE(settings::EditorColorValue(*f.editor(), settings::Key::kEditorBkColor),
               settings::ColorValue{0x80000005});
    }
    QTRY_COMPARE(f.editor()->Style().bk_color, dark_base);
  }

  // A recent-file entry whose file is gone says so and does nothing else: no close question,
  // the open document stays out of the list, the find window stays.
  void recentFileThatIsGone() {
    FormFixture f;
    const std::string gone = f.Path("gone.tbr");
    f.WriteFile("toburi.ini", "[FileRireki]\r\n1=" + gone + "\r\n");
    FormFixture g(f.ReadFile(f.settings_path()));
    g.prompter.QueueFile(g.QPath("open.tbr"));
    QVERIFY(g.form->SaveDocumentAs());
    g.AddMainTitleChildren(1);  // modified
    g.action(Command::kFind)->trigger();
    QVERIFY(g.form->findForm()->isVisible());
    g.prompter.Clear();
    QAction *entry = nullptr;
    for (QAction *a : g.form->menus().file->actions())
      if (a->text() == QString::fromStdString(gone)) entry = a;
    QVERIFY(entry);
    entry->trigger();
    QCOMPARE(g.prompter.texts(), QStringList{Q("ファイルが見つかりません")});
    QCOMPARE(g.form->recentFiles().entries(), std::vector<std::string>{gone});
    QVERIFY(g.form->findForm()->isVisible());
    QVERIFY(g.doc().modified);
    QCOMPARE(g.doc().file_name, g.Path("open.tbr"));
  }

  // With "TabToSpace" on, storing the body turns its tabs into blanks and keeps every line,
  // the empty last one too.
  void tabsToBlanksKeepEveryLine() {
    FormFixture f("[EDITOR]\r\nCanTab=1\r\nTabToSpace=1\r\n");
    const std::vector<Item *> made = f.AddMainTitleChildren(2);
    f.Click(made[0]);
    f.FocusEditor();
    QTest::keyClicks(f.editor(), "a\tb");
    QTest::keyClick(f.editor(), Qt::Key_Return);
    QTest::keyClick(f.editor(), Qt::Key_Return);
    QTest::keyClicks(f.editor(), "c");
    QTest::keyClick(f.editor(), Qt::Key_Return);
    const std::vector<std::string> stored{"a       b", "", "c", ""};
    f.Click(made[1]);
    QCOMPARE(made[0]->body().LineStrings(), stored);
    f.Click(made[0]);
    QCOMPARE(f.editor()->Lines(), stored);
  }

  // The histories come back as they were left: an exit takes out the keys beyond the entries,
  // and a file that still holds a repeat gives it once.
  void historiesComeBackWithoutRepeats() {
    std::string ini;
    {
      FormFixture f("[FindRireki]\r\n0=foo\r\n5=bar\r\n6=foo\r\n");
      QCOMPARE(f.form->searchSession().find_history.entries(),
               (std::vector<std::string>{"foo", "bar"}));
      QVERIFY(f.form->close());
      ini = f.ReadFile(f.settings_path());
    }
    QVERIFY(ini.find("[FindRireki]\r\n0=foo\r\n1=bar\r\n") != std::string::npos);
    QVERIFY(ini.find("5=") == std::string::npos && ini.find("6=") == std::string::npos);
    FormFixture g(ini);
    QCOMPARE(g.form->searchSession().find_history.entries(),
             (std::vector<std::string>{"foo", "bar"}));
  }

  // The navigator's position panel is as wide as its text, however many items there are.
  void positionPanelFitsItsText() {
    FormFixture f;
    Item *last = nullptr;
    for (int i = 0; i < 10021; ++i)
      last = f.doc().forest().Append(f.doc().MainTitleItem(), std::make_unique<Item>("x"));
    f.form->SelectItem(last);
    auto *bar = f.form->findChild<PanelBar *>(QStringLiteral("stbarTree"));
    QLabel *panel = bar->findChildren<QLabel *>(QString(), Qt::FindDirectChildrenOnly).value(0);
    QCOMPARE(panel->text(), Q("10022/10025"));
    QVERIFY(panel->width() >= panel->sizeHint().width());
    QVERIFY(panel->contentsRect().width() >= panel->fontMetrics().horizontalAdvance(panel->text()));
    f.form->SelectItem(f.doc().MainTitleItem());
    QCOMPARE(panel->text(), Q("  1/10025"));
  }

  // Ctrl+S while the body editor holds text not yet stored writes that text, and the caret
  // stays where it was.
  void saveWritesTheTextBeingTyped() {
    FormFixture f;
    Item *a = f.AddMainTitleChildren(1)[0];
    f.prompter.QueueFile(f.QPath("typed.tbr"));
    QVERIFY(f.form->SaveDocumentAs());
    f.FocusEditor();
    f.Commit(f.editor(), Q("書きかけの文"));
    QVERIFY(a->body().Empty());
    f.editor()->SetSelStart(2);
    QTest::keyClick(f.editor(), Qt::Key_S, Qt::ControlModifier);
    QVERIFY(!f.doc().modified);
    QCOMPARE(f.editor()->SelStart(), BytePos{2});
    Document saved;
    QVERIFY(LoadDocument(saved, f.Path("typed.tbr")).ok());
    QCOMPARE(saved.MainTitleItem()->child(0)->body().LineStrings(),
             std::vector<std::string>{Sj("書きかけの文")});
  }

  // Closing an untitled modified document, Yes to saving, then cancelling the save dialog:
  // the window stays, the document modified and untitled, no settings written.
  void closeWithTheSaveDialogCancelled() {
    FormFixture f;
    f.AddMainTitleChildren(1);
    f.prompter.QueueAnswer(Prompter::Answer::kYes);
    f.prompter.QueueFile(std::nullopt);
    QVERIFY(!f.form->close());
    QCOMPARE(f.prompter.texts(), (QStringList{Q("閉じる前に保存しますか"), QString()}));
    QVERIFY(f.form->isVisible());
    QVERIFY(f.doc().modified);
    QCOMPARE(f.Caption(), Q("とぶり - NonTitled *"));
    QVERIFY(f.ReadFile(f.settings_path()).empty());
  }

  // Cut and delete take the text typed into the item's body along with it.
  void cutAndDeleteCarryTheTypedText_data() {
    QTest::addColumn<bool>("cut");
    QTest::newRow("cut") << true;
    QTest::newRow("delete") << false;
  }
  void cutAndDeleteCarryTheTypedText() {
    QFETCH(bool, cut);
    FormFixture f;
    Item *b = f.AddMainTitleChildren(2)[1];
    f.FocusEditor();
    f.Commit(f.editor(), Q("運ばれる本文"));
    f.FocusTree();
    if (!cut) f.prompter.QueueAnswer(Prompter::Answer::kOk);
    QTest::keyClick(f.tree(), cut ? Qt::Key_X : Qt::Key_D, Qt::ControlModifier);
    QCOMPARE(b->parent(), cut ? f.doc().ClipFolderItem() : f.doc().TrashItem());
    QCOMPARE(b->body().LineStrings(), std::vector<std::string>{Sj("運ばれる本文")});
    QVERIFY(f.editor()->Lines() != b->body().LineStrings());  // the item above is shown
  }

  // A title edited in place is stored when the edit ends by a click on another row or by an
  // arrow key, as by Enter.
  void inPlaceTitleEditEndedByAClickOrAnArrow_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("click") << Q("click");
    QTest::newRow("down") << Q("down");
    QTest::newRow("up") << Q("up");
  }
  void inPlaceTitleEditEndedByAClickOrAnArrow() {
    QFETCH(QString, how);
    FormFixture f("[TREE]\r\nDirectEdit=1\r\n");
    const std::vector<Item *> made = f.AddMainTitleChildren(3);
    Item *edited = made[1];
    f.Click(edited);
    f.FocusTree();
    QTest::keyClick(f.tree(), Qt::Key_Space);
    QLineEdit *edit = f.tree()->TitleEditor();
    QVERIFY(edit);
    edit->selectAll();
    f.Commit(edit, Q("直した題"));
    Item *next = how == Q("up") ? made[0] : made[2];
    if (how == Q("click"))
      f.Click(next);
    else
      QTest::keyClick(edit, how == Q("down") ? Qt::Key_Down : Qt::Key_Up);
    QTRY_VERIFY(!f.tree()->TitleEditor());
    QCOMPARE(edited->title(), Sj("直した題"));
    QCOMPARE(f.doc().selection(), next);
    QCOMPARE(f.title()->text(), QString::fromStdString(cp932::DecodeToUtf8(next->title())));
  }

  // [Form] "Restore" 0: the window opens at the default place and size and the exit writes no
  // geometry; closing while maximized leaves the geometry keys as they were.
  void geometryKeptOrLeftAlone_data() {
    QTest::addColumn<bool>("restore");
    QTest::addColumn<bool>("maximized");
    QTest::newRow("restore_off") << false << false;
    QTest::newRow("closed_maximized") << true << true;
  }
  void geometryKeptOrLeftAlone() {
    QFETCH(bool, restore);
    QFETCH(bool, maximized);
    const std::string form = std::string("[Form]\r\nRestore=") + (restore ? "1" : "0") +
                             "\r\nLeft=30\r\nTop=40\r\nWidth=500\r\nHeight=400\r\n";
    FormFixture f(form, {}, /*keep_geometry=*/true);
    const QRect screen = f.form->screen()->geometry();
    if (restore) {
      QCOMPARE(f.form->geometry().size(), QSize(500, 400));
    } else {
      QCOMPARE(f.form->width(), screen.width() / 10 * 8);
      QCOMPARE(f.form->height(), screen.height() / 10 * 8);
    }
    if (maximized) {
      f.form->showMaximized();
      QTRY_VERIFY(f.form->isMaximized() && f.form->width() > 500);
    } else {
      f.form->move(60, 70);
    }
    QVERIFY(f.form->close());
    const std::string ini = f.ReadFile(f.settings_path());
    QVERIFY2(ini.find(form) == 0, ini.c_str());  // the [Form] keys as they were
    QVERIFY(ini.find("[Form]", 1) == std::string::npos);
  }
};

QTEST_MAIN(WindowSessionTest)
#include "window_session_test.moc"
