// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QString>

namespace virelo::ui {

// The characters of `text` that `font`, with the fallback fonts the system offers for it,
// cannot draw (each once, in the order they come): what would show as empty boxes. A
// picture of the window is made only when the file names and tags it shows have none.
QString MissingGlyphs(const QString& text, const QFont& font);

}  // namespace virelo::ui
