// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QString>
#include <QWidget>

class QPainter;

namespace virelo::ui {

// The bar over the page area of the preferences dialog: the current page's caption in bold
// on the left, over a gradient from black to the button-face colour, and the product name
// embossed on the right.
class PreferencesCaptionBar : public QWidget {
  Q_OBJECT

 public:
  explicit PreferencesCaptionBar(const QString& constantText, QWidget* parent = nullptr);

  void setCaption(const QString& caption);
  QString caption() const { return caption_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void paintGradient(QPainter& painter) const;

  QString caption_;
  QString constantText_;
  QFont captionFont_;
  QFont constantFont_;
};

}  // namespace virelo::ui
