// Entry point of the editor: the command line, the splash, the windows created once, the
// message loop.
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QProcess>
#include <QSplashScreen>
#include <QTranslator>
#include <string>

#include "app/command_line.h"
#include "mainwindow/ui/main_form.h"
#include "platform/path_rules.h"
#include "platform/ui/pictures.h"
#include "platform/ui/prompter.h"
#include "platform/ui/version_window.h"
#include "recovery/recovery_files.h"
#include "settings/settings_location.h"

namespace {

// The program's folder when it can hold the user's files, else the home folder.
std::string DefaultLastFolder() {
  std::string program = toburi::settings::ProgramPath();
  std::string folder(toburi::path::Directory(program));
  if (!folder.empty() && ::access(folder.c_str(), W_OK) == 0) return folder;
  const char *home = std::getenv("HOME");
  std::string h = home && *home ? home : "/";
  if (h.back() != '/') h += '/';
  return h;
}

}  // namespace

int main(int argc, char *argv[]) {
  // Before any window: --help and --version work without a display. A relative document name
  // is resolved here, against the folder the program was started in, before the last folder
  // of the settings becomes the current one.
  toburi::CommandLineRequest request =
      toburi::ParseCommandLine(toburi::ArgumentsOf(argc, argv), QDir::currentPath());
  if (request.exit) return toburi::PrintCommandLineMessages(request);

  // The application's title is "TOBURI(とぶり)"; it is not made Qt's display name, which Qt
  // would append to every window caption.
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("toburi"));
  QApplication::setApplicationVersion(QStringLiteral("1.2.1"));
  QGuiApplication::setDesktopFileName(QStringLiteral("jp.toburi.Toburi"));
  QApplication::setWindowIcon(toburi::ProgramIcon());

  // Qt's own texts (message box buttons, the file dialog) in Japanese, whatever the locale.
  QTranslator qt_japanese;
  if (qt_japanese.load(QStringLiteral("qtbase_ja"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QApplication::installTranslator(&qt_japanese);
  QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));

  std::unique_ptr<QSplashScreen> splash = toburi::ShowSplash();

  toburi::QtPrompter prompter;
  toburi::TMainForm::Options options;
  options.prompter = &prompter;
  options.document_argument = request.document.toStdString();
  options.default_last_folder = DefaultLastFolder();
  options.safety.folder = toburi::recovery::RecoveryFolder();
  options.safety.restore_key = request.recover_key.toStdString();
  // A second recovery copy restored goes to a window of its own.
  options.safety.open_elsewhere = [](const std::string &key) {
    QProcess::startDetached(QCoreApplication::applicationFilePath(),
                            {QStringLiteral("--recover"), QString::fromStdString(key)});
  };
  // The window and its document are left to the system at exit: the settings are written and
  // every file is closed when the window closes, and tearing a million items down one by one
  // would only keep the user waiting.
  auto *main_form = new toburi::TMainForm(std::move(options));
  main_form->show();
  if (splash) splash->finish(main_form);
  splash.reset();
  return app.exec();
}
