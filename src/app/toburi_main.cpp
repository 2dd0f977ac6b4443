// Entry point of the editor: the splash, the windows created once, the message loop.
#include <unistd.h>

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QScreen>
#include <QSplashScreen>
#include <QTranslator>
#include <memory>
#include <string>

#include "mainwindow/ui/main_form.h"
#include "platform/path_rules.h"
#include "platform/ui/prompter.h"
#include "platform/ui/version_window.h"
#include "settings/settings_location.h"

namespace {

// The folder the program was started in, for resolving a relative document name before the
// last folder of the settings becomes the current one.
std::string StartFolder() {
  std::string folder(4096, '\0');
  if (!::getcwd(folder.data(), folder.size())) return {};
  folder.resize(std::char_traits<char>::length(folder.c_str()));
  return folder;
}

std::string DocumentArgument(int argc, char **argv, const std::string &start_folder) {
  if (argc < 2 || !argv[1] || !*argv[1]) return {};
  std::string path = argv[1];
  if (path[0] != '/' && !start_folder.empty()) path = start_folder + "/" + path;
  return path;
}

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
  // The application's title is "TOBURI(とぶり)"; it is not made Qt's display name, which Qt
  // would append to every window caption.
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("toburi"));
  QApplication::setApplicationVersion(QStringLiteral("1.2.1"));

  // Qt's own texts (message box buttons, the file dialog) in Japanese, whatever the locale.
  QTranslator qt_japanese;
  if (qt_japanese.load(QStringLiteral("qtbase_ja"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QApplication::installTranslator(&qt_japanese);
  QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));

  const std::string start_folder = StartFolder();
  // The version window's picture, shown while the windows are built and the document opens.
  std::unique_ptr<QSplashScreen> splash = toburi::ShowSplash();

  toburi::QtPrompter prompter;
  toburi::TMainForm::Options options;
  options.prompter = &prompter;
  options.document_argument = DocumentArgument(argc, argv, start_folder);
  options.default_last_folder = DefaultLastFolder();
  toburi::TMainForm main_form(std::move(options));

  main_form.show();
  splash->finish(&main_form);
  return app.exec();
}
