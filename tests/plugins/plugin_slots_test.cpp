// Plug-in slots in the settings file, the menu captions, the work path and the arguments.
#include "plugins/plugin_slots.h"

#include <gtest/gtest.h>

#include "platform/cp932_codec.h"

namespace toburi::plugins {
namespace {

using settings::SettingsFile;

// The settings text holds CP932 bytes, so expected Japanese strings are encoded before they are
// compared with what the slot code returns.
std::string Sj(const char *utf8) {
  return cp932::EncodeFromUtf8(utf8);
}

TEST(PluginSettings, TheDialogReadsWithItsOwnDefaults) {
  // The keys count slots from 1 and the array from 0, so ParamType2 lands in slots[1]. Slot 1 has
  // no name and no ParamType, which brings out the dialog's defaults.
  SettingsFile file = SettingsFile::InMemory(
      "[PLUGIN]\r\nPlug1=1\r\nPlugPath1=/usr/bin/a\r\nParamType2=ptPath\r\nParamType3=ptNone\r\n"
      "ParamType4=ptTxt\r\n");
  PluginSlots slots = LoadPluginSettings(file);
  EXPECT_TRUE(slots[0].registered);
  EXPECT_EQ(slots[0].name, "");  // not "Plugin1" as the menus read it
  EXPECT_EQ(slots[0].path, "/usr/bin/a");
  EXPECT_EQ(slots[0].mode, WorkFileMode::kAuto);  // no ParamType: shown as "自動"
  EXPECT_EQ(slots[1].mode, WorkFileMode::kPath);
  EXPECT_EQ(slots[2].mode, WorkFileMode::kNone);
  EXPECT_EQ(slots[3].mode, WorkFileMode::kAuto);  // an unknown value too
  EXPECT_FALSE(slots[1].registered);
}

TEST(PluginSettings, SavingWritesEveryKeyAndNamesAnUnnamedSlot) {
  SettingsFile file = SettingsFile::InMemory("");
  // Slots 1 and 4 stay as default-constructed, to show that saving writes untouched slots as well.
  PluginSlots slots;
  slots[1] = {true, "", "/opt/check", "-v", WorkFileMode::kNone};
  slots[2] = {false, Sj("エディタ"), "", "", WorkFileMode::kPath};
  ASSERT_TRUE(SavePluginSettings(file, slots));
  PluginSlots back = LoadPluginSettings(file);
  EXPECT_EQ(back[1].name, "Plugin2");
  EXPECT_EQ(back[1].options, "-v");
  EXPECT_EQ(back[1].mode, WorkFileMode::kNone);
  EXPECT_EQ(back[2].name, Sj("エディタ"));
  EXPECT_EQ(back[0].name, "Plugin1");
  // The raw text is searched because loading can't tell a missing ParamType1 from ptAuto: both
  // come back as kAuto.
  EXPECT_NE(file.text().find("ParamType1=ptAuto\r\n"), std::string::npos);
  EXPECT_NE(file.text().find("Plug2=1\r\n"), std::string::npos);
  EXPECT_NE(file.text().find("Plug3=0\r\n"), std::string::npos);
}

TEST(PluginMenus, RegisteredSlotsWithTheirNumberAsAccessKey) {
  EXPECT_TRUE(PluginMenuEntries(SettingsFile::InMemory("")).empty());
  // Plug2 is present with the value 0 and even has a name, yet gives no entry: the registered flag
  // decides, not the presence of keys.
  SettingsFile only3 = SettingsFile::InMemory("[PLUGIN]\r\nPlug3=1\r\nPlug2=0\r\nPlugName2=x\r\n");
  std::vector<MenuEntry> entries = PluginMenuEntries(only3);
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].slot, 3);
  EXPECT_EQ(entries[0].caption, "&3:Plugin3");  // the program's default name
  // The lower-case section and key names must still match. The ampersand of "R&D" is doubled
  // because a menu takes a single one as the access key mark. In CP932 the second byte of "表" is
  // 0x5C, the same as a backslash, and has to come through unchanged.
  SettingsFile named = SettingsFile::InMemory("[plugin]\r\nplug1=1\r\nPlugName1=R&D " + Sj("表") +
                                              "\r\nPlug4=1\r\nPlugName4=\r\n");
  entries = PluginMenuEntries(named);
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].caption, "&1:R&&D " + Sj("表"));
  EXPECT_EQ(entries[1].caption, "&4:");  // present but empty: empty, not the default
  EXPECT_EQ(std::string(kNoPluginCaption), Sj("(なし)"));
}

TEST(PluginRuns, OnlyTheTwoWorkFileModesMakeAWorkFile) {
  // There are no Plug keys here: reading a run doesn't depend on the registered flag. The slot
  // number passed to it counts from 1, as in the keys.
  SettingsFile file = SettingsFile::InMemory(
      "[PLUGIN]\r\nPlugPath1=/bin/x\r\nParam1=-v\r\nParamType2=ptAuto\r\nParamType3=ptPath\r\n"
      "ParamType4=ptNone\r\n");
  PluginRun run = ReadPluginRun(file, 1);
  EXPECT_EQ(run.path, "/bin/x");
  EXPECT_EQ(run.options, "-v");
  EXPECT_FALSE(run.MakesWorkFile());  // no ParamType: "ptTxt", no work file
  EXPECT_TRUE(ReadPluginRun(file, 2).MakesWorkFile());
  EXPECT_EQ(ReadPluginRun(file, 3).mode, WorkFileMode::kPath);
  EXPECT_FALSE(ReadPluginRun(file, 4).MakesWorkFile());
}

TEST(PluginRuns, WorkPathAndDisplayName) {
  // Only an extension in the last path component is replaced: the dot in "/a.b/plan" belongs to
  // the folder, and "plan.v2.qlx" loses just ".qlx". A relative name stays relative, and
  // "plan.txt" maps to itself, so the work path can equal the document.
  const std::pair<const char *, const char *> work[] = {
      {"/doc/plan.tbr", "/doc/plan.txt"}, {"NonTitled", "NonTitled.txt"},
      {"/a.b/plan", "/a.b/plan.txt"},     {"/doc/plan.v2.qlx", "/doc/plan.v2.txt"},
      {"plan.txt", "plan.txt"},
  };
  for (auto [doc, path] : work)
    EXPECT_EQ(WorkPath(doc), path) << doc;
  EXPECT_EQ(DisplayNameFor("/usr/local/bin/check.exe"), "check");
  EXPECT_EQ(DisplayNameFor("/a.b/tool"), "tool");
  EXPECT_EQ(DisplayNameFor("/opt/my.tool.sh"), "my.tool");
}

// The name becomes the suffix of the generated test's name, so it must be unique and hold only
// letters, digits and underscores.
struct ArgumentCase {
  const char *name;
  const char *options;
  std::vector<std::string> args;
};

class Arguments : public testing::TestWithParam<ArgumentCase> {};

// The work path is full of blanks, quotes, shell marks and a newline. It must arrive as one last
// argument, added after the options are split and not split itself. Without a work path the list
// holds the options alone.
TEST_P(Arguments, SplitAsQuotingRulesSayThenTheWorkPathWhole) {
  const std::string work = "/tmp/a \"b\" c;$(touch x)`y`\n.txt";
  std::vector<std::string> expected = GetParam().args;
  expected.push_back(work);
  EXPECT_EQ(PluginArguments(GetParam().options, work), expected);
  expected.pop_back();
  EXPECT_EQ(PluginArguments(GetParam().options, std::nullopt), expected);
}

// Quotes group text without ending a word, so a"b c"d gives the one argument "ab cd", while three
// quotes in a row give a literal one. The bytes E3 80 80 are the full-width blank in UTF-8, which
// separates words just as a plain blank does.
INSTANTIATE_TEST_SUITE_P(
    PluginRuns, Arguments,
    testing::Values(ArgumentCase{"empty", "", {}}, ArgumentCase{"blanks_only", "  \t ", {}},
                    ArgumentCase{"words", " -v  --mode=x ", {"-v", "--mode=x"}},
                    ArgumentCase{"quoted_blank", "-o \"my file\"", {"-o", "my file"}},
                    ArgumentCase{"quotes_inside_a_word", "a\"b c\"d", {"ab cd"}},
                    ArgumentCase{
                        "triple_quote_is_a_quote", "say \"\"\"hi\"\"\"", {"say", "\"hi\""}},
                    ArgumentCase{"empty_quotes_give_nothing", "a \"\" b", {"a", "b"}},
                    ArgumentCase{"unclosed_quote_runs_to_the_end", "a \"b c", {"a", "b c"}},
                    ArgumentCase{"shell_marks_are_plain",
                                 "; $(rm -rf x) `id` | &&",
                                 {";", "$(rm", "-rf", "x)", "`id`", "|", "&&"}},
                    ArgumentCase{"full_width_blank_separates",
                                 "\xE3\x80\x80-a\xE3\x80\x80\xE6\xBC\xA2",
                                 {"-a", "\xE6\xBC\xA2"}}),
    [](const auto &info) { return info.param.name; });

}  // namespace
}  // namespace toburi::plugins
