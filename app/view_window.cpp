#include "app/view_window.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QShortcut>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <exception>

#include "app/dialogs.h"
#include "app/remembered_dialog.h"
#include "app/main_window.h"
#include "app/settings.h"
#include "app/utf8_text.h"
#include "app/view_canvas.h"
#include "picture/qt/image_files.h"
#include "screen/palette_file.h"
#include "screen/palette_screen.h"
#include "screen/screen_decode.h"

namespace tavlin {

namespace {

const QString kGeometryKey = QStringLiteral("view/geometry"), kZoomKey = QStringLiteral("view/zoom"),
              kGridKey = QStringLiteral("view/grid"),
              kRendererKey = QStringLiteral("view/renderer"), kPaletteKey = QStringLiteral("view/palette");
constexpr int kFitZoom = 0;        // the zoom box's "Fit"
constexpr int kMaxFitZoom = 16;    // a very large screen still gets a picture a PNG can hold easily
constexpr int kGridFromZoom = 4;   // below this the lines would hide the pixels


// The built-in palettes' origins as the core words them, for lupdate; tr()
// looks each up by the core's own text, so one the core rewords shows in
// English until it is translated again.
[[maybe_unused]] const char* const kBuiltInOrigins[] = {
    QT_TRANSLATE_NOOP("tavlin::ViewWindow", "Tavlin's own previews: 0x00, 0x80 normal, 0xFE bright"),
    QT_TRANSLATE_NOOP("tavlin::ViewWindow",
                      "the Fuse emulator (ZEsarUX uses the same): 0x00, 0xC0 normal, 0xFF bright"),
    QT_TRANSLATE_NOOP("tavlin::ViewWindow", "MAME's Spectrum driver: 0x00, 0xBF normal, 0xFF bright"),
    QT_TRANSLATE_NOOP("tavlin::ViewWindow",
                      "early versions of the ZEsarUX emulator: 0x00, 0xCD normal, 0xFF bright"),
    QT_TRANSLATE_NOOP("tavlin::ViewWindow",
                      "ZEsarUX's real 16K/48K colours, after Richard Atkinson's calculations (tinted, black not "
                      "quite black)"),
};

// Where the palette's colours come from, in the window's language.
QString Origin(const DisplayPalette& palette) {
  const DisplayPalette* builtIn = FindBuiltInPalette(palette.name);
  if (builtIn && *builtIn == palette) return ViewWindow::tr(palette.origin.c_str());
  return ViewWindow::tr("palette file %1").arg(Utf8Text(palette.name));
}

GridLines GridOf(ScreenMode mode) {
  if (mode == ScreenMode::MultiColor4) return GridLines::Cells8x4;
  if (mode == ScreenMode::MultiColor2) return GridLines::Cells8x2;
  return mode == ScreenMode::MultiColor || mode == ScreenMode::DoubleMultiColor ? GridLines::Cells8x1
                                                                                : GridLines::Cells8x8;
}

}  // namespace

QString FlickerNote(double refreshRate, int frames) {
  const double multiple = std::round(refreshRate / 50.0);
  if (refreshRate <= 0)
    return ViewWindow::tr("The screen's refresh rate is unknown: the %1 frames change every 20 ms, "
                          "which it may show unevenly.")
        .arg(frames);
  if (multiple >= 1 && std::abs(refreshRate - 50.0 * multiple) < 0.5)
    return ViewWindow::tr("Flicker: the %1 frames in turn, 50 a second.").arg(frames);
  return ViewWindow::tr("This screen refreshes %1 times a second, not a multiple of 50: the %2 frames cannot "
                        "be shown evenly at 50 a second, so the flicker is uneven.")
      .arg(refreshRate, 0, 'f', 0)
      .arg(frames);
}

ViewWindow::ViewWindow(ScreenMode mode, Dialogs& dialogs, Settings& settings, QWidget* parent)
    : QWidget(parent, Qt::Window), mode_(mode), dialogs_(dialogs), settings_(settings) {
  setObjectName(QStringLiteral("ViewWindow") + Utf8Text(ModeInfo(mode).name).toUpper());
  setWindowTitle(tr("%1 - %2").arg(Utf8Text(ModeInfo(mode).title), ApplicationTitle()));
  // ULAplus and Layer 2 show colours of their own palettes, not frames of the sixteen.
  if (!HasOwnPalette(mode_)) frames_ = DecodeFrames(mode_, ScreenBytes());
  working_ = Bitmap(256, 192);
  working_.fill(kBlack);
  flickerTimer_.setTimerType(Qt::PreciseTimer);
  flickerTimer_.setInterval(kFlickerIntervalMs);
  connect(&flickerTimer_, &QTimer::timeout, this, &ViewWindow::flickerStep);
  buildControls();
  restoreSettings();
  refresh();
  // Opens large enough for the picture at its zoom, within the screen.
  const int frame = 2 * scrollArea->frameWidth();
  QSize room = canvas->size() + QSize(frame, frame);
  if (const QScreen* s = screen()) room = room.boundedTo(s->availableSize() * 4 / 5);
  scrollArea->setMinimumSize(room);
  resize(sizeHint());
  scrollArea->setMinimumSize(QSize(64, 48));
  // Where the user last left a view window; a damaged value is ignored.
  restoreGeometry(settings_.bytes(kGeometryKey));
}

void ViewWindow::buildControls() {
  zoomBox = new QComboBox(this);
  for (int z = 1; z <= kMaxViewZoom; ++z) zoomBox->addItem(tr("%1x").arg(z), z);
  zoomBox->addItem(tr("Fit"), kFitZoom);
  zoomBox->setToolTip(tr("Each Spectrum pixel as a square of this many screen pixels, or as large as fits"));
  gridBox = new QCheckBox(tr("Cell grid"), this);
  gridBox->setToolTip(tr("Draws the attribute cells' edges, from 4x on"));
  resultButton = new QRadioButton(tr("Result"), this);
  workingButton = new QRadioButton(tr("Working picture"), this);
  resultButton->setToolTip(tr("The page's screen"));
  workingButton->setToolTip(tr("The picture the page converts, at the same zoom"));
  auto* shown = new QButtonGroup(this);
  shown->addButton(resultButton);
  shown->addButton(workingButton);
  resultButton->setChecked(true);

  rendererBox = new QComboBox(this);
  rendererBox->addItem(tr("Preview"), Utf8Text(RenderingName({RenderKind::Preview, 1})));
  rendererBox->addItem(tr("Blend (linear light)"), Utf8Text(RenderingName({RenderKind::BlendLinear, 1})));
  const int frames = FrameCount(mode_);
  const QString planes[3] = {tr("red"), tr("green"), tr("blue")};
  for (int f = 1; f <= frames; ++f)
    rendererBox->addItem(mode_ == ScreenMode::ThreeColor ? tr("Frame %1 (%2)").arg(f).arg(planes[f - 1])
                                                         : tr("Frame %1").arg(f),
                         Utf8Text(RenderingName({RenderKind::Frame, f})));
  rendererBox->setToolTip(tr("Preview: as the page shows it. Blend: the frames mixed in linear light, as a "
                             "monitor showing them in turn mixes them. Frame: one screen alone"));
  paletteBox = new QComboBox(this);
  for (const DisplayPalette& p : BuiltInPalettes()) {
    palettes_.push_back(p);
    paletteBox->addItem(Utf8Text(p.name));
    paletteBox->setItemData(paletteBox->count() - 1, Origin(p), Qt::ToolTipRole);
  }
  paletteBox->addItem(tr("Palette file…"));
  paletteBox->setToolTip(tr("The colours the sixteen Spectrum colours are shown in"));
  flickerBox = new QCheckBox(tr("Flicker"), this);
  flickerBox->setToolTip(tr("Shows the frames in turn, 50 a second, as a Spectrum does"));
  heatMapBox = new QCheckBox(tr("Error map"), this);
  heatMapBox->setToolTip(tr("Shows how far each pixel is from the working picture as the eye sees it: "
                            "black none, through red and yellow to white"));
  exportButton = new QPushButton(tr("Export PNG…"), this);
  exportButton->setToolTip(tr("Saves the picture as shown, at this zoom, without the grid"));

  scrollArea = new QScrollArea(this);
  scrollArea->setAlignment(Qt::AlignCenter);
  scrollArea->setBackgroundRole(QPalette::Dark);
  canvas = new ViewCanvas;
  scrollArea->setWidget(canvas);
  noteLabel = new QLabel(this);
  noteLabel->setWordWrap(true);
  scoreLabel = new QLabel(this);
  scoreLabel->setWordWrap(true);

  auto* top = new QHBoxLayout;
  top->addWidget(new QLabel(tr("Zoom"), this));
  top->addWidget(zoomBox);
  top->addWidget(gridBox);
  top->addSpacing(12);
  top->addWidget(resultButton);
  top->addWidget(workingButton);
  top->addStretch();
  top->addWidget(exportButton);
  auto* second = new QHBoxLayout;
  second->addWidget(new QLabel(tr("Renderer"), this));
  second->addWidget(rendererBox);
  second->addWidget(new QLabel(tr("Palette"), this));
  second->addWidget(paletteBox);
  second->addWidget(flickerBox);
  second->addWidget(heatMapBox);
  second->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addLayout(second);
  buildEditControls(layout);
  layout->addWidget(scrollArea, 1);
  addEditStatus(layout);
  layout->addWidget(noteLabel);
  layout->addWidget(scoreLabel);

  connect(zoomBox, &QComboBox::currentIndexChanged, this, &ViewWindow::zoomChanged);
  connect(heatMapBox, &QCheckBox::toggled, this, [this](bool on) {
    if (on) setEditing(false);
    refresh();
  });
  connect(gridBox, &QCheckBox::toggled, this, [this](bool on) {
    settings_.setValue(kGridKey, on);
    updateZoom();
  });
  connect(resultButton, &QRadioButton::toggled, this, [this] {
    if (!showingResult()) {
      flickerBox->setChecked(false);
      setEditing(false);
    }
    refresh();
  });
  connect(rendererBox, &QComboBox::currentIndexChanged, this, [this] {
    settings_.setValue(kRendererKey, rendererBox->currentData());
    refresh();
  });
  connect(paletteBox, &QComboBox::currentIndexChanged, this, &ViewWindow::paletteChosen);
  connect(flickerBox, &QCheckBox::toggled, this, &ViewWindow::flickerChanged);
  connect(exportButton, &QPushButton::clicked, this, &ViewWindow::exportPng);
  const auto step = [this](int by) {
    const int next = std::clamp(zoom() + by, 1, kMaxViewZoom);
    zoomBox->setCurrentIndex(zoomBox->findData(next));
  };
  connect(new QShortcut(QKeySequence::ZoomIn, this), &QShortcut::activated, this, [step] { step(1); });
  connect(new QShortcut(QKeySequence::ZoomOut, this), &QShortcut::activated, this, [step] { step(-1); });
  // Closed as the help and about windows are: the desktop's close key, or Esc (keyPressEvent).
  connect(new QShortcut(QKeySequence::Close, this), &QShortcut::activated, this, &QWidget::close);
}

void ViewWindow::keyPressEvent(QKeyEvent* event) {
  // A key event, not a shortcut, so that an open list takes its Esc first.
  if (event->key() == Qt::Key_Escape) {
    close();
    return;
  }
  QWidget::keyPressEvent(event);
}

void ViewWindow::restoreSettings() {
  const QSignalBlocker zoomBlock(zoomBox), gridBlock(gridBox), rendererBlock(rendererBox), paletteBlock(paletteBox);
  zoomBox->setCurrentIndex(zoomBox->findData(settings_.integer(kZoomKey, 2, kFitZoom, kMaxViewZoom)));
  gridBox->setChecked(settings_.flag(kGridKey, true));
  const int renderer = rendererBox->findData(settings_.text(kRendererKey));
  rendererBox->setCurrentIndex(std::max(renderer, 0));
  const QString name = settings_.text(kPaletteKey, Utf8Text(TavlinPalette().name));
  const auto builtIn = std::find_if(palettes_.begin(), palettes_.end(),
                                    [&](const DisplayPalette& p) { return Utf8Text(p.name) == name; });
  if (builtIn != palettes_.end()) {
    paletteIndex_ = int(builtIn - palettes_.begin());
  } else {
    try {
      addPaletteFile(ReadPaletteFile(name.toStdString()));
    } catch (const std::exception& e) {
      // The remembered file is gone or spoilt: Tavlin's own, until another is chosen.
      paletteIndex_ = 0;
      paletteProblem_ = QString::fromUtf8(e.what());
    }
  }
  paletteBox->setCurrentIndex(paletteIndex_);
}

void ViewWindow::showScreen(const ScreenBytes& bytes, std::optional<ConvertMethod> method) {
  if (!HasOwnPalette(mode_)) frames_ = DecodeFrames(mode_, bytes);
  bytes_ = bytes;
  method_ = method;
  // Scoring every step of a drag would hold the pencil up.
  if (stroke_)
    scoreTimer_.start();
  else
    updateScore();
  refresh();
  updateEditControls();
  if (editing() && hovered_) describeCell(*hovered_);
}

void ViewWindow::showWorkingPicture(const Bitmap& picture) {
  working_ = picture;
  updateScore();
  if (!showingResult() || heatMapBox->isChecked()) refresh();
}

void ViewWindow::updateScore() {
  score_.reset();
  const QString madeBy = !method_                              ? tr("Loaded from a file.")
                         : *method_ == ConvertMethod::Fine ? tr("Made by the fine method.")
                                                               : tr("Made by the classic method.");
  const bool shown = !frames_.empty() || HasOwnPalette(mode_);
  if (!shown || working_.width() != 256 || working_.height() != 192) {
    scoreLabel->setText(shown ? madeBy : QString());
    return;
  }
  score_ = ScoreScreen(working_, mode_, bytes_, palette(), BlendModel::Light);
  QString text = tr("%1 Against the working picture, mean CIEDE2000 %2 close up and %3 from further off "
                    "(95th percentile %4)")
                     .arg(madeBy)
                     .arg(score_->distances[0].mean, 0, 'f', 2)
                     .arg(score_->distances[1].mean, 0, 'f', 2)
                     .arg(score_->distances[1].p95, 0, 'f', 2);
  if (score_->flicker) text += tr("; flicker %1").arg(*score_->flicker, 0, 'f', 2);
  scoreLabel->setText(text + u'.');
}

bool ViewWindow::showingResult() const { return resultButton->isChecked(); }

Rendering ViewWindow::rendering() const {
  return ParseRendering(rendererBox->currentData().toString().toStdString()).value_or(Rendering{});
}

const DisplayPalette& ViewWindow::palette() const { return palettes_[size_t(paletteIndex_)]; }

int ViewWindow::zoom() const {
  const int chosen = zoomBox->currentData().toInt();
  if (chosen != kFitZoom) return chosen;
  const QSize room = scrollArea->maximumViewportSize();
  const Bitmap& shown = canvas->picture();
  if (shown.empty()) return 1;
  return std::clamp(std::min(room.width() / shown.width(), room.height() / shown.height()), 1, kMaxFitZoom);
}

const Bitmap& ViewWindow::shownPicture() const { return canvas->picture(); }

Bitmap ViewWindow::exportPicture() const { return Enlarged(showingResult() ? rendered_ : working_, zoom()); }

void ViewWindow::zoomChanged() {
  settings_.setValue(kZoomKey, zoomBox->currentData());
  updateZoom();
}

void ViewWindow::paletteChosen(int index) {
  paletteProblem_.clear();
  if (index < int(palettes_.size())) {
    paletteIndex_ = index;
    settings_.setValue(kPaletteKey, Utf8Text(palette().name));
    updateScore();
    refresh();
    updateColourStrip();
    return;
  }
  FileDialogRequest request;
  request.title = tr("Choose a palette file");
  request.filters = {{tr("Palette files (16 lines RRGGBB)"), {QStringLiteral("*.txt"), QStringLiteral("*.pal")}},
                     {tr("All files"), {QStringLiteral("*")}}};
  const std::optional<FileChoice> choice =
      AskFile(dialogs_, settings_, this, QStringLiteral("folders/palette"), request, false);
  if (choice) {
    try {
      addPaletteFile(ReadPaletteFile(choice->path.toStdString()));
      settings_.setValue(kPaletteKey, Utf8Text(palette().name));
    } catch (const std::exception& e) {
      dialogs_.error(this, ApplicationTitle(), QString::fromUtf8(e.what()));
    }
  }
  const QSignalBlocker block(paletteBox);
  paletteBox->setCurrentIndex(paletteIndex_);
  updateScore();
  refresh();
}

void ViewWindow::addPaletteFile(const DisplayPalette& p) {
  const auto same = std::find_if(palettes_.begin(), palettes_.end(),
                                 [&](const DisplayPalette& known) { return known.name == p.name; });
  if (same != palettes_.end()) {
    *same = p;
    paletteIndex_ = int(same - palettes_.begin());
    return;
  }
  const QSignalBlocker block(paletteBox);
  const int at = int(palettes_.size());
  palettes_.push_back(p);
  const QString path = Utf8Text(p.name);
  paletteBox->insertItem(at, path.section(u'/', -1));
  paletteBox->setItemData(at, path, Qt::ToolTipRole);
  paletteIndex_ = at;
}

void ViewWindow::flickerChanged() {
  if (flickerBox->isChecked()) setEditing(false);
  flickerFrames_.clear();
  flickerTimer_.stop();
  if (flickerBox->isChecked() && showingResult() && frames_.size() > 1) {
    for (int f = 1; f <= int(frames_.size()); ++f)
      flickerFrames_.push_back(RenderFrames(mode_, frames_, {RenderKind::Frame, f}, palette()));
    flickerIndex_ = 0;
    flickerTimer_.start();
  }
  refresh();
}

void ViewWindow::flickerStep() {
  if (flickerFrames_.empty()) return;
  flickerIndex_ = (flickerIndex_ + 1) % flickerFrames_.size();
  canvas->setPicture(flickerFrames_[flickerIndex_]);
}

void ViewWindow::refresh() {
  const bool result = showingResult();
  const bool ownPalette = HasOwnPalette(mode_);
  rendered_ = ownPalette ? DecodeScreen(mode_, bytes_) : RenderFrames(mode_, frames_, rendering(), palette());
  if (!flickerFrames_.empty()) {
    // A new screen or palette while flickering: the frames follow at once.
    for (int f = 1; f <= int(frames_.size()); ++f)
      flickerFrames_[size_t(f - 1)] = RenderFrames(mode_, frames_, {RenderKind::Frame, f}, palette());
    canvas->setPicture(flickerFrames_[flickerIndex_]);
  } else if (result && heatMapBox->isChecked() && score_) {
    canvas->setPicture(ErrorHeatMap(*score_));
  } else {
    canvas->setPicture(result ? rendered_ : working_);
  }
  heatMapBox->setEnabled(result && flickerFrames_.empty() && score_);
  rendererBox->setEnabled(result && flickerFrames_.empty() && !ownPalette);
  paletteBox->setEnabled(result && !ownPalette);
  flickerBox->setEnabled(result && frames_.size() > 1);
  updateZoom();
  updateNote();
}

void ViewWindow::updateZoom() {
  const int z = zoom();
  canvas->setZoom(z);
  gridBox->setEnabled(z >= kGridFromZoom);
  canvas->setGrid(gridBox->isChecked() && z >= kGridFromZoom ? GridOf(mode_) : GridLines::None);
}

void ViewWindow::updateNote() {
  QString note;
  if (!showingResult()) {
    note = tr("The working picture, as the page converts it.");
  } else if (!flickerFrames_.empty()) {
    const QScreen* s = screen();
    note = FlickerNote(s ? s->refreshRate() : 0, int(flickerFrames_.size()));
  } else {
    note = tr("Palette: %1").arg(Origin(palette()));
    if (mode_ == ScreenMode::ThreeColor && rendering().kind == RenderKind::Preview)
      note += tr(". The 3-Color preview shows each plane's channel fully on, whatever the palette.");
  }
  noteLabel->setText(paletteProblem_.isEmpty() ? note : paletteProblem_ + u'\n' + note);
}

void ViewWindow::exportPng() {
  FileDialogRequest request;
  request.title = tr("Export PNG");
  // PNG first, the default; a name typed without extension takes the chosen filter's.
  for (const ImageFileKind& kind : ImageFileKinds()) {
    QStringList patterns;
    for (const std::string& e : kind.extensions) patterns << QStringLiteral("*.") + QString::fromStdString(e);
    request.filters.push_back({tr("%1 pictures").arg(QString::fromUtf8(kind.name)), patterns});
  }
  request.defaultSuffix = QStringLiteral("png");
  const std::optional<FileChoice> choice =
      AskFile(dialogs_, settings_, this, QStringLiteral("folders/export"), request, true);
  if (!choice) return;
  const QString path = PathWithSuffix(*choice, request);
  try {
    WriteImage(exportPicture(), path.toStdString());
  } catch (const std::exception& e) {
    dialogs_.error(this, ApplicationTitle(), QString::fromUtf8(e.what()));
  }
}

void ViewWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  updateZoom();
}

void ViewWindow::hideEvent(QHideEvent* event) {
  // Nobody watches a hidden window flicker; a stroke ends with it.
  flickerBox->setChecked(false);
  pointerReleased();
  settings_.setValue(kGeometryKey, saveGeometry());
  QWidget::hideEvent(event);
}

}  // namespace tavlin
