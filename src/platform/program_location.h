// Where the running program is and where its data (help pages) lie: beside it in the same
// shape installed and in the build tree, so the program needs no configured path.
#pragma once

#include <functional>
#include <string>

namespace toburi {

// The path of the running program ("/proc/self/exe" resolved), empty when unknown.
std::string ProgramPath();

// The program's path from what "/proc/self/exe" reads: a program file replaced while it runs
// (an upgrade, a rebuild) reads with " (deleted)" appended, and is still the program at the
// name before it. exists tells whether a path names a file; a program really named so stays.
std::string ProgramPathFromLink(const std::string &link,
                                const std::function<bool(const std::string &)> &exists);

// relative (a path such as "../libexec/toburi/x") taken from the folder of a program at
// program_path, with "." and ".." folded away. Empty for an empty or relative program_path.
std::string PathBesideProgram(const std::string &program_path, const std::string &relative);

// The data folder for a program at program_path: <its folder>/../share/toburi/, with the
// ".." folded away and a trailing "/". Installed that is <prefix>/share/toburi/; in the build
// tree (programs in build/bin/, tests in build/tests/) it is build/share/toburi/, which the
// build fills. Empty for an empty or relative program_path.
std::string DataFolderFor(const std::string &program_path);

// DataFolderFor the running program when that folder exists, else empty.
std::string DataFolder();

}  // namespace toburi
