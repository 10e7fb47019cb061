// The view window: opened from the pages (double-click, context menu, F3)
// while a single click keeps opening Load; zoom, grid, renderers, palettes,
// flicker, the working picture, following the page, and a PNG export that
// matches the command line's for the same options.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QtTest>
#include <filesystem>

#include "app/picture_box.h"
#include "app/rx_slider.h"
#include "app/settings.h"
#include "app/main_window.h"
#include "app/view_canvas.h"
#include "app/view_window.h"
#include "fake_dialogs.h"
#include "picture/loader/picture_loader.h"
#include "picture/picture_signature.h"
#include "picture/qt/image_files.h"
#include "screen/frame_render.h"
#include "screen/layout.h"
#include "screen/screen_decode.h"
#include "support/noise_bytes.h"
#include "support/run_cli.h"
#include "support/temp_folder.h"

namespace tavlin {

namespace {

FileChoice Choose(const std::string& path) { return {QString::fromStdString(path), 1}; }

void Select(QComboBox* box, const QVariant& data) {
  const int index = box->findData(data);
  QVERIFY2(index >= 0, qPrintable(data.toString()));
  box->setCurrentIndex(index);
}

void SelectText(QComboBox* box, const QString& text) {
  const int index = box->findText(text);
  QVERIFY2(index >= 0, qPrintable(text));
  box->setCurrentIndex(index);
}

// Long enough that a pending single click has surely been reported.
void WaitPastDoubleClick() { QTest::qWait(QApplication::doubleClickInterval() + 150); }

}  // namespace

class ViewWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void opensFromAConvertedPageAndExportsWhatTheCliWrites() {
    test::TempFolder folder;
    FakeDialogs dialogs;
    MainWindow f(dialogs);
    f.showPage(ScreenMode::GigaScreen);
    f.convertPage(ScreenMode::GigaScreen);
    QTRY_VERIFY_WITH_TIMEOUT(!f.conversionRunning(), 60000);

    QTest::mouseDClick(f.page(ScreenMode::GigaScreen).preview(), Qt::LeftButton);
    ViewWindow* view = f.view(ScreenMode::GigaScreen);
    QVERIFY(view && view->isVisible());
    QVERIFY(view->shownPicture() == f.page(ScreenMode::GigaScreen).preview()->picture());
    WaitPastDoubleClick();
    QVERIFY(dialogs.opened.empty());  // the double-click's first click did not open Load

    Select(view->zoomBox, 3);
    Select(view->rendererBox, QStringLiteral("linear"));
    SelectText(view->paletteBox, QStringLiteral("fuse"));
    QCOMPARE(view->canvas->size(), QSize(768, 576));
    QVERIFY(view->shownPicture() != f.page(ScreenMode::GigaScreen).preview()->picture());

    const std::string png = folder.file("view.png");
    dialogs.answers.push_back(Choose(png));
    QTest::mouseClick(view->exportButton, Qt::LeftButton);
    QVERIFY(dialogs.messages.empty());
    test::WriteBytes(folder.file("page.gsc"), f.page(ScreenMode::GigaScreen).screen());
    const test::CliRun cli = test::RunCli(
        {"decode", "page.gsc", "cli.png", "--render", "linear", "--palette", "fuse", "--scale", "3"}, folder);
    QCOMPARE(cli.exitCode, 0);
    QVERIFY(test::ReadBytes(png) == test::ReadBytes(folder.file("cli.png")));
  }

  void aSingleClickStillOpensLoad() {
    FakeDialogs dialogs;
    MainWindow f(dialogs);
    f.showPage(ScreenMode::Normal);
    QTest::mouseClick(f.page(ScreenMode::Normal).preview(), Qt::LeftButton);
    QVERIFY(dialogs.opened.empty());  // not before the double-click interval is out
    QTRY_COMPARE(dialogs.opened.size(), size_t(1));
    QVERIFY(!f.view(ScreenMode::Normal));

    // A press held past the interval is still a click, reported on release.
    QTest::mousePress(f.page(ScreenMode::Normal).preview(), Qt::LeftButton);
    QTest::qWait(QApplication::doubleClickInterval() + 100);
    QCOMPARE(dialogs.opened.size(), size_t(1));
    QTest::mouseRelease(f.page(ScreenMode::Normal).preview(), Qt::LeftButton);
    QCOMPARE(dialogs.opened.size(), size_t(2));
    // The 3-Color preview has no click of its own, but double-clicks to its view.
    QTest::mouseClick(f.page(ScreenMode::ThreeColor).preview(), Qt::LeftButton);
    WaitPastDoubleClick();
    QCOMPARE(dialogs.opened.size(), size_t(2));
    QTest::mouseDClick(f.page(ScreenMode::ThreeColor).preview(), Qt::LeftButton);
    QVERIFY(f.view(ScreenMode::ThreeColor) && f.view(ScreenMode::ThreeColor)->isVisible());
  }

  void contextMenuAndShortcutOpenTheView() {
    FakeDialogs dialogs;
    MainWindow f(dialogs);
    const QList<QAction*> actions = f.page(ScreenMode::MultiColor).preview()->actions();
    QCOMPARE(actions.size(), 2);
    QCOMPARE(actions[0]->text(), QStringLiteral("View…"));
    QCOMPARE(actions[1]->text(), QStringLiteral("Load…"));
    actions[0]->trigger();
    QVERIFY(f.view(ScreenMode::MultiColor) && f.view(ScreenMode::MultiColor)->isVisible());
    actions[1]->trigger();
    QCOMPARE(dialogs.opened.size(), size_t(1));

    f.show();
    QVERIFY(QTest::qWaitForWindowActive(&f));
    f.showPage(ScreenMode::DoubleMultiColor);
    QTest::keyClick(&f, Qt::Key_F3);
    QVERIFY(f.view(ScreenMode::DoubleMultiColor) && f.view(ScreenMode::DoubleMultiColor)->isVisible());
  }

  void followsThePageAndShowsTheWorkingPicture() {
    test::TempFolder folder;
    FakeDialogs dialogs;
    MainWindow f(dialogs);
    f.openView(ScreenMode::Normal);
    ViewWindow* view = f.view(ScreenMode::Normal);
    const ScreenBytes screen = test::NoiseBytes(kScreenSize, 31);
    test::WriteBytes(folder.file("s.scr"), screen);
    QVERIFY(f.loadScreenFile(ScreenMode::Normal, QString::fromStdString(folder.file("s.scr"))));
    QVERIFY(view->shownPicture() == DecodeScreen(ScreenMode::Normal, screen));

    Select(view->zoomBox, 2);
    QTest::mouseClick(view->workingButton, Qt::LeftButton);
    QVERIFY(view->shownPicture() == f.workingPicture());
    QVERIFY(!view->rendererBox->isEnabled() && !view->paletteBox->isEnabled());
    f.sliders().brightnessR->setValue(60);
    QVERIFY(view->shownPicture() == f.workingPicture());
    QVERIFY(view->exportPicture() == Enlarged(f.workingPicture(), 2));
    QTest::mouseClick(view->resultButton, Qt::LeftButton);
    QVERIFY(view->shownPicture() == DecodeScreen(ScreenMode::Normal, screen));
  }

  void zoomFitAndTheCellGrid() {
    FakeDialogs dialogs;
    Settings settings;
    ViewWindow view(ScreenMode::MultiColor, dialogs, settings);
    view.resize(900, 700);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    Select(view.zoomBox, 3);
    QVERIFY(!view.gridBox->isEnabled());
    QCOMPARE(view.canvas->grid(), GridLines::None);
    Select(view.zoomBox, 4);
    QVERIFY(view.gridBox->isEnabled() && view.gridBox->isChecked());
    QCOMPARE(view.canvas->grid(), GridLines::Cells8x1);
    view.gridBox->setChecked(false);
    QCOMPARE(view.canvas->grid(), GridLines::None);

    SelectText(view.zoomBox, QStringLiteral("Fit"));
    const QSize room = view.scrollArea->maximumViewportSize();
    const int fit = std::min(room.width() / 256, room.height() / 192);
    QCOMPARE(view.zoom(), std::max(fit, 1));
    QCOMPARE(view.canvas->size(), QSize(256, 192) * view.zoom());
    view.resize(400, 380);
    QTRY_COMPARE(view.zoom(), 1);
    QCOMPARE(view.exportPicture().width(), 256);

    QTest::keyClick(&view, Qt::Key_Plus, Qt::ControlModifier);
    QCOMPARE(view.zoom(), 2);
    QTest::keyClick(&view, Qt::Key_Minus, Qt::ControlModifier);
    QCOMPARE(view.zoom(), 1);
    QTest::keyClick(&view, Qt::Key_Escape);
    QVERIFY(!view.isVisible());

    // The choices come back in the next window.
    Select(view.zoomBox, 5);
    ViewWindow again(ScreenMode::Normal, dialogs, settings);
    QCOMPARE(again.size(), view.size());  // as the closed window was left
    QCOMPARE(again.zoom(), 5);
    QVERIFY(!again.gridBox->isChecked());
  }

  // Esc in an open list closes the list only; the next Esc closes the window.
  void escapeInAListClosesTheListOnly() {
    FakeDialogs dialogs;
    Settings settings;
    ViewWindow view(ScreenMode::GigaScreen, dialogs, settings);
    view.show();
    view.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&view));
    for (QComboBox* list : {view.rendererBox, view.paletteBox, view.zoomBox}) {
      const int chosen = list->currentIndex();
      list->setFocus();
      list->showPopup();
      QTRY_VERIFY(QApplication::activePopupWidget());
      QWidget* popup = QApplication::activePopupWidget();
      QTest::keyClick(popup->focusWidget() ? popup->focusWidget() : popup, Qt::Key_Escape);
      QTRY_VERIFY(!QApplication::activePopupWidget());
      QVERIFY2(view.isVisible(), qPrintable(list->toolTip()));
      QCOMPARE(list->currentIndex(), chosen);
    }
    QTest::keyClick(view.rendererBox, Qt::Key_Escape);
    QVERIFY(!view.isVisible());
    view.show();
    view.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&view));
    QTest::keySequence(view.paletteBox, QKeySequence::Close);
    QVERIFY(!view.isVisible());
  }

  void flickerShowsTheFramesInTurn() {
    FakeDialogs dialogs;
    Settings settings;
    ViewWindow view(ScreenMode::GigaScreen, dialogs, settings);
    const ScreenBytes bytes = test::NoiseBytes(kGigaScreenSize, 12);
    view.showScreen(bytes);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    const std::vector<Frame> frames = DecodeFrames(ScreenMode::GigaScreen, bytes);
    const Bitmap first = RenderFrames(ScreenMode::GigaScreen, frames, {RenderKind::Frame, 1}, TavlinPalette());
    const Bitmap second = RenderFrames(ScreenMode::GigaScreen, frames, {RenderKind::Frame, 2}, TavlinPalette());
    QVERIFY(view.flickerBox->isEnabled());
    view.flickerBox->setChecked(true);
    QVERIFY(view.shownPicture() == first);
    QTRY_VERIFY(view.shownPicture() == second);
    QTRY_VERIFY(view.shownPicture() == first);
    QVERIFY(!view.noteLabel->text().isEmpty());
    QVERIFY(!view.rendererBox->isEnabled());
    view.flickerBox->setChecked(false);
    QVERIFY(view.shownPicture() == DecodeScreen(ScreenMode::GigaScreen, bytes));

    ViewWindow single(ScreenMode::Normal, dialogs, settings);
    QVERIFY(!single.flickerBox->isEnabled());
  }

  void flickerNoteSaysWhenTheScreenCannotShow50() {
    QVERIFY(FlickerNote(50, 2).contains(QStringLiteral("50 a second")));
    QVERIFY(FlickerNote(100.2, 3).contains(QStringLiteral("50 a second")));
    const QString sixty = FlickerNote(60, 2);
    QVERIFY(sixty.contains(QStringLiteral("60")) && sixty.contains(QStringLiteral("not a multiple of 50")));
    QVERIFY(FlickerNote(75, 2).contains(QStringLiteral("not a multiple of 50")));
    QVERIFY(FlickerNote(0, 2).contains(QStringLiteral("unknown")));
  }

  void paletteFilesAreReadAndBadOnesRefused() {
    test::TempFolder folder;
    FakeDialogs dialogs;
    Settings settings;
    auto view = std::make_unique<ViewWindow>(ScreenMode::Normal, dialogs, settings);
    ScreenBytes screen;
    screen.assign(kScreenSize, 0xFF);
    screen.resize(kScreenSize, 0);
    std::fill(screen.begin() + kBitmapSize, screen.end(), uint8_t(0x40 | 5));  // bright cyan ink
    view->showScreen(screen);
    SelectText(view->paletteBox, QStringLiteral("mame"));

    const std::string bad = folder.file("bad.pal");
    test::WriteBytes(bad, {'1', '2', '\n'});
    dialogs.answers.push_back(Choose(bad));
    SelectText(view->paletteBox, QStringLiteral("Palette file…"));
    QCOMPARE(dialogs.messages.size(), size_t(1));
    QVERIFY(dialogs.messages[0].error);
    QCOMPARE(dialogs.messages[0].caption, ApplicationTitle());
    QVERIFY(dialogs.messages[0].text.contains(QString::fromStdString(bad + ": line 1: '12' is not a colour")));
    QCOMPARE(view->paletteBox->currentText(), QStringLiteral("mame"));

    std::string text;
    for (int i = 0; i < 16; ++i) text += i == 13 ? "102030\n" : "000000\n";
    const std::string good = folder.file("tv.pal");
    test::WriteBytes(good, std::vector<uint8_t>(text.begin(), text.end()));
    dialogs.answers.push_back(Choose(good));
    SelectText(view->paletteBox, QStringLiteral("Palette file…"));
    QCOMPARE(view->paletteBox->currentText(), QStringLiteral("tv.pal"));
    QCOMPARE(view->shownPicture().pixel(100, 100), ColorRef::fromRgb(0x10, 0x20, 0x30));

    view = std::make_unique<ViewWindow>(ScreenMode::Normal, dialogs, settings);
    QCOMPARE(view->paletteBox->currentText(), QStringLiteral("tv.pal"));

    // A remembered file that has gone bad: Tavlin's own palette, and the note says why.
    test::WriteBytes(good, {'x', '\n'});
    view = std::make_unique<ViewWindow>(ScreenMode::Normal, dialogs, settings);
    QCOMPARE(view->paletteBox->currentText(), QStringLiteral("tavlin"));
    QVERIFY(view->noteLabel->text().contains(QString::fromStdString(good + ": line 1")));
  }

  void exportAddsTheExtensionRemembersTheFolderAndShowsFailures() {
    test::TempFolder folder;
    FakeDialogs dialogs;
    Settings settings;
    ViewWindow view(ScreenMode::Normal, dialogs, settings);
    dialogs.answers.push_back(Choose(folder.file("shot")));
    QTest::mouseClick(view.exportButton, Qt::LeftButton);
    QVERIFY(dialogs.messages.empty());
    QVERIFY(test::ReadBytes(folder.file("shot.png")) == EncodePng(view.exportPicture()));

    dialogs.answers.push_back(Choose("/nonexistent-folder/x.png"));
    QTest::mouseClick(view.exportButton, Qt::LeftButton);
    QCOMPARE(dialogs.saved.back().folder, QString::fromStdString(folder.path().string()));
    QCOMPARE(dialogs.messages.size(), size_t(1));
    QVERIFY(dialogs.messages[0].error);
    QVERIFY(dialogs.messages[0].text.contains(QStringLiteral("/nonexistent-folder/x.png")));
  }

  void exportWritesTheTypeTheNameOrFilterNames() {
    test::TempFolder folder;
    FakeDialogs dialogs;
    Settings settings;
    ViewWindow view(ScreenMode::Normal, dialogs, settings);
    // A name with its own extension, then one without under the second filter (JPEG).
    dialogs.answers.push_back(Choose(folder.file("shot.BMP")));
    dialogs.answers.push_back(FileChoice{QString::fromStdString(folder.file("shot")), 2});
    QTest::mouseClick(view.exportButton, Qt::LeftButton);
    QTest::mouseClick(view.exportButton, Qt::LeftButton);
    QVERIFY(dialogs.messages.empty());
    QCOMPARE(dialogs.saved.back().filters[0].patterns, QStringList{QStringLiteral("*.png")});
    QCOMPARE(dialogs.saved.back().filters[1].patterns, QStringList({QStringLiteral("*.jpg"), QStringLiteral("*.jpeg")}));
    QCOMPARE(ExtensionFromSignature(test::ReadBytes(folder.file("shot.BMP"))), std::string("bmp"));
    QCOMPARE(ExtensionFromSignature(test::ReadBytes(folder.file("shot.jpg"))), std::string("jpg"));
    QVERIFY(LoadPicture(folder.file("shot.BMP")).picture == view.exportPicture());

    dialogs.answers.push_back(Choose(folder.file("shot.gif")));
    QTest::mouseClick(view.exportButton, Qt::LeftButton);
    QCOMPARE(dialogs.messages.size(), size_t(1));
    QVERIFY(dialogs.messages[0].text.contains(QStringLiteral("Cannot save ") + QString::fromStdString(folder.file("shot.gif"))));
    QVERIFY(dialogs.messages[0].text.contains(QStringLiteral(".png, .jpg, .jpeg, .bmp, .webp, .ppm or .pnm")));
    QVERIFY(!std::filesystem::exists(folder.file("shot.gif")));
  }
};

}  // namespace tavlin

QTEST_MAIN(tavlin::ViewWindowTest)
#include "view_window_test.moc"
