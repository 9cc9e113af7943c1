// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "settings/column_lists.h"
#include "settings/rename_options.h"
#include "settings/value_encodings.h"
#include "textcase/case_settings.h"

namespace virelo {

// Every value the settings file holds, with its default. The program reads them once at
// start (LoadSettings) into the objects that use them and writes them all back at exit
// (SaveSettings). The comments name each value's key.

// Section "Version 1.2": the main window's placement. -1 means "not stored"; the window
// applies a placement only when none of the six is -1.
struct WindowPlacement {
  int flags = -1;      // "flags"
  int showState = -1;  // "showCmd": maximized (3) or normal (1)
  int left = -1;       // "x1": left edge of the normal position
  int top = -1;        // "y1": top edge
  int right = -1;      // "x2": right edge
  int bottom = -1;     // "y2": bottom edge
  // "LowerHeight": the height of the area under the lists (editor pages, status, MPEG info,
  // formats) where the user left the split between the two; -1: not stored (the window
  // gives the lists the larger share). Not part of the placement proper: a file written
  // before the split existed still places the window.
  int lowerHeight = -1;
  bool isComplete() const { return flags != -1 && showState != -1 && left != -1 && top != -1 && right != -1 && bottom != -1; }
  bool operator==(const WindowPlacement&) const = default;
};

// Sections "ID3v1ColOrder"/"ID3v1ColWidth" and "ID3v2ColOrder"/"ID3v2ColWidth", keys
// "ColOrder" and "ColWidth": a file list's column layout.
struct ColumnLayout {
  std::vector<int> order;   // display order, one entry per column
  std::vector<int> widths;  // widths of the first widths.size() columns; the others keep theirs
  bool operator==(const ColumnLayout&) const = default;
};

// Section "OpenDlg".
struct OpenDialogSettings {
  std::string loadedFolder;        // "InitialPath": the loaded folder (default: the home folder)
  bool includeSubfolders = false;  // "Recursesubdir": load subfolders too
  int filterIndex = 1;             // "nFilterIndex": filter of the "Directory" file dialog
  std::string pictureFolder;       // "InitialPicPath": where the cover chooser starts, the folder of the last picture chosen (default: the home folder)
  bool operator==(const OpenDialogSettings&) const = default;
};

// Section "CustomFormat": the stored formats and the rename options. The format texts are
// kept exactly as stored; the format parsers check them after loading (an empty or
// rejected selected format falls back to its default, rejected list entries are dropped,
// a list that was never stored becomes the list of the default format alone).
struct CustomFormatSettings {
  bool useFilenameFormat = false;  // "CFChk": "Use Filename Format"
  std::string filenameFormat;      // "FilenameFormat": the selected filename format
  // "FFlistcount" and "FF0", "FF1", ...: the stored filename formats in list order;
  // nothing when none are stored (count -1).
  std::optional<std::vector<std::string>> fileFormats;
  RenameOptions renameOptions;  // "bUseLZero", "leadzero1", "leadzero2", "bappendbit", "bappendmode"
  bool useDirFormat = false;  // "DFChk": "Use Directory Format"
  std::string dirFormat;      // "DirFormat": the selected directory format
  // "DFlistcount" and "DF0", "DF1", ...: the stored directory formats; nothing when none.
  std::optional<std::vector<std::string>> dirFormats;
  bool operator==(const CustomFormatSettings&) const = default;
};

// Export settings of one list (section "Preferences").
struct ExportSettings {
  std::vector<int> columns;  // "ID3v1Export"/"ID3v2Export" with the count "ID3v1nExport"/"ID3v2nExport"
  bool showPageFirst = true;  // "bpromptID3v1"/"bpromptID3v2": show the export page first
  bool operator==(const ExportSettings&) const = default;
};

// The four colours of one list, each as 0x00BBGGRR (section "Preferences").
struct ListColours {
  Colour background = 0x00fff5e7;       // "crv1FClr"/"crv2FClr": background of alternate rows
  Colour text = 0;                      // "crv1FTxtClr"/"crv2FTxtClr": text of alternate rows
  Colour noTagBackground = 0x00e8e8e8;  // "crv1NoTagClr"/"crv2NoTagClr": background of untagged rows
  Colour noTagText = 0x005063af;        // "crv1NoTagTxtClr"/"crv2NoTagTxtClr": text of untagged rows
  bool operator==(const ListColours&) const = default;
};

// Section "Preferences".
struct Preferences {
  static constexpr std::string_view kDefaultAllmusicHost = "www.allmusic.com";
  static constexpr std::string_view kDefaultID3v1Encoding = "ISO-8859-1";

  ExportSettings id3v1Export{DefaultExportColumns(kID3v1ColumnCount)};
  ExportSettings id3v2Export{DefaultExportColumns(kID3v2ColumnCount)};
  bool keepFileTimes = false;  // "bTime": keep the files' time stamps
  bool loadAtStart = false;    // "bAutoLoad": load "InitialPath" at start
  // The case correction texts; their defaults are those of the case corrector.
  std::string caseSymbols{kDefaultCaseSymbols};  // "casesymbols"
  std::string prefixWords{kDefaultPrefixWords};  // "prefixwords"
  std::string upperWords{kDefaultUpperWords};    // "upperwords"
  std::string lowerWords{kDefaultLowerWords};    // "lowerwords"
  ListColours id3v1Colours;
  ListColours id3v2Colours;
  bool showCopyPageFirst = true;            // "bpromptcopy": show the copy page first
  FieldSwitches copyFields = kAllFieldsOn;  // "arCopyTag": the fields a copy copies
  // "EnqueueCommand": the command that hands files to a player, the file path appended
  // as one more argument. Missing or empty: the first installed of the known players
  // (empty when none is installed).
  std::string enqueueCommand;
  std::string allmusicHost{kDefaultAllmusicHost};  // "AllmusicHost": host of the look-up address
  // The window's preview of a batch before it runs, per command group: "PreviewRenames" for
  // Rename Files and Create Directory, "PreviewTagsFromNames" for Write Tags with a format.
  bool previewRenames = true;
  bool previewTagsFromNames = false;
  // "ID3v1Encoding": the iconv name of the code page of ID3v1 and Lyrics3 texts
  // (settings/id3v1_encoding.h); missing or empty: ISO-8859-1.
  std::string id3v1Encoding{kDefaultID3v1Encoding};
  bool operator==(const Preferences&) const = default;
};

struct Settings {
  WindowPlacement placement;
  ColumnLayout id3v1Columns{DefaultColumnOrder(kID3v1ColumnCount), {}};
  ColumnLayout id3v2Columns{DefaultColumnOrder(kID3v2ColumnCount), {}};
  OpenDialogSettings openDialog;
  int currentTab = 0;  // section "CurrentTab", key "nTab": 0 ID3v1.1, 1 ID3v2.x, 2 Lyrics
  CustomFormatSettings customFormat;
  // Section "TagBoxes": the field check boxes of the two editor pages ("Title1" ...
  // "Track1", "Title2" ... "Track2").
  FieldSwitches id3v1TagBoxes = kAllFieldsOn;
  FieldSwitches id3v2TagBoxes = kAllFieldsOn;
  Preferences preferences;
  bool operator==(const Settings&) const = default;
};

// When the installed players are looked for, to fill an unset "EnqueueCommand": when the
// settings are made (the window, and the listing of the settings), or only by whatever
// hands files to a player, when it does (DefaultEnqueueCommand): a command line that
// never plays anything then spends no look through every PATH folder.
enum class PlayerLookup { atStart, whenUsed };

// The settings of a first start: the members' defaults, with the home folder as loaded
// and picture folder and, with PlayerLookup::atStart, the first installed player as
// enqueue command (left empty otherwise).
Settings DefaultSettings(PlayerLookup lookup = PlayerLookup::atStart);

// The enqueue command of the first installed known player, or empty.
std::string DefaultEnqueueCommand();

}  // namespace virelo
