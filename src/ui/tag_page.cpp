/*
 * Constructs a tag editor page that holds its tab and references to the shared editor values and
 * settings. Its other methods return fixed results: takeValues true, checkModified false, tagBoxes
 * all fields on.
 */
#include "ui/tag_page.h"

namespace virelo::ui {

// The page keeps references, so the editor values and settings must outlive it.
TagPage::TagPage(Tab tab, EditorValues& editor, const Settings& settings, QWidget* parent)
    : QWidget(parent), tab_(tab), editor_(editor), settings_(settings) {}

void TagPage::fillFromRow(const Workspace&, int) {}
bool TagPage::takeValues() { return true; }
void TagPage::showFieldStates() {}
bool TagPage::checkModified() { return false; }
void TagPage::setIgnoreOnce() { ignoreOnce_ = true; }
FieldSwitches TagPage::tagBoxes() const { return kAllFieldsOn; }
void TagPage::correctCase() {}
void TagPage::empty() {}
void TagPage::selectAll() {}
void TagPage::selectNone() {}
void TagPage::invert() {}

}  // namespace virelo::ui
