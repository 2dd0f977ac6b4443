// toburi-cli: the editor's document work without its windows, for scripts and tests.
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "app/cli/cli_support.h"
#include "app/cli/commands.h"
#include "platform/program_version.h"
#include "platform/utf8.h"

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

struct LeadingOptions {
  bool help = false;
  bool version = false;
  std::string error;  // empty when they parsed
};

// Each byte of malformed UTF-8 shown as U+FFFD, as the messages have always shown it.
std::string ReadableText(std::string_view text) {
  std::string out;
  for (std::size_t pos = 0; pos < text.size();) {
    const toburi::utf8::Sequence s = toburi::utf8::DecodeFront(text.substr(pos));
    out += s.valid ? text.substr(pos, s.length) : "\uFFFD";
    pos += s.valid ? s.length : 1;
  }
  return out;
}

// The options before the command: -h/--help and -v/--version, long ones also as "--h", short
// ones also run together ("-hv"); a single "-" is passed over. The error texts and the rules
// behind them (an option given a value, every unknown name listed) are those scripts have
// always seen; a character beyond U+FFFF counts as two unknown short options.
LeadingOptions ParseLeadingOptions(char *argv[], int count) {
  LeadingOptions out;
  std::vector<std::string> unknown;
  std::string value_error;
  auto known = [&](std::string_view name) {
    if (name == "h" || name == "help") {
      out.help = true;
    } else if (name == "v" || name == "version") {
      out.version = true;
    } else {
      unknown.emplace_back(name);
      return false;
    }
    return true;
  };
  for (int i = 1; i < count; ++i) {
    const std::string arg = ReadableText(argv[i]);
    const std::size_t eq = arg.find('=');
    bool last_known = false;  // the last name read
    if (arg.starts_with("--")) {
      last_known = known(std::string_view(arg).substr(2, eq == arg.npos ? arg.npos : eq - 2));
    } else {
      for (std::size_t pos = 1; pos < arg.size() && !(last_known && arg[pos] == '=');) {
        const toburi::utf8::Sequence s = toburi::utf8::DecodeFront(arg.substr(pos));
        if (s.code_point > 0xFFFF) {
          known("\uFFFD");
          last_known = known("\uFFFD");
        } else {
          last_known = known(arg.substr(pos, s.length));
        }
        pos += s.length;
      }
    }
    if (last_known && eq != arg.npos)
      value_error = "Unexpected value after '" + arg.substr(0, eq) + "'.";
  }
  if (!value_error.empty()) {
    out.error = value_error;
  } else if (unknown.size() == 1) {
    out.error = "Unknown option '" + unknown[0] + "'.";
  } else if (unknown.size() > 1) {
    out.error = "Unknown options: " + unknown[0];
    for (std::size_t i = 1; i < unknown.size(); ++i)
      out.error += ", " + unknown[i];
    out.error += ".";
  }
  return out;
}

// The leading options (argv[1] up to the first argument that is not an option). Returns the
// exit code when they end the run, else -1.
int RunLeadingOptions(char *argv[], int command_index) {
  const LeadingOptions options = ParseLeadingOptions(argv, command_index);
  if (!options.error.empty()) {
    std::fprintf(stderr, "toburi-cli: %s\n", options.error.c_str());
    return Usage();
  }
  if (options.help) {
    PrintUsage(stdout);
    return toburi::cli::kOk;
  }
  if (options.version) {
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
    if (name == command.name)
      return RunCommand(command, CommandArgs(argv + command_index + 1, argv + argc));
  }
  std::fprintf(stderr, "toburi-cli: unknown command %s\n", name.c_str());
  return Usage();
}
