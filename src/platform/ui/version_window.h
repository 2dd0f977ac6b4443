// The version window ("ﾊﾞｰｼﾞｮﾝ情報") and the splash window shown while the program starts;
// both show the program's picture.
#pragma once

#include <QDialog>
#include <QString>
#include <memory>

class QSplashScreen;

namespace toburi {

// "Version 1.2.1", from the build's version.
QString VersionText();

// Modal window with the picture, the version text and an OK button that closes it. Made
// once at start-up and shown with exec() by the help menu's version command.
class VersionWindow : public QDialog {
  Q_OBJECT

 public:
  explicit VersionWindow(QWidget *parent = nullptr);
};

// The splash window: the version window's picture without border, title bar or OK button,
// centred on the screen, shown and painted at once. Destroy it when the windows are made.
std::unique_ptr<QSplashScreen> ShowSplash();

}  // namespace toburi
