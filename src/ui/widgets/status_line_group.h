// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QGroupBox>
#include <QString>

namespace virelo::ui {

// The "Status:" group of the main window, whose caption is the status line. A status line
// longer than the group is shown cut with "…" (its full text in the tooltip and the
// accessible name), so that a long message never widens the panel beside the editor.
class StatusLineGroup : public QGroupBox {
  Q_OBJECT

 public:
  explicit StatusLineGroup(const QString& text, QWidget* parent = nullptr);

  void setStatusText(const QString& text);
  const QString& statusText() const { return text_; }

  // Sized by its contents alone: the caption takes the width the group is given.
  QSize minimumSizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void showCaption();

  QString text_;
};

}  // namespace virelo::ui
