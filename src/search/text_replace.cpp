// Replacing the hits of the find scan.
#include "search/text_replace.h"

#include <algorithm>

namespace toburi {
namespace {

// at is a gap between two bytes: in "a\r\nb" the result is true for 2 and false for 1 and 3. The
// bounds are tested first, so neither end of the text counts as a split and no byte outside it is
// read.
bool SplitsLineBreak(std::string_view t, std::size_t at) {
  return at > 0 && at < t.size() && t[at - 1] == '\r' && t[at] == '\n';
}

}  // namespace

// from must be a character start, since the characters are walked from it; the walk lands on to
// only when no two-byte character straddles it.
bool IsReplaceableSpan(std::string_view text, std::size_t from, std::size_t to) {
  return !SplitsLineBreak(text, from) && !SplitsLineBreak(text, to) &&
         CharStartFrom(text, from, to) == to;
}

TextReplacer::TextReplacer(std::string_view find, std::string_view replacement, bool match_case)
    : scanner_(find, match_case), replacement_(replacement) {
  std::replace(replacement_.begin(), replacement_.end(), '\0', '?');
}

// text must not view into out, which is emptied before text is scanned.
TextReplacer::Outcome TextReplacer::Replace(std::string_view text, std::string &out,
                                            std::size_t limit) {
  out.clear();
  hits_.clear();
  ForEachHit(text, [&](std::size_t q) { hits_.push_back(q); });
  Outcome o;
  if (hits_.empty()) return o;
  const std::size_t m = find_size();
  // Hits do not overlap, so this cannot wrap below zero: 10 bytes with two hits of 3 keep 4.
  const std::size_t kept = text.size() - hits_.size() * m;
  // The limit test divides so that hits times with cannot overflow: with 4 bytes kept, a limit of
  // 20 and a replacement of 5, (20 - 4) / 5 allows 3 hits. The min keeps the subtraction from
  // wrapping when kept alone passes the limit.
  const std::size_t with = replacement_.size();
  // Measured before anything is made, so that a text that could never be held is not built.
  if (with != 0 && hits_.size() > (limit - std::min(kept, limit)) / with) {
    o.too_long = true;
    return o;
  }
  // Only an empty replacement can still fail here; the test above skips it to avoid dividing by
  // zero.
  if (kept + hits_.size() * with > limit) {
    o.too_long = true;
    return o;
  }
  out.reserve(kept + hits_.size() * with);
  std::size_t copied = 0;
  // copied is the end of the last hit in the old text: "abcab" with "ab" replaced by "x" has hits
  // at 0 and 3 and gives "xcx".
  for (std::size_t q : hits_) {
    out.append(text.substr(copied, q - copied));
    out += replacement_;
    copied = q + m;
  }
  out.append(text.substr(copied));
  o.count = hits_.size();
  o.first = hits_.front();
  o.end = copied;
  return o;
}

std::size_t TextReplacer::Count(std::string_view text) {
  std::size_t count = 0;
  ForEachHit(text, [&](std::size_t) { ++count; });
  return count;
}

// The scan has no early stop, so hits after the first match are passed over. Overlaps count: for
// "aa" in "aaa" from 1 the result is 1, a hit that ForEachHit leaves out.
std::size_t TextReplacer::NextHit(std::string_view text, std::size_t from) {
  const std::size_t m = find_size();
  std::size_t found = std::string_view::npos;
  scanner_.ScanPositions(text, [&](std::size_t q, std::string_view t) {
    if (found == std::string_view::npos && q >= from && IsReplaceableSpan(t, q, q + m)) found = q;
  });
  return found;
}

bool TextReplacer::Matches(std::string_view candidate) const {
  const std::string &pattern = scanner_.pattern();
  if (candidate.size() != pattern.size()) return false;
  if (scanner_.match_case()) return candidate == pattern;
  std::string folded;
  UpperCaseSingleBytes(candidate, folded);
  return folded == pattern;
}

namespace {

// The bodies the find searches, but for the special folders' own fixed texts, which belong to
// the program and which the body editor never lets the user change.
bool IsReplacedItem(const Document &doc, const Item *item) {
  return IsSearchedItem(doc, item) && !doc.IsSpecialFolder(item);
}

// Divides as Replace does, so the grown size is not computed; an empty replacement can only shrink
// the body and is taken to fit.
bool FitsInBody(std::size_t size, std::size_t count, const TextReplacer &replacer) {
  std::size_t kept = size - count * replacer.find_size();
  std::size_t with = replacer.replacement().size();
  return with == 0 || count <= (kMaxBodyBytes - std::min(kept, kMaxBodyBytes)) / with;
}

}  // namespace

// Goes on after a body that would be too long, so the tally covers them all, where ReplaceInBodies
// stops.
ReplaceTally CountInBodies(const Document &doc, TextReplacer &replacer) {
  ReplaceTally tally;
  for (Item *item : doc.forest().Order()) {
    if (!IsReplacedItem(doc, item)) continue;
    std::string_view text = item->body().Text();
    std::size_t count = replacer.Count(text);
    if (count == 0) continue;
    ++tally.items;
    tally.hits += count;
    if (!FitsInBody(text.size(), count, replacer)) tally.too_long = true;
  }
  return tally;
}

ReplaceTally ReplaceInBodies(Document &doc, TextReplacer &replacer) {
  ReplaceTally tally;
  std::string out;
  for (Item *item : doc.forest().Order()) {
    if (!IsReplacedItem(doc, item)) continue;
    TextReplacer::Outcome o = replacer.Replace(item->body().Text(), out);
    if (o.too_long) {
      tally.too_long = true;
      break;
    }
    if (o.count == 0) continue;
    doc.forest().SetBody(item, Body::FromText(std::move(out)));
    // A moved-from string has no specified value, so the next body starts with a new one.
    out = std::string();
    ++tally.items;
    tally.hits += o.count;
    doc.modified = true;
  }
  return tally;
}

}  // namespace toburi
