// A file's bytes read through Qt, for window tests that compare what a command wrote.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

namespace toburi::test {

// The bytes of the file at path; "(missing)" when it cannot be read, so a failed comparison
// says so.
inline QByteArray FileBytes(const QString &path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

}  // namespace toburi::test
