// An item's body: an ordered list of lines, held as one block of text.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace toburi {

// The lines are kept joined, each followed by CR LF: exactly the body text the document file
// stores and the find scan searches, with a line break counting two bytes. Lines never hold
// CR or LF. An empty body has no lines and no bytes; one empty line is "\r\n".
class Body {
 public:
  Body() = default;
  explicit Body(const std::vector<std::string> &lines) { SetLines(lines); }

  // Splits a text into lines: a line ends at CR LF, a lone CR or a lone LF; the text ends at
  // its end or at a NUL byte; a text that ends with a line break gives no extra empty line.
  static Body FromText(std::string text);

  std::size_t LineCount() const { return line_count_; }
  bool Empty() const { return line_count_ == 0; }
  // Every line followed by CR LF.
  const std::string &Text() const { return text_; }
  std::vector<std::string_view> Lines() const;
  std::vector<std::string> LineStrings() const;
  // The first line, or "" for an empty body.
  std::string_view FirstLine() const;

  void SetLines(const std::vector<std::string> &lines);
  void SetLines(const std::vector<std::string_view> &lines);
  void Clear() {
    text_.clear();
    line_count_ = 0;
  }

  // Calls f(line) for each line in order.
  template <class F>
  void ForEachLine(F f) const {
    std::string_view rest(text_);
    while (!rest.empty()) {
      std::size_t end = rest.find("\r\n");
      f(rest.substr(0, end));
      rest.remove_prefix(end + 2);
    }
  }

  friend bool operator==(const Body &a, const Body &b) { return a.text_ == b.text_; }

 private:
  std::string text_;
  std::size_t line_count_ = 0;
};

}  // namespace toburi
