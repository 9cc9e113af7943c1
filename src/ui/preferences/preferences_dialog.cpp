// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/preferences/preferences_dialog.h"

#include <memory>

#include <QColorDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTextEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "ui/preferences/preferences_caption_bar.h"

namespace virelo::ui {

namespace {

struct PageEntry {
  const char* caption;
  int templateId;
  int parent;  // index of the parent page, or -1
  bool hasHelp;
};

// In registration order, which is the order of PreferencesPage.
constexpr PageEntry kPages[kPreferencesPageCount] = {
    {"ID3v1.1 Tab", 130, -1, false},
    {"ID3v2.x Tab", 154, -1, false},
    {"ID3v1.1 Export Tags", 150, 0, true},
    {"ID3v2.x Export Tags", 151, 1, true},
    {"ID3v1.1 Show/Hide Columns", 152, 0, true},
    {"ID3v2.x Show/Hide Columns", 153, 1, true},
    {"Correct Case", 155, -1, true},
    {"Colors", 157, -1, false},
    {"Copy Tags", 159, -1, true},
    {"Miscellaneous", 156, -1, true},
};

const PageEntry& EntryOf(PreferencesPage page) { return kPages[static_cast<int>(page)]; }

// A start page that names no page shows the ID3v1.1 list's columns.
PreferencesPage ValidStart(PreferencesPage page) {
  const int index = static_cast<int>(page);
  return index >= 0 && index < kPreferencesPageCount ? page : PreferencesPage::id3v1Columns;
}

QColor ChooseWithColourDialog(QWidget* parent) { return QColorDialog::getColor(Qt::white, parent); }

bool AcceptsEnter(const QObject* widget) {
  return qobject_cast<const QPlainTextEdit*>(widget) != nullptr || qobject_cast<const QTextEdit*>(widget) != nullptr;
}

// A page takes the focus on its first control in tab order (an empty page itself).
void FocusFirstControl(QWidget* page) {
  for (QWidget* w = page->nextInFocusChain(); w != page; w = w->nextInFocusChain()) {
    if (!page->isAncestorOf(w)) break;
    if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled()) {
      w->setFocus();
      return;
    }
  }
  page->setFocus();
}

}  // namespace

PreferencesDialog::PreferencesDialog(const Settings& current, PreferencesPage start, QWidget* parent)
    : QDialog(parent), original_(current), result_(current), current_(ValidStart(start)),
      chooser_(ChooseWithColourDialog) {
  setObjectName(QStringLiteral("dialog129"));
  setWindowTitle(QStringLiteral("Preferences"));
  setAccessibleName(windowTitle());
  setModal(true);

  tree_ = new QTreeWidget(this);
  tree_->setObjectName(QStringLiteral("tree1010"));
  tree_->setAccessibleName(QStringLiteral("Preference pages"));
  tree_->header()->hide();
  captionBar_ = new PreferencesCaptionBar(QStringLiteral("Virelo"), this);
  pageArea_ = new QStackedWidget(this);
  pageArea_->setObjectName(QStringLiteral("frame1004"));
  ok_ = new QPushButton(QStringLiteral("OK"), this);
  ok_->setObjectName(QStringLiteral("button1"));
  ok_->setAccessibleName(ok_->text());
  ok_->setDefault(true);
  cancel_ = new QPushButton(QStringLiteral("Cancel"), this);
  cancel_->setObjectName(QStringLiteral("button2"));
  cancel_->setAccessibleName(cancel_->text());
  cancel_->setAutoDefault(false);
  connect(ok_, &QPushButton::clicked, this, &PreferencesDialog::pressOk);
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(ok_);
  buttons->addWidget(cancel_);
  auto* left = new QVBoxLayout;
  left->addWidget(tree_);
  left->addLayout(buttons);
  auto* right = new QVBoxLayout;
  right->addWidget(captionBar_);
  right->addWidget(pageArea_, 1);
  auto* layout = new QHBoxLayout(this);
  layout->addLayout(left);
  layout->addLayout(right, 1);

  buildTree();
  guardKeys(this);
  fitLargestPage();
  display(current_);
}

// The pages are made when first shown; the page area is sized once for the largest of
// them, so that the dialog, and OK and Cancel with it, keep their place from page to page.
void PreferencesDialog::fitLargestPage() {
  QSize largest;
  for (int i = 0; i < kPreferencesPageCount; ++i) {
    const std::unique_ptr<PreferencesPageWidget> probe(makePage(static_cast<PreferencesPage>(i)));
    largest = largest.expandedTo(probe->sizeHint()).expandedTo(probe->minimumSizeHint());
  }
  pageArea_->setMinimumSize(largest);
}

void PreferencesDialog::buildTree() {
  for (int i = 0; i < kPreferencesPageCount; ++i) {
    const PageEntry& entry = kPages[i];
    auto* item = entry.parent < 0 ? new QTreeWidgetItem(tree_) : new QTreeWidgetItem(items_[entry.parent]);
    item->setText(0, QString::fromLatin1(entry.caption));
    item->setData(0, Qt::UserRole, i);
    items_[i] = item;
  }
  tree_->expandAll();
  connect(tree_, &QTreeWidget::currentItemChanged, this, &PreferencesDialog::treeSelectionMoved);
}

void PreferencesDialog::setListClientWidths(int id3v1Width, int id3v2Width) { clientWidths_ = {id3v1Width, id3v2Width}; }

void PreferencesDialog::setColourChooser(ColourChooser chooser) { chooser_ = std::move(chooser); }

PreferencesPageWidget* PreferencesDialog::pageWidget(PreferencesPage page) const {
  return pages_[static_cast<std::size_t>(page)];
}

PreferencesPageWidget* PreferencesDialog::makePage(PreferencesPage page) {
  const Preferences& p = original_.preferences;
  const auto chooser = [this](QWidget* parent) { return chooser_(parent); };
  switch (page) {
    case PreferencesPage::id3v1Export: return new ExportPage(ListKind::v1, p.id3v1Export);
    case PreferencesPage::id3v2Export: return new ExportPage(ListKind::v2, p.id3v2Export);
    case PreferencesPage::id3v1Columns:
      return new ColumnsPage(ListKind::v1, original_.id3v1Columns, [this] { return clientWidths_[0]; });
    case PreferencesPage::id3v2Columns:
      return new ColumnsPage(ListKind::v2, original_.id3v2Columns, [this] { return clientWidths_[1]; });
    case PreferencesPage::correctCase: return new CorrectCasePage(p);
    case PreferencesPage::colours: return new ColoursPage(p, chooser);
    case PreferencesPage::copyTags: return new CopyTagsPage(p);
    case PreferencesPage::miscellaneous: return new MiscellaneousPage(p);
    case PreferencesPage::id3v1Tab:
    case PreferencesPage::id3v2Tab: break;
  }
  return new GroupPage;
}

void PreferencesDialog::showPage(PreferencesPage page) { tree_->setCurrentItem(items_[static_cast<std::size_t>(page)]); }

void PreferencesDialog::display(PreferencesPage page) {
  const auto index = static_cast<std::size_t>(page);
  captionBar_->setCaption(QString::fromLatin1(EntryOf(page).caption));
  if (pages_[index] == nullptr) {
    PreferencesPageWidget* widget = makePage(page);
    widget->setObjectName(QStringLiteral("dialog%1").arg(EntryOf(page).templateId));
    widget->setAccessibleName(captionBar_->caption());
    pageArea_->addWidget(widget);
    guardKeys(widget);
    pages_[index] = widget;
  }
  current_ = page;
  pageArea_->setCurrentWidget(pages_[index]);
  FocusFirstControl(pages_[index]);
  if (tree_->currentItem() != items_[index]) {
    const QSignalBlocker quiet(tree_);
    tree_->setCurrentItem(items_[index]);
  }
}

// The page being left takes its values back first; when it refuses, the tree stays on it.
void PreferencesDialog::treeSelectionMoved(QTreeWidgetItem* current, QTreeWidgetItem* previous) {
  if (current == nullptr) return;
  if (previous != nullptr && pages_[static_cast<std::size_t>(current_)] != nullptr &&
      !pages_[static_cast<std::size_t>(current_)]->takeValues()) {
    const QSignalBlocker quiet(tree_);
    tree_->setCurrentItem(previous);
    return;
  }
  display(static_cast<PreferencesPage>(current->data(0, Qt::UserRole).toInt()));
}

// Every page that was shown takes its values back, then writes them, in tree order; a
// refusal shows the refusing page and keeps the dialog open.
void PreferencesDialog::pressOk() {
  for (int i = 0; i < kPreferencesPageCount; ++i) {
    if (pages_[i] != nullptr && !pages_[i]->takeValues()) {
      showPage(static_cast<PreferencesPage>(i));
      return;
    }
  }
  Settings changed = original_;
  for (const PreferencesPageWidget* page : pages_) {
    if (page != nullptr) page->commit(changed);
  }
  result_ = std::move(changed);
  accept();
}

void PreferencesDialog::guardKeys(QWidget* widget) {
  widget->installEventFilter(this);
  for (QWidget* child : widget->findChildren<QWidget*>()) child->installEventFilter(this);
}

// Escape is swallowed before any control sees it, Enter presses OK (but for a box that
// takes new lines), F1 asks for the help of the pages that have one.
bool PreferencesDialog::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride) {
    return QDialog::eventFilter(watched, event);
  }
  const int key = static_cast<QKeyEvent*>(event)->key();
  if (key == Qt::Key_Escape) {
    event->accept();  // no shortcut of another window takes it either
    return true;
  }
  if (event->type() == QEvent::ShortcutOverride) return QDialog::eventFilter(watched, event);
  if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !AcceptsEnter(watched)) {
    ok_->click();
    return true;
  }
  if (key == Qt::Key_F1) {
    if (EntryOf(current_).hasHelp) emit helpRequested();
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace virelo::ui
