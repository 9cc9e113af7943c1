// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/missing_glyphs.h"

#include <QGlyphRun>
#include <QTextLayout>

namespace virelo::ui {

namespace {

// True when every glyph Qt chose for the character is a real one: glyph 0 of a font is
// its "missing character" box.
bool CanDraw(const QString& character, const QFont& font) {
  QTextLayout layout(character, font);
  layout.beginLayout();
  layout.createLine();
  layout.endLayout();
  const QList<QGlyphRun> runs = layout.glyphRuns();
  if (runs.isEmpty()) return false;
  for (const QGlyphRun& run : runs) {
    for (quint32 glyph : run.glyphIndexes()) {
      if (glyph == 0) return false;
    }
  }
  return true;
}

}  // namespace

QString MissingGlyphs(const QString& text, const QFont& font) {
  QString missing;
  for (const uint ucs4 : text.toUcs4()) {
    const auto code = static_cast<char32_t>(ucs4);
    const QString character = QString::fromUcs4(&code, 1);
    if (QChar::isSpace(code) || QChar::category(code) == QChar::Other_Control) continue;
    if (!missing.contains(character) && !CanDraw(character, font)) missing += character;
  }
  return missing;
}

}  // namespace virelo::ui
