// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QComboBox>
#include <QStringList>

namespace virelo::ui {

// A drop-down of texts that are read whole (the stored formats): its list opens at least
// as wide as its longest item, and its tooltip holds the current item's full text, also
// when the closed box is narrower than a long one.
class FullTextComboBox : public QComboBox {
  Q_OBJECT

 public:
  explicit FullTextComboBox(QWidget* parent = nullptr);

  // Shows `texts` with the item `current` chosen, without telling of the change.
  void setItems(const QStringList& texts, int current);
  // The closed box is never narrower than `text` needs (the default item).
  void fitText(const QString& text);
  // The width the open list needs to show its longest item whole.
  int popupWidthNeeded() const;

  void showPopup() override;
};

}  // namespace virelo::ui
