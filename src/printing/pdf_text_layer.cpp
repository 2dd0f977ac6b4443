// Rewriting the ToUnicode maps of a PDF written by Qt, and its cross-reference table with them.
#include "printing/pdf_text_layer.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/file_writer.h"

namespace toburi {
namespace {

// Corrects the character codes that a PDF's text maps give for its glyphs, and rebuilds the
// cross-reference table because the corrected maps change length. FinishPdfFile maps the file into
// memory, checks that it is complete, lets FixToUnicodeMaps compute a new tail and writes that
// tail over the old one. The parsing is strict: an object of another shape is left as it is, and a
// table that cannot be read means no patch at all. Nothing is written until the whole patch stands
// in memory.
constexpr std::string_view kCMapStart = "/CIDInit /ProcSet findresource begin";

// The six white-space characters of PDF, NUL among them.
bool IsSpace(char c) {
  return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f' || c == '\0';
}

// A cursor over PDF text that reads the few tokens these structures use.
class Scanner {
 public:
  Scanner(std::string_view text, std::size_t pos = 0) : text_(text), pos_(pos) {}
  std::size_t pos() const { return pos_; }
  bool AtEnd() const { return pos_ >= text_.size(); }

  void SkipSpace() {
    while (pos_ < text_.size() && IsSpace(text_[pos_]))
      ++pos_;
  }
  // Compares only the beginning, so a longer word starting with word matches as well. On failure
  // the blanks stay skipped, which does no harm because the other token readers skip them anyway.
  bool Literal(std::string_view word) {
    SkipSpace();
    if (text_.substr(pos_, word.size()) != word) return false;
    pos_ += word.size();
    return true;
  }
  // Leading zeros are fine, so a table's "0000000017" reads as 17. A sign or a value beyond 64
  // bits fails and leaves the position at the token.
  bool Number(std::uint64_t &value) {
    SkipSpace();
    const char *begin = text_.data() + pos_, *end = text_.data() + text_.size();
    auto [next, ec] = std::from_chars(begin, end, value);
    if (ec != std::errc() || next == begin) return false;
    pos_ += static_cast<std::size_t>(next - begin);
    return true;
  }
  // "<hhhh>": the hex digits, at most 8 of them.
  bool Hex(std::uint32_t &value, std::size_t &digits) {
    SkipSpace();
    if (pos_ >= text_.size() || text_[pos_] != '<') return false;
    const std::size_t close = text_.find('>', pos_);
    if (close == std::string_view::npos) return false;
    std::string_view hex = text_.substr(pos_ + 1, close - pos_ - 1);
    // Eight hex digits are the most that fit the 32-bit value.
    if (hex.empty() || hex.size() > 8) return false;
    auto [next, ec] = std::from_chars(hex.data(), hex.data() + hex.size(), value, 16);
    // The whole text between the brackets must be digits; a blank inside makes the token fail.
    if (ec != std::errc() || next != hex.data() + hex.size()) return false;
    // The width matters to the caller: four digits are one UTF-16 unit, while eight can be a
    // surrogate pair or two characters.
    digits = hex.size();
    pos_ = close + 1;
    return true;
  }
  // '\0' means the end and nothing else, since a NUL in the text counts as white space and is
  // skipped.
  char Peek() {
    SkipSpace();
    return pos_ < text_.size() ? text_[pos_] : '\0';
  }
  void Advance() { ++pos_; }

 private:
  std::string_view text_;
  std::size_t pos_;
};

// One glyph's entry of a ToUnicode map: its character code and the 16-bit code it stands for.
struct MapEntry {
  std::uint32_t code;
  std::uint32_t unicode;
};

// The entries of a CMap's bfrange and bfchar sections; false when it holds anything else
// than single 16-bit targets (the map is then left alone).
bool ParseCMap(std::string_view cmap, std::vector<MapEntry> &entries) {
  Scanner s(cmap);
  for (;;) {
    // npos is the largest value, so the comparison below also picks the right section when only
    // one kind is left.
    const std::size_t range = cmap.find("beginbfrange", s.pos());
    const std::size_t chars = cmap.find("beginbfchar", s.pos());
    if (range == std::string_view::npos && chars == std::string_view::npos) return true;
    const bool is_range = range < chars;
    // 12 and 11 are the lengths of "beginbfrange" and "beginbfchar"; reading goes on behind the
    // word.
    s = Scanner(cmap, is_range ? range + 12 : chars + 11);
    const std::string_view end_word = is_range ? "endbfrange" : "endbfchar";
    // A section without its end word does not loop forever: at the end of the text Hex fails and
    // the map is refused.
    while (!s.Literal(end_word)) {
      std::uint32_t first, last, unicode;
      std::size_t digits;
      if (!s.Hex(first, digits)) return false;
      if (!is_range) {
        if (!s.Hex(unicode, digits) || digits != 4) return false;
        entries.push_back({first, unicode});
        continue;
      }
      // Bounds the entries one range can add to 65536, whatever its codes are.
      if (!s.Hex(last, digits) || last < first || last - first > 0xFFFF) return false;
      // The list form names each target: <0003> <0005> [<0041> <0061> <3042>] maps 3 to 0041, 4 to
      // 0061 and 5 to 3042.
      if (s.Peek() == '[') {
        s.Advance();
        for (std::uint32_t code = first; code <= last; ++code) {
          if (!s.Hex(unicode, digits) || digits != 4) return false;
          entries.push_back({code, unicode});
        }
        if (!s.Literal("]")) return false;
      } else {
        // The short form counts upwards: <0010> <0012> <0041> maps 10, 11 and 12 (hex) to 0041,
        // 0042 and 0043. A run that would pass FFFF is refused.
        if (!s.Hex(unicode, digits) || digits != 4 || unicode + (last - first) > 0xFFFF)
          return false;
        for (std::uint32_t code = first; code <= last; ++code)
          entries.push_back({code, unicode + (code - first)});
      }
    }
  }
}

void AppendHex4(std::string &out, std::uint32_t value) {
  char buffer[8];
  std::snprintf(buffer, sizeof buffer, "<%04X>", static_cast<unsigned>(value & 0xFFFF));
  out += buffer;
}

// Writes single entries even where the old map had ranges, because a corrected code can break a
// run of consecutive targets.
std::string WriteCMap(const std::vector<MapEntry> &entries) {
  std::string out(kCMapStart);
  out +=
      "\n12 dict begin\nbegincmap\n"
      "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
      "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
      "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
  // At most 100 entries to a section.
  for (std::size_t i = 0; i < entries.size(); i += 100) {
    // 250 entries give sections of 100, 100 and 50.
    const std::size_t n = std::min<std::size_t>(100, entries.size() - i);
    out += std::to_string(n) + " beginbfchar\n";
    for (std::size_t k = i; k < i + n; ++k) {
      AppendHex4(out, entries[k].code);
      out += ' ';
      AppendHex4(out, entries[k].unicode);
      out += '\n';
    }
    out += "endbfchar\n";
  }
  out += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
  return out;
}

// Where an object lies in the file, and what replaces it.
struct Replacement {
  std::size_t begin;  // "N 0 obj"
  std::size_t end;    // after "endobj" and its line break
  std::string bytes;
};

// The three vectors have the same length and share the object number as index; ReadXref grows them
// together.
struct XrefTable {
  std::size_t begin = 0;               // "xref"
  std::size_t trailer = 0;             // "trailer"
  std::vector<std::uint64_t> offsets;  // by object number; 0 for a free entry
  std::vector<char> kinds;             // 'n' or 'f'
  std::vector<std::uint32_t> generations;
};

bool ReadXref(std::string_view pdf, XrefTable &xref) {
  // The last "startxref" counts, as a PDF that was added to carries its newest one at the end.
  const std::size_t at = pdf.rfind("startxref");
  if (at == std::string_view::npos) return false;
  Scanner s(pdf, at + 9);
  std::uint64_t offset;
  if (!s.Number(offset) || offset >= pdf.size()) return false;
  xref.begin = static_cast<std::size_t>(offset);
  s = Scanner(pdf, xref.begin);
  if (!s.Literal("xref")) return false;
  while (!s.Literal("trailer")) {
    std::uint64_t first, count;
    // The limit keeps a damaged count from growing the vectors without bound.
    if (!s.Number(first) || !s.Number(count) || first + count > 10'000'000) return false;
    if (xref.offsets.size() < first + count) {
      // Numbers that no section lists stay free entries with offset 0.
      xref.offsets.resize(first + count, 0);
      xref.kinds.resize(first + count, 'f');
      xref.generations.resize(first + count, 0);
    }
    for (std::uint64_t i = first; i < first + count; ++i) {
      std::uint64_t entry_offset, generation;
      if (!s.Number(entry_offset) || !s.Number(generation)) return false;
      const char kind = s.Peek();
      if (kind != 'n' && kind != 'f') return false;
      s.Advance();
      xref.offsets[i] = entry_offset;
      xref.kinds[i] = kind;
      xref.generations[i] = static_cast<std::uint32_t>(generation);
    }
  }
  // The scanner stands just behind "trailer", which is seven characters long.
  xref.trailer = s.pos() - 7;
  return true;
}

// The ToUnicode object number's replacement, when its map names a code point of fixes.
std::optional<Replacement> FixObject(std::string_view pdf, std::uint64_t number, std::size_t begin,
                                     const CodePointFixes &fixes) {
  Scanner s(pdf, begin);
  std::uint64_t n, generation, length;
  // Accepts only a dictionary with a direct /Length and nothing else. A compressed stream has a
  // /Filter and a length given as "12 0 R" goes on after the number, so both fail here and the
  // object stays untouched.
  if (!s.Number(n) || n != number || !s.Number(generation) || !s.Literal("obj") ||
      !s.Literal("<<") || !s.Literal("/Length") || !s.Number(length) || !s.Literal(">>") ||
      !s.Literal("stream"))
    return std::nullopt;
  std::size_t data = s.pos();
  // Only the one line break after "stream" is skipped, not all blanks, because the length counts
  // from the very next byte.
  if (data < pdf.size() && pdf[data] == '\r') ++data;
  if (data < pdf.size() && pdf[data] == '\n') ++data;
  // Written as a subtraction so that a huge length cannot overflow the sum.
  if (length > pdf.size() - data) return std::nullopt;
  const std::string_view cmap = pdf.substr(data, static_cast<std::size_t>(length));
  if (cmap.substr(0, kCMapStart.size()) != kCMapStart) return std::nullopt;
  s = Scanner(pdf, data + static_cast<std::size_t>(length));
  if (!s.Literal("endstream") || !s.Literal("endobj")) return std::nullopt;
  std::size_t end = s.pos();
  if (end < pdf.size() && pdf[end] == '\r') ++end;
  // The old line break belongs to the replaced part, since the new object brings its own.
  if (end < pdf.size() && pdf[end] == '\n') ++end;

  std::vector<MapEntry> entries;
  if (!ParseCMap(cmap, entries)) return std::nullopt;
  bool changed = false;
  for (MapEntry &e : entries) {
    // The cast loses nothing: ParseCMap has refused targets wider than 16 bits.
    auto fix = fixes.find(static_cast<char16_t>(e.unicode));
    if (fix == fixes.end()) continue;
    e.unicode = fix->second;
    changed = true;
  }
  if (!changed) return std::nullopt;
  const std::string new_cmap = WriteCMap(entries);
  // The length covers the map alone; the line break before "endstream" is not part of it.
  std::string bytes = std::to_string(number) + " " + std::to_string(generation) +
                      " obj\n<< /Length " + std::to_string(new_cmap.size()) + " >>\nstream\n" +
                      new_cmap + "\nendstream\nendobj\n";
  return Replacement{begin, end, std::move(bytes)};
}

// An entry is exactly 20 bytes, its two-character line ending included, because readers compute an
// entry's place from its number.
void AppendXrefEntry(std::string &out, std::uint64_t offset, std::uint32_t generation, char kind) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%010llu %05u %c \n",
                static_cast<unsigned long long>(offset), static_cast<unsigned>(generation), kind);
  out += buffer;
}

}  // namespace

// Collects the replacements first, then builds the bytes from the first changed object to the end
// of the file. The given pdf is not altered, and an empty result means that the file can stay as
// it is.
std::optional<PdfTailPatch> FixToUnicodeMaps(std::string_view pdf, const CodePointFixes &fixes) {
  if (fixes.empty()) return std::nullopt;
  XrefTable xref;
  if (!ReadXref(pdf, xref)) return std::nullopt;

  // Every font names its map as "/ToUnicode N 0 R"; the cross-reference table says where N is.
  std::vector<Replacement> replacements;
  std::vector<std::uint64_t> seen;
  constexpr std::string_view kKey = "/ToUnicode ";
  for (std::size_t at = pdf.find(kKey); at != std::string_view::npos && at < xref.begin;
       at = pdf.find(kKey, at + kKey.size())) {
    Scanner s(pdf, at + kKey.size());
    std::uint64_t number, generation;
    if (!s.Number(number) || !s.Number(generation) || !s.Literal("R")) continue;
    if (number >= xref.offsets.size() || xref.kinds[number] != 'n') continue;
    // Fonts can share a map, and replacing it twice would give two overlapping replacements.
    if (std::find(seen.begin(), seen.end(), number) != seen.end()) continue;
    seen.push_back(number);
    const std::uint64_t begin = xref.offsets[number];
    if (begin >= xref.begin) continue;
    if (auto r = FixObject(pdf, number, static_cast<std::size_t>(begin), fixes))
      replacements.push_back(std::move(*r));
  }
  if (replacements.empty()) return std::nullopt;
  // The maps were found in the order of their references, but both the shifting and the copying
  // below need the order in the file.
  std::sort(replacements.begin(), replacements.end(),
            [](const Replacement &a, const Replacement &b) { return a.begin < b.begin; });
  for (std::size_t i = 1; i < replacements.size(); ++i)
    if (replacements[i].begin < replacements[i - 1].end) return std::nullopt;

  // An offset moves by what the replacements before it added.
  auto moved = [&](std::uint64_t offset) {
    // If an object at 1000 grows from 300 to 420 bytes, offset 2000 becomes 2120, while 1000
    // itself stays, as only replacements that begin earlier count.
    std::int64_t shift = 0;
    for (const Replacement &r : replacements) {
      if (r.begin >= offset) break;
      shift +=
          static_cast<std::int64_t>(r.bytes.size()) - static_cast<std::int64_t>(r.end - r.begin);
    }
    return static_cast<std::uint64_t>(static_cast<std::int64_t>(offset) + shift);
  };

  PdfTailPatch patch;
  // The bytes before the first replacement keep their place and need no rewriting.
  patch.offset = replacements.front().begin;
  std::size_t pos = patch.offset;
  for (const Replacement &r : replacements) {
    patch.bytes.append(pdf.substr(pos, r.begin - pos));
    patch.bytes += r.bytes;
    pos = r.end;
  }
  patch.bytes.append(pdf.substr(pos, xref.begin - pos));
  const std::uint64_t new_xref = moved(xref.begin);
  // One section from object 0 replaces whatever sections there were; the gaps between them come
  // out as free entries.
  patch.bytes += "xref\n0 " + std::to_string(xref.offsets.size()) + "\n";
  for (std::size_t i = 0; i < xref.offsets.size(); ++i) {
    const bool in_use = xref.kinds[i] == 'n';
    // The first field of a free entry is a link to the next free object, not a place in the file,
    // so it must not be shifted.
    AppendXrefEntry(patch.bytes, in_use ? moved(xref.offsets[i]) : xref.offsets[i],
                    xref.generations[i], xref.kinds[i]);
  }
  const std::size_t startxref = pdf.rfind("startxref");
  // The trailer dictionary is copied unchanged, as object numbers stay the same; only the offset
  // after "startxref" is new.
  patch.bytes.append(pdf.substr(xref.trailer, startxref - xref.trailer));
  patch.bytes += "startxref\n" + std::to_string(new_xref) + "\n%%EOF\n";
  return patch;
}

// A file cut short while being written lacks the closing mark or a readable table. Blanks after
// the mark are allowed.
bool PdfIsComplete(std::string_view pdf) {
  std::size_t end = pdf.size();
  while (end > 0 && IsSpace(pdf[end - 1]))
    --end;
  if (end < 5 || pdf.substr(end - 5, 5) != "%%EOF") return false;
  XrefTable xref;
  return ReadXref(pdf, xref);
}

// Returns 0 or an errno value. The patch owns its bytes, so the mapping can be given up before the
// file is shortened; reading mapped pages beyond the new end would crash.
int FinishPdfFile(const std::string &path, const CodePointFixes &fixes) {
  const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0) return errno;
  struct stat st {};
  int error = ::fstat(fd, &st) != 0 ? errno : 0;
  if (!error && st.st_size <= 0) error = EIO;  // an empty file: the writer wrote nothing
  if (error) {
    ::close(fd);
    return error;
  }
  const auto size = static_cast<std::size_t>(st.st_size);
  void *map = ::mmap(nullptr, size, PROT_READ, MAP_SHARED, fd, 0);
  if (map == MAP_FAILED) {
    // Kept before close(), which may set errno itself.
    error = errno;
    ::close(fd);
    return error;
  }
  const std::string_view pdf(static_cast<const char *>(map), size);
  const bool complete = PdfIsComplete(pdf);
  std::optional<PdfTailPatch> patch;
  if (complete) patch = FixToUnicodeMaps(pdf, fixes);
  ::munmap(map, size);
  if (!complete) {
    ::close(fd);
    return EIO;
  }
  // Nothing to correct: the file keeps its bytes, and only closing it can still fail.
  if (!patch) return ::close(fd) == 0 ? 0 : errno;
  // Cutting first matters when the new tail is shorter than the old one, whose rest would
  // otherwise follow it. The seek is needed because the descriptor still stands at the start of
  // the file.
  if (::ftruncate(fd, static_cast<off_t>(patch->offset)) != 0 ||
      ::lseek(fd, static_cast<off_t>(patch->offset), SEEK_SET) < 0) {
    error = errno;
    ::close(fd);
    return error;
  }
  FileWriter out;
  out.Adopt(fd);
  out.Write(patch->bytes);
  // EIO stands in when the writer fails without a code, so that a failure is not returned as 0.
  return out.Close() ? 0 : (out.error() ? out.error() : EIO);
}

}  // namespace toburi
