#pragma once

#include <optional>
#include <string>
#include <string_view>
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

  static Line classify(std::string text, std::string ending);
  // Index of the first section line of that name, or npos.
  std::size_t findSection(std::string_view section) const;
  // Index of the first key line of that name in the section that starts at `header`.
  std::size_t findKey(std::size_t header, std::string_view key) const;
  std::size_t sectionEnd(std::size_t header) const;
  static std::string readValue(const Line& line);
  const std::string& newLineEnding() const;

  std::string bom_;
  std::vector<Line> lines_;
  std::string ending_ = "\n";  // the line end of the file's first line, used for new lines
};

}  // namespace virelo
