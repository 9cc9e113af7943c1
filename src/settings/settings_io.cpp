// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/settings_io.h"

#include <map>
#include <string_view>

namespace virelo {

namespace {

// Reads the keys of one section, each with the default its reader gives.
class SectionReader {
 public:
  SectionReader(const ProfileDocument& doc, std::string_view section) : doc_(doc), section_(section) {}

  std::string text(std::string_view key, std::string_view fallback) const {
    return doc_.get(section_, key).value_or(std::string(fallback));
  }
  int integer(std::string_view key, int fallback) const {
    const auto value = doc_.get(section_, key);
    return value ? DecodeInt(*value) : fallback;
  }
  bool flag(std::string_view key, bool fallback) const {
    const auto value = doc_.get(section_, key);
    return value ? DecodeFlag(*value) : fallback;
  }
  Colour colour(std::string_view key, Colour fallback) const {
    const auto value = doc_.get(section_, key);
    return value ? DecodeColour(*value) : fallback;
  }
  // A missing or empty value means "use the default".
  std::string textOrDefault(std::string_view key, std::string_view fallback) const {
    std::string value = text(key, "");
    return value.empty() ? std::string(fallback) : value;
  }

  // The stored format list: the count key and then one key per entry, prefix plus index.
  // A count of -1 means none stored. Keys beyond the count are left alone, and a missing
  // entry is skipped (it would read as an empty format, which no parser accepts).
  std::optional<std::vector<std::string>> formatList(std::string_view countKey, std::string_view prefix) const {
    const int count = integer(countKey, -1);
    if (count == -1) return std::nullopt;
    std::map<int, std::string> byIndex;
    for (const ProfileDocument::Entry& e : doc_.entries(section_)) {
      const int index = EntryIndex(e.key, prefix);
      if (index >= 0 && index < count) byIndex.emplace(index, e.value);  // the first of a name counts
    }
    std::vector<std::string> list;
    for (auto& [index, value] : byIndex) list.push_back(std::move(value));
    return list;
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
  std::string_view section_;
};

class SectionWriter {
 public:
  SectionWriter(ProfileDocument& doc, std::string_view section) : doc_(doc), section_(section) {}
  void text(std::string_view key, std::string_view value) { doc_.set(section_, key, value); }
  void integer(std::string_view key, int value) { text(key, EncodeInt(value)); }
  void flag(std::string_view key, bool value) { text(key, EncodeFlag(value)); }
  void colour(std::string_view key, Colour value) { text(key, EncodeColour(value)); }
  void formatList(std::string_view countKey, std::string_view prefix,
                  const std::optional<std::vector<std::string>>& list) {
    if (!list) {
      integer(countKey, -1);
      return;
    }
    integer(countKey, static_cast<int>(list->size()));
    for (std::size_t i = 0; i < list->size(); ++i) text(std::string(prefix) + std::to_string(i), (*list)[i]);
  }

 private:
  ProfileDocument& doc_;
  std::string_view section_;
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

void ReadTagBoxes(const ProfileDocument& doc, char page, FieldSwitches& boxes) {
  const SectionReader r(doc, "TagBoxes");
  for (const TagBoxKey& k : kTagBoxKeys) boxes[k.field] = r.flag(std::string(k.name) + page, boxes[k.field]);
}

void WriteTagBoxes(ProfileDocument& doc, char page, const FieldSwitches& boxes) {
  SectionWriter w(doc, "TagBoxes");
  for (const TagBoxKey& k : kTagBoxKeys) w.flag(std::string(k.name) + page, boxes[k.field]);
}

void ReadColumnLayout(const ProfileDocument& doc, std::string_view list, int columnCount, ColumnLayout& layout) {
  const std::string prefix(list);
  if (auto order = DecodeColumnOrder(SectionReader(doc, prefix + "ColOrder").text("ColOrder", ""), columnCount)) {
    layout.order = std::move(*order);
  }
  std::vector<int> widths = DecodeColumnWidths(SectionReader(doc, prefix + "ColWidth").text("ColWidth", ""), columnCount);
  // Stored widths replace the ones from the front; the rest stay as they were.
  if (widths.size() < layout.widths.size()) widths.insert(widths.end(), layout.widths.begin() + static_cast<std::ptrdiff_t>(widths.size()), layout.widths.end());
  layout.widths = std::move(widths);
}

void WriteColumnLayout(ProfileDocument& doc, std::string_view list, const ColumnLayout& layout) {
  const std::string prefix(list);
  SectionWriter(doc, prefix + "ColOrder").text("ColOrder", EncodeNumberList(layout.order));
  SectionWriter(doc, prefix + "ColWidth").text("ColWidth", EncodeNumberList(layout.widths));
}

// One list's export keys, e.g. "ID3v1Export", "ID3v1nExport", "bpromptID3v1".
void ReadExport(const SectionReader& r, std::string_view list, ExportSettings& exp) {
  const std::string name(list);
  const std::string stored = r.text(name + "Export", "");
  if (auto columns = DecodeExportColumns(stored, r.integer(name + "nExport", 0))) exp.columns = std::move(*columns);
  exp.showPageFirst = r.flag("bprompt" + name, exp.showPageFirst);
}

void WriteExport(SectionWriter& w, std::string_view list, const ExportSettings& exp) {
  const std::string name(list);
  w.text(name + "Export", EncodeNumberList(exp.columns));
  w.integer(name + "nExport", static_cast<int>(exp.columns.size()));
  w.flag("bprompt" + name, exp.showPageFirst);
}

// The eight colour keys in the program's order, each with the colour it holds.
struct ColourKey {
  const char* name;
  Colour ListColours::*member;
  bool id3v2;
};
// (The list is picked into a reference of its own first: GCC 12 gives a copy for a member
// pointer applied to a conditional expression.)
constexpr ColourKey kColourKeys[] = {
    {"crv1FClr", &ListColours::background, false},      {"crv1FTxtClr", &ListColours::text, false},
    {"crv1NoTagClr", &ListColours::noTagBackground, false}, {"crv1NoTagTxtClr", &ListColours::noTagText, false},
    {"crv2NoTagTxtClr", &ListColours::noTagText, true},   {"crv2NoTagClr", &ListColours::noTagBackground, true},
    {"crv2FTxtClr", &ListColours::text, true},           {"crv2FClr", &ListColours::background, true},
};

void ReadPreferences(const ProfileDocument& doc, Preferences& p) {
  const SectionReader r(doc, "Preferences");
  ReadExport(r, "ID3v1", p.id3v1Export);
  ReadExport(r, "ID3v2", p.id3v2Export);
  p.keepFileTimes = r.flag("bTime", p.keepFileTimes);
  p.loadAtStart = r.flag("bAutoLoad", p.loadAtStart);
  p.caseSymbols = r.text("casesymbols", p.caseSymbols);
  p.prefixWords = r.text("prefixwords", p.prefixWords);
  p.upperWords = r.text("upperwords", p.upperWords);
  p.lowerWords = r.text("lowerwords", p.lowerWords);
  for (const ColourKey& k : kColourKeys) {
    ListColours& colours = k.id3v2 ? p.id3v2Colours : p.id3v1Colours;
    colours.*k.member = r.colour(k.name, colours.*k.member);
  }
  p.showCopyPageFirst = r.flag("bpromptcopy", p.showCopyPageFirst);
  p.copyFields = DecodeCopyMask(r.text("arCopyTag", EncodeCopyMask(p.copyFields)));
  p.enqueueCommand = r.textOrDefault("EnqueueCommand", p.enqueueCommand);
  p.allmusicHost = r.textOrDefault("AllmusicHost", p.allmusicHost);
}

void WritePreferences(ProfileDocument& doc, const Preferences& p) {
  SectionWriter w(doc, "Preferences");
  WriteExport(w, "ID3v1", p.id3v1Export);
  WriteExport(w, "ID3v2", p.id3v2Export);
  w.flag("bTime", p.keepFileTimes);
  w.flag("bAutoLoad", p.loadAtStart);
  w.text("casesymbols", p.caseSymbols);
  w.text("prefixwords", p.prefixWords);
  w.text("upperwords", p.upperWords);
  w.text("lowerwords", p.lowerWords);
  for (const ColourKey& k : kColourKeys) {
    const ListColours& colours = k.id3v2 ? p.id3v2Colours : p.id3v1Colours;
    w.colour(k.name, colours.*k.member);
  }
  w.flag("bpromptcopy", p.showCopyPageFirst);
  w.text("arCopyTag", EncodeCopyMask(p.copyFields));
  w.text("EnqueueCommand", p.enqueueCommand);
  w.text("AllmusicHost", p.allmusicHost);
}

void ReadCustomFormat(const ProfileDocument& doc, CustomFormatSettings& f) {
  const SectionReader r(doc, "CustomFormat");
  f.useFilenameFormat = r.flag("CFChk", f.useFilenameFormat);
  f.filenameFormat = r.text("FilenameFormat", f.filenameFormat);
  f.fileFormats = r.formatList("FFlistcount", "FF");
  f.renameOptions.padTrackNumbers = r.flag("bUseLZero", f.renameOptions.padTrackNumbers);
  f.renameOptions.padBelow10 = r.text("leadzero1", f.renameOptions.padBelow10);
  f.renameOptions.padBelow100 = r.text("leadzero2", f.renameOptions.padBelow100);
  f.renameOptions.appendBitrate = r.flag("bappendbit", f.renameOptions.appendBitrate);
  f.renameOptions.appendChannelMode = r.flag("bappendmode", f.renameOptions.appendChannelMode);
  f.useDirFormat = r.flag("DFChk", f.useDirFormat);
  f.dirFormat = r.text("DirFormat", f.dirFormat);
  f.dirFormats = r.formatList("DFlistcount", "DF");
}

void WriteCustomFormat(ProfileDocument& doc, const CustomFormatSettings& f) {
  SectionWriter w(doc, "CustomFormat");
  w.flag("CFChk", f.useFilenameFormat);
  w.text("FilenameFormat", f.filenameFormat);
  w.formatList("FFlistcount", "FF", f.fileFormats);
  w.flag("bUseLZero", f.renameOptions.padTrackNumbers);
  w.text("leadzero1", f.renameOptions.padBelow10);
  w.text("leadzero2", f.renameOptions.padBelow100);
  w.flag("bappendbit", f.renameOptions.appendBitrate);
  w.flag("bappendmode", f.renameOptions.appendChannelMode);
  w.flag("DFChk", f.useDirFormat);
  w.text("DirFormat", f.dirFormat);
  w.formatList("DFlistcount", "DF", f.dirFormats);
}

}  // namespace

Settings ReadSettings(const ProfileDocument& doc, Settings s) {
  // 1. The editor pages' tag boxes, and the picture folder that is only carried along.
  ReadTagBoxes(doc, '1', s.id3v1TagBoxes);
  ReadTagBoxes(doc, '2', s.id3v2TagBoxes);
  s.openDialog.pictureFolder = SectionReader(doc, "OpenDlg").text("InitialPicPath", s.openDialog.pictureFolder);
  // 2. The column layouts of the two lists.
  ReadColumnLayout(doc, "ID3v1", kID3v1ColumnCount, s.id3v1Columns);
  ReadColumnLayout(doc, "ID3v2", kID3v2ColumnCount, s.id3v2Columns);
  // 3. The open dialog.
  const SectionReader open(doc, "OpenDlg");
  s.openDialog.loadedFolder = open.text("InitialPath", s.openDialog.loadedFolder);
  s.openDialog.includeSubfolders = open.flag("Recursesubdir", s.openDialog.includeSubfolders);
  s.openDialog.filterIndex = open.integer("nFilterIndex", s.openDialog.filterIndex);
  // 4. - 7.
  ReadPreferences(doc, s.preferences);
  ReadCustomFormat(doc, s.customFormat);
  s.currentTab = SectionReader(doc, "CurrentTab").integer("nTab", s.currentTab);
  const SectionReader window(doc, "Version 1.2");
  WindowPlacement& wp = s.placement;
  wp.flags = window.integer("flags", wp.flags);
  wp.showState = window.integer("showCmd", wp.showState);
  wp.left = window.integer("x1", wp.left);
  wp.top = window.integer("y1", wp.top);
  wp.right = window.integer("x2", wp.right);
  wp.bottom = window.integer("y2", wp.bottom);
  wp.lowerHeight = window.integer("LowerHeight", wp.lowerHeight);
  return s;
}

void WriteSettings(const Settings& s, ProfileDocument& doc) {
  SectionWriter window(doc, "Version 1.2");
  window.integer("flags", s.placement.flags);
  window.integer("showCmd", s.placement.showState);
  window.integer("x1", s.placement.left);
  window.integer("y1", s.placement.top);
  window.integer("x2", s.placement.right);
  window.integer("y2", s.placement.bottom);
  window.integer("LowerHeight", s.placement.lowerHeight);

  WriteColumnLayout(doc, "ID3v1", s.id3v1Columns);
  WriteColumnLayout(doc, "ID3v2", s.id3v2Columns);

  SectionWriter open(doc, "OpenDlg");
  open.text("InitialPath", s.openDialog.loadedFolder);
  open.flag("Recursesubdir", s.openDialog.includeSubfolders);
  open.text("InitialPicPath", s.openDialog.pictureFolder);
  open.integer("nFilterIndex", s.openDialog.filterIndex);

  SectionWriter(doc, "CurrentTab").integer("nTab", s.currentTab);
  WriteCustomFormat(doc, s.customFormat);
  WriteTagBoxes(doc, '1', s.id3v1TagBoxes);
  WriteTagBoxes(doc, '2', s.id3v2TagBoxes);
  WritePreferences(doc, s.preferences);
}

}  // namespace virelo
