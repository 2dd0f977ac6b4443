// toburi's command line: the document to open, --help, --version, "--" and usage errors;
// and both programs answering --help and --version as child processes.
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support/cli_runner.h"
#include "../support/temp_dir.h"
#include "settings/settings_location.h"

namespace toburi {
namespace {

// Checks the command line at two levels. The table of cases and the text test call
// ParseCommandLine directly and look at the request it returns; the last test starts toburi-cli
// and the editor as child processes and compares exit status, output and error text. In both, a
// usage error gives 2, while help and version give 0.
struct Case {
  const char *name;
  std::vector<const char *> args;  // after argv[0]
  bool exit;
  int exit_code;
  const char *document;  // expected document, "" for none
  // Defaulted, so that only a row expecting a recovery key has to name one.
  const char *recover_key = "";
};

class CommandLineTest : public testing::TestWithParam<Case> {};

TEST_P(CommandLineTest, parses) {
  const Case &c = GetParam();
  QStringList args{QStringLiteral("/usr/bin/toburi")};
  for (const char *a : c.args)
    args << QString::fromUtf8(a);
  // The start folder is an argument, so the expected paths do not depend on where the test runs:
  // "../memo/a.tbr" from /home/u/書類 becomes /home/u/memo/a.tbr.
  CommandLineRequest r = ParseCommandLine(args, QStringLiteral("/home/u/書類"));
  EXPECT_EQ(r.exit, c.exit);
  EXPECT_EQ(r.exit_code, c.exit_code);
  EXPECT_EQ(r.document.toStdString(), c.document);
  // An error text must be there exactly when the code is not 0: --help exits with 0 and no error,
  // --bogus with 2 and one.
  EXPECT_EQ(r.error.isEmpty(), c.exit_code == 0);
  EXPECT_EQ(r.recover_key.toStdString(), c.recover_key);
}

// The names become part of the test names, so they must be unique and hold only letters, digits
// and underscores. The two "-memo.tbr" rows belong together: after "--" it is a document in the
// start folder, without it an option that ends in exit code 2.
INSTANTIATE_TEST_SUITE_P(
    Arguments, CommandLineTest,
    testing::Values(
        Case{"nothing", {}, false, 0, ""},
        Case{"relative_document_from_the_start_folder",
             {"章立て.tbr"},
             false,
             0,
             "/home/u/書類/章立て.tbr"},
        Case{"dots_folded", {"../memo/a.tbr"}, false, 0, "/home/u/memo/a.tbr"},
        Case{"absolute_document", {"/data/a.qlx"}, false, 0, "/data/a.qlx"},
        Case{"only_the_first_document", {"a.tbr", "b.tbr"}, false, 0, "/home/u/書類/a.tbr"},
        Case{"dash_dash_before_a_name_with_a_dash",
             {"--", "-memo.tbr"},
             false,
             0,
             "/home/u/書類/-memo.tbr"},
        Case{"dash_name_without_dash_dash_is_an_option", {"-memo.tbr"}, true, 2, ""},
        Case{"unknown_long_option", {"--bogus"}, true, 2, ""},
        Case{"help", {"--help"}, true, 0, ""}, Case{"short_help", {"-h"}, true, 0, ""},
        Case{"version", {"--version"}, true, 0, ""},
        Case{"version_after_a_document", {"a.tbr", "-v"}, true, 0, ""},
        Case{"recovery_copy_to_restore", {"--recover", "host-12-345"}, false, 0, "", "host-12-345"},
        Case{"recovery_copy_without_its_name", {"--recover"}, true, 2, ""}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(CommandLine, texts_of_help_version_and_errors) {
  // Puts a program name in front, as the arguments proper begin after argv[0].
  auto run = [](QStringList args) {
    args.prepend(QStringLiteral("toburi"));
    return ParseCommandLine(args, QStringLiteral("/tmp"));
  };
  // The version is spelled out here and twice in the next test, so a new version number changes
  // all three.
  EXPECT_EQ(run({QStringLiteral("--version")}).output, QStringLiteral("toburi 1.2.1\n"));
  QString help = run({QStringLiteral("--help")}).output;
  EXPECT_TRUE(help.startsWith(QStringLiteral("使い方: toburi [オプション] [--] [文書ファイル]\n")));
  // The test runs in the build tree, where the build put the help pages.
  EXPECT_TRUE(help.contains(QStringLiteral("/share/toburi/help/index.html\n")))
      << help.toStdString();
  // And the settings file this user's run would use.
  const QString settings = QString::fromStdString(settings::SettingsFilePath());
  // An empty path would let the next check pass on a help text that names no file.
  EXPECT_FALSE(settings.isEmpty());
  EXPECT_TRUE(help.endsWith(QStringLiteral("設定ファイル: %1\n").arg(settings)))
      << help.toStdString();
  QString error = run({QStringLiteral("--bogus")}).error;
  EXPECT_TRUE(error.startsWith(QStringLiteral("toburi: 知らないオプションです: --bogus\n")))
      << error.toStdString();
  // The editor shows a short option with its dash; toburi-cli below names the bare letter.
  EXPECT_TRUE(run({QStringLiteral("-x")}).error.contains(QStringLiteral(": -x\n")));
}

TEST(CommandLine, programs_answer_help_and_version) {
  test::TempFolder scratch;
  auto version = test::RunCli({"--version"}, scratch.path());
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "toburi-cli 1.2.1\n");
  auto help = test::RunCli({"--help"}, scratch.path());
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("usage: toburi-cli COMMAND ARGS..."), std::string::npos);
  EXPECT_NE(help.out.find("  dump DOC"), std::string::npos);
  EXPECT_EQ(test::RunCli({"--bogus"}, scratch.path()).status, 2);
  // No command at all is a usage error for toburi-cli, whereas the editor simply starts without a
  // document.
  EXPECT_EQ(test::RunCli({}, scratch.path()).status, 2);

  // The leading options' errors, word for word as scripts have always seen them.
  const std::vector<std::pair<std::vector<std::string>, std::string>> errors{
      {{"-x"}, "Unknown option 'x'."},
      {{"-hx", "--bogus", "dump"}, "Unknown options: x, bogus."},
      {{"--help=3"}, "Unexpected value after '--help'."},
      {{"-vh=1", "-x"}, "Unexpected value after '-vh'."},
      {{"-x=y"}, "Unknown options: x, =, y."},
      {{"-x=h"}, "Unexpected value after '-x'."},  // the value is taken as h's
      {{"-あ\xff"}, "Unknown options: あ, \uFFFD."}};
  // Unknown options are gathered into one message: "-hx --bogus dump" lists x and bogus, but not
  // the known h or the command. An unexpected value is reported alone, even with an unknown option
  // beside it, as in "-vh=1 -x". A byte that is not valid UTF-8 is shown as U+FFFD.
  for (const auto &[args, error] : errors) {
    auto r = test::RunCli(args, scratch.path());
    EXPECT_EQ(r.status, 2) << args[0];
    // Only the first line of the error output is compared, so text after it may change freely.
    EXPECT_EQ(r.err.substr(0, r.err.find('\n')), "toburi-cli: " + error);
  }
  // With both letters given, help wins over version, and the command after them is not run.
  EXPECT_EQ(test::RunCli({"-hv", "dump"}, scratch.path()).out, help.out);
  // "--v" is answered like "--version", and the lone "-" after it changes nothing.
  EXPECT_EQ(test::RunCli({"--v", "-"}, scratch.path()).out, version.out);

  // The editor itself answers before it opens a window, so it needs no display.
  auto editor = test::RunProgram(TOBURI_GUI_PATH, {"--version"}, scratch.path());
  EXPECT_EQ(editor.status, 0);
  EXPECT_EQ(editor.out, "toburi 1.2.1\n");
  auto bad = test::RunProgram(TOBURI_GUI_PATH, {"--bogus"}, scratch.path());
  EXPECT_EQ(bad.status, 2);
  // Only the option's name is looked for here; the wording is checked in the test above.
  EXPECT_NE(bad.err.find("--bogus"), std::string::npos);
}

}  // namespace
}  // namespace toburi
