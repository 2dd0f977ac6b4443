// toburi-cli: the editor's document work without its windows, for scripts and tests.
#include <QCommandLineParser>
#include <QStringList>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "app/cli/cli_support.h"
#include "app/cli/commands.h"
#include "platform/program_version.h"

namespace {

void PrintUsage(std::FILE *to) {
  std::fprintf(to,
               "usage: toburi-cli COMMAND ARGS...\n"
               "       toburi-cli --help | --version\n"
               "commands:\n");
  for (const auto &command : toburi::cli::Commands())
    std::fprintf(to, "  %s\n", command.usage);
}

int Usage() {
  PrintUsage(stderr);
  return toburi::cli::kUsage;
}

// The options before the command (argv[1] up to the first argument that is not an option):
// --help and --version. Returns the exit code when they end the run, else -1.
int RunLeadingOptions(char *argv[], int command_index) {
  QStringList leading;
  for (int i = 0; i < command_index; ++i)
    leading << QString::fromLocal8Bit(argv[i]);
  QCommandLineParser parser;
  QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, QString());
  QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")}, QString());
  parser.addOption(help);
  parser.addOption(version);
  if (!parser.parse(leading)) {
    std::fprintf(stderr, "toburi-cli: %s\n", parser.errorText().toLocal8Bit().constData());
    return Usage();
  }
  if (parser.isSet(help)) {
    PrintUsage(stdout);
    return toburi::cli::kOk;
  }
  if (parser.isSet(version)) {
    std::string_view v = toburi::ProgramVersion();
    std::printf("toburi-cli %.*s\n", static_cast<int>(v.size()), v.data());
    return toburi::cli::kOk;
  }
  return -1;
}

}  // namespace

int main(int argc, char *argv[]) {
  using namespace toburi::cli;
  int command_index = 1;
  while (command_index < argc && argv[command_index][0] == '-' &&
         std::strcmp(argv[command_index], "--") != 0)
    ++command_index;
  if (command_index > 1) {
    if (int code = RunLeadingOptions(argv, command_index); code >= 0) return code;
  }
  if (command_index < argc && std::strcmp(argv[command_index], "--") == 0) ++command_index;
  if (command_index >= argc) return Usage();
  std::string name = argv[command_index];
  for (const auto &command : Commands()) {
    if (name != command.name) continue;
    try {
      return command.run(CommandArgs(argv + command_index + 1, argv + argc));
    } catch (const UsageError &e) {
      std::fprintf(stderr, "toburi-cli: %s\nusage: toburi-cli %s\n", e.message.c_str(),
                   command.usage);
      return kUsage;
    } catch (const std::bad_alloc &) {
      // Readers check sizes before they allocate; whatever still runs out of memory ends here,
      // with every file it would have replaced left as it was.
      return Fail("メモリが足りないため、処理を続けられません");
    }
  }
  std::fprintf(stderr, "toburi-cli: unknown command %s\n", name.c_str());
  return Usage();
}
