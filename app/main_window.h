#pragma once
// The main window: the controls of the five pages, the picture box, the
// sliders and the application state every handler shares. Each handler is a
// thin call into the core. Controls and state are public, as the tests read
// them the way a user would see them.
#include <QWidget>
#include <array>
#include <atomic>
#include <memory>
#include <optional>

#include "app/background_task.h"
#include "convert/convert_options.h"
#include "picture/fit.h"
#include "screen/bitmap.h"
#include "screen/bytelist.h"
#include "screen/screen_mode.h"

class QAction;
class QDialog;
class QLabel;
class QMenu;
class QStackedWidget;

namespace tavlin {

class BitmapButton;
class CaptionStrip;
class ConversionWorker;
class Dialogs;
struct FileChoice;
struct FileDialogRequest;
class FlatButton;
class FlatCheckBox;
class FlatComboBox;
class PageStatus;
class PictureBox;
class RxSlider;
class Settings;
class TextProgressBar;
class ViewWindow;

// The application title: the taskbar entry and the caption of every message box.
QString ApplicationTitle();

class MainWindow : public QWidget {
  Q_OBJECT
 public:
  // `dialogs` answers every file dialog and shows every message; `settings`
  // keeps what the window remembers between runs (none: remembered only while
  // the window lives). Both must outlive the window.
  explicit MainWindow(Dialogs& dialogs, Settings* settings = nullptr, QWidget* parent = nullptr);
  ~MainWindow() override;

  // The help and about windows that btnHelp and btnAbout show.
  void setSecondaryWindows(QDialog* about, QDialog* help);
  bool conversionRunning() const;
  // Live: every change of the picture, a slider, the dither method or a Top
  // Priority factor converts the current page again, and showing a page
  // converts it when its screen is out of date or missing. Remembered.
  bool live() const;
  // The page's screen is a conversion, and not one of the current picture,
  // sliders and options.
  bool stale(ScreenMode mode) const;
  Settings& settings() { return *settings_; }
  // The note over the page's preview on how its last file was read.
  PageStatus* pageStatus(ScreenMode mode) { return page(mode).status; }

  // The one way a picture file becomes the source and working picture, as a
  // click on the picture box does after its dialog. The file is decoded and
  // fitted on a thread of its own; once that has ended, the picture replaces
  // the current one, or the error box says why it could not. Of loads started
  // one after another only the newest counts. Nothing happens while a
  // conversion runs.
  void loadPictureFile(const QString& path);
  // A picture load has started and not ended yet.
  bool pictureLoading() const { return newestLoad_ != 0; }
  // Loads a screen file onto the page of `mode`, as that page's Load does
  // after its dialog. False when it failed or a conversion is running.
  bool loadScreenFile(ScreenMode mode, const QString& path);
  // How a loaded picture meets 256x192 (the built-in sample stays as it is).
  // A new framing refits the loaded picture at once; Fill's part is chosen by
  // dragging the picture box (dragPicture), and starts centred.
  Framing framing() const { return framing_.framing; }
  void setFraming(Framing framing);
  void dragPicture(QPoint delta);

  // The page shown, and what the keyboard and the menu do on it.
  ScreenMode currentPage() const;
  void showPage(ScreenMode mode);
  void convertCurrentPage();
  void saveCurrentPage();
  // The eight sliders that adjust the picture.
  std::array<RxSlider*, 8> adjustmentSliders() const {
    return {sldContrastR, sldContrastG, sldContrastB, sldBrightR, sldBrightG, sldBrightB, sldAddition, sldSaturation};
  }
  // Every adjustment slider back to its start value.
  void resetSliders();
  // The window's menu: the menu button's and the right mouse button's.
  QMenu* menu() const { return menu_; }

  // The page's view window, opened by a double-click or the context menu on
  // its preview and by F3 for the current page; it follows the page.
  void openView(ScreenMode mode);
  // Null until the page's view was first opened.
  ViewWindow* view(ScreenMode mode) const { return views_[size_t(mode)]; }
  // A file opened from outside (the command line, a drop on the picture box):
  // a screen file on the page it belongs on, which is shown, anything else as
  // a picture through loadPictureFile. A conversion running with Live off is
  // stopped for it.
  void openFile(const QString& path);

  // Application state.
  Bitmap SourcePicture;
  Bitmap WorkingPicture;
  Bitmap BlankPage;
  tbytelist List3C, ListNS, ListGS, ListMC, ListMCX;
  int32_t ScreenDepth = 32;
  uint8_t DitherMode3C = 2;
  // Read by the MultiColor and Double MultiColor converters for every cell,
  // also while a conversion runs.
  std::atomic<double> MCTopPriority{kDefaultTopPriority};
  std::atomic<double> MCXTopPriority{kDefaultTopPriority};

  // Controls.
  CaptionStrip* frmCaption;
  BitmapButton* btnMenu;
  BitmapButton *btnAbout, *btnHelp, *btnMinimize, *btnExit;
  QLabel *lblCaption, *lblProgressBar;
  TextProgressBar* pgBar;
  FlatCheckBox* chkLive;
  BitmapButton *btn3Color, *btnMCX, *btnMC, *btnGiga, *btnNormal;
  RxSlider *sldContrastR, *sldContrastG, *sldContrastB;
  RxSlider *sldBrightR, *sldBrightG, *sldBrightB;
  RxSlider *sldAddition, *sldSaturation;
  QLabel *lblContrastR, *lblContrastG, *lblContrastB;
  QLabel *lblBrightR, *lblBrightG, *lblBrightB;
  QLabel *lblAdditionCount, *lblSaturationCount;
  PictureBox* imgOriginal;
  QStackedWidget* Notebook;
  PictureBox *img3color, *imgMCX, *imgMC, *imgGiga, *imgNormal;
  FlatButton *fbConvert3C, *fbConvertMCX, *fbConvertMC, *fbConvertGS, *fbConvertNS;
  FlatButton *fbSave3C, *fbSaveMCX, *fbSaveMC, *fbSaveGS, *fbSaveNS;
  FlatButton *fbLoad3C, *FlatButton2, *FlatButton1, *FlatButton4, *FlatButton3;
  FlatComboBox* fcb3C;
  RxSlider *sldMCXTopPriority, *sldMCTopPriority;
  QLabel *lblMCXTopPriorityCount, *lblMCTopPriorityCount;

  // Handlers.
  void FormCreate();
  void FormClose();
  void btn3ColorClick();
  void btnMCXClick();
  void btnMCClick();
  void btnGigaClick();
  void btnNormalClick();
  void btnMinimizeClick();
  void btnExitClick();
  void btnHelpClick();
  void btnAboutClick();
  void btnMenuClick();
  void fcb3CChange();
  void chkLiveClick();
  void imgOriginalClick();
  void sldSaturationChange();
  void sldMCTopPriorityChange();
  void sldMCXTopPriorityChange();
  void fbConvert3CClick();
  void fbConvertMCXClick();
  void fbConvertMCClick();
  void fbConvertGSClick();
  void fbConvertNSClick();
  void fbSave3CClick();
  void fbSaveNSClick();
  void fbSaveGSClick();
  void fbSaveMCClick();
  void fbSaveMCXClick();
  void fbLoad3CClick();
  void imgNormalClick();
  void imgGigaClick();
  void imgMCClick();
  void imgMCXClick();

  // How the pages differ: names, places, lists, dialogs, handlers (the table in main_window.cpp).
  struct PageTraits;
  struct TopPriorityTraits;

 signals:
  void framingChanged(tavlin::Framing framing);

 protected:
  void paintEvent(QPaintEvent*) override;
  void closeEvent(QCloseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  static const PageTraits& Traits(ScreenMode mode);

  // What a page's conversion is made from.
  struct Inputs {
    unsigned picture;                            // which loaded picture; 0 the sample
    std::optional<std::array<int, 8>> sliders;  // none: the picture as loaded
    int option;                                  // the dither method or the Top Priority value
    bool operator==(const Inputs&) const = default;
  };
  Inputs inputs(ScreenMode mode) const;

  // What one page is made of, indexed by its ScreenMode (the page index).
  struct Page {
    PictureBox* image = nullptr;
    FlatButton* convert = nullptr;
    FlatButton* save = nullptr;
    FlatButton* load = nullptr;
    tbytelist* list = nullptr;
    PageStatus* status = nullptr;
    QString name;  // of the picture or file its screen came from, for Save to suggest
    bool holdsScreen = false;  // converted or loaded once: "Save" is offered
    bool converted = false;    // the screen is a conversion, not a loaded file
    Inputs basis{};            // the inputs when the screen was converted or loaded
  };

  void createControls();
  void createPage(const PageTraits& traits, QWidget* page);
  void addViewOpeners(const PageTraits& traits, PictureBox* image);
  void addDitherChoice(QWidget* page);
  void addTopPriority(const TopPriorityTraits& traits, QWidget* page);
  Page& page(ScreenMode mode) { return pages_[size_t(mode)]; }

  // After any change: the stale marks, and with Live on the current page's conversion.
  void follow();
  void updateStaleMarks();
  // Live off and a conversion running that was not stopped: nothing may start
  // another, load or save.
  bool busy() const;
  void topPriorityChanged(ScreenMode mode);
  void convertPage(ScreenMode mode);
  void savePage(ScreenMode mode);
  void loadPage(ScreenMode mode);
  // A picture as its load on a thread of its own leaves it.
  struct FramedLoad {
    std::shared_ptr<const FitSource> source;
    Bitmap fitted;
    std::vector<std::string> warnings;  // what the reader survived
  };
  void pictureLoaded(const QString& path, unsigned load, Outcome<FramedLoad> outcome);
  // The loaded picture fitted again with framing_, the sliders applied as before.
  void reframe();
  void conversionDone(ScreenMode mode, const ConvertResult& result);
  void conversionFailed(ScreenMode mode, const std::exception_ptr& error);
  void conversionStopped(ScreenMode mode);
  // A file the user opens stops a conversion that would hold the load up.
  void stopConversionForOpen();
  // A file dropped on the page's preview.
  void pageFileDropped(ScreenMode mode, const QString& path);
  void updateButtons();
  // The menu's "Save screen..." acts on the page shown, when it has a screen and nothing holds it up.
  void updateSaveAction();
  // Open view windows show what the page and the working picture hold now.
  void updateView(ScreenMode mode);
  void updateViewPictures();
  void showError(const QString& message);
  // An open or save dialog, starting in the folder `key` remembers and
  // remembering the folder of the file chosen.
  std::optional<FileChoice> askFile(const QString& key, FileDialogRequest request, bool save);
  // Runs `work`, which calls the core; any failure ends it and shows in the
  // error box. The core's errors say what failed themselves; anything else is
  // named by `action`. False when it failed.
  template <typename Work>
  bool attempt(const QString& action, Work&& work);

  Dialogs& dialogs_;
  std::unique_ptr<Settings> ownSettings_;  // when the caller gave none
  Settings* settings_;
  ConversionWorker* worker_;
  QDialog* about_ = nullptr;
  QDialog* help_ = nullptr;
  std::array<Page, 5> pages_;
  QString pictureName_;  // the loaded picture's base name; empty for the sample
  std::shared_ptr<const FitSource> fitSource_;  // the loaded picture; none for the sample
  FitOptions framing_;
  QMenu* menu_;
  QAction* saveAction_;
  unsigned pictureNumber_ = 0;
  std::optional<std::array<int, 8>> sliders_;
  // The newest conversion asked of the worker, while it runs.
  std::optional<std::pair<ScreenMode, Inputs>> converting_;
  std::array<ViewWindow*, 5> views_{};
  unsigned loadsStarted_ = 0;
  unsigned newestLoad_ = 0;  // 0: none running
  BackgroundTasks loads_{this};
};

}  // namespace tavlin
