// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/profile_document.h"

#include <algorithm>

namespace virelo {

namespace {

// The UTF-8 byte order mark. parse keeps it so that text() writes it back.
constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// Only space and tab count as blank. A carriage return is removed by parse before any line is
// trimmed.
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

// Folds ASCII letters only. Other bytes, UTF-8 included, must match exactly.
char FoldCase(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }



bool IsQuote(char c) { return c == '"' || c == '\''; }

// Readers drop white space around a value and one pair of matching quotes; a value that
// either would change gets a pair of double quotes, which the reader removes again.
std::string EncodeValue(std::string_view value) {
  std::string text(value);
  // A line break or NUL inside a value would split or end its line, so each becomes a space.
  std::replace_if(text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n' || c == '\0'; }, ' ');
  const bool padded = !text.empty() && (IsBlank(text.front()) || IsBlank(text.back()));
  // For example " a" is written as "\" a\"", and 'x' in single quotes is wrapped in double quotes.
  // readValue takes off only the outer pair and gives the value back unchanged.
  const bool quoted = text.size() >= 2 && IsQuote(text.front()) && text.back() == text.front();
  if (padded || quoted) return '"' + text + '"';
  return text;
}

// "[name]", the line that opens a section. Built by appending, which also keeps GCC 12 from
// a false -Wrestrict on "[" + name.
std::string SectionHeader(std::string_view name) {
  std::string header;
  header.reserve(name.size() + 2);
  header += '[';
  header += name;
  header += ']';
  return header;
}

}  // namespace

// Folds each byte as SameName does, so "Key" and "KEY" hash alike. Names that compare equal must
// give equal hashes.
std::size_t ProfileDocument::NameHash::operator()(std::string_view name) const noexcept {
  // FNV-1a over the folded bytes.
  std::size_t hash = 14695981039346656037ull;
  for (char c : name) hash = (hash ^ static_cast<unsigned char>(FoldCase(c))) * 1099511628211ull;
  return hash;
}

bool ProfileDocument::SameName::operator()(std::string_view a, std::string_view b) const noexcept {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return FoldCase(x) == FoldCase(y); });
}

// Every line keeps its own ending, so text() gives back the input byte for byte. "a\r\nb" becomes
// "a" with "\r\n" and "b" with no ending. The first line break found becomes the ending for lines
// added later.
ProfileDocument ProfileDocument::parse(std::string_view content) {
  ProfileDocument doc;
  if (content.substr(0, kUtf8Bom.size()) == kUtf8Bom) {
    doc.bom_ = kUtf8Bom;
    content.remove_prefix(kUtf8Bom.size());
  }
  bool endingKnown = false;
  while (!content.empty()) {
    const std::size_t newline = content.find('\n');
    std::string_view text = content.substr(0, newline);
    std::string_view ending;  // none on a last line without a line break
    if (newline != std::string_view::npos) {
      const bool crlf = !text.empty() && text.back() == '\r';
      if (crlf) text.remove_suffix(1);
      ending = crlf ? "\r\n" : "\n";
      if (!endingKnown) doc.ending_ = ending;
      endingKnown = true;
      content.remove_prefix(newline + 1);
    } else {
      content = {};
    }
    Line line = classify(std::string(text), std::string(ending));
    if (line.kind == LineKind::section) {
      doc.appendSection(std::move(line));
    } else {
      // Lines before the first header go to a section without a header, made here when the first
      // line is no header.
      if (doc.sections_.empty()) doc.sections_.emplace_back();
      doc.sections_.back().lines.push_back(std::move(line));
    }
  }
  // Keys are indexed only once every line is in place, so the stored indices are final.
  for (Section& section : doc.sections_) indexKeys(section);
  return doc;
}

void ProfileDocument::indexKeys(Section& section) {
  // Sized once for all the lines, so that a section of many keys is not rehashed again
  // and again while it is indexed.
  section.firstKeyByName.reserve(section.lines.size());
  for (std::size_t i = 0; i < section.lines.size(); ++i) {
    if (section.lines[i].kind != LineKind::key) continue;
    // try_emplace keeps the first line of a repeated key name, while lastKey follows the last key
    // line of any name.
    section.firstKeyByName.try_emplace(section.lines[i].name, i);
    section.lastKey = i;
  }
}

// Blank lines and lines starting with ';' keep the default kind. A line starting with '[' but
// lacking ']' is neither header nor key, even with an '='. A header's name is the trimmed text up
// to the first ']'.
ProfileDocument::Line ProfileDocument::classify(std::string text, std::string ending) {
  Line line;
  line.text = std::move(text);
  line.ending = std::move(ending);
  const std::string_view body = Trim(line.text);
  if (body.empty() || body.front() == ';') return line;
  if (body.front() == '[') {
    const std::size_t close = body.find(']');
    if (close != std::string_view::npos) {
      line.kind = LineKind::section;
      line.name = Trim(body.substr(1, close - 1));
    }
    return line;
  }
  const std::size_t equals = line.text.find('=');
  if (equals == std::string::npos) return line;
  const std::string_view key = Trim(std::string_view(line.text).substr(0, equals));
  if (key.empty()) return line;
  line.kind = LineKind::key;
  line.name = key;
  // For "  Name = x " the name is "Name". valueStart skips the blank after '=' and lands on 'x' at
  // index 9, and readValue trims the trailing blank.
  line.valueStart = equals + 1;
  while (line.valueStart < line.text.size() && IsBlank(line.text[line.valueStart])) ++line.valueStart;
  return line;
}

// Keeps the index current: a repeated name keeps its first line, and lastKey moves to the new
// line.
void ProfileDocument::appendLine(Section& section, Line line) {
  if (line.kind == LineKind::key) {
    section.firstKeyByName.try_emplace(line.name, section.lines.size());
    section.lastKey = section.lines.size();
  }
  section.lines.push_back(std::move(line));
}

void ProfileDocument::appendSection(Line header) {
  // The lines before the first header form a section without one, even when there are none.
  if (sections_.empty()) sections_.emplace_back();
  // sections_.size() is the index the new section gets, at least 1 because of the headerless
  // section. A repeated section name keeps the first section.
  firstSectionByName_.try_emplace(header.name, sections_.size());
  sections_.emplace_back().header = std::move(header);
}

std::optional<std::size_t> ProfileDocument::findSection(std::string_view section) const {
  const auto found = firstSectionByName_.find(section);
  if (found == firstSectionByName_.end()) return std::nullopt;
  return found->second;
}

std::optional<std::size_t> ProfileDocument::findKey(const Section& section, std::string_view key) {
  const auto found = section.firstKeyByName.find(key);
  if (found == section.firstKeyByName.end()) return std::nullopt;
  return found->second;
}

// Trims the value and removes one pair of matching quotes: 'a' in single quotes reads as a, while
// "a' is kept whole.
std::string ProfileDocument::readValue(const Line& line) {
  std::string_view value = Trim(std::string_view(line.text).substr(line.valueStart));
  if (value.size() >= 2 && IsQuote(value.front()) && value.back() == value.front()) {
    value = value.substr(1, value.size() - 2);
  }
  return std::string(value);
}

// Only the first section and the first key of a given name are consulted. Later duplicates are
// kept in the text but never read.
std::optional<std::string> ProfileDocument::get(std::string_view section, std::string_view key) const {
  const auto at = findSection(section);
  if (!at) return std::nullopt;
  const Section& found = sections_[*at];
  const auto line = findKey(found, key);
  if (!line) return std::nullopt;
  return readValue(found.lines[*line]);
}

std::vector<ProfileDocument::Entry> ProfileDocument::entries(std::string_view section) const {
  std::vector<Entry> result;
  const auto at = findSection(section);
  if (!at) return result;
  // Reserves by the number of distinct names. Repeated keys still add an entry each, in file
  // order.
  result.reserve(sections_[*at].firstKeyByName.size());
  for (const Line& line : sections_[*at].lines) {
    if (line.kind == LineKind::key) result.push_back({line.name, readValue(line)});
  }
  return result;
}

const std::string& ProfileDocument::newLineEnding() const { return ending_; }

// Walks back over sections, skipping those with neither lines nor header. A header counts as a
// line. An empty document gives nullptr.
ProfileDocument::Line* ProfileDocument::lastLine() {
  for (auto section = sections_.rbegin(); section != sections_.rend(); ++section) {
    if (!section->lines.empty()) return &section->lines.back();
    if (section->header) return &*section->header;
  }
  return nullptr;
}

// A last line without a line break would run into whatever is appended after it, so it gets the
// document's ending first.
void ProfileDocument::endLastLine() {
  Line* last = lastLine();
  if (last != nullptr && last->ending.empty()) last->ending = newLineEnding();
}

void ProfileDocument::set(std::string_view section, std::string_view key, std::string_view value) {
  const std::string encoded = EncodeValue(value);
  const std::string keyLine = std::string(key) + "=" + encoded;

  const auto at = findSection(section);
  if (!at) {
    endLastLine();
    const Line* last = lastLine();
    // Separates the new section by a blank line unless the document already ends in one.
    if (last != nullptr && !Trim(last->text).empty()) appendLine(sections_.back(), classify("", newLineEnding()));
    appendSection(classify(SectionHeader(section), newLineEnding()));
    appendLine(sections_.back(), classify(keyLine, newLineEnding()));
    return;
  }

  Section& found = sections_[*at];
  if (const auto existing = findKey(found, key)) {
    Line& line = found.lines[*existing];
    // An unchanged value leaves the line alone, so a file that is set to what it holds is written
    // back unchanged.
    if (std::string_view(line.text).substr(line.valueStart) == encoded) return;
    // Only the text from valueStart on is replaced, so the key's spelling and its spacing around
    // '=' stay. "Name = old" becomes "Name = new".
    line.text.replace(line.valueStart, std::string::npos, encoded);
    return;
  }

  // A new key goes after the section's last key, so that blank lines and comments that
  // lead into the next section stay in front of it. No key follows it, so the index of
  // every key line stays as it is.
  const std::size_t insertAt = found.lastKey ? *found.lastKey + 1 : 0;
  if (insertAt == found.lines.size()) {
    // Only the last section's last line can lack a line break. Earlier sections are followed by a
    // header line, so their lines already end.
    if (*at + 1 == sections_.size()) endLastLine();
    appendLine(found, classify(keyLine, newLineEnding()));
    return;
  }
  // Lines after insertAt move down one place but are no key lines, so the stored key indices stay
  // right. The new key was not found, so try_emplace adds it.
  found.lines.insert(found.lines.begin() + static_cast<std::ptrdiff_t>(insertAt), classify(keyLine, newLineEnding()));
  found.firstKeyByName.try_emplace(std::string(key), insertAt);
  found.lastKey = insertAt;
}

// Writes the byte order mark, then each header and line with its own ending, so a document parsed
// and not changed gives its input back.
std::string ProfileDocument::text() const {
  std::string out = bom_;
  const auto add = [&out](const Line& line) {
    out += line.text;
    out += line.ending;
  };
  for (const Section& section : sections_) {
    if (section.header) add(*section.header);
    for (const Line& line : section.lines) add(line);
  }
  return out;
}

}  // namespace virelo
