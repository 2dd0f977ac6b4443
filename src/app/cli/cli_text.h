// Text arguments of toburi-cli (search texts, replacements): UTF-8 on the command line, CP932
// in the document. A text that is not valid UTF-8, or holds a character CP932 cannot hold, is
// refused with a message rather than searched or stored as "?".
#pragma once

#include <string>
#include <string_view>

namespace toburi::cli {

inline constexpr char kSearchTextName[] = "検索文字列";
inline constexpr char kReplacementName[] = "置換後の文字列";
// The find window's refusal of an empty search text.
inline constexpr char kNoSearchText[] = "検索文字列を入力して下さい";

// The CP932 bytes of utf8 in out; or false, once a Japanese message naming the argument (what,
// such as "検索文字列") and the offending character or byte is printed.
bool TextArgument(std::string_view utf8, std::string_view what, std::string &out);

}  // namespace toburi::cli
