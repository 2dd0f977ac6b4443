// The INI layout of the settings file, on its bytes in memory: looking a value up and setting
// one. Lines end in CR LF (LF or a lone CR are read as line ends too); a line "[name]" starts
// a section; "key=value" lines follow; a line starting with ";" is a comment. Names match
// without regard to letter case; when a section or key appears twice, the first one counts.
// Setting a value rewrites only the line concerned: comments, blank lines and lines this
// layout does not understand keep every byte.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace toburi::settings {

// Longest value a lookup gives; a longer one is cut (never inside a two-byte character).
inline constexpr std::size_t kMaxValueBytes = 2047;

// The value of key in section, without the blanks around it and cut to kMaxValueBytes;
// nullopt when the section or the key is missing. The view points into text.
std::optional<std::string_view> FindIniValue(std::string_view text, std::string_view section,
                                             std::string_view key);

// Every value of a text found in one pass, as FindIniValue finds each (the first section of a
// name, the first key of a name in it), so that reading many keys costs one pass over the
// text rather than one per key. It holds positions, not views: it stays right for a copy of
// the text it was built from, and is dropped when the text changes.
class IniIndex {
 public:
  explicit IniIndex(std::string_view text);
  // FindIniValue(text, section, key) on the text the index was built from.
  std::optional<std::string_view> Find(std::string_view text, std::string_view section,
                                       std::string_view key) const;

 private:
  struct Span {
    std::size_t at = 0;
    std::size_t size = 0;
  };
  struct Entry {
    std::uint64_t hash = 0;  // of the section's and the key's names, ASCII case folded
    Span section, key, value;
  };
  std::vector<Entry> entries_;  // by hash; in the order of the text within one hash
};

// The text with key set to value: the key's line is replaced in place as "key=value"; a new
// key goes after the last non-blank line of its section; a new section goes at the end of the
// text. New lines end in CR LF. A value holding CR or LF is cut before the first of them,
// so that no value can add lines of its own to the file.
std::string WithIniValue(std::string_view text, std::string_view section, std::string_view key,
                         std::string_view value);

// The text without key in section (every line of it in the section that counts), the other
// bytes as they were; the text unchanged when the key is not there.
std::string WithoutIniKey(std::string_view text, std::string_view section, std::string_view key);

}  // namespace toburi::settings
