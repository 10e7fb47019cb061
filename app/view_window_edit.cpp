// The view window's Edit mode: the touch-up tools on the canvas, through the page.
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QShortcut>
#include <QToolButton>

#include "app/colour_strip.h"
#include "app/screen_page.h"
#include "app/view_canvas.h"
#include "app/view_window.h"
#include "screen/frame.h"
#include "screen/frame_render.h"
#include "screen/layout.h"
#include "screen/screen_edit.h"

namespace tavlin {

namespace {

// Puts hand editing on the view window: it builds the tool row and status line, turns pointer
// events on the canvas into strokes, and keeps the controls in step with the page. A press opens
// an EditStroke and the page's own stroke, moves apply it to further pixels, and the release
// closes both and scores the result. The window changes the screen bytes and kept cells through
// the page's edit call. The tool and colours chosen live in the window, and each change of them
// runs through setTool or updateColourStrip so that the buttons, boxes and strip agree.
constexpr int kScoreDelayMs = 200;

// Bit 0 of the colour is blue, bit 1 red and bit 2 green, so 3 is magenta and 6 is yellow. The
// mask keeps the index inside the table, whatever else the caller leaves in the number.
QString ColourName(int colour) {
  const char* const names[8] = {
      QT_TRANSLATE_NOOP("tavlin::ViewWindow", "black"),   QT_TRANSLATE_NOOP("tavlin::ViewWindow", "blue"),
      QT_TRANSLATE_NOOP("tavlin::ViewWindow", "red"),     QT_TRANSLATE_NOOP("tavlin::ViewWindow", "magenta"),
      QT_TRANSLATE_NOOP("tavlin::ViewWindow", "green"),   QT_TRANSLATE_NOOP("tavlin::ViewWindow", "cyan"),
      QT_TRANSLATE_NOOP("tavlin::ViewWindow", "yellow"),  QT_TRANSLATE_NOOP("tavlin::ViewWindow", "white")};
  return ViewWindow::tr(names[colour & 7]);
}

QColor ToQColor(ColorRef c) { return QColor(c.red(), c.green(), c.blue()); }

// HasKeptCells is asked first, so the cell grid is looked up just for modes that have one.
bool TwoFrames(ScreenMode mode) { return HasKeptCells(mode) && CellGridOf(mode).frames == 2; }

// The strip's swatches of the attribute modes: the eight colours, then the
// seven bright ones (bright black is black).
constexpr int kSwatches = 15;
// Swatches 8 to 14 stand for bright 1 to 7: swatch 9 gives colour 2 with bright on, and
// SwatchOf(2, true) gives 9 again. Black maps to swatch 0 with bright on or off, so the way back
// from swatch 0 can't tell which it was.
int SwatchColour(int swatch) { return swatch < 8 ? swatch : swatch - 7; }
bool SwatchBright(int swatch) { return swatch >= 8; }
int SwatchOf(int colour, bool bright) { return bright && colour != 0 ? colour + 7 : colour; }

// 3-Color's eight colours, each channel fully on as its planes show them.
QColor ThreeColorSwatch(int colour) {
  // Follows the same bit order as ColourName: 5 has green and blue set and gives 0, 255, 255,
  // which is cyan.
  return QColor(colour & 2 ? 255 : 0, colour & 4 ? 255 : 0, colour & 1 ? 255 : 0);
}

}  // namespace

// Expects the canvas and the renderer, flicker and heat map controls to exist already, as its
// connections and handlers use them. It also creates the undo, redo and forget buttons and the
// cell label, which addEditStatus lays out, so it has to run before that.
void ViewWindow::buildEditControls(QBoxLayout* layout) {
  const auto button = [this](const QString& text, const QString& tip, QKeySequence key, bool checkable) {
    auto* made = new QToolButton(this);
    // The text goes in before the shortcut: QAbstractButton::setText replaces the button's
    // shortcut with the mnemonic of the text, or clears it when there is none.
    made->setText(text);
    made->setShortcut(key);
    made->setToolTip(tip + QStringLiteral(" (") + key.toString(QKeySequence::NativeText) + u')');
    made->setCheckable(checkable);
    return made;
  };
  editButton = button(tr("Edit"), tr("Touches up the screen by hand on the canvas, within the mode's rules"),
                      QKeySequence(Qt::Key_E), true);
  pencilButton = button(tr("Pencil"), tr("Left button: ink, right button: paper, on the pixel under the pointer"),
                        QKeySequence(Qt::Key_P), true);
  brushButton = button(tr("Attribute"), tr("Gives the cell the ink, paper, bright and flash chosen"),
                       QKeySequence(Qt::Key_A), true);
  pickButton = button(tr("Pick"), tr("Takes the cell's ink, paper, bright and flash for the brush"),
                      QKeySequence(Qt::Key_I), true);
  swapButton = button(tr("Swap"), tr("Exchanges the cell's ink and paper and inverts its pixels: it looks the same"),
                      QKeySequence(Qt::Key_S), true);
  clearButton = button(tr("Clear"), tr("Makes every pixel of the cell paper"), QKeySequence(Qt::Key_C), true);
  undoButton = button(tr("Undo"), tr("Takes back the last stroke, Forget edits or conversion of an edited screen"),
                      QKeySequence(Qt::CTRL | Qt::Key_Z), false);
  redoButton = button(tr("Redo"), tr("Does again what undo took back (also Ctrl+Y)"),
                      QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), false);
  forgetButton = new QToolButton(this);
  forgetButton->setText(tr("Forget edits"));
  forgetButton->setToolTip(tr("The edited cells are converted again like the others from the next conversion on"));
  frameBox = new QComboBox(this);
  frameBox->addItems({tr("Frame 1"), tr("Frame 2")});
  frameBox->setToolTip(tr("The screen of the two the tools edit"));
  colourStrip = new ColourStrip(this);
  colourStrip->setToolTip(tr("Left button: ink, right button: paper; after them, the colours the cell under "
                             "the pointer shows with both frames"));
  brightBox = new QCheckBox(tr("Bright"), this);
  flashBox = new QCheckBox(tr("Flash"), this);
  cellLabel = new QLabel(this);

  auto* tools = new QHBoxLayout;
  tools->addWidget(editButton);
  tools->addSpacing(8);
  // The buttons are listed in the order of EditTool's values, as the index is cast straight to the
  // tool. updateEditControls and setTool walk the same list in the same way, so a new tool needs
  // its place in all three.
  int index = 0;
  for (QToolButton* t : {pencilButton, brushButton, pickButton, swapButton, clearButton}) {
    const EditTool kind = EditTool(index++);
    tools->addWidget(t);
    connect(t, &QToolButton::clicked, this, [this, kind] { setTool(kind); });
  }
  tools->addWidget(frameBox);
  tools->addWidget(colourStrip);
  tools->addWidget(brightBox);
  tools->addWidget(flashBox);
  tools->addStretch();
  layout->addLayout(tools);

  connect(editButton, &QToolButton::toggled, this, &ViewWindow::setEditing);
  connect(undoButton, &QToolButton::clicked, this, [this] {
    if (page_) page_->undo();
  });
  const auto redo = [this] {
    if (page_) page_->redo();
  };
  connect(redoButton, &QToolButton::clicked, this, redo);
  // Ctrl+Y as well, as many programs take it for redo.
  connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Y), this), &QShortcut::activated, this, redo);
  connect(forgetButton, &QToolButton::clicked, this, [this] {
    if (page_) page_->forgetEdits();
  });
  connect(frameBox, &QComboBox::currentIndexChanged, this, [this] {
    // Shown as that frame when one frame is shown.
    if (rendering().kind == RenderKind::Frame)
      rendererBox->setCurrentIndex(rendererBox->findData(
          QString::fromStdString(RenderingName({RenderKind::Frame, editFrame() + 1}))));
    // Kept cells are held per frame, so their marks on the canvas have to be collected again for
    // the frame now chosen.
    updateEditControls();
  });
  connect(colourStrip, &ColourStrip::inkChosen, this, [this](int swatch) { swatchChosen(swatch, true); });
  connect(colourStrip, &ColourStrip::paperChosen, this, [this](int swatch) { swatchChosen(swatch, false); });
  connect(brightBox, &QCheckBox::toggled, this, [this](bool on) {
    colours_.bright = on;
    updateColourStrip();
  });
  connect(flashBox, &QCheckBox::toggled, this, [this](bool on) { colours_.flash = on; });
  connect(canvas, &ViewCanvas::pointerPressed, this, &ViewWindow::pointerPressed);
  connect(canvas, &ViewCanvas::pointerMoved, this, &ViewWindow::pointerMoved);
  connect(canvas, &ViewCanvas::pointerReleased, this, &ViewWindow::pointerReleased);
  // Takes back what describeCell put up for the last cell, so no outline, text or pair colours
  // stay behind once the pointer is gone.
  connect(canvas, &ViewCanvas::pointerLeft, this, [this] {
    hovered_.reset();
    canvas->setOutline({});
    cellLabel->clear();
    colourStrip->setPairColours({});
  });
  scoreTimer_.setSingleShot(true);
  scoreTimer_.setInterval(kScoreDelayMs);
  // The score is renewed before the refresh, because the error map drawn then belongs to the
  // score.
  connect(&scoreTimer_, &QTimer::timeout, this, [this] {
    updateScore();
    if (heatMapBox->isChecked()) refresh();
  });
  if (mode_ == ScreenMode::ThreeColor) colours_.colour = 7;
  setTool(EditTool::Pencil);
}

void ViewWindow::addEditStatus(QBoxLayout* layout) {
  auto* status = new QHBoxLayout;
  status->addWidget(cellLabel, 1);
  status->addWidget(undoButton);
  status->addWidget(redoButton);
  status->addWidget(forgetButton);
  layout->addLayout(status);
}

void ViewWindow::setPage(ScreenPage* page) {
  page_ = page;
  updateEditControls();
}

// Both tests are needed: updateEditControls disables the button when the page holds no screen but
// leaves it checked. Editing then stops, and goes on once the page holds a screen again.
bool ViewWindow::editing() const { return editButton->isChecked() && editButton->isEnabled(); }

void ViewWindow::setEditing(bool on) {
  if (on && page_) {
    // The canvas shows the screen itself while it is edited.
    resultButton->setChecked(true);
    flickerBox->setChecked(false);
    heatMapBox->setChecked(false);
  }
  // Setting the check mark would otherwise emit toggled and call this method again. Without a page
  // the button springs back to off here.
  const QSignalBlocker block(editButton);
  editButton->setChecked(on && page_);
  updateEditControls();
}

// A tool that doesn't fit the mode becomes the pencil, so callers may ask for the brush in any
// mode. Setting every button's check mark keeps exactly one tool down, and presses the current
// tool's button again after a click on it has released it.
void ViewWindow::setTool(EditTool tool) {
  if (!ToolFits(mode_, tool)) tool = EditTool::Pencil;
  tool_ = tool;
  int index = 0;
  for (QToolButton* t : {pencilButton, brushButton, pickButton, swapButton, clearButton})
    t->setChecked(EditTool(index++) == tool);
}

int ViewWindow::editFrame() const { return TwoFrames(mode_) ? frameBox->currentIndex() : 0; }

// Brings the controls in line with the page, the mode and the tool state. The Edit button is
// enabled or disabled first, since editing() reads that and the rest depends on the answer.
void ViewWindow::updateEditControls() {
  const bool fits = page_ && HasKeptCells(mode_);
  editButton->setEnabled(fits && page_->holdsScreen());
  editButton->setToolTip(fits ? tr("Touches up the screen by hand on the canvas, within the mode's rules (E)")
                              : tr("Screens of this mode are not touched up here: load the file onto its page"));
  const bool on = editing();
  canvas->setEditing(on);
  int index = 0;
  for (QToolButton* t : {pencilButton, brushButton, pickButton, swapButton, clearButton})
    t->setEnabled(on && ToolFits(mode_, EditTool(index++)));
  frameBox->setVisible(TwoFrames(mode_));
  frameBox->setEnabled(on);
  colourStrip->setEnabled(on);
  brightBox->setVisible(mode_ != ScreenMode::ThreeColor);
  flashBox->setVisible(mode_ != ScreenMode::ThreeColor);
  brightBox->setEnabled(on);
  flashBox->setEnabled(on);
  // Undo, redo and Forget edits depend on the page alone, so they work outside Edit mode too.
  undoButton->setEnabled(page_ && page_->canUndo());
  redoButton->setEnabled(page_ && page_->canRedo());
  forgetButton->setEnabled(page_ && !page_->keptCells().empty());
  forgetButton->setText(page_ && !page_->keptCells().empty()
                            ? tr("Forget edits (%1 cells)").arg(page_->keptCells().count())
                            : tr("Forget edits"));
  if (!on) {
    cellLabel->clear();
    stroke_.reset();
  } else {
    // The kept cells of the frame edited, marked on the canvas.
    std::vector<QRect> kept;
    // The page can't be null here: editing() is true just when the Edit button is enabled, and
    // that needs a page.
    const KeptCells& cells = page_->keptCells();
    const CellGrid& grid = cells.grid();
    // ToolCells takes a pixel, so each cell is named by its top left one: with cells 8 lines high,
    // column 3 of row 2 is pixel 24, 16.
    for (int row = 0; row < grid.rows; ++row)
      for (int column = 0; column < grid.columns; ++column)
        if (cells.kept(editFrame(), row, column)) kept.push_back(ToolCells(mode_, QPoint(column * 8, row * grid.cellHeight)));
    canvas->setKeptCells(std::move(kept));
  }
  updateColourStrip();
}

void ViewWindow::updateColourStrip() {
  std::vector<QColor> colours;
  if (mode_ == ScreenMode::ThreeColor) {
    for (int c = 0; c < 8; ++c) colours.push_back(ThreeColorSwatch(c));
    colourStrip->setColours(colours);
    // This mode has one chosen colour and no paper, hence the -1.
    colourStrip->setChosen(colours_.colour, -1);
    return;
  }
  // The palette holds the bright colours from index 8 on: swatch 8 is colour 1 with bright and
  // takes entry 9. Entry 8, bright black, is passed over.
  for (int s = 0; s < kSwatches; ++s)
    colours.push_back(ToQColor(palette().colours[size_t(SwatchColour(s) + (SwatchBright(s) ? 8 : 0))]));
  colourStrip->setColours(colours);
  colourStrip->setChosen(SwatchOf(colours_.ink, colours_.bright), SwatchOf(colours_.paper, colours_.bright));
  // The boxes are set from the colours here, so their toggled handlers must stay quiet or they
  // would run this method again from within itself.
  const QSignalBlocker block(brightBox), flashBlock(flashBox);
  brightBox->setChecked(colours_.bright);
  flashBox->setChecked(colours_.flash);
}

// In the attribute modes a swatch sets bright for ink and paper together: with bright red ink,
// choosing swatch 1 as paper gives blue paper and turns the ink to plain red. In 3-Color a right
// click changes nothing.
void ViewWindow::swatchChosen(int swatch, bool ink) {
  if (mode_ == ScreenMode::ThreeColor) {
    if (ink) colours_.colour = swatch;
  } else {
    (ink ? colours_.ink : colours_.paper) = SwatchColour(swatch);
    // Ink and paper share a cell's bright; black is the same either way.
    if (SwatchColour(swatch) != 0) colours_.bright = SwatchBright(swatch);
    // The brush is the tool that puts the colour just chosen down.
    setTool(EditTool::Brush);
  }
  updateColourStrip();
}

// Past the first line the page is known to be there, as editing() needs one. Picking returns
// before a stroke is opened, so it changes no bytes and leaves nothing to undo.
void ViewWindow::pointerPressed(QPoint pixel, Qt::MouseButton button) {
  if (!editing() || (button != Qt::LeftButton && button != Qt::RightButton)) return;
  if (tool_ == EditTool::Eyedropper) return pick(pixel);
  stroke_.emplace(tool_, mode_, editFrame(), button == Qt::LeftButton, colours_);
  page_->beginStroke();
  page_->edit([&](std::span<uint8_t> bytes, KeptCells& kept) { stroke_->apply(bytes, kept, pixel); });
  // Described after the edit, so the status line gives the cell's new attribute and kept state.
  describeCell(pixel);
}

// Without a stroke, or with no button held, a move just updates the description of the cell.
void ViewWindow::pointerMoved(QPoint pixel, Qt::MouseButtons buttons) {
  if (stroke_ && (buttons & (Qt::LeftButton | Qt::RightButton)))
    page_->edit([&](std::span<uint8_t> bytes, KeptCells& kept) { stroke_->apply(bytes, kept, pixel); });
  describeCell(pixel);
}

void ViewWindow::pointerReleased() {
  // A release after a pick ends here, as no stroke was opened.
  if (!stroke_) return;
  stroke_.reset();
  page_->endStroke();
  // The score is worked out at once below, so a delayed one still waiting is dropped.
  scoreTimer_.stop();
  updateScore();
  refresh();
}

void ViewWindow::pick(QPoint pixel) {
  const std::span<const uint8_t> bytes = page_->screen();
  // A screen shorter or longer than the mode's size is not read, since the cell's offsets hold
  // just for a whole one.
  if (int64_t(bytes.size()) != ModeInfo(mode_).rawSize) return;
  if (mode_ == ScreenMode::ThreeColor) {
    colours_.colour = ThreeColorPixel(bytes, pixel.x(), pixel.y());
  } else {
    // The low three bits are ink, the next three paper, then bright and flash. 0x47 gives ink 7,
    // paper 0, bright on and flash off.
    const uint8_t a = CellAttribute(mode_, bytes, editFrame(), CellOfPixel(mode_, pixel.x(), pixel.y()));
    colours_.ink = a & 7;
    colours_.paper = (a >> 3) & 7;
    colours_.bright = AttrBright(a);
    colours_.flash = (a & 0x80) != 0;
  }
  // The colours picked are ready to be put down at once. In a mode without the brush, setTool
  // falls back to the pencil.
  setTool(EditTool::Brush);
  updateColourStrip();
}

void ViewWindow::describeCell(QPoint pixel) {
  hovered_ = pixel;
  canvas->setOutline(ToolCells(mode_, pixel));
  const CellPlace cell = CellOfPixel(mode_, pixel.x(), pixel.y());
  const std::span<const uint8_t> bytes = page_->screen();
  // On a screen of another size the column, row and kept mark are still shown, but nothing is read
  // from the bytes.
  const bool whole = int64_t(bytes.size()) == ModeInfo(mode_).rawSize;
  const bool kept = page_->keptCells().kept(editFrame(), cell.row, cell.column);
  QString text = TwoFrames(mode_) ? tr("Column %1, row %2, frame %3").arg(cell.column).arg(cell.row).arg(editFrame() + 1)
                                  : tr("Column %1, row %2").arg(cell.column).arg(cell.row);
  if (whole && mode_ == ScreenMode::ThreeColor) {
    text += tr(": pixel %1").arg(ColourName(ThreeColorPixel(bytes, pixel.x(), pixel.y())));
  } else if (whole) {
    const uint8_t a = CellAttribute(mode_, bytes, editFrame(), cell);
    // Just the digits are made upper case, so the prefix stays 0x: 199 reads 0xC7 and 5 reads
    // 0x05.
    text += tr(": attribute %1, ink %2, paper %3")
                .arg(QStringLiteral("0x") + QStringLiteral("%1").arg(a, 2, 16, QChar(u'0')).toUpper())
                .arg(ColourName(a & 7), ColourName((a >> 3) & 7));
    if (AttrBright(a)) text += tr(", bright");
    if (a & 0x80) text += tr(", flash");
  }
  if (kept) text += tr(" (kept)");
  cellLabel->setText(text);
  if (!TwoFrames(mode_) || !whole) return colourStrip->setPairColours({});
  // The four colours the cell can show: either pair of one frame seen with either of the other's.
  std::vector<Frame> frames(2);
  uint8_t a[2];
  for (int f = 0; f < 2; ++f) a[f] = CellAttribute(mode_, bytes, f, cell);
  // Four pixels of two small frames go through every pairing: bit 0 of i picks ink or paper of the
  // first frame, bit 1 that of the second. Pixel 1 is thus the first frame's paper with the
  // second's ink, pixel 3 both papers.
  for (int i = 0; i < 4; ++i) {
    frames[0].setIndex(i, 0, uint8_t(i & 1 ? PaperIndex(a[0]) : InkIndex(a[0])));
    frames[1].setIndex(i, 0, uint8_t(i & 2 ? PaperIndex(a[1]) : InkIndex(a[1])));
  }
  // A view of one frame alone would not mix the pair, so a blend of both stands in for it. Other
  // renderings are used as chosen, and the strip then matches the canvas.
  const Rendering shown = rendering().kind == RenderKind::Frame ? Rendering{RenderKind::BlendLinear, 1} : rendering();
  const Bitmap pairs = RenderFrames(mode_, frames, shown, palette());
  std::vector<QColor> colours;
  for (int i = 0; i < 4; ++i) colours.push_back(ToQColor(pairs.pixel(i, 0)));
  colourStrip->setPairColours(colours);
}

}  // namespace tavlin
