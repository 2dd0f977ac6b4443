// The INI layout: lookups and in-place rewrites on the file's bytes.
#include <gtest/gtest.h>

#include "settings/ascii_case.h"
#include "settings/ini_text.h"

namespace toburi::settings {
namespace {

// A file as a user may leave it: comments, blanks around "=", a lower-case section, a line
// the layout does not know, and no line end after the last line.
const std::string kSample =
    "; TOBURI\r\n"
    "[Form]\r\n"
    "  Restore = 1 \r\n"
    "Width=800\r\n"
    ";Height=5\r\n"
    "\r\n"
    "; the editor\r\n"
    "[editor]\r\n"
    "wordwrap=0\r\n"
    "junk line\r\n"
    "\r\n"
    "[HTML]\r\n"
    "ExtType=.htm";

// The value a scan of the text finds; the one-pass index must find the same.
std::optional<std::string> Find(std::string_view text, std::string_view section,
                                std::string_view key) {
  auto v = FindIniValue(text, section, key);
  auto indexed = IniIndex(text).Find(text, section, key);
  EXPECT_EQ(indexed, v) << section << " " << key;
  return v ? std::optional<std::string>(std::string(*v)) : std::nullopt;
}

TEST(IniText, FindsValuesTrimmedWithNamesInAnyCase) {
  EXPECT_EQ(Find(kSample, "Form", "Restore"), "1");
  EXPECT_EQ(Find(kSample, "FORM", "width"), "800");
  EXPECT_EQ(Find(kSample, "EDITOR", "WordWrap"), "0");
  EXPECT_EQ(Find(kSample, "HTML", "ExtType"), ".htm");
  EXPECT_EQ(Find(kSample, "Form", "Height"), std::nullopt);  // commented out
  EXPECT_EQ(Find(kSample, "Form", "WordWrap"), std::nullopt);
  EXPECT_EQ(Find(kSample, "Path", "LastOpened"), std::nullopt);
  EXPECT_EQ(Find("", "Form", "Restore"), std::nullopt);
  EXPECT_EQ(Find("[A]\r\nk=\r\n", "A", "k"), "");
  EXPECT_EQ(Find("k=1\r\n[A]\r\n", "A", "k"), std::nullopt);  // before any section
}

TEST(IniText, ReplacesAValueInPlaceKeepingEveryOtherByte) {
  std::string expected = kSample;
  expected.replace(expected.find("Width=800"), 9, "Width=1024");
  EXPECT_EQ(WithIniValue(kSample, "form", "Width", "1024"), expected);
  // The line is written afresh, with the given spelling and no blanks around "=".
  std::string restore = WithIniValue(kSample, "Form", "Restore", "0");
  EXPECT_NE(restore.find("[Form]\r\nRestore=0\r\nWidth=800\r\n"), std::string::npos);
}

TEST(IniText, AddsANewKeyAfterTheLastLineOfItsSection) {
  std::string expected = kSample;
  expected.insert(expected.find("junk line\r\n") + 11, "WrapByte=80\r\n");
  EXPECT_EQ(WithIniValue(kSample, "EDITOR", "WrapByte", "80"), expected);
  // The last line of the file gets its line end first.
  EXPECT_EQ(WithIniValue(kSample, "HTML", "New", "1"), kSample + "\r\nNew=1\r\n");
  EXPECT_EQ(WithIniValue("[A]", "A", "k", "v"), "[A]\r\nk=v\r\n");
}

TEST(IniText, AddsANewSectionAtTheEnd) {
  EXPECT_EQ(WithIniValue(kSample, "Path", "LastOpened", "/home/u/"),
            kSample + "\r\n[Path]\r\nLastOpened=/home/u/\r\n");
  EXPECT_EQ(WithIniValue("", "Form", "Restore", "1"), "[Form]\r\nRestore=1\r\n");
  EXPECT_EQ(WithIniValue("[A]\nk=1\n", "B", "k", "2"), "[A]\nk=1\n[B]\r\nk=2\r\n");
}

TEST(IniText, KeepsTheLineEndsOfTheFile) {
  const std::string lf = "[A]\nx=1\ny=2\n";
  EXPECT_EQ(WithIniValue(lf, "A", "x", "9"), "[A]\nx=9\ny=2\n");
  EXPECT_EQ(Find("[A]\rx=1\ry=2", "A", "y"), "2");  // lone CR ends a line too
}

TEST(IniText, TheFirstOfTwoEqualSectionsOrKeysCounts) {
  const std::string twice = "[A]\r\nk=1\r\nk=2\r\n[a]\r\nk=3\r\nj=4\r\n";
  EXPECT_EQ(Find(twice, "A", "k"), "1");
  EXPECT_EQ(Find(twice, "A", "j"), std::nullopt);
  EXPECT_EQ(WithIniValue(twice, "A", "k", "5"), "[A]\r\nk=5\r\nk=2\r\n[a]\r\nk=3\r\nj=4\r\n");
  EXPECT_EQ(WithIniValue(twice, "A", "j", "6"),
            "[A]\r\nk=1\r\nk=2\r\nj=6\r\n[a]\r\nk=3\r\nj=4\r\n");
}

TEST(IniText, TakesAKeyOutKeepingEveryOtherByte) {
  struct Case {
    const char *text, *section, *key, *expected;
  };
  const Case cases[] = {
      {"[A]\r\n0=a\r\n1=b\r\n[B]\r\n1=c\r\n", "a", "1", "[A]\r\n0=a\r\n[B]\r\n1=c\r\n"},
      {"[A]\r\n; note\r\nk=1\r\nk=2\r\n\r\nj=3", "A", "K", "[A]\r\n; note\r\n\r\nj=3"},
      {"[A]\nk=1", "A", "k", "[A]\n"},  // the last line, no line end
      {"[A]\r\nk=1\r\n[A]\r\nk=2\r\n", "A", "k", "[A]\r\n[A]\r\nk=2\r\n"},  // the first counts
      {"[A]\r\nj=1\r\n", "A", "k", "[A]\r\nj=1\r\n"},                       // not there
      {"[A]\r\nk=1\r\n", "B", "k", "[A]\r\nk=1\r\n"},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(WithoutIniKey(c.text, c.section, c.key), c.expected) << c.text;
    EXPECT_EQ(Find(WithoutIniKey(c.text, c.section, c.key), c.section, c.key),
              Find(c.expected, c.section, c.key));
  }
}

TEST(IniText, TheIndexReadsAsTheScanDoes) {
  std::string text = "k=before any section\r\n[A]\r\nempty=\r\nK=1\r\n";
  for (int i = 0; i < 300; ++i)  // many later sections of one name: none of them is read
    text += (i % 2 ? "[a]\r\nk=" : "[ A ]\r\nnew=") + std::to_string(i) + "\r\n";
  text += "[B]\r\nk=b";
  for (const char *key : {"k", "K", "empty", "new"})
    Find(text, "A", key);
  EXPECT_EQ(Find(text, "a", "k"), "1");
  EXPECT_EQ(Find(text, "A", "empty"), "");
  EXPECT_EQ(Find(text, "A", "new"), std::nullopt);
  EXPECT_EQ(Find(text, "b", "K"), "b");
  EXPECT_EQ(Find(text, "", "k"), std::nullopt);
}

TEST(IniText, CutsLongValuesAtACharacterBoundary) {
  std::string text = "[A]\r\nk=" + std::string(3000, 'x') + "\r\n";
  EXPECT_EQ(Find(text, "A", "k")->size(), kMaxValueBytes);
  // A two-byte character across byte 2047 is left out whole.
  text = "[A]\r\nk=" + std::string(2046, 'x') + "\x82\xa0" + "\r\n";
  EXPECT_EQ(Find(text, "A", "k"), std::string(2046, 'x'));
}

TEST(IniText, AValueCannotAddLinesToTheFile) {
  std::string out = WithIniValue("", "FileRireki", "1", "/a\r\n[PLUGIN]\r\nPlug1=1");
  EXPECT_EQ(out, "[FileRireki]\r\n1=/a\r\n");
  EXPECT_EQ(Find(out, "PLUGIN", "Plug1"), std::nullopt);
}

TEST(IniText, TwoByteCharactersAreNotFoldedOrSplit) {
  // 0x83 0x5D: the second byte is "]"; 0x83 0x41 and 0x83 0x61 differ only in a trail byte
  // that looks like a letter.
  EXPECT_EQ(Find("[\x83\x5D]\r\nk=1\r\n", "\x83\x5D", "k"), "1");
  EXPECT_FALSE(EqualIgnoringAsciiCase("\x83\x41", "\x83\x61"));
  EXPECT_TRUE(
      EqualIgnoringAsciiCase("\x83\x41"
                             "Ab",
                             "\x83\x41"
                             "aB"));
  EXPECT_EQ(Find("[A]\r\n\x83\x41=1\r\n", "A", "\x83\x61"), std::nullopt);
}

TEST(IniText, AHugeValueStaysWhenAnotherKeyIsWritten) {
  const std::string big(10 << 20, 'v');
  const std::string text = "[A]\r\nbig=" + big + "\r\n[B]\r\nk=1\r\n";
  EXPECT_EQ(Find(text, "A", "big")->size(), kMaxValueBytes);
  std::string out = WithIniValue(text, "B", "k", "2");
  EXPECT_EQ(out, "[A]\r\nbig=" + big + "\r\n[B]\r\nk=2\r\n");
}

}  // namespace
}  // namespace toburi::settings
