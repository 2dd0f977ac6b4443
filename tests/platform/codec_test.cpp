// The CP932 codec: lossless for stored bytes, "?" for characters CP932 cannot hold.
#include "platform/cp932_codec.h"
#include "platform/utf8.h"

#include <gtest/gtest.h>

namespace toburi::cp932 {
namespace {

TEST(Codec, DecodesJapanese) {
  EXPECT_EQ(DecodeToUtf8("\x93\xfa\x96\x7b\x8c\xea"), "日本語");
  EXPECT_EQ(DecodeToUtf8("\xb1\x5c"), "ｱ\\");
  EXPECT_EQ(EncodeFromUtf8("日本語ｱ"), "\x93\xfa\x96\x7b\x8c\xea\xb1");
}

TEST(Codec, EveryByteSequenceComesBackUnchanged) {
  // All single bytes, and every lead byte with every second byte.
  for (int a = 0; a < 256; ++a) {
    std::string one(1, static_cast<char>(a));
    ASSERT_EQ(EncodeFromUtf16(DecodeToUtf16(one)), one) << a;
    for (int b = 0; b < 256; ++b) {
      std::string two{static_cast<char>(a), static_cast<char>(b)};
      ASSERT_EQ(EncodeFromUtf16(DecodeToUtf16(two)), two) << a << " " << b;
    }
  }
}

TEST(Codec, DuplicateCodesShowTheirCharacter) {
  // 87 90 and 81 E0 are both "≒"; 81 E0 is the one that encoding gives.
  std::u16string decoded = DecodeToUtf16("\x87\x90");
  ASSERT_EQ(decoded.size(), 1u);
  EXPECT_NE(decoded[0], u'≒');
  EXPECT_EQ(DisplayForm(decoded[0]), u'≒');
  EXPECT_EQ(EncodeFromUtf16(decoded), "\x87\x90");
  EXPECT_EQ(EncodeFromUtf8("≒"), "\x81\xe0");
  EXPECT_EQ(EscapeForDump("\x87\x90"), "≒");
}

TEST(Codec, CharactersOutsideCp932BecomeQuestionMarks) {
  bool lossy = false;
  EXPECT_EQ(EncodeFromUtf8("a😀b한", &lossy), "a?b?");
  EXPECT_TRUE(lossy);
  EXPECT_EQ(EncodeFromUtf8("abc", &lossy), "abc");
  EXPECT_FALSE(lossy);
  EXPECT_EQ(EncodeFromUtf16(std::u16string(1, u'\xD800')), "?");  // lone surrogate
  EXPECT_EQ(EncodeFromUtf8("\xff"), "?");                         // not UTF-8 at all
}

// What Mozc and other Linux programs produce for CP932's marks is stored as the mark, one
// way: decoding gives CP932's own code point, which encodes to the same bytes.
TEST(Codec, LinuxFormsOfCp932MarksEncodeToTheMark) {
  const struct {
    const char *linux_form;
    const char *bytes;
  } cases[] = {
      {"〜", "\x81\x60"}, {"−", "\x81\x7c"}, {"‖", "\x81\x61"}, {"¢", "\x81\x91"},
      {"£", "\x81\x92"},  {"¬", "\x81\xca"}, {"—", "\x81\x5c"}, {"¦", "\xfa\x55"},
      {"¥", "\x81\x8f"},  {"‾", "\x81\x50"},
  };
  for (const auto &c : cases) {
    bool lossy = true;
    EXPECT_EQ(EncodeFromUtf8(c.linux_form, &lossy), c.bytes) << c.linux_form;
    EXPECT_FALSE(lossy) << c.linux_form;
    EXPECT_EQ(EncodeFromUtf8(DecodeToUtf8(c.bytes)), c.bytes) << c.linux_form;
    EXPECT_NE(DecodeToUtf8(c.bytes), c.linux_form) << c.linux_form;  // decoding is unchanged
  }
  EXPECT_EQ(EncodeFromUtf8("10〜20−3"),
            "10\x81\x60"
            "20\x81\x7c"
            "3");
}

// Text of UTF-8 files: one "?" per character CP932 cannot hold and per malformed sequence,
// counted; the Linux forms of the marks as the marks.
TEST(Codec, Utf8FilesEncodeWithACountOfQuestionMarks) {
  const struct {
    const char *name;
    std::string utf8, cp932;
    std::size_t replaced;
  } cases[] = {
      {"japanese", "日本語ｱ", "\x93\xfa\x96\x7b\x8c\xea\xb1", 0},
      {"wave_dash_and_emoji", "〜😀", "\x81\x60?", 1},
      {"truncated_character_is_one",
       "\xE3\x81"
       "A",
       "?A", 1},
      {"overlong_bytes_each", "\xC0\xAF", "??", 2},
      {"surrogate_bytes_each", "\xED\xA0\x80", "???", 3},
      {"codec_own_code_point", "\xEF\x9D\x81x", "?x", 1},  // U+F741 is no byte 0x41
      {"cut_at_the_end", "a\xF0\x9F\x98", "a?", 1},
  };
  for (const auto &c : cases) {
    std::string out(c.utf8.size(), '\0');
    std::size_t replaced = 99;
    out.resize(EncodeFileUtf8(c.utf8, out.data(), replaced));
    EXPECT_EQ(out, c.cp932) << c.name;
    EXPECT_EQ(replaced, c.replaced) << c.name;
  }
}

// UTF-8 files written from CP932: duplicate codes as their character, a byte outside any
// character as U+FFFD, counted.
TEST(Codec, Cp932WrittenAsUtf8ReplacesOnlyUndefinedBytes) {
  std::string out = "x";
  EXPECT_EQ(AppendFileUtf8(out, "\x93\xfa\x87\x90\x81\x60\r\n"), 0u);
  EXPECT_EQ(out, "x日≒～\r\n");
  out.clear();
  EXPECT_EQ(AppendFileUtf8(out, "a\x82 \x85\x40"), 2u);
  EXPECT_EQ(out, "a\uFFFD \uFFFD@");
}

// The first byte above 0x7F is found wherever it lies, in the 64-byte blocks or the tail.
TEST(Utf8, FirstNonAsciiAtEveryPosition) {
  std::string text(200, 'a');
  EXPECT_EQ(utf8::FirstNonAscii(text), text.size());
  for (std::size_t at = 0; at < text.size(); ++at) {
    std::string marked = text;
    marked[at] = '\x80';
    if (at + 1 < marked.size()) marked[at + 1] = '\xFF';  // only the first counts
    ASSERT_EQ(utf8::FirstNonAscii(marked), at);
    ASSERT_EQ(utf8::FirstNonAscii(std::string_view(marked).substr(0, at)), at);
  }
  EXPECT_TRUE(utf8::IsValid(text + "日本" + text + "😀"));
  EXPECT_FALSE(utf8::IsValid(text + "日本" + text + "\xE6\x97"));  // cut in a character
}

struct EscapeCase {
  const char *name;
  std::string bytes;
  bool breaks;
  std::string expected;
};

class Escape : public testing::TestWithParam<EscapeCase> {};

TEST_P(Escape, ForDump) {
  EXPECT_EQ(EscapeForDump(GetParam().bytes, GetParam().breaks), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Codec, Escape,
    testing::Values(EscapeCase{"backslash", "a\\b", false, "a\\\\b"},
                    EscapeCase{"undefined_singles", "\x80\xa0\xfd\xfe\xff", false,
                               "\\x80\\xA0\\xFD\\xFE\\xFF"},
                    // The byte after a lead byte without a valid second byte is read alone.
                    EscapeCase{"lead_then_blank", "\x82 x", false, "\\x82 x"},
                    EscapeCase{"unmapped_pair", "\x85\x40", false, "\\x85@"},
                    EscapeCase{"lone_lead_at_end", "a\x82", false, "a\\x82"},
                    EscapeCase{"trail_5c", "\x83\x5c", false, "ソ"},
                    EscapeCase{"controls_pass", "\t\x01", false, "\t\x01"},
                    EscapeCase{"breaks_escaped", "a\r\n\tb", true, "a\\r\\n\\tb"}),
    [](const auto &info) { return info.param.name; });

}  // namespace
}  // namespace toburi::cp932
