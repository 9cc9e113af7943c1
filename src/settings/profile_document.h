// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace virelo {

// A settings file in the Windows private profile format, held as its lines so that a
// change touches only the line of the key it changes: comments, blank lines, unknown
// sections and keys, a UTF-8 byte order mark and the file's line ends all stay as they
// were. Reading follows the Windows rules, so a file written on either system reads the
// same:
// - "[name]" opens a section; "key=value" lines follow; other lines are ignored;
// - section and key names are matched without regard to ASCII letter case;
// - only the first section of a name and the first key of a name in it count;
// - white space around names and values is ignored, and one pair of matching quotes
//   (' or ") around a value is removed.
// Values are bytes: no character set conversion and no escaping takes place.
//
// The lines are kept per section, with the first section of each name and the first key
// of each name in it indexed, so that reading or setting one key takes the same time
// however many keys the file holds (a settings file may store tens of thousands of
// formats).
class ProfileDocument {
 public:
  ProfileDocument() = default;
  // Takes the whole content of a file; never fails.
  static ProfileDocument parse(std::string_view content);

  // The value of a key, or nothing when the section or the key is missing.
  std::optional<std::string> get(std::string_view section, std::string_view key) const;

  struct Entry {
    std::string key;
    std::string value;
  };
  // Every key of the section, in file order (duplicates included).
  std::vector<Entry> entries(std::string_view section) const;

  // Replaces the value of the key in place, or adds the key at the end of the section,
  // or adds the section at the end of the file. The value is written so that it reads
  // back unchanged: a value with white space at either end, or one that is itself
  // enclosed in matching quotes, is put in double quotes; a line break or NUL byte, which
  // the format cannot hold, becomes a space.
  void set(std::string_view section, std::string_view key, std::string_view value);

  // The whole content, ready to be written to the file.
  std::string text() const;

 private:
  enum class LineKind { other, section, key };
  struct Line {
    std::string text;    // without its line end
    std::string ending;  // "\r\n", "\n" or "" (last line without a line end)
    LineKind kind = LineKind::other;
    std::string name;            // section or key name, trimmed
    std::size_t valueStart = 0;  // key lines: where the value begins in `text`
  };

  // Hashing and comparing names without regard to ASCII letter case, so that a lookup
  // needs no folded copy of the name it looks for.
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const noexcept;
  };
  struct SameName {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const noexcept;
  };
  using NameIndex = std::unordered_map<std::string, std::size_t, NameHash, SameName>;

  // One section: its header line (none for the lines before the first header) and the
  // lines up to the next header.
  struct Section {
    std::optional<Line> header;
    std::vector<Line> lines;
    NameIndex firstKeyByName;            // key name -> its first line
    std::optional<std::size_t> lastKey;  // line of the last key
  };

  static Line classify(std::string text, std::string ending);
  // Index of the first section of that name.
  std::optional<std::size_t> findSection(std::string_view section) const;
  // Index of the first key line of that name in the section.
  static std::optional<std::size_t> findKey(const Section& section, std::string_view key);
  static std::string readValue(const Line& line);
  // Indexes the key lines of a section that was read whole.
  static void indexKeys(Section& section);
  // Adds a line at the end of a section and indexes it when it is a key.
  static void appendLine(Section& section, Line line);
  // Adds a section after the last one and indexes it when it is the first of its name.
  void appendSection(Line header);
  // Gives the file's last line a line end, so that a line can follow it.
  void endLastLine();
  Line* lastLine();
  const std::string& newLineEnding() const;

  std::string bom_;
  std::vector<Section> sections_;  // the first one has no header
  NameIndex firstSectionByName_;  // section name -> its first section
  std::string ending_ = "\n";  // the line end of the file's first line, used for new lines
};

}  // namespace virelo
