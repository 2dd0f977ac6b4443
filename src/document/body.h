// An item's body: an ordered list of lines, held as one block of text.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/byte_block.h"

namespace toburi {

// The lines are kept joined, each followed by CR LF: exactly the body text the document file
// stores and the find scan searches, with a line break counting two bytes. Lines never hold
// CR LF. An empty body has no lines and no bytes; one empty line is "\r\n".
//
// A body read from a document file views its text inside the block of file bytes it was read
// from (shared by all the bodies of that file) instead of holding a copy; a body that is
// changed holds its own text. Copies share the text: a body's text never changes in place.
// Every item carries a body, so it takes three words. The text's count is atomic: bodies that
// share text may be copied and destroyed on different threads at once (one body object itself
// is still used by one thread at a time).
class Body {
  struct Store;

 public:
  // A block of bytes that many bodies view their text in: the bodies made from one source share
  // one count of the block, so reading a file makes no allocation per body. A body made from a
  // bare block gets a source of its own.
  class Source {
   public:
    Source(const SharedBytes &block);  // implicit: a bare block is the source of one body
    Source(const Source &) = delete;
    Source &operator=(const Source &) = delete;
    ~Source();
    std::string_view view() const;

   private:
    friend class Body;
    Store *store_ = nullptr;  // one count held; none for a null block
  };

  Body() = default;
  explicit Body(const std::vector<std::string> &lines) { SetLines(lines); }
  Body(const Body &other) noexcept;
  Body(Body &&other) noexcept;
  Body &operator=(const Body &other) noexcept;
  Body &operator=(Body &&other) noexcept;
  ~Body() { Release(); }

  // Splits a text into lines: a line ends at CR LF, a lone CR or a lone LF; the text ends at
  // its end or at a NUL byte; a text that ends with a line break gives no extra empty line.
  static Body FromText(std::string text);
  // The body whose text is block[offset, offset + length), split as FromText does; the block
  // is shared, not copied, when the text is already in the kept form.
  static Body FromBlock(const Source &block, std::size_t offset, std::size_t length);

  // The same as SetLines(lines), but when the lines lie one after another in block, each
  // followed by CR LF, the body views them there instead of copying them.
  static Body FromLinesIn(const Source &block, const std::vector<std::string_view> &lines);

  // Counted on each call (the lines are not indexed).
  std::size_t LineCount() const;
  bool Empty() const { return size_ == 0; }
  // Every line followed by CR LF.
  std::string_view Text() const { return {data_, size_}; }
  std::vector<std::string_view> Lines() const;
  std::vector<std::string> LineStrings() const;
  // The first line, or "" for an empty body.
  std::string_view FirstLine() const;

  // A CR LF inside a given line splits it into two lines there; a lone CR or LF is kept as a
  // character of its line.
  void SetLines(const std::vector<std::string> &lines);
  void SetLines(const std::vector<std::string_view> &lines);
  void Clear() {
    Release();
    data_ = nullptr;
    size_ = 0;
  }

  // Calls f(line) for each line in order.
  template <class F>
  void ForEachLine(F f) const {
    std::string_view rest = Text();
    while (!rest.empty()) {
      std::size_t end = rest.find("\r\n");
      f(rest.substr(0, end));
      rest.remove_prefix(end + 2);
    }
  }

  friend bool operator==(const Body &a, const Body &b) { return a.Text() == b.Text(); }

 private:
  // A body holding its own copy of text (already in the kept form).
  static Body Owning(std::string_view text);
  // The body viewing text, which lies in block's bytes.
  static Body Viewing(const Source &block, std::string_view text);
  void Release() noexcept;

  Store *store_ = nullptr;  // keeps the bytes data_ points at; none for an empty body
  const char *data_ = nullptr;
  std::size_t size_ = 0;
};

}  // namespace toburi
