// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/preferences/preferences_caption_bar.h"

#include <algorithm>

#include <QPainter>

namespace virelo::ui {

namespace {

constexpr int kMargin = 5;

QFont BoldFont(int pixelHeight) {
  QFont font(QStringLiteral("Verdana"));
  font.setPixelSize(pixelHeight);
  font.setBold(true);
  return font;
}

}  // namespace

// The caption starts empty and is drawn only once setCaption() is called; the fixed text uses an
// 18 px font and the caption a 14 px one. The fixed vertical policy holds the bar at the height
// from sizeHint(), while its width follows the layout.
PreferencesCaptionBar::PreferencesCaptionBar(const QString& constantText, QWidget* parent)
    : QWidget(parent), constantText_(constantText), captionFont_(BoldFont(14)), constantFont_(BoldFont(18)) {
  setObjectName(QStringLiteral("static1009"));
  setAccessibleName(QStringLiteral("Page"));
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

// update() only schedules a repaint, so several calls in a row cost a single paint. The caption
// also becomes the accessible description, so a screen reader hears the same text the bar shows.
void PreferencesCaptionBar::setCaption(const QString& caption) {
  caption_ = caption;
  setAccessibleDescription(caption);
  update();
}

// The height is the line height of the larger, fixed-text font plus kMargin above and below: a
// font height of 22 gives 32. The width of 200 is only a hint, because the horizontal policy is
// Expanding.
QSize PreferencesCaptionBar::sizeHint() const { return {200, QFontMetrics(constantFont_).height() + 2 * kMargin}; }

// Vertical bands of width max(1, width / 128); each band's share of the button face grows
// with the square of its distance from the left edge, so the dark part stays narrow.
void PreferencesCaptionBar::paintGradient(QPainter& painter) const {
  const QColor face = palette().color(QPalette::Button);
  // Clamping to 1 keeps the division by w below from dividing by zero while the widget has no
  // width yet.
  const int w = std::max(width(), 1);
  const int band = std::max(1, w / 128);
  for (int x = 0; x < w; x += band) {
    // With w = 256 the band is 2; at x = 128 the share is 0.5 and f is 0.25, so that band gets a
    // quarter of each channel of the button face.
    const double share = static_cast<double>(x) / w;
    const double f = share * share;
    painter.fillRect(x, 0, band, height(),
                     QColor(static_cast<int>(face.red() * f), static_cast<int>(face.green() * f),
                            static_cast<int>(face.blue() * f)));
  }
}

void PreferencesCaptionBar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  paintGradient(painter);
  // The rectangle is inset only left and right and keeps the full height, so AlignVCenter centres
  // both texts in the bar.
  const QRect text = rect().adjusted(kMargin, 0, -kMargin, 0);
  painter.setFont(constantFont_);
  painter.setPen(palette().color(QPalette::Light));
  // The Light copy is drawn one pixel down and to the right, then the Dark copy over it in place;
  // reversing the order would hide the embossed edge.
  painter.drawText(text.translated(1, 1), Qt::AlignRight | Qt::AlignVCenter, constantText_);
  painter.setPen(palette().color(QPalette::Dark));
  painter.drawText(text, Qt::AlignRight | Qt::AlignVCenter, constantText_);
  painter.setFont(captionFont_);
  // The caption is left-aligned, where the gradient is darkest, and drawn in the button face
  // colour.
  painter.setPen(palette().color(QPalette::Button));
  painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, caption_);
}

}  // namespace virelo::ui
