#include "app/umain.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QStackedWidget>

#include "app/artwork.h"
#include "app/bitmap_button.h"
#include "app/caption_strip.h"
#include "app/conversion_worker.h"
#include "app/dialogs.h"
#include "app/flat_button.h"
#include "app/flat_combo_box.h"
#include "app/labels.h"
#include "app/page_dialogs.h"
#include "app/picture_box.h"
#include "app/rx_slider.h"
#include "app/text_progress_bar.h"
#include "picture/adjust_chain.h"
#include "picture/fit.h"
#include "picture/loader/picture_loader.h"
#include "picture/sample_picture.h"
#include "screen/error.h"
#include "screen/screen_file.h"

namespace tavlin {

QString ApplicationTitle() { return QStringLiteral("Tavlin by Morvel"); }

namespace {

constexpr int kPictureWidth = 256, kPictureHeight = 192;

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
  count = slider->countLabel();
  count->setObjectName(QString::fromLatin1(countName));
  count->setText(QString::number(start));
  return slider;
}

BitmapButton* MakeWindowButton(const char* name, QWidget* parent, int x, WindowGlyph glyph) {
  return Make<BitmapButton>(name, parent, QRect(x, 4, 13, 13),
                            [glyph](QPainter& p, QRect r, ButtonState s) { DrawWindowButton(p, r, glyph, s); });
}

BitmapButton* MakeModeButton(const char* name, QWidget* parent, QRect geometry, ScreenMode mode) {
  auto* button = Make<BitmapButton>(
      name, parent, geometry, [mode](QPainter& p, QRect r, ButtonState s) { DrawModeButton(p, r, mode, s); });
  button->setCursor(Qt::PointingHandCursor);
  return button;
}

// The pixel buffers work at 16, 24 or 32 bits; any other display depth uses 32.
int32_t DepthOf(const QScreen* screen) {
  const int depth = screen ? screen->depth() : 0;
  return depth == 16 || depth == 24 ? depth : 32;
}

QString Str(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

}  // namespace

TfrmMain::TfrmMain(Dialogs& dialogs, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), dialogs_(dialogs), worker_(new ConversionWorker(this)) {
  setObjectName(QStringLiteral("frmMain"));
  setWindowTitle(QStringLiteral("Tavlin v0.01 by Morvel"));
  setFont(WindowFont());
  setFixedSize(608, 300);
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());
  createControls();

  connect(worker_, &ConversionWorker::progressRange, pgBar, &TextProgressBar::setRange);
  connect(worker_, &ConversionWorker::progressPosition, pgBar, &TextProgressBar::setPosition);
  connect(worker_, &ConversionWorker::converted, this, &TfrmMain::conversionDone);
  connect(worker_, &ConversionWorker::failed, this, &TfrmMain::conversionFailed);
  FormCreate();
}

TfrmMain::~TfrmMain() {
  // The conversion's thread uses the worker and the Top Priority factors.
  worker_->wait();
}

void TfrmMain::createControls() {
  frmCaption = Make<CaptionStrip>("frmCaption", this, QRect(0, 0, 608, 21));
  btnAbout = MakeWindowButton("btnAbout", this, 546, WindowGlyph::About);
  btnHelp = MakeWindowButton("btnHelp", this, 561, WindowGlyph::Help);
  btnMinimize = MakeWindowButton("btnMinimize", this, 576, WindowGlyph::Minimize);
  btnExit = MakeWindowButton("btnExit", this, 591, WindowGlyph::Exit);
  // The background picture carries these two texts; the labels stay hidden.
  lblCaption = MakeLabel("lblCaption", this, QPoint(76, 4), QStringLiteral("GfxTavlin v0.01 by Morvel"));
  lblProgressBar = MakeLabel("lblProgressBar", this, QPoint(332, 4), QStringLiteral("Progress:"));
  lblCaption->hide();
  lblProgressBar->hide();
  pgBar = Make<TextProgressBar>("pgBar", this, QRect(380, 3, 103, 15));
  pgBar->setRange(0, kPictureHeight);
  pgBar->setSuffix(QStringLiteral(" of 192 lines"));

  btn3Color = MakeModeButton("btn3Color", this, QRect(18, 28, 52, 53), ScreenMode::ThreeColor);
  btnMCX = MakeModeButton("btnMCX", this, QRect(18, 80, 52, 53), ScreenMode::DoubleMultiColor);
  btnMC = MakeModeButton("btnMC", this, QRect(18, 132, 52, 53), ScreenMode::MultiColor);
  btnGiga = MakeModeButton("btnGiga", this, QRect(18, 184, 52, 53), ScreenMode::GigaScreen);
  btnNormal = MakeModeButton("btnNormal", this, QRect(16, 236, 55, 53), ScreenMode::Normal);

  const QString contrast = QStringLiteral("Contrast     "), bright = QStringLiteral("Bright          ");
  sldContrastR = MakeSlider("sldContrastR", "lblContrastR", this, QRect(84, 26, 121, 21), contrast + u'R', -128, 128,
                            0, lblContrastR);
  sldContrastG = MakeSlider("sldContrastG", "lblContrastG", this, QRect(84, 50, 121, 21), contrast + u'G', -128, 128,
                            0, lblContrastG);
  sldContrastB = MakeSlider("sldContrastB", "lblContrastB", this, QRect(84, 74, 121, 21), contrast + u'B', -128, 128,
                            0, lblContrastB);
  sldBrightR = MakeSlider("sldBrightR", "lblBrightR", this, QRect(208, 26, 121, 21), bright + u'R', -128, 128, 0,
                          lblBrightR);
  sldBrightG = MakeSlider("sldBrightG", "lblBrightG", this, QRect(208, 50, 121, 21), bright + u'G', -128, 128, 0,
                          lblBrightG);
  sldBrightB = MakeSlider("sldBrightB", "lblBrightB", this, QRect(208, 74, 121, 21), bright + u'B', -128, 128, 0,
                          lblBrightB);
  sldAddition = MakeSlider("sldAddition", "lblAdditionCount", this, QRect(346, 28, 121, 25),
                           QStringLiteral("Addition"), -255, 255, 0, lblAdditionCount);
  sldSaturation = MakeSlider("sldSaturation", "lblSaturationCount", this, QRect(472, 28, 121, 25),
                             QStringLiteral("Saturation"), -255, 255, 255, lblSaturationCount);

  imgOriginal = Make<PictureBox>("imgOriginal", this, QRect(79, 96, kPictureWidth, kPictureHeight));
  imgOriginal->setPicture(SamplePicture());
  imgOriginal->setCursor(Qt::PointingHandCursor);
  imgOriginal->setToolTip(QStringLiteral("Left click: load picture"));

  Notebook = Make<QStackedWidget>("Notebook", this, QRect(337, 61, 257, 227));
  QPalette white = Notebook->palette();
  white.setColor(QPalette::Window, Qt::white);
  Notebook->setPalette(white);
  Notebook->setAutoFillBackground(true);
  for (const ScreenModeInfo& info : AllScreenModes()) {
    auto* pageWidget = new QWidget;
    pageWidget->setObjectName(QStringLiteral("Page") + Str(info.name).toUpper());
    Notebook->addWidget(pageWidget);
    createPage(info.mode, pageWidget);
  }

  for (RxSlider* slider : {sldContrastR, sldContrastG, sldContrastB, sldBrightR, sldBrightG, sldBrightB, sldAddition,
                           sldSaturation})
    connect(slider, &QAbstractSlider::valueChanged, this, &TfrmMain::sldSaturationChange);
  connect(sldMCTopPriority, &QAbstractSlider::valueChanged, this, &TfrmMain::sldMCTopPriorityChange);
  connect(sldMCXTopPriority, &QAbstractSlider::valueChanged, this, &TfrmMain::sldMCXTopPriorityChange);
  connect(fcb3C, &QComboBox::currentIndexChanged, this, &TfrmMain::fcb3CChange);
  connect(imgOriginal, &PictureBox::clicked, this, &TfrmMain::imgOriginalClick);

  connect(btnAbout, &QAbstractButton::clicked, this, &TfrmMain::btnAboutClick);
  connect(btnHelp, &QAbstractButton::clicked, this, &TfrmMain::btnHelpClick);
  connect(btnMinimize, &QAbstractButton::clicked, this, &TfrmMain::btnMinimizeClick);
  connect(btnExit, &QAbstractButton::clicked, this, &TfrmMain::btnExitClick);
  connect(btn3Color, &QAbstractButton::clicked, this, &TfrmMain::btn3ColorClick);
  connect(btnMCX, &QAbstractButton::clicked, this, &TfrmMain::btnMCXClick);
  connect(btnMC, &QAbstractButton::clicked, this, &TfrmMain::btnMCClick);
  connect(btnGiga, &QAbstractButton::clicked, this, &TfrmMain::btnGigaClick);
  connect(btnNormal, &QAbstractButton::clicked, this, &TfrmMain::btnNormalClick);

  connect(fbConvert3C, &QAbstractButton::clicked, this, &TfrmMain::fbConvert3CClick);
  connect(fbConvertMCX, &QAbstractButton::clicked, this, &TfrmMain::fbConvertMCXClick);
  connect(fbConvertMC, &QAbstractButton::clicked, this, &TfrmMain::fbConvertMCClick);
  connect(fbConvertGS, &QAbstractButton::clicked, this, &TfrmMain::fbConvertGSClick);
  connect(fbConvertNS, &QAbstractButton::clicked, this, &TfrmMain::fbConvertNSClick);
  connect(fbSave3C, &QAbstractButton::clicked, this, &TfrmMain::fbSave3CClick);
  connect(fbSaveMCX, &QAbstractButton::clicked, this, &TfrmMain::fbSaveMCXClick);
  connect(fbSaveMC, &QAbstractButton::clicked, this, &TfrmMain::fbSaveMCClick);
  connect(fbSaveGS, &QAbstractButton::clicked, this, &TfrmMain::fbSaveGSClick);
  connect(fbSaveNS, &QAbstractButton::clicked, this, &TfrmMain::fbSaveNSClick);
  connect(fbLoad3C, &QAbstractButton::clicked, this, &TfrmMain::fbLoad3CClick);
  connect(FlatButton2, &QAbstractButton::clicked, this, &TfrmMain::imgMCXClick);
  connect(FlatButton1, &QAbstractButton::clicked, this, &TfrmMain::imgMCClick);
  connect(FlatButton4, &QAbstractButton::clicked, this, &TfrmMain::imgGigaClick);
  connect(FlatButton3, &QAbstractButton::clicked, this, &TfrmMain::imgNormalClick);
  connect(imgMCX, &PictureBox::clicked, this, &TfrmMain::imgMCXClick);
  connect(imgMC, &PictureBox::clicked, this, &TfrmMain::imgMCClick);
  connect(imgGiga, &PictureBox::clicked, this, &TfrmMain::imgGigaClick);
  connect(imgNormal, &PictureBox::clicked, this, &TfrmMain::imgNormalClick);
}

void TfrmMain::createPage(ScreenMode mode, QWidget* w) {
  struct Names {
    const char *image, *convert, *save, *load;
    tbytelist* list;
  };
  const Names names[] = {
      {"img3color", "fbConvert3C", "fbSave3C", "fbLoad3C", &List3C},
      {"imgMCX", "fbConvertMCX", "fbSaveMCX", "FlatButton2", &ListMCX},
      {"imgMC", "fbConvertMC", "fbSaveMC", "FlatButton1", &ListMC},
      {"imgGiga", "fbConvertGS", "fbSaveGS", "FlatButton4", &ListGS},
      {"imgNormal", "fbConvertNS", "fbSaveNS", "FlatButton3", &ListNS},
  };
  const Names& n = names[size_t(mode)];
  const bool saveBeside = mode == ScreenMode::GigaScreen || mode == ScreenMode::Normal;

  Page& pg = page(mode);
  MakeLabel(QStringLiteral("lblTitle%1").arg(Str(ModeInfo(mode).name).toUpper()).toLatin1().constData(), w,
            QPoint(2, 2), Str(ModeInfo(mode).title), true);
  pg.image = Make<PictureBox>(n.image, w, QRect(1, 35, kPictureWidth, kPictureHeight));
  pg.convert = Make<FlatButton>(n.convert, w, QRect(1, 18, 59, 15), QStringLiteral("Convert"));
  pg.save = Make<FlatButton>(n.save, w, saveBeside ? QRect(125, 18, 59, 15) : QRect(63, 2, 59, 15),
                             QStringLiteral("Save"));
  pg.load = Make<FlatButton>(n.load, w, QRect(63, 18, 59, 15), QStringLiteral("Load"));
  pg.list = n.list;
  pg.save->setEnabled(false);
  pg.save->setCursor(Qt::PointingHandCursor);
  pg.load->setCursor(Qt::PointingHandCursor);

  switch (mode) {
    case ScreenMode::ThreeColor:
      img3color = pg.image;
      img3color->setPicture([] {
        Bitmap black(kPictureWidth, kPictureHeight);
        black.fill(kBlack);
        return black;
      }());
      fbConvert3C = pg.convert;
      fbConvert3C->setCursor(Qt::PointingHandCursor);
      fbSave3C = pg.save;
      fbLoad3C = pg.load;
      fcb3C = Make<FlatComboBox>("fcb3C", w, QRect(138, 8, 103, 19));
      fcb3C->addItems({QStringLiteral("Nearest"), QStringLiteral("Floyd Steinberg"), QStringLiteral("Stucki")});
      fcb3C->setMaxVisibleItems(3);
      fcb3C->setCurrentIndex(2);
      break;
    case ScreenMode::DoubleMultiColor:
      imgMCX = pg.image;
      fbConvertMCX = pg.convert;
      fbSaveMCX = pg.save;
      FlatButton2 = pg.load;
      sldMCXTopPriority = MakeSlider("sldMCXTopPriority", "lblMCXTopPriorityCount", w, QRect(128, 6, 121, 25),
                                     QStringLiteral("Top Priority"), 0, 100, 75, lblMCXTopPriorityCount);
      break;
    case ScreenMode::MultiColor:
      imgMC = pg.image;
      fbConvertMC = pg.convert;
      fbSaveMC = pg.save;
      FlatButton1 = pg.load;
      sldMCTopPriority = MakeSlider("sldMCTopPriority", "lblMCTopPriorityCount", w, QRect(128, 6, 121, 25),
                                    QStringLiteral("Top Priority"), 0, 100, 75, lblMCTopPriorityCount);
      break;
    case ScreenMode::GigaScreen:
      imgGiga = pg.image;
      fbConvertGS = pg.convert;
      fbSaveGS = pg.save;
      FlatButton4 = pg.load;
      break;
    case ScreenMode::Normal:
      imgNormal = pg.image;
      fbConvertNS = pg.convert;
      fbSaveNS = pg.save;
      FlatButton3 = pg.load;
      break;
  }
}

void TfrmMain::setSecondaryWindows(QDialog* about, QDialog* help) {
  about_ = about;
  help_ = help;
}

bool TfrmMain::conversionRunning() const { return worker_->running(); }

void TfrmMain::FormCreate() {
  DitherMode3C = 2;
  BlankPage = img3color->picture();
  for (PictureBox* image : {imgMCX, imgMC, imgGiga, imgNormal}) image->setPicture(BlankPage);
  SourcePicture = imgOriginal->picture();
  WorkingPicture = imgOriginal->picture();
  for (tbytelist* list : {&List3C, &ListNS, &ListGS, &ListMC, &ListMCX}) list->Clear();
  ScreenDepth = DepthOf(screen());
  Notebook->setCurrentIndex(0);
}

void TfrmMain::FormClose() {
  // A running conversion ends before the window does.
  worker_->wait();
}

void TfrmMain::closeEvent(QCloseEvent* event) {
  FormClose();
  event->accept();
}

void TfrmMain::paintEvent(QPaintEvent*) {
  QPainter p(this);
  DrawMainBackground(p);
}

void TfrmMain::btn3ColorClick() { Notebook->setCurrentIndex(int(ScreenMode::ThreeColor)); }
void TfrmMain::btnMCXClick() { Notebook->setCurrentIndex(int(ScreenMode::DoubleMultiColor)); }
void TfrmMain::btnMCClick() { Notebook->setCurrentIndex(int(ScreenMode::MultiColor)); }
void TfrmMain::btnGigaClick() { Notebook->setCurrentIndex(int(ScreenMode::GigaScreen)); }
void TfrmMain::btnNormalClick() { Notebook->setCurrentIndex(int(ScreenMode::Normal)); }

void TfrmMain::btnMinimizeClick() { showMinimized(); }

void TfrmMain::btnExitClick() {
  // The loop ends now; the destructor still waits for a running conversion.
  QCoreApplication::quit();
}

void TfrmMain::btnHelpClick() {
  if (help_) help_->exec();
}

void TfrmMain::btnAboutClick() {
  if (about_) about_->exec();
}

void TfrmMain::fcb3CChange() {
  const int item = fcb3C->currentIndex();
  DitherMode3C = item == 1 ? 1 : item == 2 ? 2 : 0;
}

void TfrmMain::imgOriginalClick() {
  if (conversionRunning()) return;
  const auto choice = dialogs_.openFile(this, PictureOpenDialog());
  if (!choice) return;
  Bitmap fitted;
  try {
    fitted = FitPicture(LoadPicture(choice->path.toStdString()), ScreenDepth);
  } catch (const Error& e) {
    showError(QString::fromStdString(e.what()));
    return;
  }
  // The sliders' values apply only from their next change on.
  SourcePicture = fitted;
  WorkingPicture = fitted;
  imgOriginal->setPicture(WorkingPicture);
}

void TfrmMain::sldSaturationChange() {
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
  WorkingPicture = AdjustPicture(SourcePicture, values, ScreenDepth);
  imgOriginal->setPicture(WorkingPicture);
}

void TfrmMain::sldMCTopPriorityChange() {
  lblMCTopPriorityCount->setText(QString::number(sldMCTopPriority->value()));
  MCTopPriority = TopPriorityFactor(sldMCTopPriority->value());
}

void TfrmMain::sldMCXTopPriorityChange() {
  lblMCXTopPriorityCount->setText(QString::number(sldMCXTopPriority->value()));
  MCXTopPriority = TopPriorityFactor(sldMCXTopPriority->value());
}

void TfrmMain::fbConvert3CClick() { convertPage(ScreenMode::ThreeColor); }
void TfrmMain::fbConvertMCXClick() { convertPage(ScreenMode::DoubleMultiColor); }
void TfrmMain::fbConvertMCClick() { convertPage(ScreenMode::MultiColor); }
void TfrmMain::fbConvertGSClick() { convertPage(ScreenMode::GigaScreen); }
void TfrmMain::fbConvertNSClick() { convertPage(ScreenMode::Normal); }

void TfrmMain::fbSave3CClick() { savePage(ScreenMode::ThreeColor); }
void TfrmMain::fbSaveNSClick() { savePage(ScreenMode::Normal); }
void TfrmMain::fbSaveGSClick() { savePage(ScreenMode::GigaScreen); }
void TfrmMain::fbSaveMCClick() { savePage(ScreenMode::MultiColor); }
void TfrmMain::fbSaveMCXClick() { savePage(ScreenMode::DoubleMultiColor); }

void TfrmMain::fbLoad3CClick() { loadPage(ScreenMode::ThreeColor); }
void TfrmMain::imgNormalClick() { loadPage(ScreenMode::Normal); }
void TfrmMain::imgGigaClick() { loadPage(ScreenMode::GigaScreen); }
void TfrmMain::imgMCClick() { loadPage(ScreenMode::MultiColor); }
void TfrmMain::imgMCXClick() { loadPage(ScreenMode::DoubleMultiColor); }

void TfrmMain::convertPage(ScreenMode mode) {
  if (conversionRunning()) return;
  ConvertOptions options;
  if (mode == ScreenMode::MultiColor) options.topPriority = &MCTopPriority;
  if (mode == ScreenMode::DoubleMultiColor) options.topPriority = &MCXTopPriority;
  options.ditherMode = DitherMode(DitherMode3C);
  options.screenDepth = ScreenDepth;
  // Converters that set no range of their own report lines of 0..192.
  pgBar->setRange(0, kPictureHeight);
  worker_->start(mode, WorkingPicture, options);
  updateButtons();
}

void TfrmMain::conversionDone(ScreenMode mode, const ConvertResult& result) {
  Page& pg = page(mode);
  *pg.list = result.list;
  pg.image->setPicture(result.preview);
  pg.holdsScreen = true;
  pgBar->setPosition(0);
  updateButtons();
}

void TfrmMain::conversionFailed(ScreenMode, const QString& message) {
  pgBar->setPosition(0);
  updateButtons();
  showError(message);
}

void TfrmMain::savePage(ScreenMode mode) {
  if (conversionRunning() || !page(mode).holdsScreen) return;
  const auto choice = dialogs_.saveFile(this, PageSaveDialog(mode));
  if (!choice) return;
  try {
    SaveScreenFile(choice->path.toStdString(), *page(mode).list, choice->filterIndex == kHobetaFilterIndex);
  } catch (const Error& e) {
    showError(QString::fromStdString(e.what()));
  }
}

void TfrmMain::loadPage(ScreenMode mode) {
  if (conversionRunning()) return;
  const auto choice = dialogs_.openFile(this, PageOpenDialog(mode));
  if (!choice) return;
  const std::string path = choice->path.toStdString();
  LoadedScreen loaded;
  try {
    loaded = LoadScreenFile(path, mode);
  } catch (const Error& e) {
    showError(QString::fromStdString(e.what()));
    return;
  }
  const std::string shortMessage = loaded.shortMessage(path);
  Page& pg = page(mode);
  *pg.list = std::move(loaded.list);
  pg.image->setPicture(loaded.preview);
  pg.holdsScreen = true;
  updateButtons();
  if (!shortMessage.empty()) dialogs_.warning(this, ApplicationTitle(), QString::fromStdString(shortMessage));
}

void TfrmMain::updateButtons() {
  const bool idle = !conversionRunning();
  imgOriginal->setEnabled(idle);
  for (Page& pg : pages_) {
    pg.image->setEnabled(idle);
    pg.convert->setEnabled(idle);
    pg.load->setEnabled(idle);
    pg.save->setEnabled(idle && pg.holdsScreen);
  }
}

void TfrmMain::showError(const QString& message) { dialogs_.error(this, ApplicationTitle(), message); }

}  // namespace tavlin
