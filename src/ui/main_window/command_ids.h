// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace virelo::ui {

// The commands of the main window's menu, its buttons, its keys and the lists' context
// menu. The numbers are the control ids that name the actions (objectName "action32830").
enum CommandId : int {
  kOpenDirectory = 32813,
  kPlay = 32782,
  kEnqueue = 32793,
  kOpenFileLocation = 32790,
  kRenameFile = 32787,
  kDeleteFile = 32804,
  kExit = 32807,
  kWriteTags = 32830,
  kRemoveTags = 32831,
  kCorrectCase = 32825,
  kEmptyFields = 32821,
  kSelectAllFields = 32826,
  kSelectNoFields = 32827,
  kInvertFields = 32828,
  kSelectAllFiles = 32812,
  kInvertFileSelection = 32839,
  kTabId3v1 = 32814,
  kTabId3v2 = 32815,
  kTabLyrics = 32816,
  kSwitchFocus = 32838,
  kRefresh = 32808,
  kCopyV1ToV2 = 32822,
  kCopyV2ToV1 = 32823,
  kSynchronize = 32824,
  kCleanFilenames = 32820,
  kCorrectCaseOfTags = 32841,
  kCleanId3v1Tags = 32845,
  kCreateDirectory = 32819,
  kExportData = 32818,
  kLookUpArtist = 32835,
  kLookUpAlbum = 32836,
  kLookUpTitle = 32837,
  kRemoveNonId3Tags = 32834,
  kUseFilenameFormat = 32832,
  kUseDirFormat = 32833,
  kFormatOptions = 32829,
  kExportTagsOptions = 32844,
  kCorrectCaseOptions = 32842,
  kCopyTagsOptions = 32843,
  kPreferences = 32811,
  kViewHomePage = 32810,
  kAbout = 32809,
  kHelpContents = 32850,  // the help page (the Help menu's own item)
  kUndo = 57643,          // takes back the last batch (the Edit menu's first item)
  kFilterFiles = 32870,   // focuses the filter box above the lists

  // The lists' context menu: items of their own, and those that run a main-window command.
  kListWriteTags = 32786,
  kListRemoveTags = 32788,
  kListRemoveNonId3Tags = 32803,
  kListCleanFilenames = 32789,
  kListCopyV1ToV2 = 32800,
  kListCopyV2ToV1 = 32802,
  kListSynchronize = 32801,
  kListRefresh = 32792,
  kListPreferences = 32805,
  kListSelectAllItems = 32794,
  kListInvertSelection = 32840,
  kListExportData = 32795,
  kListLookUpArtist = 32797,
  kListLookUpAlbum = 32798,
  kListLookUpTitle = 32799,
};

}  // namespace virelo::ui
