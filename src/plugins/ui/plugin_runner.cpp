// The plug-in runner.
#include "plugins/ui/plugin_runner.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#include "exchange/export_proposals.h"
#include "platform/cp932_codec.h"
#include "plugins/plugin_slots.h"

namespace toburi {

// Starts a slot's program or opens its document, after exporting the work file when the slot wants
// one. RunPlugin reads the slot, exports, builds the arguments and hands them with the path to the
// launcher; DesktopLauncher::Open resolves that path here and chooses how to open it. The early
// returns below leave kind at kNothing, for which Open does nothing.
ResolvedTarget ResolvePluginTarget(const QString &path) {
  ResolvedTarget target;
  if (path.isEmpty()) return target;
  QFileInfo info(path);
  // A path with a slash, or a name that exists in the current folder, is not searched for.
  if (!info.exists() && !path.contains(u'/')) {
    // A bare program name, as a terminal would take it.
    const QString found = QStandardPaths::findExecutable(path);
    if (found.isEmpty()) return target;
    info.setFile(found);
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

bool RunPlugin(ExportSession &session, int slot, PluginLauncher &launcher,
               const std::string &settings_path) {
  const plugins::PluginRun run =
      plugins::ReadPluginRun(settings::SettingsFile(settings_path), slot);
  std::optional<std::string> work;
  if (run.MakesWorkFile()) {
    // The borrowed proposal lasts only for this block, so the export has to run inside it.
    ScopedProposal borrowed(session.proposals.text, plugins::WorkPath(session.doc.file_name));
    TextExportOptions options;
    options.mode = TextExportMode::HierarchicalMode;
    options.titles = true;
    options.numbers = false;
    std::optional<std::string> given;
    if (run.mode == plugins::WorkFileMode::kAuto) given = session.proposals.text;
    work = ExportTextFile(session, options, given);
    if (!work) return false;
  }
  QStringList arguments;
  // Decoding comes before splitting, because PluginArguments recognises the wide blanks by their
  // UTF-8 bytes.
  for (const std::string &arg : plugins::PluginArguments(cp932::DecodeToUtf8(run.options), work))
    arguments << QString::fromStdString(arg);
  launcher.Open(QString::fromStdString(cp932::DecodeToUtf8(run.path)), arguments);
  return true;
}

}  // namespace toburi
