// File-name rules on Linux paths.
#include "platform/path_rules.h"

#include <sys/stat.h>

namespace toburi::path {
namespace {

std::size_t LastComponentStart(std::string_view path) {
  std::size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? 0 : slash + 1;
}

}  // namespace

std::string_view Extension(std::string_view path) {
  std::size_t start = LastComponentStart(path);
  std::size_t dot = path.rfind('.');
  if (dot == std::string_view::npos || dot < start) return {};
  return path.substr(dot);
}

std::string ReplaceExtension(std::string_view path, std::string_view ext) {
  std::string_view old_ext = Extension(path);
  std::string out(path.substr(0, path.size() - old_ext.size()));
  out += ext;
  return out;
}

std::string_view Directory(std::string_view path) {
  return path.substr(0, LastComponentStart(path));
}

std::string_view FileName(std::string_view path) {
  return path.substr(LastComponentStart(path));
}

bool Exists(const std::string &path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0;
}

bool SameFile(const std::string &a, const std::string &b) {
  struct stat sa, sb;
  return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
         sa.st_ino == sb.st_ino;
}

}  // namespace toburi::path
