// The texts the main window shows about its state: the caption and the status panels.
#pragma once

#include <string>
#include <string_view>

namespace toburi {

// "とぶり - " and the document's file name, with " [読み取り専用]" while it is open read-only
// (another window has it) and " *" while the document is modified (UTF-8).
std::string WindowCaption(std::string_view file_name, bool modified, bool read_only = false);

// The navigator's position panel: the absolute index + 1 and the item count, each right-aligned
// in three places (wider when needed), joined by "/": "  1/  4".
std::string PositionText(int absolute_index, int item_count);

// The editor's caret panel: row + 1 in four places, ":", column + 1 in three: "   1:  1".
std::string CaretPositionText(int row, int column);

// The editor's keyboard panels.
inline constexpr std::string_view kCapsLockText = "CAPS";
inline constexpr std::string_view kNumLockText = "NUM";
inline constexpr std::string_view kOverwriteText = "上書";
inline constexpr std::string_view kInsertText = "挿入";

}  // namespace toburi
