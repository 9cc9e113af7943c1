#include "settings/profile_document.h"

#include <algorithm>

namespace virelo {

namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

char FoldCase(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return FoldCase(x) == FoldCase(y); });
}

bool IsQuote(char c) { return c == '"' || c == '\''; }

// Readers drop white space around a value and one pair of matching quotes; a value that
// either would change gets a pair of double quotes, which the reader removes again.
std::string EncodeValue(std::string_view value) {
  std::string text(value);
  std::replace_if(text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n' || c == '\0'; }, ' ');
  const bool padded = !text.empty() && (IsBlank(text.front()) || IsBlank(text.back()));
  const bool quoted = text.size() >= 2 && IsQuote(text.front()) && text.back() == text.front();
  if (padded || quoted) return '"' + text + '"';
  return text;
}

}  // namespace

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
    std::string ending;
    if (newline != std::string_view::npos) {
      ending = "\n";
      if (!text.empty() && text.back() == '\r') {
        text.remove_suffix(1);
        ending = "\r\n";
      }
      if (!endingKnown) doc.ending_ = ending;
      endingKnown = true;
      content.remove_prefix(newline + 1);
    } else {
      content = {};
    }
    doc.lines_.push_back(classify(std::string(text), std::move(ending)));
  }
  return doc;
}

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
  line.valueStart = equals + 1;
  while (line.valueStart < line.text.size() && IsBlank(line.text[line.valueStart])) ++line.valueStart;
  return line;
}

std::size_t ProfileDocument::findSection(std::string_view section) const {
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    if (lines_[i].kind == LineKind::section && SameName(lines_[i].name, section)) return i;
  }
  return std::string::npos;
}

std::size_t ProfileDocument::sectionEnd(std::size_t header) const {
  std::size_t i = header + 1;
  while (i < lines_.size() && lines_[i].kind != LineKind::section) ++i;
  return i;
}

std::size_t ProfileDocument::findKey(std::size_t header, std::string_view key) const {
  const std::size_t end = sectionEnd(header);
  for (std::size_t i = header + 1; i < end; ++i) {
    if (lines_[i].kind == LineKind::key && SameName(lines_[i].name, key)) return i;
  }
  return std::string::npos;
}

std::string ProfileDocument::readValue(const Line& line) {
  std::string_view value = Trim(std::string_view(line.text).substr(line.valueStart));
  if (value.size() >= 2 && IsQuote(value.front()) && value.back() == value.front()) {
    value = value.substr(1, value.size() - 2);
  }
  return std::string(value);
}

std::optional<std::string> ProfileDocument::get(std::string_view section, std::string_view key) const {
  const std::size_t header = findSection(section);
  if (header == std::string::npos) return std::nullopt;
  const std::size_t at = findKey(header, key);
  if (at == std::string::npos) return std::nullopt;
  return readValue(lines_[at]);
}

std::vector<ProfileDocument::Entry> ProfileDocument::entries(std::string_view section) const {
  std::vector<Entry> result;
  const std::size_t header = findSection(section);
  if (header == std::string::npos) return result;
  const std::size_t end = sectionEnd(header);
  for (std::size_t i = header + 1; i < end; ++i) {
    if (lines_[i].kind == LineKind::key) result.push_back({lines_[i].name, readValue(lines_[i])});
  }
  return result;
}

const std::string& ProfileDocument::newLineEnding() const { return ending_; }

void ProfileDocument::set(std::string_view section, std::string_view key, std::string_view value) {
  const std::string encoded = EncodeValue(value);
  const std::string keyLine = std::string(key) + "=" + encoded;
  // A line added after the last one needs the last one to be ended first.
  auto endLastLine = [this] {
    if (!lines_.empty() && lines_.back().ending.empty()) lines_.back().ending = newLineEnding();
  };

  const std::size_t header = findSection(section);
  if (header == std::string::npos) {
    endLastLine();
    if (!lines_.empty() && !Trim(lines_.back().text).empty()) lines_.push_back(classify("", newLineEnding()));
    lines_.push_back(classify("[" + std::string(section) + "]", newLineEnding()));
    lines_.push_back(classify(keyLine, newLineEnding()));
    return;
  }

  const std::size_t at = findKey(header, key);
  if (at != std::string::npos) {
    Line& line = lines_[at];
    if (std::string_view(line.text).substr(line.valueStart) == encoded) return;
    line.text.replace(line.valueStart, std::string::npos, encoded);
    return;
  }

  // A new key goes after the section's last key, so that blank lines and comments that
  // lead into the next section stay in front of it.
  std::size_t insertAt = header + 1;
  const std::size_t end = sectionEnd(header);
  for (std::size_t i = header + 1; i < end; ++i) {
    if (lines_[i].kind == LineKind::key) insertAt = i + 1;
  }
  if (insertAt == lines_.size()) endLastLine();
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(insertAt), classify(keyLine, newLineEnding()));
}

std::string ProfileDocument::text() const {
  std::string out = bom_;
  for (const Line& line : lines_) {
    out += line.text;
    out += line.ending;
  }
  return out;
}

}  // namespace virelo
