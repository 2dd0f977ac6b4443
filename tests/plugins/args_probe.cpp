// A stand-in plug-in for the runner's tests: writes the arguments it was given, each followed
// by a NUL byte, to the file named by TOBURI_PROBE_OUT (whole, through a rename).
#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char **argv) {
  const char *out = std::getenv("TOBURI_PROBE_OUT");
  if (!out) return 2;
  const std::string temp = std::string(out) + ".part";
  std::FILE *file = std::fopen(temp.c_str(), "wb");
  if (!file) return 1;
  for (int i = 1; i < argc; ++i) {
    std::fputs(argv[i], file);
    std::fputc('\0', file);
  }
  if (std::fclose(file) != 0) return 1;
  return std::rename(temp.c_str(), out) == 0 ? 0 : 1;
}
