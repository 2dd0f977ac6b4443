// Splits a line into the tokens the editor colours and double clicks select: numbers,
// words, runs of double-byte characters, symbols, URLs and mail addresses.
#pragma once

#include <string_view>
#include <vector>

#include "platform/cp932.h"

namespace toburi::editor {

enum class TokenKind { Int, Ank, Dbcs, Symbol, Url, Mail, Blank };

struct Token {
  BytePos start = 0;
  BytePos length = 0;
  TokenKind kind = TokenKind::Symbol;
  friend bool operator==(const Token &, const Token &) = default;
};

// Tokens in order, covering the whole line. A run of blanks or tabs is one Blank token;
// each single-byte symbol is a token of its own.
std::vector<Token> SplitTokens(std::string_view line);

// The token whose bytes [start, start + length) hold offset, if any.
const Token *TokenAt(const std::vector<Token> &tokens, BytePos offset);

}  // namespace toburi::editor
