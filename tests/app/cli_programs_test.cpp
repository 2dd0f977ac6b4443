// toburi-cli maps no Qt library, whatever command it runs; print-pdf, which needs Qt, runs in
// toburi-print-pdf beside toburi-cli's own file and is never looked for anywhere else.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../support/cli_runner.h"
#include "../support/temp_dir.h"

namespace toburi {
namespace {

namespace fs = std::filesystem;

class CliPrograms : public test::TempDir {
 protected:
  // A small document, made by the program itself.
  std::string Sample() {
    std::string text = Write("s.txt", ".first\r\nbody\r\n.second\r\n");
    test::CliResult r = test::RunCli({"import", text, Path("s.tbr")}, dir_.string());
    EXPECT_EQ(r.status, 0) << r.err;
    return Path("s.tbr");
  }
  // Runs program with args under the dynamic loader's trace: what it says on stderr.
  test::CliResult Traced(const std::string &program, std::vector<std::string> args) {
    args.insert(args.begin(), {"LD_DEBUG=libs", program});
    return test::RunProgram("env", args, dir_.string());
  }
};

TEST_F(CliPrograms, no_command_but_print_pdf_loads_qt) {
  const std::string doc = Sample();
  const std::vector<std::vector<std::string>> runs{
      {"--version"},
      {"dump", doc},
      {"find", doc, "body"},
      {"export-text", "--mode", "hierarchical", doc, Path("e.txt")},
      {"import", Path("s.txt"), Path("i.tbr")},
      {"replace", doc, "body", "text", Path("r.tbr")}};
  for (const auto &args : runs) {
    test::CliResult r = Traced(TOBURI_CLI_PATH, args);
    EXPECT_EQ(r.status, 0) << args[0] << ": " << r.err;
    EXPECT_NE(r.err.find("libstdc++"), std::string::npos) << "no loader trace: " << r.err;
    EXPECT_EQ(r.err.find("libQt"), std::string::npos) << args[0] << " loads Qt";
  }
  // The trace does show Qt where it is loaded.
  test::CliResult print = Traced(TOBURI_CLI_PATH, {"print-pdf", doc, Path("out.pdf")});
  EXPECT_EQ(print.status, 0) << print.err;
  EXPECT_NE(print.err.find("libQt6Gui"), std::string::npos);
}

// Run through a link from elsewhere, toburi-cli still finds the program beside its real file.
TEST_F(CliPrograms, print_pdf_through_a_link_to_toburi_cli) {
  const std::string doc = Sample();
  fs::create_symlink(TOBURI_CLI_PATH, Path("toburi-cli"));
  test::CliResult r =
      test::RunProgram(Path("toburi-cli"), {"print-pdf", doc, Path("out.pdf")}, dir_.string());
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "pages: 1\n");
  EXPECT_GT(fs::file_size(Path("out.pdf")), 0u);
}

// A toburi-cli without its print program fails with a message, and never runs a program of the
// same name planted on PATH, in the current folder or below it.
TEST_F(CliPrograms, a_missing_print_program_is_looked_for_nowhere_else) {
  const std::string doc = Sample();
  fs::create_directories(Path("bin"));
  fs::copy_file(TOBURI_CLI_PATH, Path("bin/toburi-cli"));
  const std::string planted = "#!/bin/sh\ntouch " + Path("planted-ran") + "\n";
  // The current folder is cwd/here, so cwd/libexec/toburi/ is ../libexec/toburi/ from it.
  for (const char *place : {"path/", "cwd/here/", "cwd/libexec/toburi/"}) {
    fs::create_directories(Path(place));
    Write(std::string(place) + "toburi-print-pdf", planted);
    fs::permissions(Path(place) + "toburi-print-pdf", fs::perms::owner_all);
  }
  test::CliResult r =
      test::RunProgram("env",
                       {"-C", Path("cwd/here"), "PATH=" + Path("path") + ":/usr/bin:/bin",
                        Path("bin/toburi-cli"), "print-pdf", doc, Path("out.pdf")},
                       dir_.string());
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "PDF を作るプログラムが見つかりません: " + dir_.string() +
                       "/libexec/toburi/toburi-print-pdf\n");
  EXPECT_FALSE(fs::exists(Path("planted-ran")));
  EXPECT_FALSE(fs::exists(Path("out.pdf")));
}

}  // namespace
}  // namespace toburi
