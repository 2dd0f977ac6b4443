// The plug-in runner.
#include "plugins/ui/plugin_runner.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#include "exchange/export_file.h"
#include "exchange/export_proposals.h"
#include "platform/cp932_codec.h"
#include "platform/io_error.h"
#include "plugins/plugin_slots.h"
#include "plugins/work_files.h"

namespace toburi {

ResolvedTarget ResolvePluginTarget(const QString &path) {
  ResolvedTarget target;
  if (path.isEmpty()) return target;
  QFileInfo info(path);
  if (!path.contains(u'/')) {
    // A bare program name, as a terminal takes it: on PATH only, never from the current folder
    // (which follows every file dialog, a downloads folder as well).
    const QString found = QStandardPaths::findExecutable(path);
    if (found.isEmpty()) return target;
    info.setFile(found);
  } else if (info.isRelative()) {
    return target;  // "bin/tool": against which folder, no one could say
  }
  if (!info.isFile()) return target;
  target.kind = info.isExecutable() ? PluginTarget::kProgram : PluginTarget::kDocument;
  target.path = info.absoluteFilePath();
  return target;
}

void DesktopLauncher::Open(const QString &path, const QStringList &arguments) {
  const ResolvedTarget target = ResolvePluginTarget(path);
  switch (target.kind) {
    case PluginTarget::kProgram:
      QProcess::startDetached(target.path, arguments);
      break;
    case PluginTarget::kDocument:
      QDesktopServices::openUrl(QUrl::fromLocalFile(target.path));
      break;
    case PluginTarget::kNothing:
      break;
  }
}

namespace {

// "自動" writes without the save dialog's question, so only over a work file of its own: any
// other file is asked about, and a link or what is no file is refused. The open document
// itself is refused by the export, with its own message.
bool MayWriteWorkFile(ExportSession &session, const std::string &work,
                      const std::string &settings_path) {
  if (IsTheDocument(work, session.doc.file_name)) return true;
  using plugins::WorkPathState;
  const WorkPathState state = plugins::InspectWorkPath(settings::SettingsFile(settings_path), work);
  switch (state) {
    case WorkPathState::kFree:
    case WorkPathState::kOwn:
      return true;
    case WorkPathState::kForeign: {
      const std::string question =
          FormatMessage(plugins::kNotAWorkFileQuestion, plugins::AbsoluteWorkPath(work));
      // Enter, Esc and closing the box keep the file: it may be the user's only copy.
      const QStringList buttons = {QString::fromUtf8("はい"), QString::fromUtf8("いいえ")};
      return session.prompter.Choose(session.parent, QString::fromStdString(question),
                                     {buttons, 1, 1}) == 0;
    }
    case WorkPathState::kLink:
    case WorkPathState::kNotFile:
      session.prompter.Error(session.parent,
                             QString::fromStdString(plugins::WorkPathRefusal(state, work)));
      return false;
  }
  return false;
}

}  // namespace

bool RunPlugin(ExportSession &session, int slot, PluginLauncher &launcher,
               const std::string &settings_path) {
  const plugins::PluginRun run =
      plugins::ReadPluginRun(settings::SettingsFile(settings_path), slot);
  std::optional<std::string> work;
  if (run.MakesWorkFile()) {
    ScopedProposal borrowed(session.proposals.text, plugins::WorkPath(session.doc.file_name));
    TextExportOptions options;
    options.mode = TextExportMode::HierarchicalMode;
    options.titles = true;
    options.numbers = false;
    std::optional<std::string> given;
    if (run.mode == plugins::WorkFileMode::kAuto) {
      given = session.proposals.text;
      if (!MayWriteWorkFile(session, *given, settings_path)) return false;
    }
    work = ExportTextFile(session, options, given);
    if (!work) return false;
    settings::SettingsFile settings(settings_path);
    plugins::RememberWorkFile(settings, *work);
  }
  QStringList arguments;
  for (const std::string &arg : plugins::PluginArguments(cp932::DecodeToUtf8(run.options), work))
    arguments << QString::fromStdString(arg);
  launcher.Open(QString::fromStdString(cp932::DecodeToUtf8(run.path)), arguments);
  return true;
}

}  // namespace toburi
