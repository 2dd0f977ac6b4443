// The window across a working session: what a restart brings back, what a save or a close
// writes, and how the window looks on the items it refuses to edit.
#include <QWindow>

#include "form_fixture.h"
#include "mainwindow/ui/toolbar_docks.h"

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
};

QTEST_MAIN(WindowSessionTest)
#include "window_session_test.moc"
