// Export text in Shift_JIS or UTF-8, with CR LF or LF line ends.
#include "exchange/text_form.h"

#include "platform/cp932_codec.h"

namespace toburi {
namespace {

// Maps encodings and line ends to their names and back, and converts CP932 text line by line. Line
// and Lines each clear one shared buffer, fill it through Append and return a view of it, while
// the replacement count keeps growing across calls. Name lookup folds only the ASCII capitals of
// the caller's text, so the stored names must stay lower case.
bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char c = a[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != b[i]) return false;
  }
  return true;
}

}  // namespace

std::string_view EncodingName(TextEncoding encoding) {
  return encoding == TextEncoding::kUtf8 ? "utf-8" : "sjis";
}

std::string_view LineEndName(LineEnd line_end) {
  return line_end == LineEnd::kLf ? "lf" : "crlf";
}

std::optional<TextEncoding> EncodingNamed(std::string_view name) {
  for (TextEncoding e : {TextEncoding::kShiftJis, TextEncoding::kUtf8})
    if (SameName(name, EncodingName(e))) return e;
  return std::nullopt;
}

std::optional<LineEnd> LineEndNamed(std::string_view name) {
  for (LineEnd e : {LineEnd::kCrLf, LineEnd::kLf})
    if (SameName(name, LineEndName(e))) return e;
  return std::nullopt;
}

std::string UndecodableBytesMessage(std::size_t count) {
  return std::to_string(count) + " バイトは Shift_JIS の文字でないため「\uFFFD」にしました";
}

void TextFormEncoder::Append(std::string_view cp932) {
  // CP932 output is copied byte for byte, malformed bytes included, and never adds to the count.
  if (form_.encoding == TextEncoding::kUtf8)
    replaced_ += cp932::AppendFileUtf8(out_, cp932);
  else
    out_ += cp932;
}

std::string_view TextFormEncoder::Line(std::string_view line) {
  // The argument must not be a view from an earlier call, since this clears its bytes.
  out_.clear();
  Append(line);
  out_ += form_.eol();
  return out_;
}

std::string_view TextFormEncoder::Lines(std::string_view lines) {
  out_.clear();
  std::size_t pos = 0;
  while (pos < lines.size()) {
    // Only the CR LF pair splits: with Shift_JIS and LF, "a\r\nb\nc\r\n" becomes "a\nb\nc\n", the
    // lone LF passing through as content.
    std::size_t end = lines.find("\r\n", pos);
    if (end == std::string_view::npos) {
      Append(lines.substr(pos));  // text after the last line end: no end of its own
      break;
    }
    Append(lines.substr(pos, end - pos));
    out_ += form_.eol();
    pos = end + 2;
  }
  return out_;
}

}  // namespace toburi
