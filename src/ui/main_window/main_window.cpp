// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main_window/main_window.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include "formats/default_formats.h"
#include "operations/undo_journal.h"
#include "platform/folder_path.h"
#include "settings/settings_file.h"
#include "settings/settings_location.h"
#include "ui/accessible_ids.h"
#include "ui/editor/lyrics_page.h"
#include "ui/editor/mpeg_info_panel.h"
#include "ui/editor/tag_page.h"
#include "ui/lists/file_list_pane.h"
#include "ui/lists/list_filter_bar.h"
#include "ui/main_window/gui_reporter.h"
#include "ui/widgets/full_text_combo_box.h"
#include "ui/widgets/named_controls.h"
#include "ui/widgets/status_line_group.h"

namespace virelo::ui {

namespace {

// The smallest size the window may be dragged to.
constexpr int kMinimumWidth = 767;
constexpr int kMinimumHeight = 576;

// Names the group "group<id>" so that it can be found by its id; an untitled group gets no
// accessible name, as the list area 1073 and the editor area 1012 do.
QGroupBox* MakeGroup(int id, const QString& title, QWidget* parent) {
  auto* group = new QGroupBox(title, parent);
  group->setObjectName(QStringLiteral("group%1").arg(id));
  if (!title.isEmpty()) group->setAccessibleName(title);
  return group;
}

}  // namespace

// Order matters here: settings load before any widget reads them, the reporter and context exist
// before buildWidgets because the tag pages take ctx_->editor, and attach follows buildWidgets
// because the status widgets are only made there.
MainWindow::MainWindow(const StartOptions& options, QWidget* parent) : QMainWindow(parent) {
  // A --settings file from the command line replaces the default settings path.
  settingsPath_ = options.settingsPath ? *options.settingsPath : SettingsFilePath();
  settings_ = LoadSettings(settingsPath_);
  setWindowTitle(QStringLiteral("Virelo"));
  setObjectName(QStringLiteral("dialog102"));
  setMinimumSize(kMinimumWidth, kMinimumHeight);
  setAcceptDrops(true);
  reporter_ = std::make_unique<GuiReporter>(this);
  ctx_ = std::make_unique<OperationContext>(workspace_, settings_, *reporter_);
  // The window receives the context's list changes until the destructor points them elsewhere.
  ctx_->changes = this;
  journal_ = std::make_unique<UndoJournal>();
  ctx_->journal = journal_.get();
  buildWidgets();
  reporter_->attach(statusGroup_, progressBar_, percentLabel_);
  buildActions();
  buildMenus();
  showUndoState();
  connectPanes();
  applySettings();
  showLoadMode();
  loadFormats();
  // A stored tab outside 0 to 2, such as 5 or -1 from a hand-edited file, falls back to 0, the
  // first page added to the tabs.
  const int storedTab = settings_.currentTab >= 0 && settings_.currentTab <= 2 ? settings_.currentTab : 0;
  // Set to a known tab before selectTab and switchTab run for the stored one.
  ctx_->currentTab = Tab::id3v1;
  selectTab(static_cast<Tab>(storedTab));
  switchTab(static_cast<Tab>(storedTab));
  initialised_ = true;
  restorePlacement();
  // An application-wide filter: the window sees the events of every widget and window of the
  // program until the destructor removes it.
  qApp->installEventFilter(this);
  // Only the value 1 turns the ids on; any other value, or none, leaves them off.
  if (qEnvironmentVariableIntValue("VIRELO_A11Y_IDS") == 1) PublishIdsInEveryWindow();
  if (options.folder) {
    // Set before the queued refresh runs, so the load takes the folder from the command line.
    workspace_.currentFolder = WithoutTrailingSlashes(*options.folder);
  }
  // A folder from the command line is loaded even when loadAtStart is off.
  if (options.folder || settings_.preferences.loadAtStart) {
    // After the window is shown, so that the load's progress is seen.
    QMetaObject::invokeMethod(this, [this] { refreshList(); }, Qt::QueuedConnection);
  }
}

MainWindow::~MainWindow() {
  // Removed first, so no event reaches the filter of a window that is being destroyed.
  qApp->removeEventFilter(this);
  // The panes and pages refer to the context's values; they go with the widgets first.
  ctx_->changes = &QuietListChanges();
}

// Any list other than v1 gives the ID3v2 pane.
FileListPane* MainWindow::listPane(ListKind list) const { return list == ListKind::v1 ? v1List_ : v2List_; }

FileListPane* MainWindow::currentListPane() const { return listPane(ctx_->currentList()); }

// Any tab but id3v1, the lyrics tab included, gives the ID3v2 page.
TagPage* MainWindow::tagPage(Tab tab) const { return tab == Tab::id3v1 ? v1Page_ : v2Page_; }

// Null for an id with no action built, so callers check before using it.
QAction* MainWindow::action(CommandId id) const {
  const auto it = actions_.find(id);
  return it == actions_.end() ? nullptr : it->second;
}

QString MainWindow::statusLine() const { return reporter_->statusLine(); }

void MainWindow::buildWidgets() {
  auto* central = new QWidget(this);
  auto* layout = new QVBoxLayout(central);
  layout->setContentsMargins(4, 4, 4, 4);
  split_ = new QSplitter(Qt::Vertical, central);
  split_->setObjectName(QStringLiteral("splitter1072"));
  split_->setAccessibleName(QStringLiteral("Split between the list and the editor"));
  // Neither area can be dragged down to nothing.
  split_->setChildrenCollapsible(false);
  split_->addWidget(buildListArea());
  split_->addWidget(buildLowerArea());
  // The lists take the window's growth in height; the lower area keeps the height it has.
  split_->setStretchFactor(0, 1);
  split_->setStretchFactor(1, 0);
  layout->addWidget(split_, 1);
  // The button row sits outside the splitter, so it keeps its place whatever the split.
  layout->addWidget(buildButtonRow(), 0);
  setCentralWidget(central);
}

QWidget* MainWindow::buildListArea() {
  QGroupBox* area = MakeGroup(1073, QString(), this);
  auto* layout = new QVBoxLayout(area);
  layout->setContentsMargins(2, 2, 2, 2);
  filterBar_ = new ListFilterBar(area);
  v1List_ = new FileListPane(workspace_, ListKind::v1, area);
  v2List_ = new FileListPane(workspace_, ListKind::v2, area);
  layout->addWidget(filterBar_);
  layout->addWidget(v1List_);
  layout->addWidget(v2List_);
  // Only the ID3v1 list is shown at first; both panes share one place in the layout.
  v2List_->hide();
  return area;
}

QWidget* MainWindow::buildLowerArea() {
  auto* area = new QWidget(this);
  auto* layout = new QHBoxLayout(area);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(buildEditorArea(), 1);
  layout->addWidget(buildSideArea(), 0);
  return area;
}

QWidget* MainWindow::buildEditorArea() {
  QGroupBox* area = MakeGroup(1012, QString(), this);
  auto* layout = new QVBoxLayout(area);
  layout->setContentsMargins(2, 2, 2, 2);
  tabs_ = new QTabWidget(area);
  tabs_->setObjectName(QStringLiteral("tab1060"));
  tabs_->setAccessibleName(QStringLiteral("Tag editor"));
  // Both tag pages and the lyrics page share ctx_->editor and settings_, so the context must exist
  // before this runs.
  v1Page_ = new TagPage(Tab::id3v1, ctx_->editor, settings_, tabs_);
  v2Page_ = new TagPage(Tab::id3v2, ctx_->editor, settings_, tabs_);
  lyricsPage_ = new LyricsPage(ctx_->editor, tabs_);
  for (TagPage* page : {v1Page_, v2Page_}) {
    // A refused value is told like every other message of the window.
    page->setMessageHandler([this](const QString& text) { reporter_->message(text.toStdString()); });
  }
  // Added in this order, so the page indexes 0, 1 and 2 match the range allowed for the stored
  // tab.
  tabs_->addTab(v1Page_, QStringLiteral("ID3v1.1"));
  tabs_->addTab(v2Page_, QStringLiteral("ID3v2.x"));
  tabs_->addTab(lyricsPage_, QStringLiteral("Lyrics"));
  layout->addWidget(tabs_);
  return area;
}

QWidget* MainWindow::buildSideArea() {
  auto* side = new QWidget(this);
  auto* layout = new QVBoxLayout(side);
  layout->setContentsMargins(0, 0, 0, 0);

  statusGroup_ = new StatusLineGroup(QStringLiteral("Status:"), side);
  statusGroup_->setObjectName(QStringLiteral("group1067"));
  auto* statusLayout = new QHBoxLayout(statusGroup_);
  statusLayout->setContentsMargins(6, 2, 6, 4);
  // The range 0 to 1 at value 0 shows an empty bar until startProgress sets the real range.
  progressBar_ = new QProgressBar(statusGroup_);
  progressBar_->setObjectName(QStringLiteral("progress1045"));
  progressBar_->setAccessibleName(QStringLiteral("Progress"));
  progressBar_->setTextVisible(false);
  progressBar_->setRange(0, 1);
  progressBar_->setValue(0);
  percentLabel_ = new QLabel(QStringLiteral("0%"), statusGroup_);
  percentLabel_->setObjectName(QStringLiteral("static1068"));
  percentLabel_->setAccessibleName(QStringLiteral("Percentage done"));
  // Wide enough for "100%" from the start, so the label does not change width as the number grows.
  percentLabel_->setMinimumWidth(percentLabel_->fontMetrics().horizontalAdvance(QStringLiteral("100%")));
  statusLayout->addWidget(progressBar_, 1);
  statusLayout->addWidget(percentLabel_, 0);
  layout->addWidget(statusGroup_);

  QGroupBox* mpegGroup = MakeGroup(1015, QStringLiteral("MPEG info"), side);
  auto* mpegLayout = new QVBoxLayout(mpegGroup);
  mpegLayout->setContentsMargins(4, 4, 4, 4);
  mpegPanel_ = new MpegInfoPanel(mpegGroup);
  mpegLayout->addWidget(mpegPanel_);
  layout->addWidget(mpegGroup);

  QGroupBox* formatGroup = MakeGroup(1016, QStringLiteral("Choose the Custom Format for Write Tags / Rename Files"), side);
  auto* formatLayout = new QGridLayout(formatGroup);
  formatLayout->setContentsMargins(6, 4, 6, 6);
  formatLayout->setVerticalSpacing(4);
  useFilenameFormat_ = MakeCheckBox(formatGroup, 1031, QStringLiteral("Use Filename Format"));
  filenameFormats_ = new FullTextComboBox(formatGroup);
  filenameFormats_->setObjectName(QStringLiteral("combo1105"));
  filenameFormats_->setAccessibleName(QStringLiteral("Filename format"));
  // The box is sized so that the default filename format shows whole.
  filenameFormats_->fitText(QString::fromUtf8(kDefaultFilenameFormat.data(), kDefaultFilenameFormat.size()));
  useDirFormat_ = MakeCheckBox(formatGroup, 1034, QStringLiteral("Use Directory Format"));
  dirFormats_ = new FullTextComboBox(formatGroup);
  dirFormats_->setObjectName(QStringLiteral("combo1035"));
  dirFormats_->setAccessibleName(QStringLiteral("Directory format"));
  // The default directory format shows whole; a longer one shows whole in the open list
  // and the tooltip.
  dirFormats_->fitText(QString::fromUtf8(kDefaultDirFormat.data(), kDefaultDirFormat.size()));
  QPushButton* formatOptions = MakeButton(formatGroup, 1033, QStringLiteral("Format Options"));
  // Registered in buttons_ under its command, as the buttons of the bottom row are.
  buttons_[kFormatOptions] = formatOptions;
  // The check boxes keep the width of their texts, where a click ticks them.
  formatLayout->addWidget(useFilenameFormat_, 0, 0, Qt::AlignLeft);
  formatLayout->addWidget(formatOptions, 0, 1, Qt::AlignRight);
  formatLayout->addWidget(filenameFormats_, 1, 0, 1, 2);
  formatLayout->addWidget(useDirFormat_, 2, 0, 1, 2, Qt::AlignLeft);
  formatLayout->addWidget(dirFormats_, 3, 0, 1, 2);
  layout->addWidget(formatGroup);
  // Without this, Tab would go from the check box to the list below it before reaching the button
  // on the same row.
  setTabOrder(useFilenameFormat_, formatOptions);  // its row first, then the list below
  layout->addStretch(1);
  return side;
}

QWidget* MainWindow::buildButtonRow() {
  auto* row = new QWidget(this);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  // Each bottom button's id, command and text; the order here is the order on screen.
  const struct {
    int id;
    CommandId command;
    const char* text;
  } kButtons[] = {
      {1063, kRefresh, "Refresh List"},      {1065, kOpenDirectory, "Directory"},
      {1052, kWriteTags, "Write Tags"},      {1069, kRenameFile, "Rename Files"},
      {1051, kExit, "Exit"},                 {1062, kRemoveTags, "Remove Tags"},
      {1071, kCleanFilenames, "Clean Filenames"}, {1070, kCreateDirectory, "Create Directory"},
  };
  for (const auto& b : kButtons) {
    QPushButton* button = MakeButton(row, b.id, QString::fromLatin1(b.text));
    buttons_[b.command] = button;
    // Copied into an int so that the lambda holds the command by value for runCommand.
    const int command = b.command;
    connect(button, &QPushButton::clicked, this, [this, command] { runCommand(command); });
    layout->addWidget(button);
    // The first four stay at the left edge, the others at the right; the buttons keep the
    // width of their texts.
    if (b.command == kRenameFile) layout->addStretch(1);
  }
  // Each button's click runs its command through runCommand, the same as the menu commands.
  return row;
}

}  // namespace virelo::ui
