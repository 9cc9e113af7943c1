/*
 * Keeps a reference to the shared editor values; showing lyrics and taking values do nothing, and
 * checkEdited always answers false.
 */
#include "ui/lyrics_page.h"

namespace virelo::ui {

LyricsPage::LyricsPage(EditorValues& editor, QWidget* parent) : QWidget(parent), editor_(editor) {}
void LyricsPage::showLyrics(const std::string&) {}
void LyricsPage::takeValues() {}
bool LyricsPage::checkEdited() { return false; }

}  // namespace virelo::ui
