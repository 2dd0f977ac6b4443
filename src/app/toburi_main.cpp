// Entry point of the editor.
#include <QApplication>
#include <QDir>
#include <QMainWindow>

#include "app/command_line.h"
#include "document/document.h"
#include "platform/ui/pictures.h"

int main(int argc, char *argv[]) {
  // Before any window: --help and --version work without a display.
  toburi::CommandLineRequest request =
      toburi::ParseCommandLine(toburi::ArgumentsOf(argc, argv), QDir::currentPath());
  if (request.exit) return toburi::PrintCommandLineMessages(request);

  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("TOBURI(とぶり)"));
  QGuiApplication::setDesktopFileName(QStringLiteral("jp.toburi.Toburi"));
  QApplication::setWindowIcon(toburi::ProgramIcon());
  toburi::Document document;
  QMainWindow window;
  window.setWindowTitle(QStringLiteral("とぶり - ") + QString::fromUtf8(document.file_name));
  window.resize(800, 600);
  window.show();
  return app.exec();
}
