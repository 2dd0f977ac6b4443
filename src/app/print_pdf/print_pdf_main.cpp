// toburi-print-pdf: toburi-cli's print-pdf, the print layout rendered into a PDF file through
// Qt's PDF writer. toburi-cli runs it in its own place with the command's arguments.
#include <QGuiApplication>
#include <QPageSize>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/cli/cli_support.h"
#include "app/cli/commands.h"
#include "app/cli/print_pdf.h"
#include "platform/cp932_codec.h"
#include "platform/program_location.h"
#include "printing/render_pages.h"
#include "printing/ui/pdf_file_output.h"
#include "settings/editor_settings.h"
#include "settings/settings_file.h"
#include "settings/settings_location.h"

namespace toburi::cli {
namespace {

// Qt's own notices (a missing runtime folder, say) are no concern of a batch command.
void QuietQtMessages(QtMsgType type, const QMessageLogContext &, const QString &message) {
  if (type == QtCriticalMsg || type == QtFatalMsg)
    std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
}

// Qt needs an application object for fonts; without a display it draws offscreen.
std::unique_ptr<QGuiApplication> StartQt() {
  qInstallMessageHandler(QuietQtMessages);
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("QT_QPA_PLATFORM"))
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  static int argc = 1;
  static char name[] = "toburi-cli";
  static char *argv[] = {name, nullptr};
  return std::make_unique<QGuiApplication>(argc, argv);
}

QPageSize::PageSizeId PaperSize(const std::string &name) {
  if (name == "A4") return QPageSize::A4;
  if (name == "A5") return QPageSize::A5;
  if (name == "B5") return QPageSize::JisB5;  // B5 as Japanese paper is sold
  if (name == "Letter") return QPageSize::Letter;
  throw UsageError{"--paper must be A4, B5, A5 or Letter: " + name};
}

PrintOptions OptionsFrom(const Arguments &a) {
  PrintOptions o;
  o.need_main_title = !a.Has("no-main-title");
  o.need_title = !a.Has("no-titles");
  o.need_number = !a.Has("no-numbers");
  o.need_honbun = !a.Has("no-bodies");
  o.need_page_no = !a.Has("no-page-numbers");
  o.is_kai_page = a.Has("page-break");
  o.is_indent = a.Has("indent");
  o.indent_width = a.IntValue("indent-width", o.indent_width);
  o.top_margin = a.IntValue("top-margin", o.top_margin);
  o.left_margin = a.IntValue("left-margin", o.left_margin);
  o.gyokan = a.IntValue("line-pitch", o.gyokan);
  o.BringIntoRange();  // as the preview window's spin fields do
  return o;
}

// The toburi-cli that ran this program, which passes its own path as argv[0].
std::string &SettingsProgram() {
  static std::string path;
  return path;
}

// Tabs in bodies expand as the body editor shows them: its tab width from the settings file
// the editor reads, unless --tab-width gives one.
int TabWidthFrom(const Arguments &a) {
  if (a.values.count("tab-width"))
    return std::clamp(a.IntValue("tab-width", 0), 0, settings::kMaxTabWidth);
  const settings::SettingsFile file(settings::SettingsFilePathOf(SettingsProgram()));
  return settings::ReadEditorSettings(file, settings::InitialBodyEditorValues()).tab_space_count;
}

int RunPrintPdf(const CommandArgs &args) {
  const OptionSpec spec{
      {"no-main-title", "no-titles", "no-numbers", "no-bodies", "no-page-numbers", "page-break",
       "indent"},
      {"indent-width", "top-margin", "left-margin", "line-pitch", "paper", "tab-width"}};
  Arguments a = ParseArguments(args, spec);
  a.ExpectPositional(2);
  const PrintOptions options = OptionsFrom(a);
  const int tab_width = TabWidthFrom(a);
  const QPageSize::PageSizeId paper = PaperSize(a.Value("paper", "A4"));
  const std::string &out_path = a.positional[1];

  Document &doc = CommandDocument();
  if (!LoadForCommand(doc, a.positional[0])) return kFailed;

  auto app = StartQt();
  // The PDF goes through the write layer: a full disk fails the command and keeps the old file.
  PdfFileOutput out;
  const QString title = QString::fromStdString(cp932::DecodeToUtf8(doc.MainTitleItem()->title()));
  if (!out.Open(out_path, doc.file_name, paper, title) || !out.Begin()) return Fail(out.message());
  const PrinterMetrics metrics = out.metrics();
  PrintDevice device{metrics, &out.canvas()};
  const int pages =
      RenderPages(PrintTarget::kPrinter, metrics.dpi_y, {doc.forest(), options, tab_width}, device);
  if (!out.Finish()) return Fail(out.message());

  Output stdout_text;
  stdout_text("pages: " + std::to_string(pages) + "\n");
  return stdout_text.Finish() ? kOk : Fail("出力に書き込めません");
}

}  // namespace
}  // namespace toburi::cli

int main(int argc, char *argv[]) {
  using namespace toburi::cli;
  // Run on its own under a name that is not absolute, the program reads its own settings.
  SettingsProgram() = argc > 0 && argv[0][0] == '/' ? argv[0] : toburi::ProgramPath();
  return RunCommand({"print-pdf", kPrintPdfUsage, RunPrintPdf}, CommandArgs(argv + 1, argv + argc));
}
