// Where the settings file is looked for.
#include <gtest/gtest.h>

#include <set>

#include "settings/derived_defaults.h"
#include "settings/settings_location.h"

namespace toburi::settings {
namespace {

// Checks which settings file path is chosen, from a table of made-up installations, and then the
// helpers that find the program and work out defaults. Each LocationCase is copied into a
// LocationInputs whose file questions are answered by lambdas, so the table cases need no real
// files or folders. The rows are filled by position and four bools stand side by side, so a field
// moved or added here must be moved or added in every row. The tests after the table call the
// helpers directly.
struct LocationCase {
  const char *name;
  const char *program;
  bool ini_exists;
  bool ini_writable;
  bool folder_writable;
  bool installed;
  const char *xdg;
  const char *home;
  const char *expected;
};

class SettingsLocation : public ::testing::TestWithParam<LocationCase> {};

TEST_P(SettingsLocation, Chooses) {
  const LocationCase &c = GetParam();
  LocationInputs in;
  in.program_path = c.program;
  in.xdg_config_home = c.xdg;
  in.home = c.home;
  in.installed = c.installed;
  // Remembers the path file_exists was asked about, so the other two lambdas can check that they
  // are asked about the same place. The code under test must therefore ask whether the file exists
  // before it asks whether anything is writable.
  std::string beside;
  in.file_exists = [&](const std::string &p) {
    beside = p;
    return c.ini_exists;
  };
  in.file_writable = [&](const std::string &p) {
    EXPECT_EQ(p, beside);
    return c.ini_writable;
  };
  in.folder_writable = [&](const std::string &p) {
    // The folder is expected with its trailing slash, as in "/opt/t/", so the file name is added
    // without one.
    EXPECT_EQ(p + "toburi.ini", beside);
    return c.folder_writable;
  };
  EXPECT_EQ(SettingsFilePathFor(in), c.expected);
}

// name, program, ini exists, ini writable, folder writable, installed, XDG, HOME, expected
INSTANTIATE_TEST_SUITE_P(
    Rules, SettingsLocation,
    ::testing::Values(
        LocationCase{"beside_existing", "/opt/t/toburi", true, true, false, false, "", "/home/u",
                     "/opt/t/toburi.ini"},
        LocationCase{"beside_writable_folder", "/opt/t/toburi", false, false, true, false, "/x",
                     "/home/u", "/opt/t/toburi.ini"},
        LocationCase{"extension_replaced", "/opt/t/toburi.bin", true, true, false, false, "", "",
                     "/opt/t/toburi.ini"},
        // A file beside the program that cannot be written would lose every exit's writes.
        LocationCase{"beside_unwritable_file", "/opt/t/toburi", true, false, true, false, "",
                     "/home/u", "/home/u/.config/toburi/toburi.ini"},
        // An installed program never starts a file beside itself, even run by root...
        LocationCase{"installed_writable_folder", "/usr/bin/toburi", false, false, true, true, "",
                     "/root", "/root/.config/toburi/toburi.ini"},
        // ... but uses one put there for portable use.
        LocationCase{"installed_portable_file", "/usr/bin/toburi", true, true, false, true, "",
                     "/home/u", "/usr/bin/toburi.ini"},
        LocationCase{"xdg_config_home", "/usr/bin/toburi", false, false, false, true, "/cfg",
                     "/home/u", "/cfg/toburi/toburi.ini"},
        LocationCase{"xdg_trailing_slash", "/usr/bin/toburi", false, false, false, true, "/cfg/",
                     "/home/u", "/cfg/toburi/toburi.ini"},
        LocationCase{"home_config", "/usr/bin/toburi", false, false, false, true, "", "/home/u",
                     "/home/u/.config/toburi/toburi.ini"},
        LocationCase{"relative_xdg_ignored", "/usr/bin/toburi", false, false, false, true, "cfg",
                     "/home/u", "/home/u/.config/toburi/toburi.ini"},
        LocationCase{"no_program_path", "", false, false, false, false, "", "/home/u",
                     "/home/u/.config/toburi/toburi.ini"},
        LocationCase{"nowhere", "/usr/bin/toburi", false, false, false, false, "", "", ""}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(SettingsLocation, TheBatchFrontEndUsesTheEditorsFile) {
  EXPECT_EQ(SettingsProgramFor("/opt/t/toburi-cli"), "/opt/t/toburi");
  EXPECT_EQ(SettingsProgramFor("/opt/t/toburi"), "/opt/t/toburi");
  // Only the last part of the path is changed; a folder named toburi-cli stays as it is.
  EXPECT_EQ(SettingsProgramFor("/opt/toburi-cli/other"), "/opt/toburi-cli/other");
  EXPECT_EQ(SettingsProgramFor(""), "");
}

TEST(SettingsLocation, TheRunningProgramIsFound) {
  EXPECT_FALSE(ProgramPath().empty());
  std::string path = SettingsFilePath();
  // The real location depends on the machine, so only the ending is checked. The length test comes
  // first because size() - 4 would wrap round on a shorter path and make substr throw.
  EXPECT_TRUE(path.size() > 4 && path.substr(path.size() - 4) == ".ini") << path;
}

TEST(DerivedDefaults, WindowGeometryAndLastFolder) {
  WindowGeometry g = DefaultWindowGeometry(1024, 768);
  EXPECT_EQ(g.left, 102);
  EXPECT_EQ(g.top, 76);
  EXPECT_EQ(g.width, 816);
  EXPECT_EQ(g.height, 608);
  g = DefaultWindowGeometry(1366, 769);
  // The division by ten comes first and drops the remainder: 1366 gives 136 and a width of 1088,
  // where multiplying first would give 1092.
  EXPECT_EQ(g.width, 136 * 8);
  EXPECT_EQ(g.height, 76 * 8);
  EXPECT_EQ(DefaultLastOpened("/opt/t/toburi"), "/opt/t/");
}

}  // namespace
}  // namespace toburi::settings
