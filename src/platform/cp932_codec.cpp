// CP932 <-> Unicode tables built once from glibc's iconv "CP932" converter.
#include "platform/cp932_codec.h"

#include <iconv.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "platform/cp932.h"
#include "platform/utf8.h"

namespace toburi::cp932 {
namespace {

// Converts between CP932 bytes and Unicode so that bytes decoded and encoded unedited come back
// unchanged. iconv is asked about each possible code once, on first use, and the answers are kept
// in read-only tables shared by all callers. Decoding walks the bytes through DecodeEach and hands
// one UTF-16 unit per character to a small callback, which builds UTF-16, UTF-8, file text or a
// dump. Encoding from strings feeds code points to EncodeUnits, while EncodeFileUtf8 runs its own
// loop because it must refuse the private code points the decoder uses.
constexpr char16_t kNone = 0xFFFF;           // no character for this code
constexpr char16_t kDuplicateBase = 0xF000;  // duplicate two-byte codes
constexpr char16_t kInvalidByteBase = 0xF700;
constexpr std::uint16_t kUnmapped = 0;  // no CP932 code for this code point

// Decode and encode tables that are checked against each other: a code keeps its decoded character
// only if that character encodes back to the same bytes. Nothing changes after construction.
class Tables {
 public:
  Tables() {
    single_.fill(kNone);
    double_.assign(kLeadCount * 256, kNone);
    encode_.assign(0x10000, kUnmapped);
    // Decoding must be built first: BuildEncode goes through its entries, and rewrites those that
    // do not come back to their own bytes.
    BuildDecode();
    BuildEncode();
  }

  char16_t Single(unsigned char b) const { return single_[b]; }
  char16_t Double(unsigned char lead, unsigned char trail) const {
    // Each lead byte has a row of 256 entries, so 0x81 0x60 is entry 0 * 256 + 0x60 = 96. The lead
    // must satisfy IsLeadByte, or the index falls outside the table.
    return double_[LeadIndex(lead) * 256 + trail];
  }
  // CP932 code for a code point: one byte (< 0x100, or code 0 for U+0000) or two bytes.
  std::uint16_t Encode(char16_t cp) const { return encode_[cp]; }
  char16_t Display(char16_t unit) const {
    // The upper bound is the number of duplicates actually assigned, so other units, including the
    // invalid-byte codes, pass through unchanged.
    if (unit >= kDuplicateBase && unit < kDuplicateBase + duplicate_display_.size())
      return duplicate_display_[unit - kDuplicateBase];
    return unit;
  }

 private:
  static constexpr int kLeadCount = (0x9F - 0x81 + 1) + (0xFC - 0xE0 + 1);
  // Closes the gap between the two lead ranges: 0x81-0x9F give 0-30 and 0xE0-0xFC give 31-59.
  static int LeadIndex(unsigned char lead) { return lead <= 0x9F ? lead - 0x81 : lead - 0xE0 + 31; }

  // Converts one CP932 sequence; returns kNone unless it gives exactly one UTF-16 unit.
  static char16_t DecodeOne(iconv_t cd, const char *bytes, std::size_t n) {
    char in[2] = {bytes[0], n > 1 ? bytes[1] : '\0'};
    char16_t out[4];
    char *inp = in;
    char *outp = reinterpret_cast<char *>(out);
    std::size_t inleft = n, outleft = sizeof out;
    // A call with null buffers puts the converter back in its initial state, so a failed sequence
    // cannot affect the next one.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    if (iconv(cd, &inp, &inleft, &outp, &outleft) == static_cast<std::size_t>(-1) || inleft != 0)
      return kNone;
    // Two bytes are one UTF-16 unit. A longer result could not fit a table entry and is treated as
    // no character.
    if (sizeof out - outleft != 2) return kNone;
    return out[0];
  }

  static std::uint16_t EncodeOne(iconv_t cd, char16_t cp) {
    char16_t in[1] = {cp};
    unsigned char out[8];
    char *inp = reinterpret_cast<char *>(in);
    char *outp = reinterpret_cast<char *>(out);
    std::size_t inleft = 2, outleft = sizeof out;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    // iconv reports an inexact conversion with a positive count, which is accepted here;
    // BuildEncode detects it by comparing the code with the one it started from.
    if (iconv(cd, &inp, &inleft, &outp, &outleft) == static_cast<std::size_t>(-1) || inleft != 0)
      return kUnmapped;
    std::size_t n = sizeof out - outleft;
    if (n == 1) return out[0];
    if (n == 2) return static_cast<std::uint16_t>(out[0] << 8 | out[1]);
    return kUnmapped;
  }

  void BuildDecode() {
    iconv_t cd = iconv_open("UTF-16LE", "CP932");
    if (cd == reinterpret_cast<iconv_t>(-1)) return;  // no converter: every byte decodes as invalid
    for (int b = 0; b < 0x100; ++b) {
      // Lead bytes keep kNone here, which is what makes a lead byte without a usable trail decode
      // as an invalid byte.
      if (IsLeadByte(static_cast<unsigned char>(b))) continue;
      char c = static_cast<char>(b);
      single_[b] = DecodeOne(cd, &c, 1);
    }
    for (int lead = 0x81; lead <= 0xFC; ++lead) {
      if (!IsLeadByte(static_cast<unsigned char>(lead))) continue;
      for (int trail = 0x40; trail <= 0xFC; ++trail) {
        if (!IsTrailByte(static_cast<unsigned char>(trail))) continue;
        char pair[2] = {static_cast<char>(lead), static_cast<char>(trail)};
        char16_t cp = DecodeOne(cd, pair, 2);
        if (cp >= kDuplicateBase && cp <= 0xF7FF) cp = kNone;  // would collide with our codes
        double_[LeadIndex(lead) * 256 + trail] = cp;
      }
    }
    iconv_close(cd);
  }

  void BuildEncode() {
    iconv_t cd = iconv_open("CP932", "UTF-16LE");
    if (cd == reinterpret_cast<iconv_t>(-1)) return;
    for (int b = 0; b < 0x100; ++b) {
      char16_t cp = single_[b];
      if (cp == kNone) continue;
      std::uint16_t code = EncodeOne(cd, cp);
      // For byte 0 the code 0 is a true match, although the same value means kUnmapped elsewhere;
      // the encoders pass ASCII through before looking in the table.
      if (code == b)
        encode_[cp] = static_cast<std::uint16_t>(b);
      else
        single_[b] = kNone;  // does not come back to itself: treat the byte as invalid
    }
    for (int lead = 0x81; lead <= 0xFC; ++lead) {
      if (!IsLeadByte(static_cast<unsigned char>(lead))) continue;
      for (int trail = 0x40; trail <= 0xFC; ++trail) {
        // A reference, because a duplicate's entry is replaced below by its own code point.
        char16_t &slot = double_[LeadIndex(lead) * 256 + trail];
        if (slot == kNone) continue;
        std::uint16_t pair = static_cast<std::uint16_t>(lead << 8 | trail);
        std::uint16_t code = EncodeOne(cd, slot);
        if (code == pair) {
          encode_[slot] = pair;
        } else {
          // A second code for a character that encodes elsewhere: give it a code point of its
          // own so that it comes back to these bytes.
          char16_t own = static_cast<char16_t>(kDuplicateBase + duplicate_display_.size());
          // There is room for 0x700 = 1792 duplicates before the invalid-byte codes begin. Beyond
          // that a pair becomes invalid, and its two bytes are still kept one by one.
          if (own >= kInvalidByteBase) {
            slot = kNone;
            continue;
          }
          // The real character must be saved before slot is overwritten. The first duplicate gets
          // U+F000 and index 0, the next U+F001 and index 1, which is how Display finds it again.
          duplicate_display_.push_back(slot);
          slot = own;
          encode_[own] = pair;
        }
      }
    }
    // U+F781 encodes to 0x81: a value below 0x100, so the encoders write a single byte.
    for (int b = 0; b < 0x100; ++b)
      encode_[kInvalidByteBase + b] = static_cast<std::uint16_t>(b);
    iconv_close(cd);
    // Comes last because it fills only code points that are still unmapped, and checks that the
    // target pair decodes to something.
    AddLinuxForms();
  }

  // Linux input methods and programs write some of CP932's marks with other code points than
  // CP932's table decodes to (U+301C WAVE DASH where the table has U+FF5E, ...). Those code
  // points encode to the mark's bytes; decoding still gives the table's code point.
  void AddLinuxForms() {
    static constexpr std::pair<char16_t, std::uint16_t> kForms[] = {
        {0x301C, 0x8160},  // 〜 WAVE DASH -> ～
        {0x2212, 0x817C},  // − MINUS SIGN -> －
        {0x2016, 0x8161},  // ‖ DOUBLE VERTICAL LINE -> ∥
        {0x00A2, 0x8191},  // ¢ -> ￠
        {0x00A3, 0x8192},  // £ -> ￡
        {0x00AC, 0x81CA},  // ¬ -> ￢
        {0x2014, 0x815C},  // — EM DASH -> ―
        {0x00A6, 0xFA55},  // ¦ -> ￤
        {0x00A5, 0x818F},  // ¥ -> ￥ (0x5C shows as a backslash here)
        {0x203E, 0x8150},  // ‾ OVERLINE -> ￣
    };
    for (const auto &[cp, code] : kForms) {
      const auto lead = static_cast<unsigned char>(code >> 8);
      const auto trail = static_cast<unsigned char>(code & 0xFF);
      // U+301C, for instance, takes 0x8160 only when no CP932 code decodes to U+301C itself, so a
      // round trip is never redirected.
      if (encode_[cp] == kUnmapped && Double(lead, trail) != kNone) encode_[cp] = code;
    }
  }

  std::array<char16_t, 256> single_;
  std::vector<char16_t> double_;
  std::vector<std::uint16_t> encode_;
  // Entry i is the character shown for U+F000 + i; its size also gives the next free duplicate
  // code.
  std::vector<char16_t> duplicate_display_;
};

const Tables &GetTables() {
  // Built at the first call; C++ guarantees that threads arriving together wait for one
  // construction.
  static const Tables tables;
  return tables;
}

// Calls emit(code unit, start, length) for each character of the text.
template <class Emit>
void DecodeEach(std::string_view bytes, Emit emit) {
  const Tables &t = GetTables();
  const std::size_t n = bytes.size();
  for (std::size_t i = 0; i < n;) {
    auto b = static_cast<unsigned char>(bytes[i]);
    if (b < 0x80) {  // fast path: ASCII maps to itself
      emit(static_cast<char16_t>(b), i, 1);
      ++i;
      continue;
    }
    // When the pair is not a character only the lead is consumed, and the next byte is looked at
    // afresh: 0x81 0x0A gives U+F781 and then a line feed, so a stray lead never swallows a line
    // break. CharLength goes by byte ranges alone and counts an unassigned pair as one character.
    if (i + 1 < n && IsLeadByte(b)) {
      auto trail = static_cast<unsigned char>(bytes[i + 1]);
      char16_t cp = IsTrailByte(trail) ? t.Double(b, trail) : kNone;
      if (cp != kNone) {
        emit(cp, i, 2);
        i += 2;
        continue;
      }
    }
    char16_t cp = t.Single(b);
    emit(cp != kNone ? cp : static_cast<char16_t>(kInvalidByteBase + b), i, 1);
    ++i;
  }
}

// Next stores the following code point and returns false at the end. It reports input that has no
// character by a value above 0xFFFF, which becomes one "?".
template <class Next>
std::string EncodeUnits(Next next, bool *lossy) {
  const Tables &t = GetTables();
  std::string out;
  bool any_lost = false;
  char32_t cp;
  while (next(cp)) {
    if (cp < 0x80) {
      out.push_back(static_cast<char>(cp));
      continue;
    }
    // The range check must precede the cast: U+1F600 cut to 16 bits would be U+F600, one of the
    // duplicate codes.
    std::uint16_t code = cp <= 0xFFFF ? t.Encode(static_cast<char16_t>(cp)) : kUnmapped;
    if (code == kUnmapped) {
      out.push_back('?');
      any_lost = true;
    } else if (code < 0x100) {
      out.push_back(static_cast<char>(code));
    } else {
      out.push_back(static_cast<char>(code >> 8));
      out.push_back(static_cast<char>(code & 0xFF));
    }
  }
  if (lossy) *lossy = any_lost;
  return out;
}

}  // namespace

void AppendUtf8(std::string &out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | cp >> 6));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    // U+3042 gives 0xE3 0x81 0x82: the top four bits, then six, then six.
    out.push_back(static_cast<char>(0xE0 | cp >> 12));
    out.push_back(static_cast<char>(0x80 | (cp >> 6 & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | cp >> 18));
    out.push_back(static_cast<char>(0x80 | (cp >> 12 & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp >> 6 & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

std::u16string DecodeToUtf16(std::string_view bytes) {
  std::u16string out;
  // Enough for any input, since every unit comes from at least one byte.
  out.reserve(bytes.size());
  DecodeEach(bytes, [&](char16_t cp, std::size_t, std::size_t) { out.push_back(cp); });
  return out;
}

std::string DecodeToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 2);
  DecodeEach(bytes, [&](char16_t cp, std::size_t, std::size_t) { AppendUtf8(out, cp); });
  return out;
}

std::string EncodeFromUtf16(std::u16string_view text, bool *lossy) {
  std::size_t i = 0;
  return EncodeUnits(
      [&](char32_t &cp) {
        if (i >= text.size()) return false;
        char16_t u = text[i++];
        if (u >= 0xD800 && u <= 0xDFFF) {  // a surrogate pair is outside CP932 anyway
          // A complete pair is consumed together and costs one "?"; a lone surrogate costs one as
          // well.
          if (u <= 0xDBFF && i < text.size() && text[i] >= 0xDC00 && text[i] <= 0xDFFF) ++i;
          cp = 0x10000;
        } else {
          cp = u;
        }
        return true;
      },
      lossy);
}

std::string EncodeFromUtf8(std::string_view s, bool *lossy) {
  std::size_t i = 0;
  return EncodeUnits(
      [&](char32_t &cp) {
        if (i >= s.size()) return false;
        auto b = static_cast<unsigned char>(s[i]);
        int extra = b < 0x80 ? 0 : b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : -1;
        // Only one byte is skipped, so a sequence cut off by the end of the text, such as 0xE3
        // 0x81, gives a "?" for each of its bytes.
        if (extra < 0 || (extra > 0 && i + extra >= s.size())) {
          ++i;
          cp = 0x110000;  // malformed UTF-8: no character
          return true;
        }
        // The mask drops the length bits of the first byte: 0x1F, 0x0F or 0x07 for one, two or
        // three further bytes. 0xE3 0x81 0x82 builds up as 0x3, 0xC1, 0x3042.
        cp = extra == 0 ? b : b & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k)
          cp = cp << 6 | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        i += extra + 1;
        return true;
      },
      lossy);
}

std::size_t AppendFileUtf8(std::string &out, std::string_view bytes) {
  std::size_t replaced = 0;
  // Written in place: no character of CP932 takes more than three bytes of UTF-8.
  const std::size_t start = out.size();
  // The string must not be resized again until decoding ends, because p points into it; the unused
  // tail is cut off afterwards.
  out.resize(start + 3 * bytes.size());
  char *p = out.data() + start;
  DecodeEach(bytes, [&](char16_t unit, std::size_t, std::size_t) {
    char16_t cp = unit;
    if (IsInvalidByteCode(cp)) {
      cp = 0xFFFD;
      ++replaced;
    } else if (cp >= 0x80) {
      cp = DisplayForm(cp);
    }
    if (cp < 0x80) {
      *p++ = static_cast<char>(cp);
    } else if (cp < 0x800) {
      *p++ = static_cast<char>(0xC0 | cp >> 6);
      *p++ = static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      *p++ = static_cast<char>(0xE0 | cp >> 12);
      *p++ = static_cast<char>(0x80 | (cp >> 6 & 0x3F));
      *p++ = static_cast<char>(0x80 | (cp & 0x3F));
    }
  });
  out.resize(static_cast<std::size_t>(p - out.data()));
  return replaced;
}

std::size_t EncodeFileUtf8(std::string_view utf8, char *out, std::size_t &replaced) {
  const Tables &t = GetTables();
  char *const start = out;
  replaced = 0;
  for (std::size_t i = 0; i < utf8.size();) {
    if (static_cast<unsigned char>(utf8[i]) < 0x80) {  // a run of ASCII, copied as it is
      const std::size_t ascii = utf8::FirstNonAscii(utf8.substr(i));
      std::memcpy(out, utf8.data() + i, ascii);
      out += ascii;
      i += ascii;
      continue;
    }
    const utf8::Sequence s = utf8::DecodeFront(utf8.substr(i));
    i += s.length;
    const std::uint16_t code = s.valid && s.code_point <= 0xFFFF && !IsStandInCode(s.code_point)
                                   ? t.Encode(static_cast<char16_t>(s.code_point))
                                   : kUnmapped;
    if (code == kUnmapped) {
      *out++ = '?';
      ++replaced;
    } else if (code < 0x100) {
      *out++ = static_cast<char>(code);
    } else {
      *out++ = static_cast<char>(code >> 8);
      *out++ = static_cast<char>(code & 0xFF);
    }
  }
  return static_cast<std::size_t>(out - start);
}

char16_t DisplayForm(char16_t unit) {
  return GetTables().Display(unit);
}

std::string EscapeForDump(std::string_view bytes, bool escape_breaks) {
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 2);
  static const char kHex[] = "0123456789ABCDEF";
  DecodeEach(bytes, [&](char16_t cp, std::size_t, std::size_t) {
    if (IsInvalidByteCode(cp)) {
      unsigned b = cp - kInvalidByteBase;
      out += "\\x";
      out.push_back(kHex[b >> 4]);
      out.push_back(kHex[b & 0xF]);
    } else if (cp == u'\\') {
      out += "\\\\";
    } else if (escape_breaks && cp == u'\r') {
      out += "\\r";
    } else if (escape_breaks && cp == u'\n') {
      out += "\\n";
    } else if (escape_breaks && cp == u'\t') {
      out += "\\t";
    } else {
      AppendUtf8(out, DisplayForm(cp));
    }
  });
  return out;
}

}  // namespace toburi::cp932
