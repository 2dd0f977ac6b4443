// The small text files of the recovery folder: one "name value" pair a line, values escaped
// so that any file name (a line break in it included) survives.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "recovery/process_owner.h"

namespace toburi::recovery {

// A small file's bytes; empty when it cannot be read.
std::string ReadSmallFile(const std::string &path);

class RecordText {
 public:
  // A text whose first line is heading; nothing when it has another first line.
  static std::optional<RecordText> Parse(std::string_view text, std::string_view heading);
  explicit RecordText(std::string heading) : heading_(std::move(heading)) {}

  void Set(const std::string &name, std::string value) { values_[name] = std::move(value); }
  void SetNumber(const std::string &name, long long value) { Set(name, std::to_string(value)); }
  std::optional<std::string> Get(const std::string &name) const;
  std::optional<long long> Number(const std::string &name) const;

  void SetOwner(const ProcessOwner &owner);
  // The owner's fields; nothing when the id or the host is missing.
  std::optional<ProcessOwner> Owner() const;

  std::string Text() const;

 private:
  std::string heading_;
  std::map<std::string, std::string> values_;
};

}  // namespace toburi::recovery
