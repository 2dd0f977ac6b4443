// toburi-cli commands of export and import: export-text, tree-index, export-html, import.
#include <algorithm>
#include <optional>

#include "app/cli/cli_support.h"
#include "app/cli/commands.h"
#include "exchange/export_file.h"
#include "exchange/html_export.h"
#include "exchange/import_encoding.h"
#include "exchange/text_export.h"
#include "exchange/text_form.h"
#include "exchange/text_import.h"
#include "exchange/tree_index.h"
#include "platform/io_error.h"

namespace toburi::cli {
namespace {

int Report(const FileOutcome &outcome) {
  return outcome.ok() ? kOk : Fail(outcome.message);
}

// A written file whose bytes outside any Shift_JIS character became U+FFFD says how many.
int Report(const FileOutcome &outcome, std::size_t replaced) {
  // Replaced bytes only bring a warning, and the exit code stays kOk. After a failed export the
  // count is passed over and just the failure is printed.
  if (outcome.ok() && replaced > 0) Warn(UndecodableBytesMessage(replaced));
  return Report(outcome);
}

// --encoding sjis|utf-8 and --eol crlf|lf; Shift_JIS with CR LF when not given.
TextForm FormOptions(const Arguments &a) {
  TextForm form;
  // The defaults go through their names and back, so given and omitted options take the same path.
  // That needs EncodingNamed and LineEndNamed to accept the names of a default TextForm.
  const std::string encoding = a.Value("encoding", std::string(EncodingName(form.encoding)));
  const std::string eol = a.Value("eol", std::string(LineEndName(form.line_end)));
  std::optional<TextEncoding> e = EncodingNamed(encoding);
  if (!e) throw UsageError{"--encoding must be sjis or utf-8: " + encoding};
  std::optional<LineEnd> l = LineEndNamed(eol);
  if (!l) throw UsageError{"--eol must be crlf or lf: " + eol};
  return {*e, *l};
}

// The options dialog's rules: hierarchical text always has titles and no numbers, and without
// titles there are no numbers either.
TextExportOptions ExportOptions(const Arguments &a) {
  TextExportOptions options;
  std::string mode = a.Value("mode", "plain");
  if (mode == "plain")
    options.mode = TextExportMode::PlainMode;
  else if (mode == "formatted")
    options.mode = TextExportMode::FormattedMode;
  else if (mode == "hierarchical")
    options.mode = TextExportMode::HierarchicalMode;
  else
    throw UsageError{"--mode must be plain, formatted or hierarchical: " + mode};
  options.titles = !a.Has("no-titles");
  options.numbers = !a.Has("no-numbers");
  // This comes after the flags are read, because it overrides them: "--mode hierarchical
  // --no-titles" ends with titles on and numbers off. The test on titles below then has nothing
  // left to change for this mode.
  if (options.mode == TextExportMode::HierarchicalMode) {
    options.titles = true;
    options.numbers = false;
  }
  if (!options.titles) options.numbers = false;
  // A width out of range is no error but moves to the nearer bound; a width that is not a number
  // is a usage error from IntValue.
  options.width = std::clamp(a.IntValue("width", options.width), kMinExportWidth, kMaxExportWidth);
  options.indent = !a.Has("no-indent");
  return options;
}

int RunExportText(const CommandArgs &args) {
  Arguments a = ParseArguments(args, {{"no-titles", "no-numbers", "no-bodies", "no-indent"},
                                      {"mode", "width", "encoding", "eol"}});
  a.ExpectPositional(2);
  // Options are checked before the document is loaded, so a wrong one ends with kUsage before any
  // file is read or written.
  TextExportOptions options = ExportOptions(a);
  const TextForm form = FormOptions(a);
  Document &doc = CommandDocument();
  if (!LoadForCommand(doc, a.positional[0])) return kFailed;
  // The writer fills this in through the pointer, and Report reads it afterwards.
  std::size_t replaced = 0;
  // Without bodies the export is the tree index, whatever the other choices.
  const FileOutcome outcome = a.Has("no-bodies")
                                  ? WriteTreeIndex(doc, a.positional[1], form, &replaced)
                                  : ExportText(doc, options, a.positional[1], form, &replaced);
  return Report(outcome, replaced);
}

int RunTreeIndex(const CommandArgs &args) {
  Arguments a = ParseArguments(args, {{}, {"encoding", "eol"}});
  a.ExpectPositional(2);
  const TextForm form = FormOptions(a);
  Document &doc = CommandDocument();
  if (!LoadForCommand(doc, a.positional[0])) return kFailed;
  std::size_t replaced = 0;
  const FileOutcome outcome = WriteTreeIndex(doc, a.positional[1], form, &replaced);
  return Report(outcome, replaced);
}

int RunExportHtml(const CommandArgs &args) {
  Arguments a = ParseArguments(args, {{}, {"ext", "encoding", "eol"}});
  a.ExpectPositional(2);
  std::string ext = a.Value("ext", kDefaultHtmlExtension);
  // The dot is part of the value and the case counts: "html" and ".HTML" are both refused.
  if (ext != ".html" && ext != ".htm") throw UsageError{"--ext must be .html or .htm: " + ext};
  const TextForm form = FormOptions(a);
  Document &doc = CommandDocument();
  if (!LoadForCommand(doc, a.positional[0])) return kFailed;
  HtmlExportResult result = ExportHtml(doc, a.positional[1], ext, form);
  return Report(result.outcome, result.replaced);
}

Item *ItemForOption(const Document &doc, const Arguments &a, const std::string &option) {
  // The index counts over the whole forest, not among siblings. An index that yields no item is a
  // usage error, although it shows only after the document is loaded. The item returned belongs to
  // doc.
  int index = a.IntValue(option, -1);
  Item *item = doc.forest().ItemAt(index);
  if (!item) throw UsageError{"--" + option + ": no item at absolute index " + a.Value(option, "")};
  return item;
}

int RunImport(const CommandArgs &args) {
  Arguments a = ParseArguments(args, {{}, {"under", "after", "encoding"}});
  const std::string encoding_name = a.Value("encoding", "auto");
  const std::optional<ImportEncoding> encoding = ImportEncodingNamed(encoding_name);
  if (!encoding) throw UsageError{"--encoding must be auto, sjis or utf-8: " + encoding_name};
  // Presence is tested, not the number, so "--under 0" counts as given and means the item at index
  // 0.
  const bool under = a.values.count("under") > 0;
  const bool after = a.values.count("after") > 0;
  if (under && after) throw UsageError{"--under and --after exclude each other"};
  Document &doc = CommandDocument();
  Item *target = nullptr;
  // The position of TEXT among the arguments. With DOC in front, the load moves it to 1, so TEXT
  // is argument 1 and OUT argument 2; for a new document they are 0 and 1.
  std::size_t next = 0;
  if (under || after) {
    a.ExpectPositional(3);
    if (!LoadForCommand(doc, a.positional[next++])) return kFailed;
    // The lookup has to follow the load, since the index refers to the items of the loaded
    // document.
    target = ItemForOption(doc, a, under ? "under" : "after");
  } else {
    a.ExpectPositional(2);
    doc.Clear();  // a new document, as New makes it
    target = doc.MainTitleItem();
  }
  const std::string &text = a.positional[next];
  const std::string &out = a.positional[next + 1];
  // The text may be the user's only copy: it is never replaced by the document made from it.
  if (IsTheDocument(out, text)) return Fail(kOutputIsDocument);
  doc.Select(target);
  // After a root item there is no place for siblings: nothing is imported.
  if (!(after && target->IsRoot())) {
    // With neither option as_child is false and the target is the new document's main title. Loose
    // lines, those before the first title, only cause a warning through the callback, and the
    // import goes on. A failed import returns before the save, so OUT is not written.
    ImportResult result = ImportText(
        doc, text, target, /*as_child=*/under, [] { Warn(import_text::kLooseLines); }, *encoding);
    if (!result.ok) return Fail(result.message);
    if (result.replaced > 0) Warn(UnencodableCharactersMessage(result.replaced));
  }
  // This is reached also when the import was skipped for a root item: the document is then saved
  // to OUT without the text, and the exit code tells only whether the save worked.
  return SaveForCommand(doc, out) ? kOk : kFailed;
}

// These constants are not used by name in this file: their constructors add the commands to the
// registry during static initialization, before main asks for them. The order among files does not
// matter, because the registry is created on first use and Commands sorts by name.
const CommandRegistration kExportText{
    "export-text",
    "export-text [--mode plain|formatted|hierarchical] [--no-titles] [--no-numbers] "
    "[--no-bodies] [--width N] [--no-indent] [--encoding sjis|utf-8] [--eol crlf|lf] DOC OUT",
    RunExportText};
const CommandRegistration kTreeIndex{
    "tree-index", "tree-index [--encoding sjis|utf-8] [--eol crlf|lf] DOC OUT", RunTreeIndex};
const CommandRegistration kExportHtml{
    "export-html",
    "export-html [--ext .html|.htm] [--encoding sjis|utf-8] [--eol crlf|lf] DOC INDEX",
    RunExportHtml};
// The three forms stand in one string because a command has a single usage text, which RunCommand
// prints after "usage: toburi-cli".
const CommandRegistration kImport{"import",
                                  "import [--encoding auto|sjis|utf-8] TEXT OUT | "
                                  "import [--encoding ...] --under N DOC TEXT OUT | "
                                  "import [--encoding ...] --after N DOC TEXT OUT",
                                  RunImport};

}  // namespace
}  // namespace toburi::cli
