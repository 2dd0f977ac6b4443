// Tabs to blanks up to the next tab stop: the editor pane's tab-to-space conversion, shared
// by printing and the plug-ins' work file.
#pragma once

#include <string>
#include <string_view>

namespace toburi {

// One line (no CR or LF in it): each tab becomes blanks up to the next byte column that is a
// multiple of width, columns counted from 0 in the line as already expanded (a double-byte
// character takes two). With a width below 1 there are no tab stops: the line is kept as it is.
std::string ExpandTabsInLine(std::string_view line, int width);

// A text of lines: a line ends at CR LF, a lone CR or a lone LF, and a line break at the end
// gives no extra empty line. Every line is expanded and followed by CR LF.
std::string ExpandTabs(std::string_view text, int width);

}  // namespace toburi
