// What every toburi-cli command shares: argument parsing, exit codes, messages and output.
#pragma once

#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "document/document.h"
#include "document/document_file.h"

namespace toburi::cli {

enum ExitCode { kOk = 0, kFailed = 1, kUsage = 2 };

// Thrown by the parser for a usage error; main prints it with the command's usage line.
struct UsageError {
  std::string message;
};

// Options of one command: flags (no value) and options that take a value.
struct OptionSpec {
  std::set<std::string> flags;
  std::set<std::string> valued;
};

struct Arguments {
  std::vector<std::string> positional;
  std::set<std::string> flags;
  std::map<std::string, std::string> values;

  bool Has(const std::string &flag) const { return flags.count(flag) > 0; }
  // The value given for an option, or fallback.
  std::string Value(const std::string &option, std::string fallback) const;
  // Integer option; a value that is not a number is a usage error.
  int IntValue(const std::string &option, int fallback) const;
  // Fails with a usage error unless exactly count positional arguments were given.
  void ExpectPositional(std::size_t count) const;
};

// "--name value" and "--name=value" forms; "--" ends the options.
Arguments ParseArguments(const std::vector<std::string> &args, const OptionSpec &spec);

// Prints the program's message for a failure on stderr and returns kFailed.
int Fail(std::string_view message);
// Prints a warning on stderr; the command goes on.
void Warn(std::string_view message);

// The document of this run, as at start-up. The process ends with the command, so the
// document is left for the system to reclaim: taking a million items apart one by one would
// cost a good part of a second.
Document &CommandDocument();

// Loads path into doc as the editor opens a document; on failure prints the message.
bool LoadForCommand(Document &doc, const std::string &path);

// Saves doc to path as Save does (the new file complete first, then the backup of an existing
// file, then the rename); a backup that cannot be made ends the command unsaved. On failure
// prints the message.
bool SaveForCommand(Document &doc, const std::string &path, const BodyOnTheWay &on_the_way = {});

// Buffered standard output.
class Output {
 public:
  Output();
  ~Output();
  void operator()(std::string_view text) { Write(text); }
  void Write(std::string_view text);
  bool Finish();  // false when stdout could not be written

 private:
  std::string buffer_;
};

}  // namespace toburi::cli
