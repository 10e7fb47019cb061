#include "app/screen_page.h"

#include <QAction>
#include <QFileInfo>
#include <QStringList>

#include "app/click_splitter.h"
#include "app/flat_button.h"
#include "app/flat_combo_box.h"
#include "app/labels.h"
#include "app/page_status.h"
#include "app/picture_box.h"
#include "app/rx_slider.h"
#include "app/utf8_text.h"
#include "convert/convert_options.h"
#include "screen/colour.h"
#include "screen/screen_decode.h"
#include "screen/screen_file.h"

namespace tavlin {

namespace {

constexpr int kPreviewWidth = 256, kPreviewHeight = 192;
constexpr QRect kSaveAbove(63, 2, 59, 15), kSaveBeside(125, 18, 59, 15);

// How the pages differ, in ScreenMode's order.
struct PageTraits {
  const char* name;  // the start of its controls' object names
  QRect savePlace;
  const char* filter;  // the page's dialogs: raw, then Hobeta
};

const PageTraits kPages[] = {
    {"threeColor", kSaveAbove,
     QT_TRANSLATE_NOOP("tavlin::ScreenPage",
                       "Standard 3-Color RGB  (*.rgb)|*.rgb|Standard 3-Color RGB in hobeta (*.$c)|*.$c")},
    {"doubleMultiColor", kSaveAbove,
     QT_TRANSLATE_NOOP("tavlin::ScreenPage",
                       "Double MultiColor (*.mcx)|*.mcx|Double MultiColor in hobeta (*.$c)|*.$c")},
    {"multiColor", kSaveAbove,
     QT_TRANSLATE_NOOP("tavlin::ScreenPage", "MultiColor (*.mc)|*.mc|MultiColor in hobeta (*.$c)|*.$c")},
    {"gigaScreen", kSaveBeside,
     QT_TRANSLATE_NOOP("tavlin::ScreenPage", "GigaScreen (*.gsc;*.img)|*.gsc;*.img|GigaScreen in hobeta (*.$c)|*.$c")},
    {"normalScreen", kSaveBeside,
     QT_TRANSLATE_NOOP("tavlin::ScreenPage",
                       "Standard Spectrum Screen (*.scr)|*.scr|Standard Spectrum Screen in hobeta (*.$c)|*.$c")},
};

const PageTraits& Traits(ScreenMode mode) { return kPages[size_t(mode)]; }

bool HasTopPriority(ScreenMode mode) { return mode == ScreenMode::MultiColor || mode == ScreenMode::DoubleMultiColor; }

template <typename T, typename... Args>
T* Make(ScreenMode mode, const char* control, QWidget* parent, QRect geometry, Args&&... args) {
  T* made = new T(std::forward<Args>(args)..., parent);
  made->setObjectName(PageControlName(mode, control));
  made->setGeometry(geometry);
  return made;
}

Bitmap BlackPreview() {
  Bitmap black(kPreviewWidth, kPreviewHeight);
  black.fill(kBlack);
  return black;
}

// One line on how a screen file was read, when it was not read as its name says.
QString LoadNote(const LoadedScreen& loaded) {
  QStringList parts;
  if (loaded.hobetaByContent) parts << ScreenPage::tr("Hobeta header found; read as Hobeta.");
  if (loaded.plus3dos) parts << ScreenPage::tr("+3DOS header skipped.");
  if (loaded.bytesIgnored > 0) parts << ScreenPage::tr("Bytes after the screen, ignored: %1.").arg(loaded.bytesIgnored);
  return parts.join(u' ');
}

}  // namespace

QString PageControlName(ScreenMode mode, const char* control) {
  return QString::fromLatin1(Traits(mode).name) + QString::fromLatin1(control);
}

ScreenPage::ScreenPage(ScreenMode mode, QWidget* parent) : QWidget(parent), mode_(mode), kept_(mode) {
  setObjectName(PageControlName(mode, "Page"));
  const QString title = Utf8Text(ModeInfo(mode).title);
  MakeLabel(PageControlName(mode, "Title").toLatin1().constData(), this, QPoint(2, 2), title, true);
  preview_ = Make<PictureBox>(mode, "Preview", this, QRect(1, 35, kPreviewWidth, kPreviewHeight));
  preview_->setPicture(BlackPreview());
  convert_ = Make<FlatButton>(mode, "Convert", this, QRect(1, 18, 59, 15), tr("Convert"));
  save_ = Make<FlatButton>(mode, "Save", this, Traits(mode).savePlace, tr("Save"));
  load_ = Make<FlatButton>(mode, "Load", this, QRect(63, 18, 59, 15), tr("Load"));
  status_ = Make<PageStatus>(mode, "Status", this, QRect(1, 35 + kPreviewHeight - 15, kPreviewWidth, 15));
  preview_->setToolTip(
      mode == ScreenMode::ThreeColor
          ? tr("The %1 screen; double-click to view it (F3), drop a screen file here to load it.").arg(title)
          : tr("The %1 screen; click to load a screen file, or drop one here; double-click to view it (F3).")
                .arg(title));
  convert_->setToolTip(tr("Converts the picture into a %1 screen (Ctrl+Enter).").arg(title));
  save_->setToolTip(tr("Saves the %1 screen, raw or as Hobeta (Ctrl+S).").arg(title));
  load_->setToolTip(tr("Loads a %1 screen file onto this page.").arg(title));
  save_->setEnabled(false);
  save_->setCursor(Qt::PointingHandCursor);
  load_->setCursor(Qt::PointingHandCursor);
  addViewOpeners();
  connect(preview_, &PictureBox::fileDropped, this, &ScreenPage::fileDropped);
  connect(convert_, &QAbstractButton::clicked, this, &ScreenPage::convertRequested);
  connect(save_, &QAbstractButton::clicked, this, &ScreenPage::saveRequested);
  connect(load_, &QAbstractButton::clicked, this, &ScreenPage::loadRequested);
  if (mode == ScreenMode::ThreeColor) addDitherChoice();
  if (HasTopPriority(mode)) addTopPriority();
}

// A double-click on the preview opens the view; a single click loads a screen
// (on every page but 3-Color), told apart by ClickSplitter.
void ScreenPage::addViewOpeners() {
  auto* clicks = new ClickSplitter(preview_);
  if (mode_ != ScreenMode::ThreeColor) connect(clicks, &ClickSplitter::clicked, this, &ScreenPage::loadRequested);
  connect(clicks, &ClickSplitter::doubleClicked, this, &ScreenPage::viewRequested);
  preview_->setContextMenuPolicy(Qt::ActionsContextMenu);
  auto* view = new QAction(tr("View…"), preview_);
  view->setShortcut(QKeySequence(Qt::Key_F3));
  view->setShortcutContext(Qt::WidgetShortcut);  // the window's own F3 serves the keyboard
  connect(view, &QAction::triggered, this, &ScreenPage::viewRequested);
  auto* load = new QAction(tr("Load…"), preview_);
  connect(load, &QAction::triggered, this, &ScreenPage::loadRequested);
  preview_->addActions({view, load});
}

void ScreenPage::addDitherChoice() {
  convert_->setCursor(Qt::PointingHandCursor);
  ditherChoice_ = Make<FlatComboBox>(mode_, "Dither", this, QRect(138, 8, 103, 19));
  ditherChoice_->addItems({tr("Nearest"), tr("Floyd Steinberg"), tr("Stucki")});
  ditherChoice_->setMaxVisibleItems(3);
  ditherChoice_->setCurrentIndex(int(DitherMode::Stucki));
  connect(ditherChoice_, &QComboBox::currentIndexChanged, this, &ScreenPage::optionChanged);
}

void ScreenPage::addTopPriority() {
  constexpr int kStart = 75;
  topPriority_ = Make<RxSlider>(mode_, "TopPriority", this, QRect(128, 6, 121, 25), tr("Top Priority"));
  topPriority_->setRangeAndStart(0, 100, kStart);
  topPriority_->countLabel()->setObjectName(PageControlName(mode_, "TopPriorityCount"));
  connect(topPriority_, &QAbstractSlider::valueChanged, this, &ScreenPage::topPriorityMoved);
}

void ScreenPage::topPriorityMoved() {
  const int value = topPriority_->value();
  topPriority_->countLabel()->setText(QString::number(value));
  topPriorityFactor_ = TopPriorityFactor(value);
  emit optionChanged();
}

DitherMode ScreenPage::ditherMode() const {
  if (!ditherChoice_) return DitherMode::Stucki;
  const int item = ditherChoice_->currentIndex();
  return item == 1 ? DitherMode::FloydSteinberg : item == 2 ? DitherMode::Stucki : DitherMode::Nearest;
}

int ScreenPage::option() const {
  if (ditherChoice_) return int(ditherMode());
  if (topPriority_) return topPriority_->value();
  return 0;
}

ConvertOptions ScreenPage::convertOptions(int32_t screenDepth) const {
  ConvertOptions options;
  if (topPriority_) options.topPriority = &topPriorityFactor_;
  options.ditherMode = ditherMode();
  options.screenDepth = screenDepth;
  return options;
}

QString ScreenPage::dialogFilter() const { return tr(Traits(mode_).filter); }

void ScreenPage::showConversion(const ConvertResult& result, const QString& sourceName, const ConversionInputs& basis) {
  recordReplaced();
  ScreenBytes made = result.bytes;
  // An edit made while the conversion ran, after it took the kept cells, stays too.
  bool edited = false;
  if (!kept_.empty() && int(made.size()) == ModeInfo(mode_).rawSize) {
    screen_.resize(made.size(), 0);
    const CellGrid& grid = kept_.grid();
    for (int frame = 0; frame < grid.frames; ++frame)
      for (int row = 0; row < grid.rows; ++row)
        for (int column = 0; column < grid.columns; ++column) {
          if (!kept_.kept(frame, row, column)) continue;
          for (const int at : CellByteOffsets(mode_, frame, row, column)) {
            edited |= made[size_t(at)] != screen_[size_t(at)];
            made[size_t(at)] = screen_[size_t(at)];
          }
        }
  }
  screen_ = std::move(made);
  preview_->setPicture(edited ? DecodeScreen(mode_, screen_) : result.preview);
  status_->showNote({}, {});
  sourceName_ = sourceName;
  holdsScreen_ = true;
  converted_ = true;
  basis_ = basis;
}

void ScreenPage::showLoaded(LoadedScreen loaded, const QString& shown, const QString& origin, const QString& name,
                            const ConversionInputs& basis, std::optional<KeptCells> kept) {
  recordReplaced();
  kept_ = kept.value_or(KeptCells(mode_));
  screen_ = std::move(loaded.bytes);
  preview_->setPicture(loaded.preview);
  QStringList note{origin, LoadNote(loaded)};
  note.removeAll(QString());
  status_->showNote(
      note.join(u' '),
      loaded.expectedSizes.empty()
          ? shown
          : shown + u'\n' +
                tr("Its size fits no layout; expected %1.").arg(QString::fromStdString(loaded.expectedSizes)));
  sourceName_ = name;
  holdsScreen_ = true;
  converted_ = false;
  basis_ = basis;
}

void ScreenPage::setIdle(bool idle) {
  preview_->setEnabled(idle);
  convert_->setEnabled(idle);
  load_->setEnabled(idle);
  save_->setEnabled(idle && holdsScreen_);
}

PageScreen ScreenPage::current() const { return {screen_, kept_, converted_, basis_}; }

void ScreenPage::restore(PageScreen screen) {
  screen_ = std::move(screen.bytes);
  kept_ = std::move(screen.kept);
  converted_ = screen.converted;
  basis_ = screen.basis;
  preview_->setPicture(DecodeScreen(mode_, screen_));
  emit screenEdited();
}

void ScreenPage::recordReplaced() {
  if (holdsScreen_ && hasEdits()) edits_.record(current());
}

void ScreenPage::beginStroke() {
  if (holdsScreen_) strokeStart_ = current();
}

void ScreenPage::edit(const ScreenChange& change) {
  if (!strokeStart_) return;
  screen_.resize(size_t(ModeInfo(mode_).rawSize), 0);
  change(screen_, kept_);
  preview_->setPicture(DecodeScreen(mode_, screen_));
  emit screenEdited();
}

void ScreenPage::endStroke() {
  if (!strokeStart_) return;
  PageScreen before = std::move(*strokeStart_);
  strokeStart_.reset();
  if (!(before == current())) {
    edits_.record(std::move(before));
    emit screenEdited();  // undo is offered now
  }
}

std::shared_ptr<const KeptScreen> ScreenPage::keptScreen() const {
  if (kept_.empty()) return nullptr;
  auto keep = std::make_shared<KeptScreen>(KeptScreen{screen_, kept_});
  keep->bytes.resize(size_t(ModeInfo(mode_).rawSize), 0);
  return keep;
}

void ScreenPage::undo() {
  if (std::optional<PageScreen> earlier = edits_.undo(current())) restore(std::move(*earlier));
}

void ScreenPage::redo() {
  if (std::optional<PageScreen> later = edits_.redo(current())) restore(std::move(*later));
}

void ScreenPage::forgetEdits() {
  if (kept_.empty()) return;
  edits_.record(current());
  kept_.clear();
  emit screenEdited();
}

void ScreenPage::dropEdits() {
  edits_.clear();
  kept_.clear();
  strokeStart_.reset();
  emit screenEdited();
}

}  // namespace tavlin
