// The running program's path and its data folder.
#include "platform/program_location.h"

#include <sys/stat.h>
#include <unistd.h>

#include <string_view>
#include <vector>

namespace toburi {
namespace {

// Folds "." and ".." components of an absolute path; ".." above the root stays at the root.
std::string FoldPath(const std::string &path) {
  // The components kept so far, used as a stack: "/usr/bin/../share/toburi" pushes usr and bin,
  // drops bin at "..", then pushes the rest, giving "/usr/share/toburi".
  std::vector<std::string> parts;
  std::size_t i = 0;
  while (i < path.size()) {
    std::size_t end = path.find('/', i);
    if (end == std::string::npos) end = path.size();
    std::string part = path.substr(i, end - i);
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(std::move(part));
    }
    // Steps over the separator. A trailing "/" adds no component, so the folded path loses it.
    i = end + 1;
  }
  std::string out;
  for (const auto &part : parts)
    out += "/" + part;
  return out.empty() ? "/" : out;
}

}  // namespace

std::string ProgramPathFromLink(const std::string &link,
                                const std::function<bool(const std::string &)> &exists) {
  constexpr std::string_view kDeleted = " (deleted)";
  // The file is looked up last, only for a link that ends in the suffix. A link no longer than the
  // suffix is returned whole, as cutting it would leave no name.
  if (link.size() <= kDeleted.size() ||
      link.compare(link.size() - kDeleted.size(), kDeleted.size(), kDeleted) != 0 || exists(link))
    return link;
  return link.substr(0, link.size() - kDeleted.size());
}

std::string ProgramPath() {
  std::vector<char> buffer(4096);
  ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
  // readlink cuts a long path without an error and adds no terminating null. A result that fills
  // the buffer may be cut short, so it counts as unknown; 4095 bytes is the longest accepted.
  if (n <= 0 || static_cast<std::size_t>(n) >= buffer.size()) return {};
  return ProgramPathFromLink(std::string(buffer.data(), static_cast<std::size_t>(n)),
                             [](const std::string &path) {
                               struct stat st;
                               return ::stat(path.c_str(), &st) == 0;
                             });
}

std::string PathBesideProgram(const std::string &program_path, const std::string &relative) {
  if (program_path.empty() || program_path[0] != '/') return {};
  // Keeps the program's folder with its "/", so relative can follow directly: "/usr/bin/toburi"
  // gives "/usr/bin/" and then "../share/toburi".
  return FoldPath(program_path.substr(0, program_path.rfind('/') + 1) + relative);
}

std::string DataFolderFor(const std::string &program_path) {
  std::string data = PathBesideProgram(program_path, "../share/toburi");
  // FoldPath leaves no trailing "/" except on the root itself. An empty result must stay empty,
  // since adding "/" would turn an unknown folder into the root.
  if (!data.empty() && data.back() != '/') data += '/';
  return data;
}

std::string DataFolder() {
  std::string data = DataFolderFor(ProgramPath());
  struct stat st;
  // An unknown program path arrives here as an empty string and ends the same way as a missing
  // folder or a plain file of that name.
  if (data.empty() || ::stat(data.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return {};
  return data;
}

}  // namespace toburi
