// The work files remembered in the settings file.
#include "plugins/work_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/time.h>

#include "../support/temp_dir.h"

namespace toburi::plugins {
namespace {

using settings::SettingsFile;

class WorkFiles : public test::TempDir {};

TEST_F(WorkFiles, OnlyAnUnchangedFileOfOursGoesWithoutAQuestion) {
  SettingsFile file = SettingsFile::InMemory("");
  const std::string work = Path("plan.txt");
  EXPECT_EQ(InspectWorkPath(file, work), WorkPathState::kFree);
  Write("plan.txt", "the user's");
  EXPECT_EQ(InspectWorkPath(file, work), WorkPathState::kForeign);
  ASSERT_TRUE(RememberWorkFile(file, work));
  EXPECT_EQ(InspectWorkPath(file, work), WorkPathState::kOwn);
  // The same size, another time: changed all the same.
  const timeval earlier[2] = {{1000, 0}, {1000, 0}};
  // Only the times change, to 1000 seconds after the epoch; size and content stay. The switch back
  // to kForeign must therefore come from the recorded time.
  ASSERT_EQ(::utimes(work.c_str(), earlier), 0);
  EXPECT_EQ(InspectWorkPath(file, work), WorkPathState::kForeign);
}

TEST_F(WorkFiles, TheNewestSixteenAreKept) {
  // The unreadable entry must be skipped and take no place among the sixteen.
  SettingsFile file = SettingsFile::InMemory("[PLUGIN]\r\nWorkFile1=garbage\r\n");
  // Seventeen files overflow the list by one: it then runs from w16 down to w1. Remembering w5
  // again moves it to the front, giving w5, w16, w15 and so on, still sixteen.
  for (int i = 0; i < 17; ++i) {
    const std::string name = "w" + std::to_string(i) + ".txt";
    Write(name, "x");
    ASSERT_TRUE(RememberWorkFile(file, Path(name)));
  }
  ASSERT_TRUE(RememberWorkFile(file, Path("w5.txt")));  // again: to the front, not twice
  const std::vector<WorkFileRecord> records = ReadWorkFiles(file);
  ASSERT_EQ(records.size(), 16u);
  EXPECT_EQ(records[0].path, Path("w5.txt"));
  EXPECT_EQ(records[1].path, Path("w16.txt"));
  EXPECT_EQ(records[0].size, 1);
  // w0.txt still exists on disk, so with its record gone it is foreign, not free.
  EXPECT_EQ(InspectWorkPath(file, Path("w0.txt")), WorkPathState::kForeign);  // the oldest went
  EXPECT_EQ(InspectWorkPath(file, Path("w1.txt")), WorkPathState::kOwn);
}

}  // namespace
}  // namespace toburi::plugins
