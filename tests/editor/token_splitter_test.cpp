// The token splitter: the kinds and extents of tokens in lines like the sample editor's.
#include "editor/token_splitter.h"

#include <gtest/gtest.h>

#include "platform/cp932_codec.h"

namespace toburi::editor {
namespace {

// Tokens written as "kind:text" joined by " ", blanks left out.
std::string Describe(std::string_view utf8) {
  // Token offsets and lengths count CP932 bytes, so the line is encoded first and each piece is
  // decoded only after it has been cut out.
  std::string line = cp932::EncodeFromUtf8(utf8);
  // Indexed by the value of TokenKind, so the order here must match the enum's.
  static const char *kNames[] = {"int", "ank", "dbcs", "sym", "url", "mail", "blank"};
  std::string out;
  BytePos covered = 0;
  for (const Token &t : SplitTokens(line)) {
    // Blanks pass this check before they are skipped; with the size check at the end it proves
    // that the tokens cover the line without gap or overlap.
    EXPECT_EQ(t.start, covered);
    covered += t.length;
    if (t.kind == TokenKind::Blank) continue;
    if (!out.empty()) out += ' ';
    out += std::string(kNames[static_cast<int>(t.kind)]) + ":" +
           cp932::DecodeToUtf8(line.substr(t.start, t.length));
  }
  EXPECT_EQ(covered, line.size());
  return out;
}

TEST(TokenSplitter, SplitsTheSampleLines) {
  EXPECT_EQ(Describe("1234567890 ABCDE abcde user@example.com"),
            "int:1234567890 ank:ABCDE ank:abcde mail:user@example.com");
  EXPECT_EQ(Describe("http://www.example.com/ です"), "url:http://www.example.com/ dbcs:です");
  // Double-byte text is cut where the script changes: hiragana, katakana, kanji and punctuation
  // each make their own token.
  EXPECT_EQ(Describe("これはエディタの表示サンプルです。"),
            "dbcs:これは dbcs:エディタ dbcs:の dbcs:表示 dbcs:サンプル dbcs:です dbcs:。");
  EXPECT_EQ(Describe("a+b=c2"), "ank:a sym:+ ank:b sym:= ank:c2");
  // Neither is an address: "x@y" has no dot after the "@", and "not@mail." has nothing after its
  // dot.
  EXPECT_EQ(Describe("x@y not@mail."), "ank:x sym:@ ank:y ank:not sym:@ ank:mail sym:.");
}

// The line "ab  12" gives tokens at 0, 2 and 4, each two bytes long; offset 6 is the line's end,
// which no token covers.
TEST(TokenSplitter, TokenAtFindsTheCoveringToken) {
  std::vector<Token> tokens = SplitTokens("ab  12");
  ASSERT_NE(TokenAt(tokens, 5), nullptr);
  EXPECT_EQ(TokenAt(tokens, 5)->start, 4u);
  EXPECT_EQ(TokenAt(tokens, 2)->kind, TokenKind::Blank);
  EXPECT_EQ(TokenAt(tokens, 6), nullptr);
}

}  // namespace
}  // namespace toburi::editor
