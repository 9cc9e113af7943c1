/*
 * Builds an empty widget whose showRow takes a row and ignores it.
 */
#include "ui/mpeg_info_panel.h"

namespace virelo::ui {

MpegInfoPanel::MpegInfoPanel(QWidget* parent) : QWidget(parent) {}
void MpegInfoPanel::showRow(const Workspace&, ListKind, int) {}

}  // namespace virelo::ui
