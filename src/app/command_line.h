// toburi's command line: --help, --version, "--" before a document name that begins with "-",
// and the document to open (the first argument that is not an option; later ones are
// ignored). Parsed before any window exists, so --help and --version need no display.
#pragma once

#include <QString>
#include <QStringList>

namespace toburi {

struct CommandLineRequest {
  bool exit = false;  // print output or error and end with exit_code; open no window
  int exit_code = 0;
  QString output;    // for stdout: help or version
  QString error;     // for stderr: a usage error
  QString document;  // absolute path of the document to open, empty for none
  // --recover KEY: the recovery copy to restore without asking (another window of the
  // program starts this one for a copy the user chose to restore).
  QString recover_key;
};

// arguments as main() received them, argv[0] first. A relative document path is made
// absolute against start_folder, the folder the program was started in: the program
// later changes its current folder to the last used one.
CommandLineRequest ParseCommandLine(const QStringList &arguments, const QString &start_folder);

// argv as a list of strings in the locale's encoding.
QStringList ArgumentsOf(int argc, char *argv[]);

// Writes output to stdout and error to stderr; returns exit_code.
int PrintCommandLineMessages(const CommandLineRequest &request);

}  // namespace toburi
