// Scanning and rewriting INI text.
#include "settings/ini_text.h"

#include <algorithm>

#include "platform/cp932.h"
#include "settings/ascii_case.h"

namespace toburi::settings {
namespace {

constexpr std::string_view kBlanks = " \t";
constexpr std::string_view kCrLf = "\r\n";

std::string_view Trim(std::string_view s) {
  std::size_t b = s.find_first_not_of(kBlanks);
  if (b == std::string_view::npos) return {};
  std::size_t e = s.find_last_not_of(kBlanks);
  return s.substr(b, e - b + 1);
}

struct Line {
  std::size_t begin = 0;  // first byte
  std::size_t end = 0;    // end of the content, before the line end
  std::size_t next = 0;   // start of the next line
};

// One line at a time over the text; a line ends at CR LF, LF or a lone CR.
class LineScanner {
 public:
  explicit LineScanner(std::string_view text) : text_(text) {}
  bool Next(Line &line) {
    if (pos_ >= text_.size()) return false;
    line.begin = pos_;
    std::size_t e = text_.find_first_of(kCrLf, pos_);
    if (e == std::string_view::npos) {
      line.end = line.next = text_.size();
    } else {
      line.end = e;
      line.next = e + ((text_[e] == '\r' && e + 1 < text_.size() && text_[e + 1] == '\n') ? 2 : 1);
    }
    pos_ = line.next;
    return true;
  }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
};

enum class LineKind { kOther, kSection, kKey };

struct Parsed {
  LineKind kind = LineKind::kOther;
  std::string_view name;   // section or key name, trimmed
  std::string_view value;  // key lines: the value, trimmed
};

// "]" can be the trail byte of a two-byte character, so it is looked for character by character.
std::size_t FindClosingBracket(std::string_view s) {
  for (BytePos i = 0; i < s.size(); i = cp932::NextCharStart(s, i))
    if (s[i] == ']') return i;
  return std::string_view::npos;
}

Parsed ParseLine(std::string_view content) {
  Parsed p;
  std::string_view s = Trim(content);
  if (s.empty() || s[0] == ';') return p;
  if (s[0] == '[') {
    std::size_t close = FindClosingBracket(s.substr(1));
    if (close != std::string_view::npos) {
      p.kind = LineKind::kSection;
      p.name = Trim(s.substr(1, close));
    }
    return p;
  }
  // "=" (0x3D) is never a trail byte, so a plain search is safe here.
  std::size_t eq = s.find('=');
  if (eq == std::string_view::npos) return p;
  p.name = Trim(s.substr(0, eq));
  if (p.name.empty()) return p;
  p.kind = LineKind::kKey;
  p.value = Trim(s.substr(eq + 1));
  return p;
}

// Where a section and a key sit in the text.
struct Location {
  bool section_found = false;
  std::size_t insert_at = 0;        // after the section's last non-blank line
  bool insert_needs_break = false;  // that line is the last of the text and has no line end
  bool key_found = false;
  Line key_line;
  std::string_view value;
};

Location Locate(std::string_view text, std::string_view section, std::string_view key) {
  Location loc;
  LineScanner lines(text);
  Line line;
  bool inside = false;
  while (lines.Next(line)) {
    std::string_view content = text.substr(line.begin, line.end - line.begin);
    Parsed p = ParseLine(content);
    if (p.kind == LineKind::kSection) {
      if (inside) break;  // the first occurrence of the section ends here
      if (EqualIgnoringAsciiCase(p.name, section)) {
        inside = loc.section_found = true;
        loc.insert_at = line.next;
        loc.insert_needs_break = line.next == line.end;
      }
      continue;
    }
    if (!inside) continue;
    if (p.kind == LineKind::kKey && EqualIgnoringAsciiCase(p.name, key)) {
      loc.key_found = true;
      loc.key_line = line;
      loc.value = p.value;
      return loc;
    }
    if (!Trim(content).empty()) {
      loc.insert_at = line.next;
      loc.insert_needs_break = line.next == line.end;
    }
  }
  return loc;
}

}  // namespace

std::optional<std::string_view> FindIniValue(std::string_view text, std::string_view section,
                                             std::string_view key) {
  Location loc = Locate(text, section, key);
  if (!loc.key_found) return std::nullopt;
  return loc.value.substr(0, cp932::CutPoint(loc.value, kMaxValueBytes));
}

namespace {

std::uint64_t EntryHash(std::string_view section, std::string_view key) {
  return HashIgnoringAsciiCase(key, HashIgnoringAsciiCase(section));
}

}  // namespace

IniIndex::IniIndex(std::string_view text) {
  // The section lines in order, and whether each is the first of its name: only the first is
  // ever read.
  struct Section {
    std::uint64_t hash;
    std::string_view name;
    bool first = true;
  };
  std::vector<Section> sections;
  struct Key {
    std::size_t section;
    std::string_view name, value;
  };
  std::vector<Key> keys;
  auto span = [&](std::string_view part) {
    // An empty part may view nothing at all (a default view): it is kept as one at 0.
    return part.empty() ? Span{}
                        : Span{static_cast<std::size_t>(part.data() - text.data()), part.size()};
  };
  LineScanner lines(text);
  Line line;
  while (lines.Next(line)) {
    Parsed p = ParseLine(text.substr(line.begin, line.end - line.begin));
    if (p.kind == LineKind::kSection)
      sections.push_back({HashIgnoringAsciiCase(p.name), p.name});
    else if (p.kind == LineKind::kKey && !sections.empty())
      keys.push_back({sections.size() - 1, p.name,
                      p.value.substr(0, cp932::CutPoint(p.value, kMaxValueBytes))});
  }
  std::vector<std::size_t> by_name(sections.size());
  for (std::size_t i = 0; i < by_name.size(); ++i)
    by_name[i] = i;
  std::stable_sort(by_name.begin(), by_name.end(), [&](std::size_t a, std::size_t b) {
    return sections[a].hash < sections[b].hash;
  });
  // Within one hash, in the order of the text, each name against the first ones before it
  // (names that merely share a hash are rare: a few at most).
  std::vector<std::string_view> firsts;
  for (std::size_t i = 0; i < by_name.size(); ++i) {
    Section &section = sections[by_name[i]];
    if (i == 0 || sections[by_name[i - 1]].hash != section.hash) firsts.clear();
    for (std::string_view name : firsts)
      if (EqualIgnoringAsciiCase(name, section.name)) section.first = false;
    if (section.first) firsts.push_back(section.name);
  }
  for (const Key &key : keys) {
    const Section &section = sections[key.section];
    if (!section.first) continue;
    entries_.push_back(
        {EntryHash(section.name, key.name), span(section.name), span(key.name), span(key.value)});
  }
  std::stable_sort(entries_.begin(), entries_.end(),
                   [](const Entry &a, const Entry &b) { return a.hash < b.hash; });
}

std::optional<std::string_view> IniIndex::Find(std::string_view text, std::string_view section,
                                               std::string_view key) const {
  const std::uint64_t hash = EntryHash(section, key);
  auto at = std::lower_bound(entries_.begin(), entries_.end(), hash,
                             [](const Entry &e, std::uint64_t h) { return e.hash < h; });
  auto part = [&](Span s) { return text.substr(s.at, s.size); };
  for (; at != entries_.end() && at->hash == hash; ++at)
    if (EqualIgnoringAsciiCase(part(at->section), section) &&
        EqualIgnoringAsciiCase(part(at->key), key))
      return part(at->value);
  return std::nullopt;
}

std::string WithIniValue(std::string_view text, std::string_view section, std::string_view key,
                         std::string_view value) {
  value = value.substr(0, std::min(value.find_first_of(kCrLf), value.size()));
  std::string entry = std::string(key) + "=" + std::string(value);
  Location loc = Locate(text, section, key);
  std::string out;
  out.reserve(text.size() + entry.size() + section.size() + 8);
  if (loc.key_found) {
    out.append(text.substr(0, loc.key_line.begin));
    out.append(entry);
    out.append(text.substr(loc.key_line.end));
    return out;
  }
  if (loc.section_found) {
    out.append(text.substr(0, loc.insert_at));
    if (loc.insert_needs_break) out.append(kCrLf);
    out.append(entry).append(kCrLf);
    out.append(text.substr(loc.insert_at));
    return out;
  }
  out.append(text);
  if (!text.empty() && text.back() != '\n' && text.back() != '\r') out.append(kCrLf);
  out.append("[").append(section).append("]").append(kCrLf);
  out.append(entry).append(kCrLf);
  return out;
}

std::string WithoutIniKey(std::string_view text, std::string_view section, std::string_view key) {
  std::string out(text);
  for (Location loc = Locate(out, section, key); loc.key_found; loc = Locate(out, section, key))
    out.erase(loc.key_line.begin, loc.key_line.next - loc.key_line.begin);
  return out;
}

}  // namespace toburi::settings
