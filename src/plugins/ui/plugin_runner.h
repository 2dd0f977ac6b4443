// Running a plug-in slot: the work file through the text export, then the program started
// with its arguments, never through a shell.
#pragma once

#include <QString>
#include <QStringList>
#include <string>

#include "exchange/ui/export_commands.h"

namespace toburi {

// What a slot's path names, for the Linux form of the shell's "open".
enum class PluginTarget {
  kNothing,   // empty, missing, a folder or anything else that cannot be opened
  kProgram,   // an executable file: an absolute path, or a bare name found on PATH
  kDocument,  // any other file, for the desktop's default application
};
struct ResolvedTarget {
  PluginTarget kind = PluginTarget::kNothing;
  QString path;  // the file to start or open
};
// A bare name is looked for on PATH alone, never in the current folder; a relative path with
// a "/" names nothing (which folder it was meant against cannot be told).
ResolvedTarget ResolvePluginTarget(const QString &path);

// Starts programs and opens documents; the tests put a recording one in its place.
class PluginLauncher {
 public:
  virtual ~PluginLauncher() = default;
  // Asks the system to open path with the arguments, without waiting and without reporting
  // anything: a program is started detached with the arguments as they are (no shell parses
  // them); any other file goes to the desktop's default application, without arguments.
  virtual void Open(const QString &path, const QStringList &arguments) = 0;
};

class DesktopLauncher : public PluginLauncher {
 public:
  void Open(const QString &path, const QStringList &arguments) override;
};

// RunPlugin: reads slot n from the settings file at settings_path (afresh), writes the work
// file when the slot asks for one (the text export's proposal is back as it was afterwards),
// and opens the slot's path with the options and the work path. Nothing is started when the
// work file was not written: the write failed (the message was shown), the save dialog of
// "パス指定" was cancelled, or the work path is the open document itself. "自動" replaces
// silently only a work file it wrote (remembered in the settings file, plugins/work_files.h):
// another file is asked about (kNotAWorkFileQuestion, No starts nothing), and a symbolic link
// or what is not a file is refused with a message. With "パス指定" the program gets the name
// chosen in the dialog. True when the launcher was asked to open.
bool RunPlugin(ExportSession &session, int slot, PluginLauncher &launcher,
               const std::string &settings_path);

}  // namespace toburi
