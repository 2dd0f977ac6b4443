// Child processes for tests, started without a shell: any program, and toburi-cli with its
// output and exit status collected.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "platform/file_reader.h"

extern char **environ;

namespace toburi::test {

struct CliResult {
  int status = -1;
  std::string out;
  std::string err;
};

// Starts args[0] with args, without a shell; a name without "/" is looked up on PATH. When
// out_path or err_path is given, the child's standard output or error goes to that file (made
// or emptied); otherwise it shares ours. The child's id, or -1 when it could not start.
inline pid_t StartProgram(std::vector<std::string> args, const std::string &out_path = {},
                          const std::string &err_path = {}) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (!out_path.empty())
    posix_spawn_file_actions_addopen(&actions, 1, out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
  if (!err_path.empty())
    posix_spawn_file_actions_addopen(&actions, 2, err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
  std::vector<char *> argv;
  for (auto &a : args)
    argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = -1;
  if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

// Waits for a child StartProgram started: its exit status, or -1 when it was killed or never
// started.
inline int WaitForExit(pid_t pid) {
  if (pid < 0) return -1;
  int status = 0;
  if (::waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Runs a program to its end (see StartProgram): its exit status, or -1.
inline int RunAndWait(std::vector<std::string> args, const std::string &out_path = {},
                      const std::string &err_path = {}) {
  return WaitForExit(StartProgram(std::move(args), out_path, err_path));
}

// Runs program with args; output is collected through files in scratch_dir.
inline CliResult RunProgram(const std::string &program, const std::vector<std::string> &args,
                            const std::string &scratch_dir) {
  std::string out_path = scratch_dir + "/cli.out", err_path = scratch_dir + "/cli.err";
  std::vector<std::string> all{program};
  all.insert(all.end(), args.begin(), args.end());
  CliResult result;
  result.status = RunAndWait(std::move(all), out_path, err_path);
  ReadWholeFile(out_path, result.out);
  ReadWholeFile(err_path, result.err);
  std::remove(out_path.c_str());
  std::remove(err_path.c_str());
  return result;
}

#ifdef TOBURI_CLI_PATH
// Runs TOBURI_CLI_PATH with args.
inline CliResult RunCli(const std::vector<std::string> &args, const std::string &scratch_dir) {
  return RunProgram(TOBURI_CLI_PATH, args, scratch_dir);
}
#endif

}  // namespace toburi::test
