// Runs toburi-cli as a child process (no shell) and collects its output and exit status.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/file_reader.h"

extern char **environ;

namespace toburi::test {

struct CliResult {
  int status = -1;
  std::string out;
  std::string err;
};

// Runs program with args; output is collected through files in scratch_dir.
inline CliResult RunProgram(const std::string &program, const std::vector<std::string> &args,
                            const std::string &scratch_dir) {
  std::string out_path = scratch_dir + "/cli.out", err_path = scratch_dir + "/cli.err";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  posix_spawn_file_actions_addopen(&actions, 2, err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  std::vector<std::string> all{program};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char *> argv;
  for (auto &a : all)
    argv.push_back(a.data());
  argv.push_back(nullptr);
  CliResult result;
  pid_t pid;
  if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ) == 0) {
    int status = 0;
    waitpid(pid, &status, 0);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  posix_spawn_file_actions_destroy(&actions);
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
