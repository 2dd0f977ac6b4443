// The data folder is found from the program's own path, installed and in the build tree.
#include "platform/program_location.h"

#include <gtest/gtest.h>

#include "platform/help_topics.h"

namespace toburi {
namespace {

// Checks how the program's own path leads to its data folder, how that path is read from the
// system's link, and which help page belongs to a context. The table tries DataFolderFor on
// strings, so none of its folders need to exist. The later test of DataFolder() joins the parts
// for the running test program itself.
struct DataFolderCase {
  const char *name;
  const char *program;
  const char *data;
};

class DataFolderTest : public testing::TestWithParam<DataFolderCase> {};

TEST_P(DataFolderTest, folder_beside_the_program) {
  // The file name and its folder are taken off and share/toburi/ is added: /opt/tb/bin/toburi
  // leaves /opt/tb/, which gives /opt/tb/share/toburi/. A relative or empty path gives an empty
  // result.
  EXPECT_EQ(DataFolderFor(GetParam().program), GetParam().data);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, DataFolderTest,
    testing::Values(DataFolderCase{"installed", "/usr/bin/toburi", "/usr/share/toburi/"},
                    DataFolderCase{"local_prefix", "/opt/tb/bin/toburi", "/opt/tb/share/toburi/"},
                    DataFolderCase{"build_tree", "/src/build/bin/toburi",
                                   "/src/build/share/toburi/"},
                    DataFolderCase{"tests_of_the_build", "/src/build/tests/ui_tests",
                                   "/src/build/share/toburi/"},
                    DataFolderCase{"dots_folded", "/a/./b/../bin/toburi", "/a/share/toburi/"},
                    DataFolderCase{"program_in_root", "/toburi", "/share/toburi/"},
                    DataFolderCase{"relative_path", "bin/toburi", ""},
                    DataFolderCase{"unknown", "", ""}),
    [](const auto &info) { return std::string(info.param.name); });

// Replaced while running, the program keeps its own name, and with it its settings file.
TEST(ProgramPath, a_program_replaced_while_it_runs_keeps_its_name) {
  auto none = [](const std::string &) { return false; };
  auto all = [](const std::string &) { return true; };
  // Linux adds " (deleted)" to the link's target once the running file has been removed or
  // replaced.
  EXPECT_EQ(ProgramPathFromLink("/usr/bin/toburi (deleted)", none), "/usr/bin/toburi");
  EXPECT_EQ(ProgramPathFromLink("/usr/bin/toburi", none), "/usr/bin/toburi");
  // The check accepts the full text as a path, so the suffix is taken as part of a real file name
  // and stays.
  EXPECT_EQ(ProgramPathFromLink("/opt/toburi (deleted)", all), "/opt/toburi (deleted)");
  // Cutting the suffix here would leave an empty path, so the text is kept whole.
  EXPECT_EQ(ProgramPathFromLink(" (deleted)", none), " (deleted)");
}

TEST(DataFolder, running_test_finds_the_build_trees_data) {
  std::string data = DataFolder();
  // Without this the comparison below would also pass when both sides came back empty.
  ASSERT_FALSE(data.empty());
  EXPECT_EQ(data, DataFolderFor(ProgramPath()));
}

TEST(HelpTopics, every_context_has_a_page_and_others_get_the_contents) {
  for (int context : HelpContexts()) {
    std::string page = HelpPageFor(context);
    // A backward search from position 0 can match only at the very start, which makes this a test
    // of the prefix.
    EXPECT_EQ(page.rfind("help/", 0), 0u) << context;
    EXPECT_NE(page.find(".html"), std::string::npos) << context;
  }
  EXPECT_EQ(HelpPageFor(kHelpContents), "help/index.html");
  // 2 is not in the list of contexts, so the contents page answers for it.
  EXPECT_EQ(HelpPageFor(2), "help/index.html");
  EXPECT_EQ(HelpPageFor(kHelpSaveAs), "help/file.html#saveas");
  EXPECT_EQ(HelpContexts(), (std::vector<int>{1, 45, 47, 48, 49, 50, 73, 76, 98, 111}));
}

}  // namespace
}  // namespace toburi
