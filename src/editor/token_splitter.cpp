// The token splitter behind syntax colouring and double-click word selection.
#include "editor/token_splitter.h"

#include <string_view>

namespace toburi::editor {
namespace {

bool IsDigit(unsigned char b) {
  return b >= '0' && b <= '9';
}
bool IsAlpha(unsigned char b) {
  return (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z');
}
bool IsWord(unsigned char b) {
  return IsDigit(b) || IsAlpha(b) || b == '_';
}
// The range overlaps the trail bytes of CP932, so the answer only holds for a byte at the start of
// a character; SplitTokens tests for a double-byte character first.
bool IsHalfKana(unsigned char b) {
  return b >= 0xA1 && b <= 0xDF;
}
bool IsUrlChar(unsigned char b) {
  return IsWord(b) || std::string_view("-.~:/?#[]@!$&'()*+,;=%").find(static_cast<char>(b)) !=
                          std::string_view::npos;
}
bool IsMailLocal(unsigned char b) {
  return IsWord(b) || b == '.' || b == '%' || b == '+' || b == '-';
}
bool IsDomain(unsigned char b) {
  return IsWord(b) || b == '.' || b == '-';
}

// Plain char may be signed, and a byte such as 0xB1 would then compare as negative and miss every
// range above 0x7F.
unsigned char At(std::string_view s, BytePos i) {
  return static_cast<unsigned char>(s[i]);
}

// Scripts of double-byte characters: a run holds characters of one script; other
// double-byte symbols stand alone.
enum class Script { Hiragana, Katakana, Kanji, WideAlnum, Other };

// Reads two bytes, so the caller must know that a double-byte character starts at i. The long
// vowel mark 0x815B counts as katakana, so it ends a hiragana run.
Script ScriptOf(std::string_view s, BytePos i) {
  unsigned code = At(s, i) << 8 | At(s, i + 1);
  if (code >= 0x829F && code <= 0x82F1) return Script::Hiragana;
  if ((code >= 0x8340 && code <= 0x8396) || code == 0x815B) return Script::Katakana;
  if (code >= 0x889F || code == 0x8158) return Script::Kanji;  // 々 joins kanji
  if (code >= 0x824F && code <= 0x829A) return Script::WideAlnum;
  return Script::Other;
}

// Length of a URL starting at i, or 0.
BytePos UrlLength(std::string_view s, BytePos i) {
  static constexpr std::string_view kPrefixes[] = {"http://", "https://", "ftp://", "www."};
  for (std::string_view prefix : kPrefixes) {
    if (s.substr(i, prefix.size()) != prefix) continue;
    BytePos e = i + prefix.size();
    while (e < s.size() && IsUrlChar(At(s, e)))
      ++e;
    return e > i + prefix.size() ? e - i : 0;
  }
  return 0;
}

// Length of a mail address starting at i (local@domain.tld), or 0.
BytePos MailLength(std::string_view s, BytePos i) {
  BytePos e = i;
  while (e < s.size() && IsMailLocal(At(s, e)))
    ++e;
  if (e == i || e >= s.size() || s[e] != '@') return 0;
  BytePos d = e + 1;
  BytePos last_dot = 0;
  while (d < s.size() && IsDomain(At(s, d))) {
    if (s[d] == '.') last_dot = d;
    ++d;
  }
  while (d > e + 1 && (s[d - 1] == '.' || s[d - 1] == '-'))
    --d;  // trailing punctuation
  if (last_dot <= e + 1 || last_dot + 1 >= d) return 0;
  return d - i;
}

}  // namespace

// Each pass sets e beyond i and starts the next token there, so tokens leave no gaps and the loop
// ends; an empty line gives no tokens. Double-byte characters are tested first because their
// second byte can look like an ASCII letter. URL and mail come before numbers and words, which
// begin with the same bytes; a length of 0 falls through to the next test.
std::vector<Token> SplitTokens(std::string_view s) {
  std::vector<Token> out;
  BytePos i = 0;
  while (i < s.size()) {
    unsigned char b = At(s, i);
    BytePos e = i + 1;
    TokenKind kind = TokenKind::Symbol;
    if (cp932::CharLength(s, i) == 2) {
      kind = TokenKind::Dbcs;
      Script script = ScriptOf(s, i);
      e = i + 2;
      if (script != Script::Other)
        while (e < s.size() && cp932::CharLength(s, e) == 2 && ScriptOf(s, e) == script)
          e += 2;
    } else if (b == ' ' || b == '\t') {
      kind = TokenKind::Blank;
      while (e < s.size() && (s[e] == ' ' || s[e] == '\t'))
        ++e;
    } else if (BytePos url = IsWord(b) ? UrlLength(s, i) : 0) {
      kind = TokenKind::Url;
      e = i + url;
    } else if (BytePos mail = IsMailLocal(b) ? MailLength(s, i) : 0) {
      kind = TokenKind::Mail;
      e = i + mail;
    } else if (IsDigit(b)) {
      kind = TokenKind::Int;
      while (e < s.size() && IsDigit(At(s, e)))
        ++e;
    } else if (IsWord(b)) {
      kind = TokenKind::Ank;
      while (e < s.size() && IsWord(At(s, e)))
        ++e;
    } else if (IsHalfKana(b)) {
      kind = TokenKind::Ank;
      while (e < s.size() && IsHalfKana(At(s, e)))
        ++e;
    }
    out.push_back({i, e - i, kind});
    i = e;
  }
  return out;
}

// The pointer refers into the given vector and lasts only as long as its elements stay in place.
// An offset at the line's end gives null.
const Token *TokenAt(const std::vector<Token> &tokens, BytePos offset) {
  for (const Token &t : tokens)
    if (t.start <= offset && offset < t.start + t.length) return &t;
  return nullptr;
}

}  // namespace toburi::editor
