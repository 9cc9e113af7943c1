// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace virelo::ui {

// Qt 6.4 does not hand objectNames to assistive technology; scripts that drive the program
// through it find each control by its id ("button1052") copied into its accessible
// description. Once installed, every widget of every window gets it when it is first
// polished (just before it is first shown): the main window, the sheets and dialogs, and
// pages built later. A description set by the program stays. Installing twice does nothing.
void PublishIdsInEveryWindow();

}  // namespace virelo::ui
