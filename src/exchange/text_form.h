// The form an export's text is written in: Shift_JIS or UTF-8, lines ending in CR LF or LF.
// Shift_JIS with CR LF is the items' own bytes; every other form goes through one encoder.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace toburi {

enum class TextEncoding { kShiftJis, kUtf8 };
enum class LineEnd { kCrLf, kLf };

struct TextForm {
  TextEncoding encoding = TextEncoding::kShiftJis;
  LineEnd line_end = LineEnd::kCrLf;

  bool operator==(const TextForm &) const = default;
  // The items' bytes as they are: nothing to convert.
  bool native() const { return *this == TextForm{}; }
  std::string_view eol() const { return line_end == LineEnd::kCrLf ? "\r\n" : "\n"; }
};

// The names of the command line and the settings file: "sjis", "utf-8"; "crlf", "lf". Names
// are read in any letter case; anything else gives nothing.
std::string_view EncodingName(TextEncoding encoding);
std::string_view LineEndName(LineEnd line_end);
std::optional<TextEncoding> EncodingNamed(std::string_view name);
std::optional<LineEnd> LineEndNamed(std::string_view name);

// What a UTF-8 export says when bytes outside any Shift_JIS character became U+FFFD.
std::string UndecodableBytesMessage(std::size_t count);

// Turns CP932 text into the bytes of a form. The views it returns hold until the next call.
class TextFormEncoder {
 public:
  explicit TextFormEncoder(TextForm form) : form_(form) {}

  // One line (CP932, without its end) followed by the form's line end.
  std::string_view Line(std::string_view line);
  // Text made of whole lines, each ending in CR LF, as a body's text is.
  std::string_view Lines(std::string_view lines);
  // Bytes outside any valid character written as U+FFFD so far (UTF-8 only).
  std::size_t replaced() const { return replaced_; }

 private:
  void Append(std::string_view cp932);

  TextForm form_;
  std::string out_;
  std::size_t replaced_ = 0;
};

}  // namespace toburi
