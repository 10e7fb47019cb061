#include "app/main_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QContextMenuEvent>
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
#include "app/view_window.h"
#include "app/window_memory.h"
#include "export/export_format.h"
#include "export/screen_container.h"
#include "picture/adjust_chain.h"
#include "picture/fit.h"
#include "picture/loader/picture_loader.h"
#include "picture/sample_picture.h"
#include "screen/error.h"
#include "screen/file_save.h"
#include "screen/screen_file.h"
#include "screen/screen_file_kind.h"

namespace tavlin {

QString ApplicationTitle() { return QCoreApplication::translate("tavlin::MainWindow", "Tavlin by Morvel"); }

namespace {

constexpr int kPictureWidth = 256, kPictureHeight = 192;
constexpr int kLiveGap = 3;  // between the Live box's text and the menu button

template <typename T, typename... Args>
T* Make(const char* name, QWidget* parent, QRect geometry, Args&&... args) {
  T* control = new T(std::forward<Args>(args)..., parent);
  control->setObjectName(QString::fromLatin1(name));
  control->setGeometry(geometry);
  return control;
}

RxSlider* MakeSlider(const char* name, const char* countName, QWidget* parent, QRect geometry, const QString& caption,
                     int minimum, int maximum, int start, QLabel*& count) {
  auto* slider = Make<RxSlider>(name, parent, geometry, caption);
  slider->setRange(minimum, maximum);
  slider->setValue(start);
  slider->setStartValue(start);
  count = slider->countLabel();
  count->setObjectName(QString::fromLatin1(countName));
  count->setText(QString::number(start));
  return slider;
}

BitmapButton* MakeWindowButton(const char* name, QWidget* parent, int x, WindowGlyph glyph) {
  return Make<BitmapButton>(name, parent, QRect(x, 4, 13, 13),
                            [glyph](QPainter& p, QRect r, ButtonState s) { DrawWindowButton(p, r, glyph, s); });
}

// The pixel buffers work at 16, 24 or 32 bits; any other display depth uses 32.
int32_t DepthOf(const QScreen* screen) {
  const int depth = screen ? screen->depth() : 0;
  return depth == 16 || depth == 24 ? depth : 32;
}

QString Str(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

}  // namespace

// How the pages differ. Each row names a page's controls as the window's
// members, the list it holds, and the handlers its controls run; everything
// the pages share is done once for every row.
using Handler = void (MainWindow::*)();

template <typename T>
struct Control {
  const char* name;
  T* MainWindow::*member;
};

struct MainWindow::TopPriorityTraits {
  Control<RxSlider> slider;
  Control<QLabel> count;
  std::atomic<double> MainWindow::*factor;
  Handler change;
};

struct MainWindow::PageTraits {
  ScreenMode mode;
  Control<BitmapButton> button;  // the mode button on the left
  QRect buttonPlace;
  Handler show;
  Control<PictureBox> image;
  Handler imageClick;  // what a click on the preview does; none on 3-Color
  Control<FlatButton> convert;
  Handler convertClick;
  Control<FlatButton> save;
  QRect savePlace;
  Handler saveClick;
  Control<FlatButton> load;
  Handler loadClick;
  tbytelist MainWindow::*list;
  const char* filter;                    // the page's dialogs: raw, then Hobeta
  const TopPriorityTraits* topPriority;  // the two MultiColor pages
};

namespace {

const MainWindow::TopPriorityTraits kMCXTopPriority{{"sldMCXTopPriority", &MainWindow::sldMCXTopPriority},
                                                   {"lblMCXTopPriorityCount", &MainWindow::lblMCXTopPriorityCount},
                                                   &MainWindow::MCXTopPriority,
                                                   &MainWindow::sldMCXTopPriorityChange};
const MainWindow::TopPriorityTraits kMCTopPriority{{"sldMCTopPriority", &MainWindow::sldMCTopPriority},
                                                  {"lblMCTopPriorityCount", &MainWindow::lblMCTopPriorityCount},
                                                  &MainWindow::MCTopPriority,
                                                  &MainWindow::sldMCTopPriorityChange};

constexpr QRect kSaveAbove(63, 2, 59, 15), kSaveBeside(125, 18, 59, 15);

// In page order, which is ScreenMode's order.
const MainWindow::PageTraits kPages[] = {
    {ScreenMode::ThreeColor, {"btn3Color", &MainWindow::btn3Color}, QRect(18, 28, 52, 53), &MainWindow::btn3ColorClick,
     {"img3color", &MainWindow::img3color}, nullptr,
     {"fbConvert3C", &MainWindow::fbConvert3C}, &MainWindow::fbConvert3CClick,
     {"fbSave3C", &MainWindow::fbSave3C}, kSaveAbove, &MainWindow::fbSave3CClick,
     {"fbLoad3C", &MainWindow::fbLoad3C}, &MainWindow::fbLoad3CClick, &MainWindow::List3C,
     QT_TRANSLATE_NOOP("tavlin::MainWindow",
                       "Standard 3-Color RGB  (*.rgb)|*.rgb|Standard 3-Color RGB in hobeta (*.$c)|*.$c"),
     nullptr},
    {ScreenMode::DoubleMultiColor, {"btnMCX", &MainWindow::btnMCX}, QRect(18, 80, 52, 53), &MainWindow::btnMCXClick,
     {"imgMCX", &MainWindow::imgMCX}, &MainWindow::imgMCXClick,
     {"fbConvertMCX", &MainWindow::fbConvertMCX}, &MainWindow::fbConvertMCXClick,
     {"fbSaveMCX", &MainWindow::fbSaveMCX}, kSaveAbove, &MainWindow::fbSaveMCXClick,
     {"FlatButton2", &MainWindow::FlatButton2}, &MainWindow::imgMCXClick, &MainWindow::ListMCX,
     QT_TRANSLATE_NOOP("tavlin::MainWindow",
                       "Double MultiColor (*.mcx)|*.mcx|Double MultiColor in hobeta (*.$c)|*.$c"),
     &kMCXTopPriority},
    {ScreenMode::MultiColor, {"btnMC", &MainWindow::btnMC}, QRect(18, 132, 52, 53), &MainWindow::btnMCClick,
     {"imgMC", &MainWindow::imgMC}, &MainWindow::imgMCClick,
     {"fbConvertMC", &MainWindow::fbConvertMC}, &MainWindow::fbConvertMCClick,
     {"fbSaveMC", &MainWindow::fbSaveMC}, kSaveAbove, &MainWindow::fbSaveMCClick,
     {"FlatButton1", &MainWindow::FlatButton1}, &MainWindow::imgMCClick, &MainWindow::ListMC,
     QT_TRANSLATE_NOOP("tavlin::MainWindow",
                       "MultiColor (*.mc)|*.mc|MultiColor in hobeta (*.$c)|*.$c"),
     &kMCTopPriority},
    {ScreenMode::GigaScreen, {"btnGiga", &MainWindow::btnGiga}, QRect(18, 184, 52, 53), &MainWindow::btnGigaClick,
     {"imgGiga", &MainWindow::imgGiga}, &MainWindow::imgGigaClick,
     {"fbConvertGS", &MainWindow::fbConvertGS}, &MainWindow::fbConvertGSClick,
     {"fbSaveGS", &MainWindow::fbSaveGS}, kSaveBeside, &MainWindow::fbSaveGSClick,
     {"FlatButton4", &MainWindow::FlatButton4}, &MainWindow::imgGigaClick, &MainWindow::ListGS,
     QT_TRANSLATE_NOOP("tavlin::MainWindow",
                       "GigaScreen (*.gsc;*.img)|*.gsc;*.img|GigaScreen in hobeta (*.$c)|*.$c"),
     nullptr},
    {ScreenMode::Normal, {"btnNormal", &MainWindow::btnNormal}, QRect(16, 236, 55, 53), &MainWindow::btnNormalClick,
     {"imgNormal", &MainWindow::imgNormal}, &MainWindow::imgNormalClick,
     {"fbConvertNS", &MainWindow::fbConvertNS}, &MainWindow::fbConvertNSClick,
     {"fbSaveNS", &MainWindow::fbSaveNS}, kSaveBeside, &MainWindow::fbSaveNSClick,
     {"FlatButton3", &MainWindow::FlatButton3}, &MainWindow::imgNormalClick, &MainWindow::ListNS,
     QT_TRANSLATE_NOOP("tavlin::MainWindow",
                       "Standard Spectrum Screen (*.scr)|*.scr|Standard Spectrum Screen in hobeta (*.$c)|*.$c"),
     nullptr},
};

// Makes the control a row names and stores it in the window's member.
template <typename T, typename... Args>
T* Place(MainWindow* window, const Control<T>& control, QWidget* parent, QRect geometry, Args&&... args) {
  return window->*control.member = Make<T>(control.name, parent, geometry, std::forward<Args>(args)...);
}

template <typename Signal, typename Sender>
void ConnectHandler(MainWindow* window, Sender* sender, Signal signal, Handler handler) {
  if (handler) QObject::connect(sender, signal, window, handler);
}

// What a failure other than the core's own says.
QString FailureMessage(const QString& action, const std::exception& e) {
  if (const auto* error = dynamic_cast<const Error*>(&e)) return QString::fromStdString(error->what());
  if (dynamic_cast<const std::bad_alloc*>(&e))
    return QCoreApplication::translate("tavlin::MainWindow", "%1 failed: there is not enough memory.").arg(action);
  return QCoreApplication::translate("tavlin::MainWindow", "%1 failed: %2").arg(action, QString::fromUtf8(e.what()));
}

// One line on how a screen file was read, when it was not read as its name says.
QString LoadNote(const LoadedScreen& loaded) {
  QStringList parts;
  if (loaded.hobetaByContent)
    parts << QCoreApplication::translate("tavlin::MainWindow", "Hobeta header found; read as Hobeta.");
  if (loaded.plus3dos) parts << QCoreApplication::translate("tavlin::MainWindow", "+3DOS header skipped.");
  if (loaded.bytesIgnored > 0)
    parts << QCoreApplication::translate("tavlin::MainWindow", "Bytes after the screen, ignored: %1.")
                 .arg(loaded.bytesIgnored);
  return parts.join(u' ');
}

}  // namespace

const MainWindow::PageTraits& MainWindow::Traits(ScreenMode mode) { return kPages[size_t(mode)]; }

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

  connect(worker_, &ConversionWorker::progressRange, pgBar, &TextProgressBar::setRange);
  connect(worker_, &ConversionWorker::progressPosition, pgBar, &TextProgressBar::setPosition);
  connect(worker_, &ConversionWorker::converted, this, &MainWindow::conversionDone);
  connect(worker_, &ConversionWorker::failed, this, &MainWindow::conversionFailed);
  connect(worker_, &ConversionWorker::stopped, this, &MainWindow::conversionStopped);
  FormCreate();
  RememberWindowState(*this, *settings_);
  updateSaveAction();
  follow();
}

MainWindow::~MainWindow() {
  // The worker stops its conversion, which reads the Top Priority factors,
  // before they go.
  delete worker_;
}

void MainWindow::createControls() {
  frmCaption = Make<CaptionStrip>("frmCaption", this, QRect(0, 0, 608, 21));
  btnMenu = MakeWindowButton("btnMenu", this, 532, WindowGlyph::Menu);
  btnAbout = MakeWindowButton("btnAbout", this, 546, WindowGlyph::About);
  btnHelp = MakeWindowButton("btnHelp", this, 561, WindowGlyph::Help);
  btnMinimize = MakeWindowButton("btnMinimize", this, 576, WindowGlyph::Minimize);
  btnExit = MakeWindowButton("btnExit", this, 591, WindowGlyph::Exit);
  // The background picture carries these two texts; the labels stay hidden.
  lblCaption = MakeLabel("lblCaption", this, QPoint(76, 4), tr("GfxTavlin v0.01 by Morvel"));
  lblProgressBar = MakeLabel("lblProgressBar", this, QPoint(332, 4), tr("Progress:"));
  lblCaption->hide();
  lblProgressBar->hide();
  pgBar = Make<TextProgressBar>("pgBar", this, QRect(380, 3, 103, 15));
  pgBar->setRange(0, kPictureHeight);
  pgBar->setSuffix(tr(" of 192 lines"));

  for (const PageTraits& traits : kPages) {
    const ScreenMode mode = traits.mode;
    BitmapButton* button = Place(this, traits.button, this, traits.buttonPlace,
                                 [mode](QPainter& p, QRect r, ButtonState s) { DrawModeButton(p, r, mode, s); });
    button->setCursor(Qt::PointingHandCursor);
    ConnectHandler(this, button, &QAbstractButton::clicked, traits.show);
  }

  sldContrastR = MakeSlider("sldContrastR", "lblContrastR", this, QRect(84, 26, 121, 21), tr("Contrast     R"),
                            -128, 128, 0, lblContrastR);
  sldContrastG = MakeSlider("sldContrastG", "lblContrastG", this, QRect(84, 50, 121, 21), tr("Contrast     G"),
                            -128, 128, 0, lblContrastG);
  sldContrastB = MakeSlider("sldContrastB", "lblContrastB", this, QRect(84, 74, 121, 21), tr("Contrast     B"),
                            -128, 128, 0, lblContrastB);
  sldBrightR = MakeSlider("sldBrightR", "lblBrightR", this, QRect(208, 26, 121, 21), tr("Bright          R"),
                          -128, 128, 0, lblBrightR);
  sldBrightG = MakeSlider("sldBrightG", "lblBrightG", this, QRect(208, 50, 121, 21), tr("Bright          G"),
                          -128, 128, 0, lblBrightG);
  sldBrightB = MakeSlider("sldBrightB", "lblBrightB", this, QRect(208, 74, 121, 21), tr("Bright          B"),
                          -128, 128, 0, lblBrightB);
  sldAddition = MakeSlider("sldAddition", "lblAdditionCount", this, QRect(346, 28, 121, 25),
                           tr("Addition"), -255, 255, 0, lblAdditionCount);
  sldSaturation = MakeSlider("sldSaturation", "lblSaturationCount", this, QRect(472, 28, 121, 25),
                             tr("Saturation"), -255, 255, 255, lblSaturationCount);

  imgOriginal = Make<PictureBox>("imgOriginal", this, QRect(79, 96, kPictureWidth, kPictureHeight));
  imgOriginal->setPicture(SamplePicture());
  imgOriginal->setCursor(Qt::PointingHandCursor);
  imgOriginal->setToolTip(tr("Left click: load picture"));

  Notebook = Make<QStackedWidget>("Notebook", this, QRect(337, 61, 257, 227));
  QPalette white = Notebook->palette();
  white.setColor(QPalette::Window, Qt::white);
  Notebook->setPalette(white);
  Notebook->setAutoFillBackground(true);
  for (const PageTraits& traits : kPages) {
    auto* pageWidget = new QWidget;
    pageWidget->setObjectName(QStringLiteral("Page") + Str(ModeInfo(traits.mode).name).toUpper());
    Notebook->addWidget(pageWidget);
    createPage(traits, pageWidget);
  }

  for (RxSlider* slider : adjustmentSliders())
    connect(slider, &QAbstractSlider::valueChanged, this, &MainWindow::sldSaturationChange);
  connect(imgOriginal, &PictureBox::clicked, this, &MainWindow::imgOriginalClick);
  connect(imgOriginal, &PictureBox::fileDropped, this, &MainWindow::openFile);
  connect(imgOriginal, &PictureBox::dragged, this, &MainWindow::dragPicture);
  connect(btnAbout, &QAbstractButton::clicked, this, &MainWindow::btnAboutClick);
  connect(btnHelp, &QAbstractButton::clicked, this, &MainWindow::btnHelpClick);
  connect(btnMinimize, &QAbstractButton::clicked, this, &MainWindow::btnMinimizeClick);
  connect(btnExit, &QAbstractButton::clicked, this, &MainWindow::btnExitClick);

  // In the free part of the top strip, between the progress bar and the
  // window buttons; made last, so that it comes last in the focus chain.
  chkLive = Make<FlatCheckBox>("chkLive", this, QRect(492, 4, 40, 13), tr("Live"));
  // A longer word than "Live" widens the box to the left, clear of the menu button.
  const int liveWidth = qMax(40, chkLive->sizeHint().width() + kLiveGap);
  chkLive->setGeometry(btnMenu->x() - liveWidth, 4, liveWidth, 13);
  chkLive->setToolTip(tr("Converts the shown page whenever the picture, a slider or an option changes."));
  chkLive->setChecked(settings_->flag(QStringLiteral("live"), false));
  connect(chkLive, &QAbstractButton::clicked, this, &MainWindow::chkLiveClick);

  connect(btnMenu, &QAbstractButton::clicked, this, &MainWindow::btnMenuClick);
  const MainMenu menu = CreateMainMenu(*this);
  menu_ = menu.menu;
  saveAction_ = menu.save;
  SetToolTips(*this);
}

// The page's controls and their handlers, from its row.
void MainWindow::createPage(const PageTraits& traits, QWidget* w) {
  const ScreenMode mode = traits.mode;
  Page& pg = page(mode);
  MakeLabel(QStringLiteral("lblTitle%1").arg(Str(ModeInfo(mode).name).toUpper()).toLatin1().constData(), w,
            QPoint(2, 2), Str(ModeInfo(mode).title), true);
  pg.image = Place(this, traits.image, w, QRect(1, 35, kPictureWidth, kPictureHeight));
  pg.convert = Place(this, traits.convert, w, QRect(1, 18, 59, 15), tr("Convert"));
  pg.save = Place(this, traits.save, w, traits.savePlace, tr("Save"));
  pg.load = Place(this, traits.load, w, QRect(63, 18, 59, 15), tr("Load"));
  pg.list = &(this->*traits.list);
  pg.status = Make<PageStatus>(
      QStringLiteral("lblStatus%1").arg(Str(ModeInfo(mode).name).toUpper()).toLatin1().constData(), w,
      QRect(1, 35 + kPictureHeight - 15, kPictureWidth, 15));
  const QString title = Str(ModeInfo(mode).title);
  pg.image->setToolTip(mode == ScreenMode::ThreeColor
                           ? tr("The %1 screen; double-click to view it (F3), drop a screen file here to load it.")
                                 .arg(title)
                           : tr("The %1 screen; click to load a screen file, or drop one here; double-click to view "
                                "it (F3).")
                                 .arg(title));
  pg.convert->setToolTip(tr("Converts the picture into a %1 screen (Ctrl+Enter).").arg(title));
  pg.save->setToolTip(tr("Saves the %1 screen, raw or as Hobeta (Ctrl+S).").arg(title));
  pg.load->setToolTip(tr("Loads a %1 screen file onto this page.").arg(title));
  pg.save->setEnabled(false);
  pg.save->setCursor(Qt::PointingHandCursor);
  pg.load->setCursor(Qt::PointingHandCursor);
  addViewOpeners(traits, pg.image);
  connect(pg.image, &PictureBox::fileDropped, this, [this, mode](const QString& path) { pageFileDropped(mode, path); });
  ConnectHandler(this, pg.convert, &QAbstractButton::clicked, traits.convertClick);
  ConnectHandler(this, pg.save, &QAbstractButton::clicked, traits.saveClick);
  ConnectHandler(this, pg.load, &QAbstractButton::clicked, traits.loadClick);

  if (mode == ScreenMode::ThreeColor) addDitherChoice(w);
  if (traits.topPriority) addTopPriority(*traits.topPriority, w);
}

// A double-click on the preview opens the view; a single click keeps its own
// meaning (Load on four pages), told apart by ClickSplitter.
void MainWindow::addViewOpeners(const PageTraits& traits, PictureBox* image) {
  const ScreenMode mode = traits.mode;
  auto* clicks = new ClickSplitter(image);
  ConnectHandler(this, clicks, &ClickSplitter::clicked, traits.imageClick);
  connect(clicks, &ClickSplitter::doubleClicked, this, [this, mode] { openView(mode); });
  image->setContextMenuPolicy(Qt::ActionsContextMenu);
  auto* view = new QAction(tr("View…"), image);
  view->setShortcut(QKeySequence(Qt::Key_F3));
  view->setShortcutContext(Qt::WidgetShortcut);  // the window's own F3 serves the keyboard
  connect(view, &QAction::triggered, this, [this, mode] { openView(mode); });
  auto* load = new QAction(tr("Load…"), image);
  ConnectHandler(this, load, &QAction::triggered, traits.loadClick);
  image->addActions({view, load});
}

void MainWindow::openView(ScreenMode mode) {
  ViewWindow*& view = views_[size_t(mode)];
  if (!view) {
    view = new ViewWindow(mode, dialogs_, *settings_, this);
    updateView(mode);
    view->showWorkingPicture(WorkingPicture);
  }
  view->show();
  view->raise();
  view->activateWindow();
}

void MainWindow::updateView(ScreenMode mode) {
  if (ViewWindow* view = views_[size_t(mode)]) view->showScreen(*page(mode).list);
}

void MainWindow::updateViewPictures() {
  for (ViewWindow* view : views_)
    if (view) view->showWorkingPicture(WorkingPicture);
}

void MainWindow::addDitherChoice(QWidget* w) {
  Bitmap black(kPictureWidth, kPictureHeight);
  black.fill(kBlack);
  img3color->setPicture(black);
  fbConvert3C->setCursor(Qt::PointingHandCursor);
  fcb3C = Make<FlatComboBox>("fcb3C", w, QRect(138, 8, 103, 19));
  fcb3C->addItems({tr("Nearest"), tr("Floyd Steinberg"), tr("Stucki")});
  fcb3C->setMaxVisibleItems(3);
  fcb3C->setCurrentIndex(2);
  connect(fcb3C, &QComboBox::currentIndexChanged, this, &MainWindow::fcb3CChange);
}

void MainWindow::addTopPriority(const TopPriorityTraits& traits, QWidget* w) {
  RxSlider* slider = this->*traits.slider.member =
      MakeSlider(traits.slider.name, traits.count.name, w, QRect(128, 6, 121, 25), tr("Top Priority"), 0, 100,
                 75, this->*traits.count.member);
  connect(slider, &QAbstractSlider::valueChanged, this, traits.change);
}

void MainWindow::setSecondaryWindows(QDialog* about, QDialog* help) {
  about_ = about;
  help_ = help;
}

bool MainWindow::conversionRunning() const { return worker_->running(); }

bool MainWindow::live() const { return chkLive->isChecked(); }

bool MainWindow::busy() const { return converting_ && !live(); }

MainWindow::Inputs MainWindow::inputs(ScreenMode mode) const {
  int option = 0;
  if (mode == ScreenMode::ThreeColor) option = DitherMode3C;
  if (const TopPriorityTraits* topPriority = Traits(mode).topPriority)
    option = (this->*topPriority->slider.member)->value();
  return {pictureNumber_, sliders_, option};
}

bool MainWindow::stale(ScreenMode mode) const {
  const Page& pg = pages_[size_t(mode)];
  return pg.holdsScreen && pg.converted && !(pg.basis == inputs(mode));
}

void MainWindow::FormCreate() {
  DitherMode3C = 2;
  BlankPage = img3color->picture();
  for (PictureBox* image : {imgMCX, imgMC, imgGiga, imgNormal}) image->setPicture(BlankPage);
  SourcePicture = imgOriginal->picture();
  WorkingPicture = imgOriginal->picture();
  for (tbytelist* list : {&List3C, &ListNS, &ListGS, &ListMC, &ListMCX}) list->Clear();
  ScreenDepth = DepthOf(screen());
  Notebook->setCurrentIndex(0);
}

void MainWindow::FormClose() {
  // A running conversion is told to stop rather than waited for; a picture
  // still loading is dropped.
  worker_->cancel();
  newestLoad_ = 0;
}

void MainWindow::closeEvent(QCloseEvent* event) {
  FormClose();
  event->accept();
}

void MainWindow::paintEvent(QPaintEvent*) {
  QPainter p(this);
  DrawMainBackground(p);
}

void MainWindow::btn3ColorClick() { showPage(ScreenMode::ThreeColor); }
void MainWindow::btnMCXClick() { showPage(ScreenMode::DoubleMultiColor); }
void MainWindow::btnMCClick() { showPage(ScreenMode::MultiColor); }
void MainWindow::btnGigaClick() { showPage(ScreenMode::GigaScreen); }
void MainWindow::btnNormalClick() { showPage(ScreenMode::Normal); }

void MainWindow::showPage(ScreenMode mode) {
  Notebook->setCurrentIndex(int(mode));
  updateSaveAction();
  follow();
}

void MainWindow::follow() {
  const ScreenMode mode = currentPage();
  const Page& pg = page(mode);
  const bool current = pg.holdsScreen && pg.basis == inputs(mode);
  const bool underWay = converting_ && converting_->first == mode && converting_->second == inputs(mode);
  if (live() && !current && !underWay) convertPage(mode);
  updateStaleMarks();
}

void MainWindow::updateStaleMarks() {
  for (const PageTraits& traits : kPages) page(traits.mode).image->setStale(stale(traits.mode));
  pgBar->setNote(stale(currentPage()) && !conversionRunning() ? tr("out of date") : QString());
}

void MainWindow::chkLiveClick() {
  settings_->setValue(QStringLiteral("live"), chkLive->isChecked());
  updateButtons();
  follow();
}

ScreenMode MainWindow::currentPage() const { return ScreenMode(Notebook->currentIndex()); }

void MainWindow::convertCurrentPage() { convertPage(currentPage()); }
void MainWindow::saveCurrentPage() { savePage(currentPage()); }

void MainWindow::resetSliders() {
  for (RxSlider* slider : adjustmentSliders()) slider->reset();
}

void MainWindow::btnMenuClick() { menu_->popup(btnMenu->mapToGlobal(QPoint(0, btnMenu->height()))); }

void MainWindow::contextMenuEvent(QContextMenuEvent* event) { menu_->popup(event->globalPos()); }

void MainWindow::btnMinimizeClick() { showMinimized(); }

void MainWindow::btnExitClick() {
  // The loop ends now; the destructor stops a running conversion.
  QCoreApplication::quit();
}

void MainWindow::btnHelpClick() {
  if (help_) help_->exec();
}

void MainWindow::btnAboutClick() {
  if (about_) about_->exec();
}

void MainWindow::fcb3CChange() {
  const int item = fcb3C->currentIndex();
  DitherMode3C = item == 1 ? 1 : item == 2 ? 2 : 0;
  follow();
}

void MainWindow::imgOriginalClick() {
  attempt(tr("Opening a picture"), [&] {
    if (const auto choice = askFile(QStringLiteral("folders/picture"), PictureOpenDialog(), false)) {
      stopConversionForOpen();
      loadPictureFile(choice->path);
    }
  });
}

void MainWindow::loadPictureFile(const QString& path) {
  if (busy()) return;
  const unsigned load = ++loadsStarted_;
  attempt(tr("Loading the picture %1").arg(path), [&] {
    loads_.run(
        [file = path.toStdString(), depth = ScreenDepth, framing = FitOptions{framing_.framing, {}}] {
          LoadedPicture decoded = LoadPicture(file);
          auto source = std::make_shared<const FitSource>(decoded.picture, depth);
          decoded.picture = {};  // the pixel buffer holds it now
          return FramedLoad{source, source->fit(framing), std::move(decoded.warnings)};
        },
        [this, path, load](Outcome<FramedLoad> outcome) { pictureLoaded(path, load, std::move(outcome)); });
    newestLoad_ = load;
  });
  imgOriginal->setCursor(pictureLoading() ? Qt::BusyCursor : Qt::PointingHandCursor);
}

void MainWindow::pictureLoaded(const QString& path, unsigned load, Outcome<FramedLoad> outcome) {
  if (load != newestLoad_) return;  // a newer load counts instead, or the window has closed
  newestLoad_ = 0;
  imgOriginal->setCursor(Qt::PointingHandCursor);
  FramedLoad loaded;
  if (!attempt(tr("Loading the picture %1").arg(path), [&] { loaded = outcome.take(); })) return;
  // The sliders' values apply only from their next change on.
  pictureName_ = QFileInfo(path).completeBaseName();
  fitSource_ = std::move(loaded.source);
  framing_.offset.reset();
  SourcePicture = loaded.fitted;
  WorkingPicture = loaded.fitted;
  imgOriginal->setPicture(WorkingPicture);
  ++pictureNumber_;
  sliders_.reset();
  updateViewPictures();
  follow();
  // The picture is shown as far as it could be read; the user learns what was missing.
  if (!loaded.warnings.empty()) {
    QStringList lines;
    for (const std::string& w : loaded.warnings) lines << QString::fromStdString(w);
    dialogs_.warning(this, ApplicationTitle(), lines.join('\n'));
  }
}

void MainWindow::setFraming(Framing framing) {
  const bool changed = framing != framing_.framing;
  framing_ = {framing, {}};
  imgOriginal->setDraggable(framing == Framing::Fill);
  if (!changed) return;
  emit framingChanged(framing);
  reframe();
}

void MainWindow::dragPicture(QPoint delta) {
  if (framing_.framing != Framing::Fill || !fitSource_) return;
  const Placement now = PlacePicture(fitSource_->width(), fitSource_->height(), framing_);
  // The part shown moves against the mouse, as the picture follows it.
  framing_.offset = FillOffset{int32_t(-now.left - delta.x()), int32_t(-now.top - delta.y())};
  const Placement next = PlacePicture(fitSource_->width(), fitSource_->height(), framing_);
  framing_.offset = FillOffset{int32_t(-next.left), int32_t(-next.top)};
  if (next.left != now.left || next.top != now.top) reframe();
}

void MainWindow::reframe() {
  if (!fitSource_) return;
  Bitmap fitted;
  if (!attempt(tr("Framing the picture"), [&] { fitted = fitSource_->fit(framing_); })) return;
  SourcePicture = fitted;
  ++pictureNumber_;
  if (sliders_) return sldSaturationChange();
  WorkingPicture = fitted;
  imgOriginal->setPicture(WorkingPicture);
  follow();
}

void MainWindow::sldSaturationChange() {
  const std::pair<QLabel*, RxSlider*> counts[] = {
      {lblSaturationCount, sldSaturation}, {lblAdditionCount, sldAddition}, {lblContrastR, sldContrastR},
      {lblContrastG, sldContrastG},         {lblContrastB, sldContrastB},   {lblBrightR, sldBrightR},
      {lblBrightG, sldBrightG},             {lblBrightB, sldBrightB}};
  for (const auto& [label, slider] : counts) label->setText(QString::number(slider->value()));
  Adjustments values;
  values.contrastR = sldContrastR->value();
  values.contrastG = sldContrastG->value();
  values.contrastB = sldContrastB->value();
  values.brightR = sldBrightR->value();
  values.brightG = sldBrightG->value();
  values.brightB = sldBrightB->value();
  values.saturation = sldSaturation->value();
  values.addition = sldAddition->value();
  // A running conversion keeps the copy it started from.
  attempt(tr("Adjusting the picture"), [&] { WorkingPicture = AdjustPicture(SourcePicture, values, ScreenDepth); });
  imgOriginal->setPicture(WorkingPicture);
  sliders_ = {values.contrastR, values.contrastG, values.contrastB,  values.brightR,
              values.brightG,   values.brightB,   values.saturation, values.addition};
  updateViewPictures();
  follow();
}

void MainWindow::sldMCTopPriorityChange() { topPriorityChanged(ScreenMode::MultiColor); }
void MainWindow::sldMCXTopPriorityChange() { topPriorityChanged(ScreenMode::DoubleMultiColor); }

void MainWindow::topPriorityChanged(ScreenMode mode) {
  const TopPriorityTraits& traits = *Traits(mode).topPriority;
  const int value = (this->*traits.slider.member)->value();
  (this->*traits.count.member)->setText(QString::number(value));
  this->*traits.factor = TopPriorityFactor(value);
  follow();
}

void MainWindow::fbConvert3CClick() { convertPage(ScreenMode::ThreeColor); }
void MainWindow::fbConvertMCXClick() { convertPage(ScreenMode::DoubleMultiColor); }
void MainWindow::fbConvertMCClick() { convertPage(ScreenMode::MultiColor); }
void MainWindow::fbConvertGSClick() { convertPage(ScreenMode::GigaScreen); }
void MainWindow::fbConvertNSClick() { convertPage(ScreenMode::Normal); }

void MainWindow::fbSave3CClick() { savePage(ScreenMode::ThreeColor); }
void MainWindow::fbSaveNSClick() { savePage(ScreenMode::Normal); }
void MainWindow::fbSaveGSClick() { savePage(ScreenMode::GigaScreen); }
void MainWindow::fbSaveMCClick() { savePage(ScreenMode::MultiColor); }
void MainWindow::fbSaveMCXClick() { savePage(ScreenMode::DoubleMultiColor); }

void MainWindow::fbLoad3CClick() { loadPage(ScreenMode::ThreeColor); }
void MainWindow::imgNormalClick() { loadPage(ScreenMode::Normal); }
void MainWindow::imgGigaClick() { loadPage(ScreenMode::GigaScreen); }
void MainWindow::imgMCClick() { loadPage(ScreenMode::MultiColor); }
void MainWindow::imgMCXClick() { loadPage(ScreenMode::DoubleMultiColor); }

void MainWindow::convertPage(ScreenMode mode) {
  if (busy()) return;
  ConvertOptions options;
  if (const TopPriorityTraits* topPriority = Traits(mode).topPriority)
    options.topPriority = &(this->*topPriority->factor);
  options.ditherMode = DitherMode(DitherMode3C);
  options.screenDepth = ScreenDepth;
  // Converters that set no range of their own report lines of 0..192.
  pgBar->setRange(0, kPictureHeight);
  pgBar->setPosition(0);
  worker_->start(mode, WorkingPicture, options);
  converting_ = {mode, inputs(mode)};
  updateButtons();
  updateStaleMarks();
}

void MainWindow::conversionDone(ScreenMode mode, const ConvertResult& result) {
  Page& pg = page(mode);
  *pg.list = result.list;
  pg.image->setPicture(result.preview);
  pg.name = pictureName_;
  pg.status->showNote({}, {});
  pg.holdsScreen = true;
  pg.converted = true;
  pg.basis = converting_ ? converting_->second : inputs(mode);
  converting_.reset();
  updateView(mode);
  // Every line done, whatever the converter reported last.
  pgBar->setRange(0, kPictureHeight);
  pgBar->setPosition(kPictureHeight);
  updateButtons();
  updateStaleMarks();
}

void MainWindow::conversionFailed(ScreenMode mode, const std::exception_ptr& error) {
  converting_.reset();
  pgBar->setPosition(0);
  updateButtons();
  updateStaleMarks();
  attempt(tr("Converting to %1").arg(Str(ModeInfo(mode).title)), [&] { std::rethrow_exception(error); });
}

void MainWindow::conversionStopped(ScreenMode) {
  converting_.reset();
  pgBar->setPosition(0);
  updateButtons();
  updateStaleMarks();
}

void MainWindow::stopConversionForOpen() {
  if (!busy()) return;
  // The worker drops the result and sends `stopped` later; the window is idle from now on.
  worker_->cancel();
  conversionStopped(converting_->first);
}

void MainWindow::savePage(ScreenMode mode) {
  if (busy() || !page(mode).holdsScreen) return;
  attempt(tr("Saving the screen"), [&] {
    if (stale(mode) &&
        !dialogs_.question(this, ApplicationTitle(),
                           tr("This screen was not made from the current picture, sliders and options. "
                              "Save it anyway?")))
      return;
    FileDialogRequest request = PageSaveDialog(mode, tr(Traits(mode).filter));
    if (!page(mode).name.isEmpty()) request.fileName = page(mode).name + u'.' + request.defaultSuffix;
    const auto choice = askFile(QStringLiteral("folders/save-") + Str(ModeInfo(mode).name), request, true);
    if (!choice) return;
    const QString path = PathWithSuffix(*choice, request);
    if (const QString refusal = SaveExtensionRefusal(mode, path); !refusal.isEmpty()) return showError(refusal);
    attempt(tr("Saving %1").arg(path), [&] {
      if (const std::optional<ExportKind> kind = SavedExportKind(mode, choice->filterIndex, path)) {
        // A short 3-Color screen's missing planes show black, as zero bytes do.
        tbytelist whole = *page(mode).list;
        whole.Data.resize(size_t(ModeInfo(mode).rawSize), 0);
        ReplaceFileAtomically(path.toStdString(), ExportBytes(mode, whole, *kind, path.toStdString()));
        return;
      }
      SaveScreenFile(path.toStdString(), *page(mode).list, choice->filterIndex == kHobetaFilterIndex);
    });
  });
}

void MainWindow::loadPage(ScreenMode mode) {
  if (busy()) return;
  attempt(tr("Opening a screen"), [&] {
    const FileDialogRequest request = PageOpenDialog(mode, tr(Traits(mode).filter));
    if (const auto choice = askFile(QStringLiteral("folders/open-") + Str(ModeInfo(mode).name), request, false))
      loadScreenFile(mode, choice->path);
  });
}

bool MainWindow::loadScreenFile(ScreenMode mode, const QString& file) {
  if (busy()) return false;
  const std::string path = file.toStdString();
  LoadedScreen loaded;
  // A tape, snapshot or disk image gives the screen it holds, which must be this page's mode.
  const auto load = [&] {
    loaded = IsScreenContainerPath(path) ? LoadScreenContainer(path, mode).screen : LoadScreenFile(path, mode);
  };
  if (!attempt(tr("Loading %1").arg(file), load)) return false;
  const std::string shortMessage = loaded.shortMessage(path);
  Page& pg = page(mode);
  *pg.list = std::move(loaded.list);
  pg.image->setPicture(loaded.preview);
  pg.status->showNote(LoadNote(loaded), loaded.expectedSizes.empty()
                                            ? file
                                            : file + u'\n' + tr("Its size fits no layout; expected %1.")
                                                                   .arg(QString::fromStdString(loaded.expectedSizes)));
  pg.name = QFileInfo(file).completeBaseName();
  pg.holdsScreen = true;
  pg.converted = false;
  pg.basis = inputs(mode);
  // A conversion of this page under way would replace the screen just loaded.
  if (converting_ && converting_->first == mode) worker_->cancel();
  updateView(mode);
  updateButtons();
  updateStaleMarks();
  if (!shortMessage.empty()) dialogs_.warning(this, ApplicationTitle(), QString::fromStdString(shortMessage));
  return true;
}

void MainWindow::openFile(const QString& path) {
  stopConversionForOpen();
  std::optional<ScreenMode> mode;
  if (!attempt(tr("Opening %1").arg(path), [&] { mode = ScreenFileMode(path.toStdString()); })) return;
  if (!mode) return loadPictureFile(path);
  showPage(*mode);
  loadScreenFile(*mode, path);
}

void MainWindow::pageFileDropped(ScreenMode mode, const QString& path) {
  std::optional<ScreenMode> screen;
  if (!attempt(tr("Opening %1").arg(path), [&] { screen = ScreenFileMode(path.toStdString()); })) return;
  if (screen || IsScreenContainerPath(path.toStdString())) {
    loadScreenFile(mode, path);
  } else if (IsPictureExtension(QFileInfo(path).suffix().toStdString())) {
    loadPictureFile(path);
  } else {
    showError(tr("Cannot open %1: it is neither a picture nor a screen file.").arg(path));
  }
}

void MainWindow::updateButtons() {
  const bool idle = !busy();
  imgOriginal->setEnabled(idle);
  for (Page& pg : pages_) {
    pg.image->setEnabled(idle);
    pg.convert->setEnabled(idle);
    pg.load->setEnabled(idle);
    pg.save->setEnabled(idle && pg.holdsScreen);
  }
  updateSaveAction();
}

void MainWindow::updateSaveAction() { saveAction_->setEnabled(!busy() && page(currentPage()).holdsScreen); }

std::optional<FileChoice> MainWindow::askFile(const QString& key, FileDialogRequest request, bool save) {
  return AskFile(dialogs_, *settings_, this, key, std::move(request), save);
}

void MainWindow::showError(const QString& message) { dialogs_.error(this, ApplicationTitle(), message); }

}  // namespace tavlin
