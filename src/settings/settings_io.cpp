// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/settings_io.h"

#include <map>
#include <string_view>

namespace virelo {

namespace {

// Reads each key of the walk into its value; a missing key leaves the value (its default)
// as it is.
class KeyReader {
 public:
  explicit KeyReader(const ProfileDocument& doc) : doc_(doc) {}

  void section(std::string_view name) { section_ = name; }

  void text(std::string_view key, std::string& value) const {
    if (auto stored = doc_.get(section_, key)) value = std::move(*stored);
  }
  void integer(std::string_view key, int& value) const {
    if (const auto stored = doc_.get(section_, key)) value = DecodeInt(*stored);
  }
  void flag(std::string_view key, bool& value) const {
    if (const auto stored = doc_.get(section_, key)) value = DecodeFlag(*stored);
  }
  void colour(std::string_view key, Colour& value) const {
    if (const auto stored = doc_.get(section_, key)) value = DecodeColour(*stored);
  }
  // A missing or empty value means "use the default".
  void textOrDefault(std::string_view key, std::string& value) const {
    const auto stored = doc_.get(section_, key);
    if (stored && !stored->empty()) value = *stored;
  }
  void copyMask(std::string_view key, FieldSwitches& fields) const {
    if (const auto stored = doc_.get(section_, key)) fields = DecodeCopyMask(*stored);
  }

  // The stored format list: the count key and then one key per entry, prefix plus index.
  // A count of -1 (or none) means none stored. Keys beyond the count are left alone, and a
  // missing entry is skipped (it would read as an empty format, which no parser accepts).
  void formatList(std::string_view countKey, std::string_view prefix,
                  std::optional<std::vector<std::string>>& list) const {
    int count = -1;
    integer(countKey, count);
    list.reset();
    if (count == -1) return;
    std::map<int, std::string> byIndex;
    for (const ProfileDocument::Entry& e : doc_.entries(section_)) {
      const int index = EntryIndex(e.key, prefix);
      if (index >= 0 && index < count) byIndex.emplace(index, e.value);  // the first of a name counts
    }
    list.emplace();
    for (auto& [index, value] : byIndex) list->push_back(std::move(value));
  }

  // A column order that does not hold each column once is ignored.
  void columnOrder(std::string_view key, int columnCount, std::vector<int>& order) const {
    std::string stored;
    text(key, stored);
    if (auto decoded = DecodeColumnOrder(stored, columnCount)) order = std::move(*decoded);
  }
  // Stored widths replace the ones from the front; the rest stay as they were.
  void columnWidths(std::string_view key, int columnCount, std::vector<int>& widths) const {
    std::string stored;
    text(key, stored);
    std::vector<int> decoded = DecodeColumnWidths(stored, columnCount);
    if (decoded.size() < widths.size())
      decoded.insert(decoded.end(), widths.begin() + static_cast<std::ptrdiff_t>(decoded.size()), widths.end());
    widths = std::move(decoded);
  }
  // The export columns and their count; a list that does not fit its count is ignored.
  void exportColumns(std::string_view key, std::string_view countKey, std::vector<int>& columns) const {
    std::string stored;
    text(key, stored);
    int count = 0;
    integer(countKey, count);
    if (auto decoded = DecodeExportColumns(stored, count)) columns = std::move(*decoded);
  }

 private:
  // The index of a key written as prefix plus a decimal number without leading zeros
  // (the only spelling that a lookup of "FF%d" finds), or -1.
  static int EntryIndex(std::string_view key, std::string_view prefix) {
    if (key.size() <= prefix.size() || key.size() > prefix.size() + 9) return -1;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
      if ((key[i] | 0x20) != (prefix[i] | 0x20)) return -1;
    }
    const std::string_view digits = key.substr(prefix.size());
    if (digits.size() > 1 && digits.front() == '0') return -1;
    int index = 0;
    for (char c : digits) {
      if (c < '0' || c > '9') return -1;
      index = index * 10 + (c - '0');
    }
    return index;
  }

  const ProfileDocument& doc_;
  std::string section_;
};

// Writes each key of the walk with its value, in the order of the walk.
class KeyWriter {
 public:
  explicit KeyWriter(ProfileDocument& doc) : doc_(doc) {}

  void section(std::string_view name) { section_ = name; }

  void text(std::string_view key, std::string_view value) { doc_.set(section_, key, value); }
  void integer(std::string_view key, int value) { text(key, EncodeInt(value)); }
  void flag(std::string_view key, bool value) { text(key, EncodeFlag(value)); }
  void colour(std::string_view key, Colour value) { text(key, EncodeColour(value)); }
  void textOrDefault(std::string_view key, std::string_view value) { text(key, value); }
  void copyMask(std::string_view key, const FieldSwitches& fields) { text(key, EncodeCopyMask(fields)); }
  void formatList(std::string_view countKey, std::string_view prefix,
                  const std::optional<std::vector<std::string>>& list) {
    if (!list) {
      integer(countKey, -1);
      return;
    }
    integer(countKey, static_cast<int>(list->size()));
    for (std::size_t i = 0; i < list->size(); ++i) text(std::string(prefix) + std::to_string(i), (*list)[i]);
  }
  void columnOrder(std::string_view key, int, const std::vector<int>& order) { text(key, EncodeNumberList(order)); }
  void columnWidths(std::string_view key, int, const std::vector<int>& widths) { text(key, EncodeNumberList(widths)); }
  void exportColumns(std::string_view key, std::string_view countKey, const std::vector<int>& columns) {
    text(key, EncodeNumberList(columns));
    integer(countKey, static_cast<int>(columns.size()));
  }

 private:
  ProfileDocument& doc_;
  std::string section_;
};

// The tag box keys in the order the program writes them, with the field each one holds.
struct TagBoxKey {
  const char* name;
  TagField field;
};
constexpr TagBoxKey kTagBoxKeys[] = {
    {"Artist", kFieldArtist}, {"Title", kFieldTitle}, {"Album", kFieldAlbum}, {"Year", kFieldYear},
    {"Comment", kFieldComment}, {"Genre", kFieldGenre}, {"Track", kFieldTrack},
};

// The eight colour keys in the program's order, each with the colour it holds.
struct ColourKey {
  const char* name;
  Colour ListColours::*member;
  bool id3v2;
};
constexpr ColourKey kColourKeys[] = {
    {"crv1FClr", &ListColours::background, false},      {"crv1FTxtClr", &ListColours::text, false},
    {"crv1NoTagClr", &ListColours::noTagBackground, false}, {"crv1NoTagTxtClr", &ListColours::noTagText, false},
    {"crv2NoTagTxtClr", &ListColours::noTagText, true},   {"crv2NoTagClr", &ListColours::noTagBackground, true},
    {"crv2FTxtClr", &ListColours::text, true},           {"crv2FClr", &ListColours::background, true},
};

// The walks below name every key of the settings file once, in the order the program
// writes them; ReadSettings walks them with a KeyReader, WriteSettings with a KeyWriter.
// `S` is Settings or const Settings (and likewise for the parts).

template <typename Keys, typename S>
void WalkWindowPlacement(Keys& keys, S& placement) {
  keys.section("Version 1.2");
  keys.integer("flags", placement.flags);
  keys.integer("showCmd", placement.showState);
  keys.integer("x1", placement.left);
  keys.integer("y1", placement.top);
  keys.integer("x2", placement.right);
  keys.integer("y2", placement.bottom);
  keys.integer("LowerHeight", placement.lowerHeight);
}

// "ID3v1ColOrder" and "ID3v1ColWidth", each a section with a key of its own name.
template <typename Keys, typename S>
void WalkColumnLayout(Keys& keys, std::string_view list, int columnCount, S& layout) {
  const std::string order = "ColOrder";
  const std::string widths = "ColWidth";
  keys.section(std::string(list) + order);
  keys.columnOrder(order, columnCount, layout.order);
  keys.section(std::string(list) + widths);
  keys.columnWidths(widths, columnCount, layout.widths);
}

template <typename Keys, typename S>
void WalkOpenDialog(Keys& keys, S& open) {
  keys.section("OpenDlg");
  keys.text("InitialPath", open.loadedFolder);
  keys.flag("Recursesubdir", open.includeSubfolders);
  keys.text("InitialPicPath", open.pictureFolder);
  keys.integer("nFilterIndex", open.filterIndex);
}

template <typename Keys, typename S>
void WalkCustomFormat(Keys& keys, S& format) {
  keys.section("CustomFormat");
  keys.flag("CFChk", format.useFilenameFormat);
  keys.text("FilenameFormat", format.filenameFormat);
  keys.formatList("FFlistcount", "FF", format.fileFormats);
  keys.flag("bUseLZero", format.renameOptions.padTrackNumbers);
  keys.text("leadzero1", format.renameOptions.padBelow10);
  keys.text("leadzero2", format.renameOptions.padBelow100);
  keys.flag("bappendbit", format.renameOptions.appendBitrate);
  keys.flag("bappendmode", format.renameOptions.appendChannelMode);
  keys.flag("DFChk", format.useDirFormat);
  keys.text("DirFormat", format.dirFormat);
  keys.formatList("DFlistcount", "DF", format.dirFormats);
}

// "Artist1" ... "Track1" for the ID3v1.1 page, "Artist2" ... for the ID3v2.x page.
template <typename Keys, typename S>
void WalkTagBoxes(Keys& keys, char page, S& boxes) {
  keys.section("TagBoxes");
  for (const TagBoxKey& k : kTagBoxKeys) keys.flag(std::string(k.name) + page, boxes[k.field]);
}

// One list's export keys, e.g. "ID3v1Export", "ID3v1nExport", "bpromptID3v1".
template <typename Keys, typename S>
void WalkExport(Keys& keys, std::string_view list, S& exported) {
  const std::string name(list);
  keys.exportColumns(name + "Export", name + "nExport", exported.columns);
  keys.flag("bprompt" + name, exported.showPageFirst);
}

template <typename Keys, typename S>
void WalkPreferences(Keys& keys, S& p) {
  keys.section("Preferences");
  WalkExport(keys, "ID3v1", p.id3v1Export);
  WalkExport(keys, "ID3v2", p.id3v2Export);
  keys.flag("bTime", p.keepFileTimes);
  keys.flag("bAutoLoad", p.loadAtStart);
  keys.text("casesymbols", p.caseSymbols);
  keys.text("prefixwords", p.prefixWords);
  keys.text("upperwords", p.upperWords);
  keys.text("lowerwords", p.lowerWords);
  for (const ColourKey& k : kColourKeys) {
    // (The list is picked into a reference of its own first: GCC 12 gives a copy for a
    // member pointer applied to a conditional expression.)
    auto& colours = k.id3v2 ? p.id3v2Colours : p.id3v1Colours;
    keys.colour(k.name, colours.*k.member);
  }
  keys.flag("bpromptcopy", p.showCopyPageFirst);
  keys.copyMask("arCopyTag", p.copyFields);
  keys.textOrDefault("EnqueueCommand", p.enqueueCommand);
  keys.textOrDefault("AllmusicHost", p.allmusicHost);
  keys.flag("PreviewRenames", p.previewRenames);
  keys.flag("PreviewTagsFromNames", p.previewTagsFromNames);
  keys.textOrDefault("ID3v1Encoding", p.id3v1Encoding);
}

template <typename Keys, typename S>
void WalkSettings(Keys& keys, S& s) {
  WalkWindowPlacement(keys, s.placement);
  WalkColumnLayout(keys, "ID3v1", kID3v1ColumnCount, s.id3v1Columns);
  WalkColumnLayout(keys, "ID3v2", kID3v2ColumnCount, s.id3v2Columns);
  WalkOpenDialog(keys, s.openDialog);
  keys.section("CurrentTab");
  keys.integer("nTab", s.currentTab);
  WalkCustomFormat(keys, s.customFormat);
  WalkTagBoxes(keys, '1', s.id3v1TagBoxes);
  WalkTagBoxes(keys, '2', s.id3v2TagBoxes);
  WalkPreferences(keys, s.preferences);
}

}  // namespace

Settings ReadSettings(const ProfileDocument& doc, Settings s) {
  KeyReader reader(doc);
  WalkSettings(reader, s);
  return s;
}

void WriteSettings(const Settings& s, ProfileDocument& doc) {
  KeyWriter writer(doc);
  WalkSettings(writer, s);
}

}  // namespace virelo
