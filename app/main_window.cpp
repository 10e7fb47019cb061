/*
 * Runs the main window: it loads and frames a picture, applies the sliders to it and has the
 * result converted for a page. A loaded file becomes fitSource_, its framed form sourcePicture_,
 * and that with the sliders applied workingPicture_, which the worker converts. Changes to the
 * picture or options end in follow(), which starts a conversion when Live is on and marks pages
 * that are out of date. The worker answers with signals, whose handlers clear converting_; busy()
 * reads it to hold back loading and saving while Live is off. Failures pass through attempt(),
 * which shows them as messages.
 */
#include "app/main_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QScreen>
#include <QStackedWidget>
#include <exception>
#include <new>

#include "app/artwork.h"
#include "app/bitmap_button.h"
#include "app/caption_strip.h"
#include "app/click_splitter.h"
#include "app/conversion_worker.h"
#include "app/dialogs.h"
#include "app/disk_screen_choice.h"
#include "app/flat_button.h"
#include "app/flat_check_box.h"
#include "app/flat_combo_box.h"
#include "app/labels.h"
#include "app/main_menu.h"
#include "app/page_dialogs.h"
#include "app/page_status.h"
#include "app/picture_box.h"
#include "app/remembered_dialog.h"
#include "app/rx_slider.h"
#include "app/settings.h"
#include "app/text_progress_bar.h"
#include "app/tool_tips.h"
#include "app/utf8_text.h"
#include "app/view_window.h"
#include "app/window_memory.h"
#include "export/export_format.h"
#include "export/screen_container.h"
#include "picture/adjust_chain.h"
#include "picture/fit.h"
#include "picture/loader/picture_loader.h"
#include "picture/sample_picture.h"
#include "base/error.h"
#include "base/file_save.h"
#include "screen/disk_screen.h"
#include "screen/keep_file.h"
#include "screen/screen_file.h"
#include "screen/screen_file_kind.h"

namespace tavlin {

// A free function has no tr() of its own, so the translation context is named in full.
QString ApplicationTitle() { return QCoreApplication::translate("tavlin::MainWindow", "Tavlin by Morvel"); }

namespace {

constexpr int kPictureWidth = 256, kPictureHeight = 192;
constexpr int kLiveGap = 3;  // between the Live box's text and the menu button

// The parent goes last to the constructor, after the control's own arguments, so a class made this
// way must take its parent there.
template <typename T, typename... Args>
T* Make(const char* name, QWidget* parent, QRect geometry, Args&&... args) {
  T* control = new T(std::forward<Args>(args)..., parent);
  control->setObjectName(QString::fromLatin1(name));
  control->setGeometry(geometry);
  return control;
}

// The label with the slider's value is named after the slider: "contrastR" gets "contrastRCount".
RxSlider* MakeSlider(const char* name, QWidget* parent, QRect geometry, const QString& caption, int minimum,
                     int maximum, int start) {
  auto* slider = Make<RxSlider>(name, parent, geometry, caption);
  slider->setRangeAndStart(minimum, maximum, start);
  slider->countLabel()->setObjectName(QString::fromLatin1(name) + QStringLiteral("Count"));
  return slider;
}

BitmapButton* MakeWindowButton(const char* name, QWidget* parent, int x, WindowGlyph glyph) {
  return Make<BitmapButton>(name, parent, QRect(x, 4, 13, 13),
                            [glyph](QPainter& p, QRect r, ButtonState s) { DrawWindowButton(p, r, glyph, s); });
}

// The pixel buffers work at 16, 24 or 32 bits; any other display depth uses 32.
int32_t DepthOf(const QScreen* screen) {
  // Without a screen the depth counts as 0, which becomes 32 below, as a depth of 30 does.
  const int depth = screen ? screen->depth() : 0;
  return depth == 16 || depth == 24 ? depth : 32;
}

// The mode buttons on the left, in ScreenMode's order.
constexpr QRect kModeButtonPlaces[] = {QRect(18, 28, 52, 53), QRect(18, 80, 52, 53), QRect(18, 132, 52, 53),
                                       QRect(18, 184, 52, 53), QRect(16, 236, 55, 53)};

// What a failure other than the core's own says.
QString FailureMessage(const QString& action, const std::exception& e) {
  // The core's errors are shown in their own words, without the action; the two cases below put
  // the action's name in front.
  if (const auto* error = dynamic_cast<const Error*>(&e)) return QString::fromStdString(error->what());
  if (dynamic_cast<const std::bad_alloc*>(&e))
    return QCoreApplication::translate("tavlin::MainWindow", "%1 failed: there is not enough memory.").arg(action);
  return QCoreApplication::translate("tavlin::MainWindow", "%1 failed: %2").arg(action, QString::fromUtf8(e.what()));
}

}  // namespace

// Runs the work and turns a std::exception into an error message and false. An assignment whose
// right side throws has not taken place, so callers that build a new value inside the work keep
// their old one. Calls may be nested: the inner one reports the failure and the outer one then
// sees a normal return, so a failure is shown once.
template <typename Work>
bool MainWindow::attempt(const QString& action, Work&& work) {
  try {
    work();
    return true;
  } catch (const std::exception& e) {
    showError(FailureMessage(action, e));
    return false;
  }
}

// With null settings the window makes and owns a Settings of its own. A Settings passed in, like
// the dialogs, stays the caller's and must outlive the window.
MainWindow::MainWindow(Dialogs& dialogs, Settings* settings, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint),
      dialogs_(dialogs),
      ownSettings_(settings ? nullptr : std::make_unique<Settings>()),
      settings_(settings ? settings : ownSettings_.get()),
      worker_(new ConversionWorker(this)) {
  setObjectName(QStringLiteral("mainWindow"));
  setWindowTitle(tr("Tavlin v0.01 by Morvel"));
  setFont(WindowFont());
  setFixedSize(608, 300);
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());
  createControls();

  connect(worker_, &ConversionWorker::progressRange, progressBar_, &TextProgressBar::setRange);
  connect(worker_, &ConversionWorker::progressPosition, progressBar_, &TextProgressBar::setPosition);
  connect(worker_, &ConversionWorker::converted, this, &MainWindow::conversionDone);
  connect(worker_, &ConversionWorker::failed, this, &MainWindow::conversionFailed);
  connect(worker_, &ConversionWorker::stopped, this, &MainWindow::conversionStopped);
  // Until a file is loaded, the sample picture set by createControls serves as both source and
  // working picture, and fitSource_ stays empty.
  sourcePicture_ = pictureBox_->picture();
  workingPicture_ = pictureBox_->picture();
  screenDepth_ = DepthOf(screen());
  RememberWindowState(*this, *settings_);
  updateSaveAction();
  // With Live remembered as on, this converts the sample picture at once, so it comes after the
  // pictures, the depth and the worker's connections are in place.
  follow();
}

// As a child object the worker would otherwise be deleted by the base class, after this class's
// members have gone.
MainWindow::~MainWindow() {
  // The worker stops its conversion, which reads the Top Priority factors,
  // before they go.
  delete worker_;
}

// Qt's Tab order follows the order in which the controls are made, so moving a block here changes
// it. saveAction_ is set only near the end, so nothing before that may call updateSaveAction.
void MainWindow::createControls() {
  captionStrip_ = Make<CaptionStrip>("captionStrip", this, QRect(0, 0, 608, 21));
  windowButtons_ = {MakeWindowButton("menuButton", this, 532, WindowGlyph::Menu),
                    MakeWindowButton("aboutButton", this, 546, WindowGlyph::About),
                    MakeWindowButton("helpButton", this, 561, WindowGlyph::Help),
                    MakeWindowButton("minimizeButton", this, 576, WindowGlyph::Minimize),
                    MakeWindowButton("exitButton", this, 591, WindowGlyph::Exit)};
  captionText_ = MakeLabel("captionText", this, QPoint(76, 4), tr("GfxTavlin v0.01 by Morvel"));
  progressText_ = MakeLabel("progressText", this, QPoint(332, 4), tr("Progress:"));
  captionText_->hide();
  progressText_->hide();
  progressBar_ = Make<TextProgressBar>("progressBar", this, QRect(380, 3, 103, 15));
  progressBar_->setRange(0, kPictureHeight);
  progressBar_->setSuffix(tr(" of 192 lines"));

  for (const ScreenModeInfo& info : AllScreenModes()) {
    const ScreenMode mode = info.mode;
    // The enum's value is the index into the buttons, their places and the pages, so a new mode
    // needs an entry in each. The reference puts the new button straight into its slot.
    BitmapButton*& button = modeButtons_[size_t(mode)];
    // The temporary Latin-1 name lives until the end of this statement, and Make copies it into a
    // QString before then.
    button = Make<BitmapButton>(PageControlName(mode, "Button").toLatin1().constData(), this,
                                kModeButtonPlaces[size_t(mode)],
                                [mode](QPainter& p, QRect r, ButtonState s) { DrawModeButton(p, r, mode, s); });
    button->setCursor(Qt::PointingHandCursor);
    connect(button, &QAbstractButton::clicked, this, [this, mode] { showPage(mode); });
  }

  createSliders();
  pictureBox_ = Make<PictureBox>("pictureBox", this, QRect(79, 96, kPictureWidth, kPictureHeight));
  pictureBox_->setPicture(SamplePicture());
  pictureBox_->setCursor(Qt::PointingHandCursor);
  pictureBox_->setToolTip(tr("Left click: load picture"));
  createPages();

  connect(pictureBox_, &PictureBox::clicked, this, &MainWindow::openPicture);
  connect(pictureBox_, &PictureBox::fileDropped, this, &MainWindow::openFile);
  connect(pictureBox_, &PictureBox::dragged, this, &MainWindow::dragPicture);
  connect(windowButtons_.about, &QAbstractButton::clicked, this, &MainWindow::showAbout);
  connect(windowButtons_.help, &QAbstractButton::clicked, this, &MainWindow::showHelp);
  connect(windowButtons_.minimize, &QAbstractButton::clicked, this, &QWidget::showMinimized);
  // The loop ends now; the destructor stops a running conversion.
  connect(windowButtons_.exit, &QAbstractButton::clicked, this, [] { QCoreApplication::quit(); });

  // In the free part of the top strip, between the progress bar and the
  // window buttons; made last, so that it comes last in the focus chain.
  liveSwitch_ = Make<FlatCheckBox>("liveSwitch", this, QRect(492, 4, 40, 13), tr("Live"));
  // A longer word than "Live" widens the box to the left, clear of the menu button.
  const int liveWidth = qMax(40, liveSwitch_->sizeHint().width() + kLiveGap);
  // The right edge stays at the menu button's x of 532. A hint of 30 keeps the width of 40 and the
  // box starts at 492; a hint of 45 gives 48 and a start of 484, still right of the progress bar,
  // which ends at 483.
  liveSwitch_->setGeometry(windowButtons_.menu->x() - liveWidth, 4, liveWidth, 13);
  liveSwitch_->setToolTip(tr("Converts the shown page whenever the picture, a slider or an option changes."));
  // setChecked does not emit `clicked`, so restoring the choice does not run liveToggled, which
  // would need saveAction_.
  liveSwitch_->setChecked(settings_->flag(QStringLiteral("live"), false));
  connect(liveSwitch_, &QAbstractButton::clicked, this, &MainWindow::liveToggled);

  // The handler reads menu_ only when clicked, so it can be connected before the menu is made.
  connect(windowButtons_.menu, &QAbstractButton::clicked, this,
          [this] { menu_->popup(windowButtons_.menu->mapToGlobal(QPoint(0, windowButtons_.menu->height()))); });
  const MainMenu menu = CreateMainMenu(*this);
  menu_ = menu.menu;
  saveAction_ = menu.save;
  SetToolTips(*this);
}

void MainWindow::createSliders() {
  sliders_.contrastR = MakeSlider("contrastR", this, QRect(84, 26, 121, 21), tr("Contrast     R"), -128, 128, 0);
  sliders_.contrastG = MakeSlider("contrastG", this, QRect(84, 50, 121, 21), tr("Contrast     G"), -128, 128, 0);
  sliders_.contrastB = MakeSlider("contrastB", this, QRect(84, 74, 121, 21), tr("Contrast     B"), -128, 128, 0);
  sliders_.brightnessR =
      MakeSlider("brightnessR", this, QRect(208, 26, 121, 21), tr("Bright          R"), -128, 128, 0);
  sliders_.brightnessG =
      MakeSlider("brightnessG", this, QRect(208, 50, 121, 21), tr("Bright          G"), -128, 128, 0);
  sliders_.brightnessB =
      MakeSlider("brightnessB", this, QRect(208, 74, 121, 21), tr("Bright          B"), -128, 128, 0);
  sliders_.addition = MakeSlider("addition", this, QRect(346, 28, 121, 25), tr("Addition"), -255, 255, 0);
  // Saturation starts at the top of its range, the other sliders in the middle of theirs.
  sliders_.saturation = MakeSlider("saturation", this, QRect(472, 28, 121, 25), tr("Saturation"), -255, 255, 255);
  // Connected after the ranges and starts are set, so that setting them does not run adjustPicture
  // before there is a picture, and sliderValues_ stays unset until a slider moves.
  for (RxSlider* slider : adjustmentSliders())
    connect(slider, &QAbstractSlider::valueChanged, this, &MainWindow::adjustPicture);
}

void MainWindow::createPages() {
  pageStack_ = Make<QStackedWidget>("pageStack", this, QRect(337, 61, 257, 227));
  QPalette white = pageStack_->palette();
  white.setColor(QPalette::Window, Qt::white);
  pageStack_->setPalette(white);
  pageStack_->setAutoFillBackground(true);
  // A page's index in the stack is the order it was added in. showPage and currentPage convert
  // between index and mode by a cast, so AllScreenModes must list the modes in the enum's order,
  // starting at 0.
  for (const ScreenModeInfo& info : AllScreenModes()) {
    auto* page = new ScreenPage(info.mode, pageStack_);
    pageStack_->addWidget(page);
    pages_[size_t(info.mode)] = page;
    connectPage(*page);
  }
}

// What a page's controls ask for, done for that page's mode.
void MainWindow::connectPage(ScreenPage& page) {
  const ScreenMode mode = page.mode();
  connect(&page, &ScreenPage::convertRequested, this, [this, mode] { convertPage(mode); });
  connect(&page, &ScreenPage::saveRequested, this, [this, mode] { savePage(mode); });
  connect(&page, &ScreenPage::loadRequested, this, [this, mode] { loadPage(mode); });
  connect(&page, &ScreenPage::viewRequested, this, [this, mode] { openView(mode); });
  connect(&page, &ScreenPage::fileDropped, this, [this, mode](const QString& path) { pageFileDropped(mode, path); });
  connect(&page, &ScreenPage::optionChanged, this, &MainWindow::follow);
  // An edit changes the screen but none of the inputs to a conversion, so the view, the save
  // action and the marks are brought up to date without calling follow().
  connect(&page, &ScreenPage::screenEdited, this, [this, mode] {
    updateView(mode);
    updateSaveAction();
    updateStaleMarks();
  });
}

// The page's view is made the first time it is asked for and kept in views_ for later. updateView
// and updateViewPictures pass over pages without a view, so a new one is given the present screen
// and picture here.
void MainWindow::openView(ScreenMode mode) {
  ViewWindow*& view = views_[size_t(mode)];
  if (!view) {
    view = new ViewWindow(mode, dialogs_, *settings_, this);
    view->setPage(&page(mode));
    updateView(mode);
    view->showWorkingPicture(workingPicture_);
  }
  view->show();
  view->raise();
  view->activateWindow();
}

void MainWindow::editPage(ScreenMode mode) {
  openView(mode);
  views_[size_t(mode)]->setEditing(true);
}

void MainWindow::updateView(ScreenMode mode) {
  if (ViewWindow* view = views_[size_t(mode)]) view->showScreen(page(mode).screen(), page(mode).madeBy());
}

void MainWindow::updateViewPictures() {
  for (ViewWindow* view : views_)
    if (view) view->showWorkingPicture(workingPicture_);
  // These are the windows of openScreenView. A closed one is taken out of the list, so no null
  // check is needed, unlike for views_, whose slots are null until first used.
  for (ViewWindow* view : screenViews_) view->showWorkingPicture(workingPicture_);
}

// The dialogs stay the caller's. Either may be null, and showHelp or showAbout then does nothing.
void MainWindow::setSecondaryWindows(QDialog* about, QDialog* help) {
  about_ = about;
  help_ = help;
}

void MainWindow::showHelp() {
  if (help_) help_->exec();
}

void MainWindow::showAbout() {
  if (about_) about_->exec();
}

bool MainWindow::conversionRunning() const { return worker_->running(); }

bool MainWindow::live() const { return liveSwitch_->isChecked(); }

// Only a conversion with Live off makes the window busy. In Live the controls stay usable, and
// convertPage may start the worker again while it is still running.
bool MainWindow::busy() const { return converting_ && !live(); }

// Everything a screen is made from, in a form that is cheap to compare. The picture is represented
// by a number that grows with every load and reframing, and unset slider values mean that the
// sliders have not been applied to this picture.
ConversionInputs MainWindow::inputs(ScreenMode mode) const {
  return {pictureNumber_, sliderValues_, page(mode).option(), method_};
}

bool MainWindow::stale(ScreenMode mode) const { return page(mode).stale(inputs(mode)); }

void MainWindow::closeEvent(QCloseEvent* event) {
  // A running conversion is told to stop rather than waited for; a picture
  // still loading is dropped.
  worker_->cancel();
  // Zero means that no load is awaited, so pictureLoaded returns at once when the decoding thread
  // delivers after the window has closed.
  newestLoad_ = 0;
  event->accept();
}

void MainWindow::paintEvent(QPaintEvent*) {
  QPainter p(this);
  DrawMainBackground(p);
}

void MainWindow::showPage(ScreenMode mode) {
  pageStack_->setCurrentIndex(int(mode));
  updateSaveAction();
  follow();
}

// Called when a conversion's inputs or the shown page may have changed. Only the shown page is
// converted; another one gets its turn when showPage brings it up.
void MainWindow::follow() {
  const ScreenMode mode = currentPage();
  // Without this check, a second call with the same inputs would start the same conversion over
  // again.
  const bool underWay = converting_ && converting_->first == mode && converting_->second == inputs(mode);
  if (live() && !page(mode).madeFrom(inputs(mode)) && !underWay) convertPage(mode);
  updateStaleMarks();
}

void MainWindow::updateStaleMarks() {
  for (const ScreenPage* pg : pages_) pg->preview()->setStale(stale(pg->mode()));
  // The note is left out while a conversion runs, when the bar shows its progress.
  progressBar_->setNote(stale(currentPage()) && !conversionRunning() ? tr("out of date") : QString());
}

void MainWindow::liveToggled() {
  settings_->setValue(QStringLiteral("live"), liveSwitch_->isChecked());
  // busy() depends on Live: switching it on during a conversion frees the controls, and switching
  // it off holds them until the conversion ends.
  updateButtons();
  follow();
}

ScreenMode MainWindow::currentPage() const { return ScreenMode(pageStack_->currentIndex()); }

void MainWindow::resetSliders() {
  for (RxSlider* slider : adjustmentSliders()) slider->reset();
}

void MainWindow::contextMenuEvent(QContextMenuEvent* event) { menu_->popup(event->globalPos()); }

void MainWindow::openPicture() {
  attempt(tr("Opening a picture"), [&] {
    if (const auto choice = askFile(QStringLiteral("folders/picture"), PictureOpenDialog(), false)) {
      // Comes after the dialog, so that cancelling it leaves a running conversion alone, and
      // before the load, which is refused while the window is busy.
      stopConversionForOpen();
      loadPictureFile(choice->path);
    }
  });
}

void MainWindow::loadPictureFile(const QString& path) {
  // The busy check comes first, so that the user is not asked about touch-ups for a load that
  // would be refused anyway.
  if (busy() || !mayDropEdits()) return;
  const unsigned load = ++loadsStarted_;
  attempt(tr("Loading the picture %1").arg(path), [&] {
    // Decoding and framing run away from the window's thread, so the work holds copies of the
    // path, depth and framing and does not touch the window. The framing goes without its offset:
    // a place dragged to in the old picture says nothing about the new one.
    loads_.run(
        [file = path.toStdString(), depth = screenDepth_, framing = FitOptions{framing_.framing, {}}] {
          LoadedPicture decoded = LoadPicture(file);
          auto source = std::make_shared<const FitSource>(decoded.picture, depth);
          decoded.picture = {};  // the pixel buffer holds it now
          return FramedLoad{source, source->fit(framing), std::move(decoded.warnings)};
        },
        [this, path, load](Outcome<FramedLoad> outcome) { pictureLoaded(path, load, std::move(outcome)); });
    // Set only once the load has started. If starting it throws, an earlier load still under way
    // remains the one whose result counts.
    newestLoad_ = load;
  });
  pictureBox_->setCursor(pictureLoading() ? Qt::BusyCursor : Qt::PointingHandCursor);
}

void MainWindow::pictureLoaded(const QString& path, unsigned load, Outcome<FramedLoad> outcome) {
  if (load != newestLoad_) return;  // a newer load counts instead, or the window has closed
  newestLoad_ = 0;
  pictureBox_->setCursor(Qt::PointingHandCursor);
  FramedLoad loaded;
  // take() hands over the result or throws the decoding thread's failure, which is shown here.
  // Nothing of the old picture has been replaced yet, so after a failure it stays with its
  // touch-ups.
  if (!attempt(tr("Loading the picture %1").arg(path), [&] { loaded = outcome.take(); })) return;
  // The sliders' values apply only from their next change on.
  pictureName_ = QFileInfo(path).completeBaseName();
  for (ScreenPage* pg : pages_) pg->dropEdits();
  // The whole picture is kept besides its framed form, so that reframe and dragPicture can fit it
  // again without reading the file.
  fitSource_ = std::move(loaded.source);
  framing_.offset.reset();
  sourcePicture_ = loaded.fitted;
  workingPicture_ = loaded.fitted;
  pictureBox_->setPicture(workingPicture_);
  // The new number makes inputs() differ from those of earlier conversions. It must change before
  // follow(), which would otherwise take a page's old screen as made from this picture.
  ++pictureNumber_;
  sliderValues_.reset();
  updateViewPictures();
  follow();
  // The picture is shown as far as it could be read; the user learns what was missing.
  if (!loaded.warnings.empty()) {
    QStringList lines;
    for (const std::string& w : loaded.warnings) lines << QString::fromStdString(w);
    dialogs_.warning(this, ApplicationTitle(), lines.join('\n'));
  }
}

// True when no page has edits, without asking, or when the user agrees to lose them.
bool MainWindow::mayDropEdits() {
  QStringList edited;
  for (const ScreenPage* pg : pages_)
    if (pg->hasEdits()) edited << Utf8Text(ModeInfo(pg->mode()).title);
  return edited.isEmpty() ||
         dialogs_.question(this, ApplicationTitle(),
                           tr("A new picture clears the touch-up of %1: the kept cells and their undo. "
                              "Load it anyway?")
                               .arg(edited.join(QStringLiteral(", "))));
}

void MainWindow::setFraming(Framing framing) {
  const bool changed = framing != framing_.framing;
  framing_ = {framing, {}};
  pictureBox_->setDraggable(framing == Framing::Fill);
  if (!changed) return;
  // The menu's check marks follow this signal, so a framing set from elsewhere shows there too.
  emit framingChanged(framing);
  reframe();
}

void MainWindow::setMethod(ConvertMethod method) {
  if (method == method_) return;
  method_ = method;
  emit methodChanged(method);
  updateStaleMarks();
  follow();
}

// Each call starts from the place the last one left, so delta must be the movement since that
// call, not since the button went down.
void MainWindow::dragPicture(QPoint delta) {
  if (framing_.framing != Framing::Fill || !fitSource_) return;
  const Placement now = PlacePicture(fitSource_->width(), fitSource_->height(), framing_);
  // The part shown moves against the mouse, as the picture follows it.
  framing_.offset = FillOffset{int32_t(-now.left - delta.x()), int32_t(-now.top - delta.y())};
  const Placement next = PlacePicture(fitSource_->width(), fitSource_->height(), framing_);
  // Keeps the offset PlacePicture really used, in case it limited the one asked for. A drag that
  // moves nothing is dropped here, since reframing fits the picture anew and, in Live, converts
  // it.
  framing_.offset = FillOffset{int32_t(-next.left), int32_t(-next.top)};
  if (next.left != now.left || next.top != now.top) reframe();
}

// Fits the kept picture again under the present framing. The sample picture has no fitSource_, so
// for it nothing happens; if the fitting fails, the pictures and their number stay as they were.
void MainWindow::reframe() {
  if (!fitSource_) return;
  Bitmap fitted;
  if (!attempt(tr("Framing the picture"), [&] { fitted = fitSource_->fit(framing_); })) return;
  sourcePicture_ = fitted;
  ++pictureNumber_;
  // Slider values in force are applied to the new source by adjustPicture, which also shows the
  // result and calls follow(). While they are unset, the fitted picture is itself the working
  // picture.
  if (sliderValues_) return adjustPicture();
  workingPicture_ = fitted;
  pictureBox_->setPicture(workingPicture_);
  follow();
}

void MainWindow::adjustPicture() {
  for (RxSlider* slider : adjustmentSliders()) slider->countLabel()->setText(QString::number(slider->value()));
  const AdjustmentSliders& s = sliders_;
  Adjustments values;
  values.contrastR = s.contrastR->value();
  values.contrastG = s.contrastG->value();
  values.contrastB = s.contrastB->value();
  values.brightR = s.brightnessR->value();
  values.brightG = s.brightnessG->value();
  values.brightB = s.brightnessB->value();
  values.saturation = s.saturation->value();
  values.addition = s.addition->value();
  // A running conversion keeps the copy it started from.
  attempt(tr("Adjusting the picture"), [&] { workingPicture_ = AdjustPicture(sourcePicture_, values, screenDepth_); });
  pictureBox_->setPicture(workingPicture_);
  // From here on the sliders count as applied, even if they are all back at their starts, until
  // the next picture loads and resets this.
  sliderValues_ = {values.contrastR, values.contrastG, values.contrastB,  values.brightR,
                   values.brightG,   values.brightB,   values.saturation, values.addition};
  updateViewPictures();
  follow();
}

// The mode need not be the shown page's. Refused while busy, but in Live it goes on and hands the
// worker new work over a running conversion.
void MainWindow::convertPage(ScreenMode mode) {
  if (busy()) return;
  // Converters that set no range of their own report lines of 0..192.
  progressBar_->setRange(0, kPictureHeight);
  progressBar_->setPosition(0);
  ConvertOptions options = page(mode).convertOptions(screenDepth_);
  options.method = method_;
  // The cells touched up by hand are kept as they are now.
  worker_->start(mode, workingPicture_, options, page(mode).keptScreen());
  // Remembers the inputs as they are at the start. In Live they may change before the result
  // arrives, and conversionDone needs those the screen was really made from.
  converting_ = {mode, inputs(mode)};
  updateButtons();
  updateStaleMarks();
}

void MainWindow::conversionDone(ScreenMode mode, const ConvertResult& result) {
  // Must come before converting_ is cleared, as it passes on the inputs recorded at the start. If
  // a slider has moved since, they differ from the present ones.
  page(mode).showConversion(result, pictureName_, converting_ ? converting_->second : inputs(mode));
  converting_.reset();
  updateView(mode);
  // Every line done, whatever the converter reported last.
  progressBar_->setRange(0, kPictureHeight);
  progressBar_->setPosition(kPictureHeight);
  updateButtons();
  updateStaleMarks();
}

// The window is made idle first and the message shown last. Rethrowing inside attempt() gives a
// conversion's failure the same wording as failures met directly.
void MainWindow::conversionFailed(ScreenMode mode, const std::exception_ptr& error) {
  converting_.reset();
  progressBar_->setPosition(0);
  updateButtons();
  updateStaleMarks();
  attempt(tr("Converting to %1").arg(Utf8Text(ModeInfo(mode).title)), [&] { std::rethrow_exception(error); });
}

void MainWindow::conversionStopped(ScreenMode) {
  converting_.reset();
  progressBar_->setPosition(0);
  updateButtons();
  updateStaleMarks();
}

// Makes the window idle so that a file can be opened, as the loading methods turn away while it is
// busy. In Live busy() is false, and a running conversion is left alone here.
void MainWindow::stopConversionForOpen() {
  if (!busy()) return;
  // The worker drops the result and sends `stopped` later; the window is idle from now on.
  worker_->cancel();
  // busy() was true above, so converting_ holds a value here.
  conversionStopped(converting_->first);
}

// Asks about an out-of-date screen first, then for the file, and checks the extension before any
// bytes are made. Leaving early at one of these steps is not a failure, and nothing is written.
void MainWindow::savePage(ScreenMode mode) {
  if (busy() || !page(mode).holdsScreen()) return;
  attempt(tr("Saving the screen"), [&] {
    if (stale(mode) &&
        !dialogs_.question(this, ApplicationTitle(),
                           tr("This screen was not made from the current picture, sliders and options. "
                              "Save it anyway?")))
      return;
    FileDialogRequest request = PageSaveDialog(mode, page(mode).dialogFilter());
    // Suggests the name of the picture or file the screen came from: "cat" with the suffix "scr"
    // gives "cat.scr".
    if (const QString& name = page(mode).sourceName(); !name.isEmpty())
      request.fileName = name + u'.' + request.defaultSuffix;
    const auto choice = askFile(QStringLiteral("folders/save-") + Utf8Text(ModeInfo(mode).name), request, true);
    if (!choice) return;
    const QString path = PathWithSuffix(*choice, request);
    if (const QString refusal = SaveExtensionRefusal(mode, path); !refusal.isEmpty()) return showError(refusal);
    // This inner attempt names the chosen path in its message; the outer one covers the steps
    // before a path is known.
    attempt(tr("Saving %1").arg(path), [&] {
      const std::string file = path.toStdString();
      // The marks go beside the screen in one save with it: both or neither.
      const std::optional<KeepFileSave> marks = KeepFileToSave(file, page(mode).keptCells());
      SaveGroup group;
      if (const std::optional<ExportKind> kind = SavedExportKind(mode, choice->filterIndex, path)) {
        // A short 3-Color screen's missing planes show black, as zero bytes do.
        ScreenBytes whole = page(mode).screen();
        whole.resize(size_t(ModeInfo(mode).rawSize), 0);
        group.add(file, ExportBytes(mode, whole, *kind, file));
      } else {
        group.add(file, ScreenFileBytes(file, page(mode).screen(), choice->filterIndex == kHobetaFilterIndex));
      }
      if (marks)
        group.add(marks->path, std::span(reinterpret_cast<const uint8_t*>(marks->text.data()), marks->text.size()));
      // Reached only when the bytes of the screen have been made; a failure before this leaves the
      // group uncommitted.
      group.commit();
    });
  });
}

void MainWindow::loadPage(ScreenMode mode) {
  if (busy()) return;
  attempt(tr("Opening a screen"), [&] {
    const FileDialogRequest request = PageOpenDialog(mode, page(mode).dialogFilter());
    if (const auto choice = askFile(QStringLiteral("folders/open-") + Utf8Text(ModeInfo(mode).name), request, false))
      loadScreenFile(mode, choice->path);
  });
}

// Returns true once the screen is on the page. A path into a disk image goes to loadDiskScreen, a
// tape or snapshot also gives a text on where the screen was found, and other files are read as
// plain screens with no such text. After a failure the page keeps what it had.
bool MainWindow::loadScreenFile(ScreenMode mode, const QString& file) {
  if (busy()) return false;
  const std::string path = file.toStdString();
  if (const std::optional<DiskFilePath> at = SplitDiskFilePath(path)) return loadDiskScreen(mode, *at);
  LoadedScreen loaded;
  QString origin;
  // A tape or snapshot gives the screen it holds, which must be this page's mode.
  const auto load = [&] {
    if (!IsScreenContainerPath(path)) {
      loaded = LoadScreenFile(path, mode);
      return;
    }
    ContainerLoad found = LoadScreenContainer(path, mode);
    loaded = std::move(found.screen);
    origin = tr("%1: %2.").arg(QFileInfo(file).fileName(), QString::fromStdString(found.source));
  };
  if (!attempt(tr("Loading %1").arg(file), load)) return false;
  // A bad marks file is named, and the screen loads without its marks.
  std::optional<KeptCells> kept;
  const bool marksRead = attempt(tr("Reading the marks of %1").arg(file), [&] { kept = ReadKeepFile(path, mode); });
  placeScreen(mode, std::move(loaded), file, origin, QFileInfo(file).completeBaseName(), marksRead ? kept : std::nullopt);
  return true;
}

bool MainWindow::loadDiskScreen(ScreenMode mode, const DiskFilePath& at) {
  const QString image = QString::fromStdString(at.image);
  DiskImage disk;
  // Points into `disk`, which must therefore stay alive and unchanged until the names have been
  // read below.
  const DiskFile* file = nullptr;
  LoadedScreen loaded;
  const auto load = [&] {
    disk = ReadDiskImageFile(at.image);
    // A path that names only the image lets the user pick a file in it. Picking none leaves the
    // pointer null, and the method returns false without a message.
    file = at.name.empty() ? ChoosePageDiskFile(dialogs_, this, disk, mode, image) : &DiskScreenFile(disk, at);
    if (file) loaded = LoadDiskScreen(disk, *file, mode);
  };
  if (!attempt(tr("Loading %1").arg(image), load) || !file) return false;
  const QString name = QString::fromStdString(file->displayName());
  // The screen is shown as "image:file", while the name suggested for a later save is the file's
  // bare name without the spaces around it.
  placeScreen(mode, std::move(loaded), image + u':' + name, tr("%1 on %2.").arg(name, QFileInfo(image).fileName()),
              QString::fromStdString(file->name).trimmed());
  return true;
}

void MainWindow::placeScreen(ScreenMode mode, LoadedScreen loaded, const QString& shown, const QString& origin,
                             const QString& name, std::optional<KeptCells> kept) {
  // Read before `loaded` is moved into the page, and shown last, when the screen is already in
  // place behind the message.
  const std::string shortMessage = loaded.shortMessage(shown.toStdString());
  page(mode).showLoaded(std::move(loaded), shown, origin, name, inputs(mode), std::move(kept));
  // A conversion of this page under way would replace the screen just loaded.
  if (converting_ && converting_->first == mode) worker_->cancel();
  updateView(mode);
  updateButtons();
  // Only the marks are updated, not follow(), so placing a loaded screen does not itself start a
  // Live conversion over it.
  updateStaleMarks();
  if (!shortMessage.empty()) dialogs_.warning(this, ApplicationTitle(), QString::fromStdString(shortMessage));
}

// Sorts the file by what ScreenFileMode makes of it: no mode means a picture, a mode without a
// page gets a window of its own, and others go to their page.
void MainWindow::openFile(const QString& path) {
  stopConversionForOpen();
  std::optional<ScreenMode> mode;
  if (!attempt(tr("Opening %1").arg(path), [&] { mode = ScreenFileMode(path.toStdString()); })) return;
  if (!mode) return loadPictureFile(path);
  if (!HasPage(*mode)) return openScreenView(*mode, path);
  // In Live, showing the page may start converting it; placeScreen then cancels that conversion
  // once the screen has loaded.
  showPage(*mode);
  loadScreenFile(*mode, path);
}

void MainWindow::pageFileDropped(ScreenMode mode, const QString& path) {
  std::optional<ScreenMode> screen;
  if (!attempt(tr("Opening %1").arg(path), [&] { screen = ScreenFileMode(path.toStdString()); })) return;
  // The page the file was dropped on gets the screen, whichever mode was recognised. Unlike
  // openFile, this does not switch pages or try an unknown extension as a picture.
  if (screen || IsScreenContainerPath(path.toStdString())) {
    loadScreenFile(mode, path);
  } else if (IsPictureExtension(QFileInfo(path).suffix().toStdString())) {
    loadPictureFile(path);
  } else {
    showError(tr("Cannot open %1: it is neither a picture nor a screen file.").arg(path));
  }
}

void MainWindow::openScreenView(ScreenMode mode, const QString& path) {
  LoadedScreen loaded;
  // Loading comes before the window is made, so a bad file leaves no empty window behind.
  if (!attempt(tr("Loading %1").arg(path), [&] { loaded = LoadScreenFile(path.toStdString(), mode); })) return;
  auto* view = new ViewWindow(mode, dialogs_, *settings_, this);
  view->setAttribute(Qt::WA_DeleteOnClose);
  view->setWindowTitle(
      tr("%1 (%2) - %3").arg(QFileInfo(path).fileName(), Utf8Text(ModeInfo(mode).title), ApplicationTitle()));
  view->showScreen(loaded.bytes);
  view->showWorkingPicture(workingPicture_);
  // The view deletes itself when closed, and its pointer must leave the list then, or
  // updateViewPictures would call a deleted window.
  connect(view, &QObject::destroyed, this, [this, view] { std::erase(screenViews_, view); });
  screenViews_.push_back(view);
  view->show();
  const std::string shortMessage = loaded.shortMessage(path.toStdString());
  if (!shortMessage.empty()) dialogs_.warning(view, ApplicationTitle(), QString::fromStdString(shortMessage));
}

// To be called after converting_ or Live changes, since both decide busy() and with it which
// controls are enabled.
void MainWindow::updateButtons() {
  const bool idle = !busy();
  pictureBox_->setEnabled(idle);
  for (ScreenPage* pg : pages_) pg->setIdle(idle);
  updateSaveAction();
}

void MainWindow::updateSaveAction() { saveAction_->setEnabled(!busy() && page(currentPage()).holdsScreen()); }

std::optional<FileChoice> MainWindow::askFile(const QString& key, FileDialogRequest request, bool save) {
  return AskFile(dialogs_, *settings_, this, key, std::move(request), save);
}

void MainWindow::showError(const QString& message) { dialogs_.error(this, ApplicationTitle(), message); }

}  // namespace tavlin
