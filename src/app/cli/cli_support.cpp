// Shared parts of the toburi-cli commands.
#include "app/cli/cli_support.h"

#include <charconv>
#include <cstdio>

#include "document/document_file.h"

namespace toburi::cli {
namespace {

constexpr char kNoBackup[] = "バックアップファイルの作成ができませんでした。";

}  // namespace

std::string Arguments::Value(const std::string &option, std::string fallback) const {
  auto it = values.find(option);
  return it == values.end() ? fallback : it->second;
}

int Arguments::IntValue(const std::string &option, int fallback) const {
  auto it = values.find(option);
  if (it == values.end()) return fallback;
  const std::string &text = it->second;
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Both tests are needed. Text that is empty, starts with "+" or is too large for an int sets ec,
  // while "12x" converts to 12 without an error and shows only in end stopping at the "x".
  if (ec != std::errc() || end != text.data() + text.size())
    throw UsageError{"--" + option + " needs a number: " + text};
  return value;
}

void Arguments::ExpectPositional(std::size_t count) const {
  if (positional.size() != count)
    throw UsageError{"expected " + std::to_string(count) + " arguments, got " +
                     std::to_string(positional.size())};
}

Arguments ParseArguments(const std::vector<std::string> &args, const OptionSpec &spec) {
  Arguments out;
  bool options_done = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string &arg = args[i];
    // Anything shorter than three characters is no option, so "-" and "-1" are positional; after a
    // bare "--" even "--name" is.
    if (options_done || arg.size() < 3 || arg.compare(0, 2, "--") != 0) {
      if (arg == "--")
        options_done = true;
      else
        out.positional.push_back(arg);
      continue;
    }
    std::string name = arg.substr(2);
    std::string value;
    bool has_value = false;
    // The split is at the first "=", so "--name=a=b" gives the value "a=b", and "--name=" gives an
    // empty value that still counts as given. The value is copied out before the name is cut
    // short.
    if (auto eq = name.find('='); eq != std::string::npos) {
      value = name.substr(eq + 1);
      name.resize(eq);
      has_value = true;
    }
    if (spec.flags.count(name)) {
      if (has_value) throw UsageError{"--" + name + " takes no value"};
      out.flags.insert(name);
    } else if (spec.valued.count(name)) {
      if (!has_value) {
        if (i + 1 >= args.size()) throw UsageError{"--" + name + " needs a value"};
        // The next argument is taken as it stands, even when it begins with "--", and ++i keeps
        // the loop from reading it again. An option given twice keeps its last value.
        value = args[++i];
      }
      out.values[name] = value;
    } else {
      throw UsageError{"unknown option --" + name};
    }
  }
  return out;
}

int Fail(std::string_view message) {
  std::fprintf(stderr, "%.*s\n", static_cast<int>(message.size()), message.data());
  return kFailed;
}

void Warn(std::string_view message) {
  std::fprintf(stderr, "%.*s\n", static_cast<int>(message.size()), message.data());
}

Document &CommandDocument() {
  static Document *document = new Document;  // never deleted, see the header
  return *document;
}

bool LoadForCommand(Document &doc, const std::string &path) {
  doc.loading = true;
  FileOutcome outcome = LoadDocument(doc, path);
  doc.loading = false;
  if (!outcome.ok()) Fail(outcome.message);
  return outcome.ok();
}

bool SaveForCommand(Document &doc, const std::string &path, const BodyOnTheWay &on_the_way) {
  // A batch command cannot be asked whether to go on without a backup: it does not.
  FileOutcome outcome = SaveDocumentFile(
      doc, path,
      [] {
        Fail(kNoBackup);
        return false;
      },
      {}, on_the_way);
  // Only kError is printed here: a refused backup has had its message from the callback above.
  if (outcome.kind == FileOutcome::Kind::kError) Fail(outcome.message);
  return outcome.ok();
}

Output::Output() {
  buffer_.reserve(1 << 16);
}

Output::~Output() {
  // The result is lost here, so a command that must report a failed write calls Finish itself.
  Finish();
}

void Output::Write(std::string_view text) {
  buffer_ += text;
  // Text collects up to 64 KiB before it goes out. The results of these writes are not looked at
  // here; stdout's error flag remembers a failure until Finish.
  if (buffer_.size() >= (1 << 16)) {
    std::fwrite(buffer_.data(), 1, buffer_.size(), stdout);
    buffer_.clear();
  }
}

bool Output::Finish() {
  if (!buffer_.empty()) std::fwrite(buffer_.data(), 1, buffer_.size(), stdout);
  buffer_.clear();
  // The flush pushes out what stdio still holds, and ferror also catches a failure in an earlier
  // Write.
  return std::fflush(stdout) == 0 && !std::ferror(stdout);
}

}  // namespace toburi::cli
