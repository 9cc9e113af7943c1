// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/editor/cover_panel.h"

#include <QBuffer>
#include <QByteArray>
#include <QHBoxLayout>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/editor/cover_thumbnail.h"

namespace virelo::ui {

namespace {

// The thumbnail label is set 4 pixels larger in each direction than this, leaving 2 pixels on each
// side around the picture.
constexpr int kThumbnailSize = 64;

struct Decoded {
  QImage image;
  QSize size;  // the picture's own pixel size; invalid when Qt cannot read it
};

// The picture decoded for display, scaled to the thumbnail; its bytes stay as stored.
Decoded DecodeForDisplay(const std::string& bytes) {
  // fromRawData does not copy, so the buffer reads straight from `bytes`; all reading ends before
  // this function returns.
  QByteArray data = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  Decoded decoded;
  // The size comes from the image header, before any decoding. Setting a scaled size before read()
  // makes the reader scale while it decodes. For example, 640 × 480 kept in aspect within 64 × 64
  // becomes 64 × 48.
  decoded.size = reader.size();
  if (decoded.size.isValid()) {
    reader.setScaledSize(decoded.size.scaled(kThumbnailSize, kThumbnailSize, Qt::KeepAspectRatio));
  }
  decoded.image = reader.read();
  // A header that reads but data that does not decode ends with QSize(), whose width and height
  // are -1. That is what the caption is then given.
  if (decoded.image.isNull()) decoded.size = QSize();
  return decoded;
}

}  // namespace

CoverPanel::CoverPanel(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("coverPanel"));
  // A strip under the fields: the thumbnail, and beside it what the picture is and the
  // buttons, so that the page grows by no more than a thumbnail's height.
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  thumbnail_ = new CoverThumbnail(this);
  thumbnail_->setObjectName(QStringLiteral("coverThumbnail"));
  thumbnail_->setFixedSize(kThumbnailSize + 4, kThumbnailSize + 4);
  // The drop is passed on as the panel's own signal, so the main window connects to the panel
  // only.
  connect(thumbnail_, &CoverThumbnail::fileDropped, this, &CoverPanel::pictureDropped);
  layout->addWidget(thumbnail_, 0, Qt::AlignTop);
  auto* column = new QVBoxLayout;
  caption_ = new QLabel(this);
  caption_->setObjectName(QStringLiteral("coverCaption"));
  caption_->setWordWrap(true);
  column->addWidget(caption_);
  sharing_ = new QLabel(this);
  sharing_->setObjectName(QStringLiteral("coverSharing"));
  sharing_->setWordWrap(true);
  column->addWidget(sharing_);
  auto* buttons = new QHBoxLayout;
  connect(addButton(QStringLiteral("Set..."), QStringLiteral("Set the front cover of the selected files"),
                    QStringLiteral("coverSetButton")),
          &QPushButton::clicked, this, &CoverPanel::setRequested);
  connect(addButton(QStringLiteral("Extract..."), QStringLiteral("Extract the covers of the selected files"),
                    QStringLiteral("coverExtractButton")),
          &QPushButton::clicked, this, &CoverPanel::extractRequested);
  connect(addButton(QStringLiteral("Remove"), QStringLiteral("Remove the front covers of the selected files"),
                    QStringLiteral("coverRemoveButton")),
          &QPushButton::clicked, this, &CoverPanel::removeRequested);
  // At this point the three buttons made by addButton are the only push buttons among the panel's
  // children.
  for (QPushButton* button : findChildren<QPushButton*>()) buttons->addWidget(button);
  buttons->addStretch(1);
  column->addLayout(buttons);
  column->addStretch(1);
  layout->addLayout(column, 1);
  // Shows the empty view: no failure and no cover, so the thumbnail reads "No picture" and has an
  // accessible name before any file is shown.
  showCovers({});
}

QPushButton* CoverPanel::addButton(const QString& text, const QString& name, const QString& id) {
  auto* button = new QPushButton(text, this);
  button->setObjectName(id);
  button->setAccessibleName(name);
  button->setToolTip(name + QLatin1Char('.'));
  button->setAutoDefault(true);  // Enter on a focused button presses it, as elsewhere on the page
  // A narrow window takes its width from the text boxes, never from these captions.
  button->setMinimumWidth(button->sizeHint().width());
  return button;
}

void CoverPanel::showNoCover(const QString& text) {
  thumbnail_->setPixmap({});
  thumbnail_->setText(text);
}

void CoverPanel::showCovers(const CoverView& view) {
  QString caption;
  // A read failure takes precedence over any cover. A cover that Qt cannot decode still gets a
  // caption built from the core's data.
  if (!view.failure.empty()) {
    showNoCover(QStringLiteral("The picture cannot be read."));
    caption = QString::fromStdString(view.failure);
  } else if (!view.cover) {
    showNoCover(QStringLiteral("No picture"));
  } else {
    const Decoded decoded = DecodeForDisplay(view.cover->bytes);
    if (decoded.image.isNull()) {
      showNoCover(QStringLiteral("This picture cannot be shown."));
    } else {
      thumbnail_->setText({});
      thumbnail_->setPixmap(QPixmap::fromImage(decoded.image));
    }
    caption = QString::fromStdString(PictureCaption(*view.cover, decoded.size.width(), decoded.size.height()));
  }
  caption_->setText(caption);
  sharing_->setText(QString::fromStdString(view.sharing));
  // Hidden when empty, so that no blank line stands under the caption.
  sharing_->setVisible(!view.sharing.empty());
  // The name joins what the thumbnail shows with the caption, as in "Cover picture: JPEG, 640 ×
  // 640, 48,213 bytes". With no caption it is just the text shown, such as "No picture".
  const QString shown = thumbnail_->pixmap().isNull() ? thumbnail_->text() : QStringLiteral("Cover picture");
  thumbnail_->setAccessibleName(caption.isEmpty() ? shown : shown + QStringLiteral(": ") + caption);
  thumbnail_->setToolTip(QStringLiteral("Drop a JPEG or PNG file here to make it the front cover of the selected files."));
}

QString CoverPanel::caption() const { return caption_->text(); }

QString CoverPanel::sharing() const { return sharing_->text(); }

}  // namespace virelo::ui
