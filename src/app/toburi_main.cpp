// Entry point of the editor.
#include <QApplication>
#include <QMainWindow>

#include "document/document.h"

int main(int argc, char *argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("TOBURI(とぶり)"));
  toburi::Document document;
  QMainWindow window;
  window.setWindowTitle(QStringLiteral("とぶり - ") + QString::fromUtf8(document.file_name));
  window.resize(800, 600);
  window.show();
  return app.exec();
}
