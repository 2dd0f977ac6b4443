// The version window and the splash window.
#include "platform/ui/version_window.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSplashScreen>
#include <QVBoxLayout>

#include "platform/program_version.h"
#include "platform/ui/pictures.h"

namespace toburi {
namespace {

// Takes the primary screen's ratio, as the windows here ask for their picture before they are
// shown on a screen. Without a screen it falls back to 1.0.
qreal ScreenRatio() {
  QScreen *screen = QGuiApplication::primaryScreen();
  return screen ? screen->devicePixelRatio() : 1.0;
}

}  // namespace

QString VersionText() {
  std::string_view version = ProgramVersion();
  // The length is passed along because a string_view need not end in a null character.
  return QStringLiteral("Version ") +
         QString::fromUtf8(version.data(), static_cast<qsizetype>(version.size()));
}

VersionWindow::VersionWindow(QWidget *parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報"));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  auto *picture = new QLabel(this);
  // Drawn in the screen's own pixels, while the label still measures 360 × 150 plus its frame.
  picture->setPixmap(VersionPicture(ScreenRatio()));
  picture->setFrameShape(QFrame::StyledPanel);
  picture->setFrameShadow(QFrame::Sunken);
  auto *version = new QLabel(VersionText(), this);
  // The object name lets findChild pick this label out from the picture's label.
  version->setObjectName(QStringLiteral("versionText"));
  version->setAlignment(Qt::AlignCenter);
  auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
  buttons->setCenterButtons(true);
  buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(12, 12, 12, 10);
  layout->setSpacing(10);
  layout->addWidget(picture, 0, Qt::AlignHCenter);
  layout->addWidget(version);
  layout->addWidget(buttons);
  // The layout holds the dialog at its size hint, so the user cannot resize it.
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

// Needs a running QApplication. The caller owns the splash and must keep the pointer for as long
// as it should stay up, since destroying it takes the window away.
std::unique_ptr<QSplashScreen> ShowSplash() {
  auto splash = std::make_unique<QSplashScreen>(VersionPicture(ScreenRatio()));
  splash->show();
  // Painted now: the windows made next keep the event loop from running for a while.
  splash->repaint();
  // Handles the events already waiting, such as those from show, before the caller goes on.
  QApplication::processEvents();
  return splash;
}

}  // namespace toburi
