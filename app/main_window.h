#pragma once
// The main window: the caption strip, the mode buttons, the sliders, the
// picture box and the five pages, and the picture every page converts. Each
// action is a thin call into the core.
#include <QWidget>
#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "app/background_task.h"
#include "app/screen_page.h"
#include "convert/convert_options.h"
#include "picture/fit.h"
#include "screen/bitmap.h"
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
struct DiskFilePath;
struct FileChoice;
struct FileDialogRequest;
class FlatCheckBox;
struct LoadedScreen;
class PictureBox;
class RxSlider;
class Settings;
class TextProgressBar;
class ViewWindow;

// The application title: the taskbar entry and the caption of every message box.
QString ApplicationTitle();

// The controls of the caption strip.
struct WindowButtons {
  BitmapButton *menu, *about, *help, *minimize, *exit;
};

// The eight sliders that adjust the picture.
struct AdjustmentSliders {
  RxSlider *contrastR, *contrastG, *contrastB;
  RxSlider *brightnessR, *brightnessG, *brightnessB;
  RxSlider *addition, *saturation;
};

class MainWindow : public QWidget {
  Q_OBJECT
 public:
  // `dialogs` answers every file dialog and shows every message; `settings`
  // keeps what the window remembers between runs (none: remembered only while
  // the window lives). Both must outlive the window.
  explicit MainWindow(Dialogs& dialogs, Settings* settings = nullptr, QWidget* parent = nullptr);
  ~MainWindow() override;

  // The help and about windows that the caption strip's buttons show.
  void setSecondaryWindows(QDialog* about, QDialog* help);
  void showHelp();
  void showAbout();
  bool conversionRunning() const;
  // Live: every change of the picture, a slider, the dither method or a Top
  // Priority factor converts the current page again, and showing a page
  // converts it when its screen is out of date or missing. Remembered.
  bool live() const;
  // The page's screen is a conversion, and not one of the current picture,
  // sliders and options.
  bool stale(ScreenMode mode) const;
  Settings& settings() { return *settings_; }

  // The picture box's dialog, then loadPictureFile with the file chosen.
  void openPicture();
  // The one way a picture file becomes the source and working picture, as a
  // click on the picture box does after its dialog. The file is decoded and
  // fitted on a thread of its own; once that has ended, the picture replaces
  // the current one, or the error box says why it could not. Of loads started
  // one after another only the newest counts. Nothing happens while a
  // conversion runs.
  void loadPictureFile(const QString& path);
  // A picture load has started and not ended yet.
  bool pictureLoading() const { return newestLoad_ != 0; }
  // Loads a screen file, tape, snapshot or disk image onto the page of `mode`,
  // as that page's Load does after its dialog. False when it failed, the user
  // cancelled a disk's file list or a conversion is running.
  bool loadScreenFile(ScreenMode mode, const QString& path);
  // How a loaded picture meets 256x192 (the built-in sample stays as it is).
  // A new framing refits the loaded picture at once; Fill's part is chosen by
  // dragging the picture box (dragPicture), and starts centred.
  Framing framing() const { return framing_.framing; }
  void setFraming(Framing framing);
  // How Convert and Live convert: the classic converters or the fine method.
  ConvertMethod method() const { return method_; }
  void setMethod(ConvertMethod method);
  void dragPicture(QPoint delta);

  // The page shown, and what its buttons, the keyboard and the menu do on a page.
  ScreenMode currentPage() const;
  void showPage(ScreenMode mode);
  void convertPage(ScreenMode mode);
  // Save's dialog, then the page's screen written as the user chose.
  void savePage(ScreenMode mode);
  // Load's dialog, then loadScreenFile with the file chosen.
  void loadPage(ScreenMode mode);
  void convertCurrentPage() { convertPage(currentPage()); }
  void saveCurrentPage() { savePage(currentPage()); }
  // Every adjustment slider back to its start value.
  void resetSliders();
  // The working picture made again from the source picture and the sliders,
  // as every slider's move does.
  void adjustPicture();
  // The window's menu: the menu button's and the right mouse button's.
  QMenu* menu() const { return menu_; }

  // The page's view window, opened by a double-click or the context menu on
  // its preview and by F3 for the current page; it follows the page.
  void openView(ScreenMode mode);
  // The view opened in Edit mode, when the page holds a screen.
  void editPage(ScreenMode mode);
  // Null until the page's view was first opened.
  ViewWindow* view(ScreenMode mode) const { return views_[size_t(mode)]; }
  // A file opened from outside (the command line, a drop on the picture box):
  // a screen file on the page it belongs on, which is shown, anything else as
  // a picture through loadPictureFile. A conversion running with Live off is
  // stopped for it.
  void openFile(const QString& path);
  // A screen file of a mode without a page, in a view window of its own.
  void openScreenView(ScreenMode mode, const QString& path);
  // The view windows openScreenView made, oldest first.
  const std::vector<ViewWindow*>& screenViews() const { return screenViews_; }

  // The picture as loaded and fitted, and adjusted by the sliders.
  const Bitmap& sourcePicture() const { return sourcePicture_; }
  const Bitmap& workingPicture() const { return workingPicture_; }
  // The pixel buffers' depth: 16, 24 or 32 bits.
  int32_t screenDepth() const { return screenDepth_; }

  // The controls, for the menu, the tooltips, what the window remembers and the tests.
  ScreenPage& page(ScreenMode mode) const { return *pages_[size_t(mode)]; }
  // The buttons on the left that show the pages.
  BitmapButton* modeButton(ScreenMode mode) const { return modeButtons_[size_t(mode)]; }
  QStackedWidget* pageStack() const { return pageStack_; }
  const AdjustmentSliders& sliders() const { return sliders_; }
  std::array<RxSlider*, 8> adjustmentSliders() const {
    return {sliders_.contrastR,   sliders_.contrastG,   sliders_.contrastB, sliders_.brightnessR,
            sliders_.brightnessG, sliders_.brightnessB, sliders_.addition,  sliders_.saturation};
  }
  PictureBox* pictureBox() const { return pictureBox_; }
  CaptionStrip* captionStrip() const { return captionStrip_; }
  const WindowButtons& windowButtons() const { return windowButtons_; }
  // The background picture carries the caption's and the progress bar's texts;
  // these labels stay hidden.
  QLabel* captionText() const { return captionText_; }
  QLabel* progressText() const { return progressText_; }
  TextProgressBar* progressBar() const { return progressBar_; }
  FlatCheckBox* liveSwitch() const { return liveSwitch_; }

 signals:
  void framingChanged(tavlin::Framing framing);
  void methodChanged(tavlin::ConvertMethod method);

 protected:
  void paintEvent(QPaintEvent*) override;
  void closeEvent(QCloseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  ConversionInputs inputs(ScreenMode mode) const;

  void createControls();
  void createSliders();
  void createPages();
  void connectPage(ScreenPage& page);

  // After any change: the stale marks, and with Live on the current page's conversion.
  void follow();
  void updateStaleMarks();
  // Live off and a conversion running that was not stopped: nothing may start
  // another, load or save.
  bool busy() const;
  void liveToggled();
  // A picture as its load on a thread of its own leaves it.
  struct FramedLoad {
    std::shared_ptr<const FitSource> source;
    Bitmap fitted;
    std::vector<std::string> warnings;  // what the reader survived
  };
  void pictureLoaded(const QString& path, unsigned load, Outcome<FramedLoad> outcome);
  // The loaded picture fitted again with framing_, the sliders applied as before.
  void reframe();
  // No page has edits, or the user agrees to lose them for a new picture.
  bool mayDropEdits();
  void conversionDone(ScreenMode mode, const ConvertResult& result);
  void conversionFailed(ScreenMode mode, const std::exception_ptr& error);
  void conversionStopped(ScreenMode mode);
  // A file the user opens stops a conversion that would hold the load up.
  void stopConversionForOpen();
  // A file dropped on the page's preview.
  void pageFileDropped(ScreenMode mode, const QString& path);
  // Loads a screen file off a TR-DOS disk image onto the page: the one `at`
  // names, or else the one ChoosePageDiskFile gives.
  bool loadDiskScreen(ScreenMode mode, const DiskFilePath& at);
  // Puts a screen read from `shown` (a path, or "disk.trd:PIC.C") on the page.
  // `origin` says where in a tape, snapshot or disk image it was; `name` is
  // the one the save dialog suggests; `kept`, the marks read beside the file.
  void placeScreen(ScreenMode mode, LoadedScreen loaded, const QString& shown, const QString& origin,
                   const QString& name, std::optional<KeptCells> kept = std::nullopt);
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

  CaptionStrip* captionStrip_;
  WindowButtons windowButtons_;
  QLabel *captionText_, *progressText_;
  TextProgressBar* progressBar_;
  FlatCheckBox* liveSwitch_;
  std::array<BitmapButton*, 5> modeButtons_;
  AdjustmentSliders sliders_;
  PictureBox* pictureBox_;
  QStackedWidget* pageStack_;
  std::array<ScreenPage*, 5> pages_;
  QMenu* menu_;
  QAction* saveAction_;

  Bitmap sourcePicture_;
  Bitmap workingPicture_;
  int32_t screenDepth_ = 32;
  QString pictureName_;  // the loaded picture's base name; empty for the sample
  std::shared_ptr<const FitSource> fitSource_;  // the loaded picture; none for the sample
  FitOptions framing_;
  ConvertMethod method_ = ConvertMethod::Classic;
  unsigned pictureNumber_ = 0;
  std::optional<std::array<int, 8>> sliderValues_;  // none: the picture as loaded
  // The newest conversion asked of the worker, while it runs.
  std::optional<std::pair<ScreenMode, ConversionInputs>> converting_;
  std::array<ViewWindow*, 5> views_{};
  std::vector<ViewWindow*> screenViews_;  // owned by the window, as the pages' views are
  unsigned loadsStarted_ = 0;
  unsigned newestLoad_ = 0;  // 0: none running
  BackgroundTasks loads_{this};
};

}  // namespace tavlin
