// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's commands by id: the menus, the buttons, the keys and the lists' menus
// all end here, and each id runs one command of the window or one core operation on the
// selected files.
#include <QCheckBox>
#include <QTabWidget>

#include "operations/clean_filenames.h"
#include "operations/clean_id3v1_tags.h"
#include "operations/correct_case_of_tags.h"
#include "operations/create_directories.h"
#include "operations/remove_non_id3_tags.h"
#include "operations/remove_tags.h"
#include "operations/sync_tags.h"
#include "ui/editor/tag_page.h"
#include "ui/lists/file_list_pane.h"
#include "ui/lists/list_filter_bar.h"
#include "ui/main_window/main_window.h"

namespace virelo::ui {

// Every id ends in one call, and a list context-menu id shares its case with the menu id of the
// same name, so both run the same code. Core operations go through runBatch, which does nothing
// while a load or a batch runs. Tab, selection and field commands do not check idle(). An unknown
// id reaches default and does nothing.
void MainWindow::runCommand(int id) {
  switch (id) {
    case kOpenDirectory: openDirectory(); break;
    // refreshList runs with openDirectory false here, so after the load both tag pages ignore
    // their marks once, which Open Directory does not do.
    case kRefresh: case kListRefresh: refreshList(); break;
    case kWriteTags: case kListWriteTags: writeTags(); break;
    case kUndo: undoLastBatch(); break;
    case kRenameFile: renameFiles(); break;
    case kExit: cancelPath(); break;
    // With true as the second argument, runBatch gives the focus back to the current list after
    // the batch, as for Remove Tags and Clean Filenames. The other batches here leave the focus
    // where it was.
    case kRemoveTags: case kListRemoveTags: runBatch([this] { RemoveTags(*ctx_); }, true); break;
    case kRemoveNonId3Tags: case kListRemoveNonId3Tags: runBatch([this] { RemoveNonID3Tags(*ctx_); }); break;
    case kCleanFilenames: case kListCleanFilenames: runBatch([this] { CleanFilenames(*ctx_); }, true); break;
    case kCorrectCaseOfTags: runBatch([this] { CorrectCaseOfTags(*ctx_); }); break;
    case kCleanId3v1Tags: runBatch([this] { CleanID3v1Tags(*ctx_); }); break;
    case kCreateDirectory: createDirectories(); break;
    case kCopyV1ToV2: case kListCopyV1ToV2: copyTags(CopyDirection::v1ToV2); break;
    case kCopyV2ToV1: case kListCopyV2ToV1: copyTags(CopyDirection::v2ToV1); break;
    case kSynchronize: case kListSynchronize: runBatch([this] { SyncTags(*ctx_); }); break;
    case kDeleteFile: deleteFiles(); break;
    // Both the menu id and the list id export the list of the current tab; exportData returns at
    // once while the window is busy.
    case kExportData: exportData(ctx_->currentList()); break;
    case kListExportData: exportData(ctx_->currentList()); break;
    // The tab is chosen by its position in tabs_: 0, 1 and 2, in the order the three tab ids name.
    case kTabId3v1: tabs_->setCurrentIndex(0); break;
    case kTabId3v2: tabs_->setCurrentIndex(1); break;
    case kTabLyrics: tabs_->setCurrentIndex(2); break;
    case kSwitchFocus: switchFocus(); break;
    case kSelectAllFiles: currentListPane()->selectAllItems(); break;
    case kInvertFileSelection: currentListPane()->invertSelection(); break;
    case kFilterFiles: filterBar_->focusBox(); break;
    // The field commands act on the page that currentTagPage returns, and do nothing when it
    // returns none.
    case kCorrectCase: if (TagPage* p = currentTagPage()) p->correctCase(); break;
    case kEmptyFields: if (TagPage* p = currentTagPage()) p->empty(); break;
    case kSelectAllFields: if (TagPage* p = currentTagPage()) p->selectAll(); break;
    case kSelectNoFields: if (TagPage* p = currentTagPage()) p->selectNone(); break;
    case kInvertFields: if (TagPage* p = currentTagPage()) p->invert(); break;
    // Toggling the box emits toggled, which loadFormats connected to onUseFormat, so the combo
    // box, the menu action and the operation context follow the new state.
    case kUseFilenameFormat: useFilenameFormat_->toggle(); break;
    case kUseDirFormat: useDirFormat_->toggle(); break;
    case kPlay: playCurrentFile(); break;
    case kOpenFileLocation: openFileLocation(); break;
    case kAbout: showAbout(); break;
    case kExportTagsOptions:
      // The ID3v1 tab opens the ID3v1 export page; any other tab, including Lyrics, opens the
      // ID3v2 page.
      runPreferences(ctx_->currentTab == Tab::id3v1 ? PreferencesPage::id3v1Export : PreferencesPage::id3v2Export);
      break;
    case kCorrectCaseOptions: runPreferences(PreferencesPage::correctCase); break;
    case kFormatOptions: formatOptions(); break;
    case kCopyTagsOptions: runPreferences(PreferencesPage::copyTags); break;
    case kPreferences: case kListPreferences:
      runPreferences(ctx_->currentTab == Tab::id3v1 ? PreferencesPage::id3v1Columns : PreferencesPage::id3v2Columns);
      break;
    case kEnqueue: enqueueFiles(); break;
    case kLookUpArtist: case kListLookUpArtist: lookUp(LookUpKind::artist); break;
    case kLookUpAlbum: case kListLookUpAlbum: lookUp(LookUpKind::album); break;
    case kLookUpTitle: case kListLookUpTitle: lookUp(LookUpKind::title); break;
    // Virelo's home page is its help page, shipped with the program.
    case kViewHomePage: case kHelpContents: showHelp(); break;
    default: break;
  }
}

}  // namespace virelo::ui
