// toburi's command line through QCommandLineParser, with the program's own Japanese texts.
#include "app/command_line.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <cstdio>

#include "platform/program_location.h"
#include "platform/program_version.h"
#include "settings/settings_location.h"

namespace toburi {
namespace {

// Ends with a blank line because ParseCommandLine appends the manual and settings locations
// straight after it.
QString HelpText() {
  return QStringLiteral(
      "使い方: toburi [オプション] [--] [文書ファイル]\n"
      "とぶり: 日本語のためのアウトラインエディタ\n"
      "\n"
      "  文書ファイル   起動と同時に開く文書 (.tbr, .qlx)。二つ目からは使いません\n"
      "\n"
      "オプション:\n"
      "  -h, --help     この使い方を表示して終わります\n"
      "  -v, --version  バージョンを表示して終わります\n"
      "  --recover 名前 前回正常に終了しなかった文書の復元用ファイルを、尋ねずに復元します\n"
      "  --             これより後ろはファイル名として扱います (\"-\" で始まる名前に)\n"
      "\n");
}

// Where the manual is, so it can be read in a browser too.
QString HelpLocation() {
  // The path is joined below without a separator, so DataFolder() must end in a slash.
  QString folder = QString::fromStdString(DataFolder());
  QString index = folder + QStringLiteral("help/index.html");
  // An empty folder is tested on its own: the index path would then be relative and could match a
  // help folder under the current one.
  if (folder.isEmpty() || !QFileInfo(index).isFile())
    return QStringLiteral("ヘルプ: 見つかりません\n");
  return QStringLiteral("ヘルプ: %1\n").arg(index);
}

// Where this user's settings are kept, so that they can be found, copied or removed.
QString SettingsLocation() {
  const std::string path = settings::SettingsFilePath();
  if (path.empty()) return QStringLiteral("設定ファイル: 見つかりません\n");
  return QStringLiteral("設定ファイル: %1\n").arg(QString::fromStdString(path));
}

// The version is a view, so its length is passed along instead of relying on a closing NUL.
QString VersionLine() {
  std::string_view version = ProgramVersion();
  return QStringLiteral("toburi ") +
         QString::fromUtf8(version.data(), static_cast<qsizetype>(version.size())) +
         QLatin1Char('\n');
}

// Leaves output empty, so a usage error writes nothing to stdout.
CommandLineRequest UsageError(const QString &what) {
  CommandLineRequest request;
  request.exit = true;
  request.exit_code = 2;
  request.error = QStringLiteral("toburi: %1\n使い方は toburi --help で表示します。\n").arg(what);
  return request;
}

}  // namespace

// The outcomes are tried in order: a parse error beats --help, --help beats --version, and either
// of these beats a document. So "-hv" prints the help, and "-h -x" reports -x.
CommandLineRequest ParseCommandLine(const QStringList &arguments, const QString &start_folder) {
  QCommandLineParser parser;
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsCompactedShortOptions);
  QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, QString());
  QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")}, QString());
  // The value name "key" is what makes this option take a value; without it the key would be read
  // as the document.
  QCommandLineOption recover(QStringLiteral("recover"), QString(), QStringLiteral("key"));
  parser.addOption(help);
  parser.addOption(version);
  parser.addOption(recover);
  parser.addPositionalArgument(QStringLiteral("document"), QString());

  // The parser skips the first entry as the program name, so an empty list is given one.
  QStringList args = arguments.isEmpty() ? QStringList{QStringLiteral("toburi")} : arguments;
  // parse() only reports failure, whereas process() would print Qt's own message and end the
  // program.
  if (!parser.parse(args)) {
    // No unknown name is left when a known option is misused, as in --recover without its key;
    // Qt's error text is shown then. Otherwise only the first unknown name is shown.
    QStringList unknown = parser.unknownOptionNames();
    QString name = unknown.isEmpty() ? parser.errorText()
                                     : (unknown.first().size() == 1 ? QStringLiteral("-")
                                                                    : QStringLiteral("--")) +
                                           unknown.first();
    return UsageError(QStringLiteral("知らないオプションです: %1").arg(name));
  }
  CommandLineRequest request;
  if (parser.isSet(help)) {
    request.exit = true;
    request.output = HelpText() + HelpLocation() + SettingsLocation();
    return request;
  }
  if (parser.isSet(version)) {
    request.exit = true;
    request.output = VersionLine();
    return request;
  }
  request.recover_key = parser.value(recover);
  const QStringList documents = parser.positionalArguments();
  // An absolute name ignores start_folder; "../b.tbr" started in /work/a becomes /work/b.tbr. An
  // empty first argument means no document, even if another follows.
  if (!documents.isEmpty() && !documents.first().isEmpty())
    request.document = QDir::cleanPath(QDir(start_folder).absoluteFilePath(documents.first()));
  return request;
}

QStringList ArgumentsOf(int argc, char *argv[]) {
  QStringList list;
  for (int i = 0; i < argc; ++i)
    list << QString::fromLocal8Bit(argv[i]);
  return list;
}

// With both texts empty it prints nothing and just returns the code.
int PrintCommandLineMessages(const CommandLineRequest &request) {
  if (!request.output.isEmpty()) std::fputs(request.output.toLocal8Bit().constData(), stdout);
  if (!request.error.isEmpty()) std::fputs(request.error.toLocal8Bit().constData(), stderr);
  std::fflush(stdout);
  return request.exit_code;
}

}  // namespace toburi
