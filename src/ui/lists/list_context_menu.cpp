// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/lists/list_context_menu.h"

#include <QMenu>

#include "ui/main_window/command_ids.h"

namespace virelo::ui {

namespace {

// An id of 0 marks a separator; AddItems reads only the id then, so its text stays null.
struct MenuItem {
  int id;  // 0: a separator
  const char* text;
};

// The access keys are the main menu's for the same commands, and unique in each menu.
constexpr MenuItem kItems[] = {
    {kPlay, "&Play"},
    {kEnqueue, "En&queue in Player"},
    {kOpenFileLocation, "Open File &Location"},
    {0, nullptr},
    {kListSelectAllItems, "Select &All Items"},
    {kListInvertSelection, "&Invert Selection"},
    {0, nullptr},
    {kListWriteTags, "&Write Tags"},
    {kRenameFile, "&Rename Files"},
    {kListRemoveTags, "Re&move Tags"},
    {kListRemoveNonId3Tags, "Remove All &Non-ID3 Tags"},
    {kListCleanFilenames, "&Clean Filenames"},
    {0, nullptr},
    {kListCopyV1ToV2, "Copy ID3v1.1----> ID3v&2.x"},
    {kListCopyV2ToV1, "Copy ID3v&1.1<---- ID3v2.x"},
    {kListSynchronize, "&Synchronize Tags"},
    {0, nullptr},
    {kDeleteFile, "&Delete File"},
    {kListExportData, "E&xport Data"},
};

// These three go into the submenu, not the menu itself.
constexpr MenuItem kLookUps[] = {
    {kListLookUpArtist, "&Artist"},
    {kListLookUpAlbum, "Al&bum"},
    {kListLookUpTitle, "&Title/Song"},
};

constexpr MenuItem kClosingItems[] = {
    {0, nullptr},
    {kListRefresh, "Re&fresh List"},
    {kListPreferences, "Pr&eferences"},
};

// Items are added in array order; each action is named "action" plus its id and holds the id as
// data, so whoever handles a triggered action can read its command.
template <std::size_t N>
void AddItems(QMenu& menu, const MenuItem (&items)[N]) {
  for (const MenuItem& item : items) {
    if (item.id == 0) {
      menu.addSeparator();
      continue;
    }
    QAction* action = menu.addAction(QString::fromUtf8(item.text));
    action->setObjectName(QStringLiteral("action%1").arg(item.id));
    action->setData(item.id);
  }
}

}  // namespace

// The parent owns the menu. The look-up submenu sits between the main items and the closing ones,
// so Refresh List and Preferences end the menu below a separator.
QMenu* CreateListContextMenu(QWidget* parent) {
  auto* menu = new QMenu(parent);
  menu->setObjectName(QStringLiteral("menu135"));
  AddItems(*menu, kItems);
  QMenu* lookUps = menu->addMenu(QStringLiteral("&View Allmusic Info for"));
  AddItems(*lookUps, kLookUps);
  AddItems(*menu, kClosingItems);
  return menu;
}

}  // namespace virelo::ui
