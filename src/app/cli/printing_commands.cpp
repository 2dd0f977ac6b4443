// toburi-cli print-pdf: handed on to toburi-print-pdf, which replaces this process, so that
// its output, exit status and streams are those of the command.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/cli/cli_support.h"
#include "app/cli/commands.h"
#include "app/cli/print_pdf.h"
#include "platform/program_location.h"

namespace toburi::cli {
namespace {

// The program lies beside toburi-cli's own file, in the same shape installed and in the build
// tree: never looked up through PATH or the current folder, where another could be planted.
// Its argv[0] is toburi-cli's path, whose settings it reads.
int RunPrintPdf(const CommandArgs &args) {
  const std::string self = ProgramPath();
  const std::string program = PathBesideProgram(self, TOBURI_PRINT_PDF_PROGRAM);
  if (program.empty()) return Fail("PDF を作るプログラムの場所がわかりません");
  std::vector<std::string> words{self};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char *> argv;
  for (std::string &word : words)
    argv.push_back(word.data());
  argv.push_back(nullptr);
  std::fflush(nullptr);
  ::execv(program.c_str(), argv.data());
  const int error = errno;
  if (error == ENOENT) return Fail("PDF を作るプログラムが見つかりません: " + program);
  return Fail("PDF を作るプログラムを起動できません: " + program + ": " + std::strerror(error));
}

const CommandRegistration kPrintPdf{"print-pdf", kPrintPdfUsage, RunPrintPdf};

}  // namespace
}  // namespace toburi::cli
