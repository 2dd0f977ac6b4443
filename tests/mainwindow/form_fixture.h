// What the main-window tests share: a window on a settings file of its own in a temporary
// folder, answered by a scripted prompter, and helpers that drive it with real events.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLibraryInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTranslator>
#include <QTreeView>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../support/scripted_prompter.h"
#include "../support/shots.h"
#include "document/forest_dump.h"
#include "document/ui/forest_model.h"
#include "editor/ui/body_editor.h"
#include "mainwindow/ui/main_form.h"
#include "mainwindow/ui/panel_bar.h"
#include "mainwindow/ui/title_field.h"
#include "navigator/ui/navigator_tree.h"
#include "platform/cp932_codec.h"

namespace toburi::test {

inline std::string Sj(const char *utf8) {
  return cp932::EncodeFromUtf8(utf8);
}

inline QString Q(const char *utf8) {
  return QString::fromUtf8(utf8);
}

// Qt's own Japanese texts, as the program loads them at start-up.
inline void LoadQtJapanese() {
  static QTranslator *translator = [] {
    auto *t = new QTranslator(qApp);
    if (t->load(QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
      QApplication::installTranslator(t);
    return t;
  }();
  (void)translator;
}

class FormFixture {
 public:
  // The window starts 900 x 600 unless keep_geometry leaves it where the settings put it;
  // before_show sees it made and not yet shown.
  explicit FormFixture(const std::string &settings_text = {}, std::string argument = {},
                       bool keep_geometry = false,
                       const std::function<void(TMainForm &)> &before_show = {}) {
    settings_path_ = folder_.filePath(QStringLiteral("toburi.ini")).toStdString();
    if (!settings_text.empty()) WriteFile("toburi.ini", settings_text);
    TMainForm::Options options;
    options.prompter = &prompter;
    options.settings_path = [path = settings_path_] { return path; };
    options.document_argument = std::move(argument);
    options.default_last_folder = folder_.path().toStdString() + "/";
    form = std::make_unique<TMainForm>(std::move(options));
    if (!keep_geometry) form->resize(900, 600);
    if (before_show) before_show(*form);
    form->show();
    (void)QTest::qWaitForWindowExposed(form.get());
  }
  // Every command gives the cursor back on every way out, its failures included.
  ~FormFixture() { QVERIFY2(!QGuiApplication::overrideCursor(), "the wait cursor was left on"); }

  std::string Path(const char *name) const { return folder_.filePath(Q(name)).toStdString(); }
  QString QPath(const char *name) const { return folder_.filePath(Q(name)); }
  std::string WriteFile(const char *name, const std::string &bytes) const {
    QFile f(QPath(name));
    f.open(QIODevice::WriteOnly);
    f.write(bytes.data(), static_cast<qint64>(bytes.size()));
    return Path(name);
  }
  std::string ReadFile(const std::string &path) const {
    QFile f(QString::fromStdString(path));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll().toStdString();
  }
  const std::string &settings_path() const { return settings_path_; }

  Document &doc() const { return form->document(); }
  NavigatorTree *tree() const { return form->tree(); }
  BodyEditor *editor() const { return form->bodyEditor(); }
  TitleField *title() const { return form->titleField(); }
  QAction *action(Command c) const { return form->action(c); }
  std::string Dump() const { return DumpForest(doc().forest()); }

  QModelIndex IndexOf(const Item *item) const {
    return static_cast<ForestModel *>(tree()->model())->IndexOf(item);
  }
  // Clicks the item's row in the tree, as the user would.
  void Click(const Item *item, Qt::MouseButton button = Qt::LeftButton) const {
    QModelIndex index = IndexOf(item);
    tree()->scrollTo(index);
    // In the part of the row in sight: a long title's row runs past the tree's edge.
    const QRect shown = tree()->visualRect(index) & tree()->viewport()->rect();
    QTest::mouseClick(tree()->viewport(), button, {}, shown.center());
  }
  // Makes count children of the main title by keys (Ctrl+L, then Ctrl+K), as the user would;
  // the last one is left selected.
  std::vector<Item *> AddMainTitleChildren(int count) const {
    Click(doc().MainTitleItem());
    std::vector<Item *> made;
    for (int i = 0; i < count; ++i) {
      QTest::keyClick(tree(), i == 0 ? Qt::Key_L : Qt::Key_K, Qt::ControlModifier);
      made.push_back(doc().selection());
    }
    return made;
  }
  // Whether the item's row lies wholly inside the tree's viewport (top to bottom).
  bool RowShown(const Item *item) const {
    const QRect row = tree()->visualRect(IndexOf(item));
    const QRect view = tree()->viewport()->rect();
    return row.isValid() && row.top() >= view.top() && row.bottom() <= view.bottom();
  }
  // The item of the tree's first visible row.
  Item *FirstVisibleItem() const { return ForestModel::ItemOf(tree()->indexAt(QPoint(1, 1))); }
  void FocusTree() const {
    tree()->setFocus();
    QApplication::processEvents();
  }
  void FocusEditor() const {
    editor()->setFocus();
    QApplication::processEvents();
  }
  // Types text into the focused body editor through the input method, as a commit.
  void Commit(QWidget *target, const QString &text) const {
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QApplication::sendEvent(target, &commit);
  }
  void Preedit(QWidget *target, const QString &text) const {
    QInputMethodEvent preedit(text, {});
    QApplication::sendEvent(target, &preedit);
  }
  QString Caption() const { return form->windowTitle(); }
  // The next modal dialog (the export options, the import target) is answered: then(dialog)
  // may set its controls, and it is closed with OK.
  template <class F>
  static void AcceptNextDialog(F then) {
    QTimer::singleShot(0, [then] {
      auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
      if (!dialog) return;
      then(dialog);
      dialog->accept();
    });
  }
  static void AcceptNextDialog() {
    AcceptNextDialog([](QDialog *) {});
  }

  ScriptedPrompter prompter;
  std::unique_ptr<TMainForm> form;

 private:
  QTemporaryDir folder_;
  std::string settings_path_;
};

}  // namespace toburi::test
