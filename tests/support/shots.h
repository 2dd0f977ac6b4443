// Pictures of windows for looking at by hand: with TOBURI_SHOTS naming a folder (made when
// missing), the tests write NAME.png there; without it nothing is grabbed.
#pragma once

#include <QDir>
#include <QPixmap>
#include <QString>
#include <QWidget>

namespace toburi::test {

// The folder TOBURI_SHOTS names; empty when no pictures are wanted.
inline QString ShotFolder() {
  return qEnvironmentVariable("TOBURI_SHOTS");
}

// Writes picture as NAME.png in the folder, when there is one.
inline void SaveShot(const QPixmap &picture, const QString &name) {
  const QString folder = ShotFolder();
  if (folder.isEmpty()) return;
  QDir().mkpath(folder);
  picture.save(folder + u'/' + name + QStringLiteral(".png"));
}

// A picture of the widget as it stands, when there is a folder.
inline void Shot(QWidget *widget, const QString &name) {
  if (!ShotFolder().isEmpty()) SaveShot(widget->grab(), name);
}

}  // namespace toburi::test
