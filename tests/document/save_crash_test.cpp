// A save killed at any moment: toburi-cli resave of a document of a few megabytes is killed
// at random moments over its whole run, and each time the document's name holds the complete
// old file or the complete new one, and the backup the complete old one or the older backup.
// A later save that succeeds clears what the killed ones left.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

#include "../support/cli_runner.h"
#include "document/document_file.h"
#include "test_support.h"

namespace toburi {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using test::WaitForExit;

// A document of about size bytes, its bodies marked with mark.
std::string DocumentOf(std::size_t size, char mark) {
  Document doc;
  std::vector<std::string> lines(16, std::string(64, mark));
  for (std::size_t written = 0; written < size; written += 16 * 66) {
    Item *item = doc.forest().Append(doc.MainTitleItem(), std::make_unique<Item>("item"));
    item->body().SetLines(lines);
  }
  return DocumentBytes(doc);
}

pid_t StartResave(const std::string &from, const std::string &to) {
  return test::StartProgram({TOBURI_CLI_PATH, "resave", from, to}, {}, "/dev/null");
}

class SaveCrash : public test::TempDir {};

TEST_F(SaveCrash, TheNameAlwaysHoldsACompleteFile) {
  const std::string old_bytes = DocumentOf(3 << 20, 'o');
  const std::string new_bytes = DocumentOf(3 << 20, 'n');
  const std::string source = Write("new.tbr", new_bytes);
  const std::string out = Path("out.tbr"), backup = Path("out.bak");

  // How long an uninterrupted save takes, so that the kills spread over all of it.
  Write("out.tbr", old_bytes);
  Clock::time_point start = Clock::now();
  ASSERT_EQ(WaitForExit(StartResave(source, out)), 0);
  const auto whole = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start);
  ASSERT_EQ(Read(out), new_bytes);
  ASSERT_EQ(Read(backup), old_bytes);

  std::mt19937 random(20261220);
  std::uniform_int_distribution<long> moment(0, whole.count() * 11 / 10);
  int old_seen = 0, new_seen = 0;
  for (int run = 0; run < 30; ++run) {
    // Fresh files: a save killed between its two renames leaves both names on one file.
    fs::remove(out);
    fs::remove(backup);
    Write("out.tbr", old_bytes);
    Write("out.bak", "older backup");
    pid_t pid = StartResave(source, out);
    std::this_thread::sleep_for(std::chrono::microseconds(moment(random)));
    ::kill(pid, SIGKILL);
    WaitForExit(pid);
    const std::string now = Read(out);
    ASSERT_TRUE(now == old_bytes || now == new_bytes) << "run " << run << ": " << now.size();
    const std::string kept = Read(backup);
    ASSERT_TRUE(kept == "older backup" || kept == old_bytes)
        << "run " << run << ": " << kept.size();
    // Once the new file has the name, the backup is the file it replaced.
    ASSERT_TRUE(now == old_bytes || kept == old_bytes) << "run " << run;
    ++(now == new_bytes ? new_seen : old_seen);
  }
  // Kills fell both before and after the moment of the rename.
  EXPECT_GT(old_seen, 0);
  EXPECT_GT(new_seen, 0);

  ASSERT_EQ(WaitForExit(StartResave(source, out)), 0);
  std::vector<std::string> names;
  for (const auto &entry : fs::directory_iterator(dir_))
    names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"new.tbr", "out.bak", "out.tbr"}));
}

}  // namespace
}  // namespace toburi
