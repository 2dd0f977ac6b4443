// "name value" lines with backslash escapes.
#include "recovery/record_text.h"

#include <charconv>
#include <fstream>
#include <sstream>

namespace toburi::recovery {
namespace {

// Turns named values into text, a heading line and then one line for each name, and reads such
// text back. Text() escapes the backslash and both line break characters in values, so Parse can
// split the text at line breaks before it undoes the escapes. Names are written as they are, so a
// name must hold neither a blank nor a line break. An owner is stored in the same map under four
// fixed names.
std::string Escaped(std::string_view value) {
  std::string out;
  for (char c : value) {
    if (c == '\\') {
      out += "\\\\";
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else {
      out.push_back(c);
    }
  }
  return out;
}

// A backslash at the very end stands for itself; before any character other than n or r it yields
// that character.
std::string Unescaped(std::string_view value) {
  std::string out;
  for (std::size_t i = 0; i < value.size(); ++i) {
    char c = value[i];
    if (c == '\\' && i + 1 < value.size()) {
      char next = value[++i];
      out.push_back(next == 'n' ? '\n' : next == 'r' ? '\r' : next);
    } else {
      out.push_back(c);
    }
  }
  return out;
}

}  // namespace

std::string ReadSmallFile(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  if (in) text << in.rdbuf();
  return text.str();
}

std::optional<RecordText> RecordText::Parse(std::string_view text, std::string_view heading) {
  std::size_t end = text.find('\n');
  if (end == std::string_view::npos || text.substr(0, end) != heading) return std::nullopt;
  RecordText record{std::string(heading)};
  text.remove_prefix(end + 1);
  while (!text.empty()) {
    end = text.find('\n');
    // A last line without its line break is a file cut short.
    if (end == std::string_view::npos) return std::nullopt;
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end + 1);
    // Only the first blank separates, so "document my file" gives the value "my file". An empty
    // value still needs the blank after its name.
    std::size_t blank = line.find(' ');
    if (blank == std::string_view::npos) return std::nullopt;
    // When a name comes twice, the later line wins.
    record.values_[std::string(line.substr(0, blank))] = Unescaped(line.substr(blank + 1));
  }
  return record;
}

std::optional<std::string> RecordText::Get(const std::string &name) const {
  auto it = values_.find(name);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

std::optional<long long> RecordText::Number(const std::string &name) const {
  std::optional<std::string> text = Get(name);
  if (!text) return std::nullopt;
  long long value = 0;
  const char *end = text->data() + text->size();
  auto [at, error] = std::from_chars(text->data(), end, value);
  // The whole value must be a number: for "12x" the conversion stops at the x, short of end, and
  // the result is nothing.
  if (error != std::errc() || at != end) return std::nullopt;
  return value;
}

void RecordText::SetOwner(const ProcessOwner &owner) {
  SetNumber("pid", owner.pid);
  Set("host", owner.host);
  Set("boot", owner.boot_id);
  Set("start", std::to_string(owner.start_time));
}

std::optional<ProcessOwner> RecordText::Owner() const {
  std::optional<long long> pid = Number("pid");
  std::optional<std::string> host = Get("host");
  if (!pid || !host) return std::nullopt;
  ProcessOwner owner;
  owner.pid = static_cast<int>(*pid);
  owner.host = *host;
  // Boot and start may be missing: they then become empty and 0, the values that mean unknown.
  owner.boot_id = Get("boot").value_or("");
  owner.start_time = static_cast<std::uint64_t>(Number("start").value_or(0));
  return owner;
}

std::string RecordText::Text() const {
  std::string text = heading_ + "\n";
  for (const auto &[name, value] : values_)
    text += name + " " + Escaped(value) + "\n";
  return text;
}

}  // namespace toburi::recovery
