// Touching up a page by hand in its view window, as a user does with the
// mouse and keys: the pencil, the attribute brush, swap, undo and redo stroke
// by stroke, the edited cells kept through the next conversion, Forget edits
// and its undo, and the question before a new picture clears the edits.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMouseEvent>
#include <QToolButton>
#include <QtTest>
#include <set>

#include "app/colour_strip.h"
#include "app/flat_check_box.h"
#include "app/main_window.h"
#include "app/picture_box.h"
#include "app/rx_slider.h"
#include "app/settings.h"
#include "app/view_canvas.h"
#include "app/view_window.h"
#include "fake_dialogs.h"
#include "convert/convert.h"
#include "export/screen_container.h"
#include "screen/keep_file.h"
#include "screen/kept_cells.h"
#include "screen/layout.h"
#include "screen/screen_decode.h"
#include "screen/screen_edit.h"
#include "support/changed_bytes.h"
#include "support/temp_folder.h"

namespace tavlin {

namespace {

constexpr int kZoom = 4;

QPoint At(QPoint pixel) { return pixel * kZoom + QPoint(kZoom / 2, kZoom / 2); }

void Send(ViewCanvas* canvas, QEvent::Type type, QPoint pixel, Qt::MouseButton button, Qt::MouseButtons held) {
  const QPointF local = At(pixel);
  QMouseEvent event(type, local, canvas->mapToGlobal(local), button, held, Qt::NoModifier);
  QApplication::sendEvent(canvas, &event);
}

// One stroke: pressed at the first pixel, dragged through the others, released at the last.
void Stroke(ViewCanvas* canvas, std::initializer_list<QPoint> path, Qt::MouseButton button = Qt::LeftButton) {
  const QPoint first = *path.begin(), last = *(path.end() - 1);
  Send(canvas, QEvent::MouseButtonPress, first, button, button);
  for (const QPoint& p : path) Send(canvas, QEvent::MouseMove, p, Qt::NoButton, button);
  Send(canvas, QEvent::MouseButtonRelease, last, button, Qt::NoButton);
}

void Click(ViewCanvas* canvas, QPoint pixel, Qt::MouseButton button = Qt::LeftButton) { Stroke(canvas, {pixel}, button); }

// The pixels whose ink differs between two screens of the mode.
std::set<std::pair<int, int>> InkChanges(ScreenMode mode, const ScreenBytes& a, const ScreenBytes& b, int frame = 0) {
  std::set<std::pair<int, int>> changed;
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x)
      if (PixelInk(mode, a, frame, x, y) != PixelInk(mode, b, frame, x, y)) changed.insert({x, y});
  return changed;
}

std::vector<size_t> ChangedBytes(const ScreenBytes& a, const ScreenBytes& b) { return test::ChangedBytes(a, b); }

// A window whose page of `mode` holds a conversion of the sample, its view open in Edit mode at 4x.
struct EditedPage {
  explicit EditedPage(ScreenMode pageMode) : mode(pageMode), window(dialogs) {
    window.showPage(mode);
    window.convertPage(mode);
    QTRY_VERIFY_WITH_TIMEOUT(!window.conversionRunning(), 60000);
    window.openView(mode);
    view = window.view(mode);
    view->zoomBox->setCurrentIndex(view->zoomBox->findData(kZoom));
    view->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(view));
    QTest::keyClick(view, Qt::Key_E);  // Edit
    // A button's key clicks it the way the mouse does, a moment later.
    QTRY_VERIFY(view->editing());
  }
  ScreenPage& page() { return window.page(mode); }
  const ScreenBytes& bytes() { return page().screen(); }

  ScreenMode mode;
  FakeDialogs dialogs;
  MainWindow window;
  ViewWindow* view = nullptr;
};

}  // namespace

class TouchUpTest : public QObject {
  Q_OBJECT

 private slots:
  void pencilSetsExactlyThePixelsCrossedAndKeepsTheirCells_data() {
    QTest::addColumn<int>("mode");
    QTest::newRow("normal") << int(ScreenMode::Normal);
    QTest::newRow("multicolor") << int(ScreenMode::MultiColor);
  }
  void pencilSetsExactlyThePixelsCrossedAndKeepsTheirCells() {
    QFETCH(int, mode);
    EditedPage e{ScreenMode(mode)};
    QVERIFY(e.view->editing());
    QCOMPARE(e.view->tool(), EditTool::Pencil);
    const ScreenBytes before = e.bytes();
    // A diagonal drag, then a straight one with the right button for paper.
    Stroke(e.view->canvas, {QPoint(10, 20), QPoint(14, 24)});
    std::set<std::pair<int, int>> inked;
    for (int i = 0; i <= 4; ++i) inked.insert({10 + i, 20 + i});
    for (const auto& [x, y] : inked) QVERIFY(PixelInk(e.mode, e.bytes(), 0, x, y));
    for (const auto& p : InkChanges(e.mode, before, e.bytes())) QVERIFY(inked.count(p));
    const ScreenBytes afterFirst = e.bytes();
    Stroke(e.view->canvas, {QPoint(100, 50), QPoint(120, 50)}, Qt::RightButton);
    for (int x = 100; x <= 120; ++x) QVERIFY(!PixelInk(e.mode, e.bytes(), 0, x, 50));
    for (const auto& [x, y] : InkChanges(e.mode, afterFirst, e.bytes())) QVERIFY(y == 50 && x >= 100 && x <= 120);
    // Only the bitmap changed, and exactly the cells crossed are kept.
    for (const size_t at : ChangedBytes(before, e.bytes())) QVERIFY(at < size_t(kBitmapSize));
    const KeptCells& kept = e.page().keptCells();
    std::set<std::pair<int, int>> cells;
    for (const auto& [x, y] : inked) cells.insert({CellOfPixel(e.mode, x, y).row, x / 8});
    for (int x = 100; x <= 120; ++x) cells.insert({CellOfPixel(e.mode, x, 50).row, x / 8});
    QCOMPARE(kept.count(), int(cells.size()));
    for (const auto& [row, column] : cells) QVERIFY(kept.kept(0, row, column));
    // The main window's preview and the view show the edited bytes at once.
    QVERIFY(e.page().preview()->picture() == DecodeScreen(e.mode, e.bytes()));
    QVERIFY(e.view->shownPicture() == DecodeScreen(e.mode, e.bytes()));
    QVERIFY(!e.window.stale(e.mode));  // edits do not put the page out of date
  }

  void undoAndRedoRestoreTheBytesStrokeByStroke() {
    EditedPage e{ScreenMode::Normal};
    const ScreenBytes original = e.bytes();
    Stroke(e.view->canvas, {QPoint(0, 0), QPoint(30, 0)});
    const ScreenBytes first = e.bytes();
    e.view->swapButton->click();
    Stroke(e.view->canvas, {QPoint(40, 40), QPoint(60, 40)});  // three cells swapped, each once
    const ScreenBytes second = e.bytes();
    QVERIFY(first != original && second != first);
    QTest::keyClick(e.view, Qt::Key_Z, Qt::ControlModifier);
    QTRY_VERIFY(e.bytes() == first);
    e.view->undoButton->click();
    QVERIFY(e.bytes() == original);
    QVERIFY(e.page().keptCells().empty());
    QVERIFY(!e.view->undoButton->isEnabled());
    e.view->redoButton->click();
    QVERIFY(e.bytes() == first);
    QTest::keyClick(e.view, Qt::Key_Y, Qt::ControlModifier);
    QTRY_VERIFY(e.bytes() == second);
    QCOMPARE(e.page().keptCells().count(), 4 + 3);
    // The steps stay with the page when the view closes and another page is shown.
    e.view->close();
    e.window.showPage(ScreenMode::GigaScreen);
    e.window.showPage(ScreenMode::Normal);
    e.page().undo();
    QVERIFY(e.bytes() == first);
  }

  void swapKeepsTheCellsLookAndChangesItsBytes_data() {
    QTest::addColumn<int>("mode");
    QTest::newRow("normal") << int(ScreenMode::Normal);
    QTest::newRow("multicolor") << int(ScreenMode::MultiColor);
    QTest::newRow("gigascreen frame 2") << int(ScreenMode::GigaScreen);
  }
  void swapKeepsTheCellsLookAndChangesItsBytes() {
    QFETCH(int, mode);
    EditedPage e{ScreenMode(mode)};
    const int frame = CellGridOf(e.mode).frames - 1;
    e.view->frameBox->setCurrentIndex(frame);
    const Bitmap shown = e.view->shownPicture();
    const ScreenBytes before = e.bytes();
    QTest::keyClick(e.view, Qt::Key_S);
    QTRY_COMPARE(e.view->tool(), EditTool::Swap);
    Click(e.view->canvas, QPoint(77, 99));
    QVERIFY(e.view->shownPicture() == shown);
    const CellPlace cell = CellOfPixel(e.mode, 77, 99);
    const std::vector<int> offsets = CellByteOffsets(e.mode, frame, cell.row, cell.column);
    const std::vector<size_t> changed = ChangedBytes(before, e.bytes());
    QVERIFY(!changed.empty());
    for (const size_t at : changed) QVERIFY(std::find(offsets.begin(), offsets.end(), int(at)) != offsets.end());
    QVERIFY(e.page().keptCells().kept(frame, cell.row, cell.column));
    QVERIFY(e.view->cellLabel->text().contains(QStringLiteral("Column 9")));
    const int height = CellGridOf(e.mode).cellHeight;
    QCOMPARE(e.view->canvas->keptCells(), std::vector<QRect>{QRect(72, cell.row * height, 8, height)});
    if (frame == 1) {  // the other frame's cells are its own
      e.view->frameBox->setCurrentIndex(0);
      QVERIFY(e.view->canvas->keptCells().empty());
    }
  }

  // Ink from the strip's left button, paper from its right, bright from the
  // bright half, flash from its box: exactly the cell's attribute byte.
  void attributeBrushSetsExactlyTheCellsAttribute_data() {
    QTest::addColumn<int>("mode");
    QTest::newRow("normal") << int(ScreenMode::Normal);
    QTest::newRow("multicolor 8x1") << int(ScreenMode::MultiColor);
    QTest::newRow("double multicolor frame 2") << int(ScreenMode::DoubleMultiColor);
  }
  void attributeBrushSetsExactlyTheCellsAttribute() {
    QFETCH(int, mode);
    EditedPage e{ScreenMode(mode)};
    const int frame = CellGridOf(e.mode).frames - 1;
    e.view->frameBox->setCurrentIndex(frame);
    QTest::mouseClick(e.view->colourStrip, Qt::LeftButton, {}, e.view->colourStrip->swatchCentre(8 + 5));  // bright yellow
    QTest::mouseClick(e.view->colourStrip, Qt::RightButton, {}, e.view->colourStrip->swatchCentre(8));     // bright blue
    e.view->flashBox->setChecked(true);
    QCOMPARE(e.view->tool(), EditTool::Brush);
    const ScreenBytes before = e.bytes();
    Click(e.view->canvas, QPoint(200, 130));
    const CellPlace cell = CellOfPixel(e.mode, 200, 130);
    const size_t attribute = size_t(CellByteOffsets(e.mode, frame, cell.row, cell.column).back());
    QCOMPARE(ChangedBytes(before, e.bytes()), std::vector<size_t>{attribute});
    QCOMPARE(int(e.bytes()[attribute]), int(MakeAttribute(6, 1, true, true)));
    if (CellGridOf(e.mode).frames == 2) QCOMPARE(int(e.view->colourStrip->pairColours().size()), 4);
    // The eyedropper takes a cell's attribute back for the brush.
    QTest::mouseClick(e.view->colourStrip, Qt::LeftButton, {}, e.view->colourStrip->swatchCentre(0));
    QTest::keyClick(e.view, Qt::Key_I);
    QTRY_COMPARE(e.view->tool(), EditTool::Eyedropper);
    Click(e.view->canvas, QPoint(201, 130));
    QCOMPARE(e.view->editColours(), (EditColours{6, 1, true, true, e.view->editColours().colour}));
  }

  void threeColorPencilPaintsTheChosenColour() {
    EditedPage e{ScreenMode::ThreeColor};
    QVERIFY(!e.view->brushButton->isEnabled() && !e.view->swapButton->isEnabled());
    QTest::mouseClick(e.view->colourStrip, Qt::LeftButton, {}, e.view->colourStrip->swatchCentre(3));  // magenta
    Stroke(e.view->canvas, {QPoint(5, 5), QPoint(9, 5)});
    for (int x = 5; x <= 9; ++x) QCOMPARE(ThreeColorPixel(e.bytes(), x, 5), 3);
    Click(e.view->canvas, QPoint(7, 5), Qt::RightButton);
    QCOMPARE(ThreeColorPixel(e.bytes(), 7, 5), 0);
  }

  // Convert after an edit (here after a slider moved): the edited cells'
  // bytes stay, the others are converted again; Forget edits lets the next
  // conversion convert them too, and undo takes both back.
  void aConversionKeepsTheEditedCellsUntilTheyAreForgotten() {
    EditedPage e{ScreenMode::Normal};
    e.view->brushButton->click();
    e.view->flashBox->setChecked(true);  // flash no converter sets
    Stroke(e.view->canvas, {QPoint(60, 60), QPoint(71, 60)});
    const ScreenBytes edited = e.bytes();
    const KeptCells kept = e.page().keptCells();
    QCOMPARE(kept.count(), 2);
    e.window.sliders().brightnessR->setValue(60);
    QVERIFY(e.window.stale(e.mode));
    e.window.convertPage(e.mode);
    QTRY_VERIFY_WITH_TIMEOUT(!e.window.conversionRunning(), 60000);
    QVERIFY(!e.window.stale(e.mode));
    const ScreenBytes converted = e.bytes();
    bool othersChanged = false;
    for (int row = 0; row < 24; ++row)
      for (int column = 0; column < 32; ++column)
        for (const int at : CellByteOffsets(e.mode, 0, row, column)) {
          if (kept.kept(0, row, column)) QCOMPARE(converted[size_t(at)], edited[size_t(at)]);
          else othersChanged |= converted[size_t(at)] != edited[size_t(at)];
        }
    QVERIFY(othersChanged);
    QVERIFY(e.page().keptCells() == kept);
    // Exactly the core's conversion keeping those cells: the cells after them saw them as they are.
    const KeptScreen keep{edited, kept};
    ConvertOptions options = e.page().convertOptions(e.window.screenDepth());
    options.keep = &keep;
    QVERIFY(converted == Convert(e.mode, e.window.workingPicture(), options).bytes);

    e.view->forgetButton->click();
    QVERIFY(e.page().keptCells().empty());
    e.window.convertPage(e.mode);
    QTRY_VERIFY_WITH_TIMEOUT(!e.window.conversionRunning(), 60000);
    const size_t flashed = size_t(AttributeOffset(7, 7));
    QVERIFY((e.bytes()[flashed] & 0x80) == 0);  // converted like any other cell
    e.page().undo();  // the conversion
    QVERIFY(e.bytes() == converted);
    QVERIFY(e.page().keptCells().empty());
    e.page().undo();  // Forget edits
    QVERIFY(e.page().keptCells() == kept);
    QVERIFY(e.bytes() == converted);
  }

  void liveKeepsTheEditedCellsWhenASliderMoves() {
    EditedPage e{ScreenMode::MultiColor};
    e.view->brushButton->click();
    e.view->flashBox->setChecked(true);
    Stroke(e.view->canvas, {QPoint(30, 100), QPoint(30, 103)});  // four 8x1 cells, one above the other
    const ScreenBytes edited = e.bytes();
    const KeptCells kept = e.page().keptCells();
    QCOMPARE(kept.count(), 4);
    e.window.liveSwitch()->click();
    QVERIFY(e.window.live());
    e.window.sliders().saturation->setValue(100);
    QTRY_VERIFY_WITH_TIMEOUT(!e.window.stale(e.mode) && !e.window.conversionRunning(), 60000);
    QVERIFY(e.bytes() != edited);
    for (int row = 100; row <= 103; ++row)
      for (const int at : CellByteOffsets(e.mode, 0, row, 3)) QCOMPARE(e.bytes()[size_t(at)], edited[size_t(at)]);
  }

  // Saved raw, as Hobeta or on a tape, the edited bytes go with their marks
  // beside them; loading the file brings both back, and a bad marks file is
  // named while the screen still loads.
  void theMarksTravelWithTheSavedScreen() {
    test::TempFolder folder;
    EditedPage e{ScreenMode::GigaScreen};
    e.view->frameBox->setCurrentIndex(1);
    e.view->clearButton->click();
    Stroke(e.view->canvas, {QPoint(0, 180), QPoint(20, 180)});
    const ScreenBytes edited = e.bytes();
    const KeptCells kept = e.page().keptCells();
    QCOMPARE(kept.count(), 3);
    QVERIFY(kept.kept(1, 22, 2) && !kept.kept(0, 22, 2));
    e.dialogs.answers = {FileChoice{QString::fromStdString(folder.file("edited.gsc")), 1},
                         FileChoice{QString::fromStdString(folder.file("edited.$c")), 2},
                         FileChoice{QString::fromStdString(folder.file("taped.tap")), 3}};
    for (int i = 0; i < 3; ++i) e.window.savePage(e.mode);
    QVERIFY(e.dialogs.messages.empty());
    QVERIFY(test::ReadBytes(folder.file("edited.gsc")) == edited);
    QVERIFY(LoadScreenContainer(folder.file("taped.tap"), e.mode).screen.bytes == edited);
    for (const char* marks : {"edited.keep", "taped.keep"})
      QVERIFY(ReadKeepFile(folder.file(marks), e.mode) == kept);

    FakeDialogs dialogs;
    MainWindow again(dialogs);
    QVERIFY(again.loadScreenFile(e.mode, QString::fromStdString(folder.file("taped.tap"))));
    QVERIFY(again.page(e.mode).screen() == edited);
    QVERIFY(again.page(e.mode).keptCells() == kept);
    test::WriteBytes(folder.file("edited.keep"), std::vector<uint8_t>{'n', 'o', '\n'});
    QVERIFY(again.loadScreenFile(e.mode, QString::fromStdString(folder.file("edited.gsc"))));
    QCOMPARE(dialogs.messages.size(), size_t(1));
    QVERIFY(dialogs.messages[0].text.contains(QStringLiteral("edited.keep")));
    QVERIFY(again.page(e.mode).screen() == edited);
    QVERIFY(again.page(e.mode).keptCells().empty());
  }

  // The pointer over the canvas outlines the cell a tool changes and the
  // status line names it. With TAVLIN_SCREENSHOT set, the window in the
  // middle of a touch-up is written there (docs/touch-up.png, docs/maintaining.md).
  void hoveringOutlinesTheCellAndNamesIt() {
    EditedPage e{ScreenMode::Normal};
    e.view->resize(1100, 960);
    QTest::mouseClick(e.view->colourStrip, Qt::RightButton, {}, e.view->colourStrip->swatchCentre(8));      // bright blue
    QTest::mouseClick(e.view->colourStrip, Qt::LeftButton, {}, e.view->colourStrip->swatchCentre(8 + 5));  // bright yellow
    Stroke(e.view->canvas, {QPoint(100, 40), QPoint(150, 40)});
    e.view->pencilButton->click();
    Stroke(e.view->canvas, {QPoint(102, 44), QPoint(148, 44)});
    Stroke(e.view->canvas, {QPoint(102, 45), QPoint(148, 45)}, Qt::RightButton);
    Send(e.view->canvas, QEvent::MouseMove, QPoint(140, 60), Qt::NoButton, Qt::NoButton);
    QCOMPARE(e.view->canvas->outline(), QRect(136, 56, 8, 8));
    const QString status = e.view->cellLabel->text();
    QVERIFY2(status.startsWith(QStringLiteral("Column 17, row 7: attribute 0x")), qPrintable(status));
    const QImage drawn = e.view->canvas->grab().toImage();
    QCOMPARE(drawn.pixelColor(136 * kZoom, 56 * kZoom), QColor(Qt::white));
    QCOMPARE(drawn.pixelColor(136 * kZoom + 1, 56 * kZoom + 1), QColor(Qt::black));
    const ColorRef inside = e.view->shownPicture().pixel(140, 60);  // the cell itself shows as it is
    QCOMPARE(drawn.pixelColor(At(QPoint(140, 60))), QColor(inside.red(), inside.green(), inside.blue()));
    if (const QByteArray shot = qgetenv("TAVLIN_SCREENSHOT"); !shot.isEmpty()) {
      QCoreApplication::processEvents();  // the buttons laid out for their new texts
      QVERIFY(e.view->grab().save(QString::fromLocal8Bit(shot), "PNG"));
    }
  }

  void aModeWithoutAPageIsNotEdited() {
    FakeDialogs dialogs;
    Settings settings;
    ViewWindow view(ScreenMode::TimexHires, dialogs, settings);
    view.showScreen(ScreenBytes{std::vector<uint8_t>(size_t(ModeInfo(ScreenMode::TimexHires).rawSize), 0x55)});
    view.editButton->click();
    QVERIFY(!view.editing() && !view.editButton->isEnabled());
    QVERIFY(view.editButton->toolTip().contains(QStringLiteral("not touched up here")));
  }

  void aNewPictureAsksBeforeClearingTheEdits() {
    EditedPage e{ScreenMode::Normal};
    Click(e.view->canvas, QPoint(3, 3));
    e.window.loadPictureFile(QStringLiteral("none-such.png"));
    QCOMPARE(e.dialogs.questions.size(), size_t(1));
    QVERIFY(e.dialogs.questions[0].text.contains(QStringLiteral("Normal")));
    QVERIFY(!e.window.pictureLoading());  // answered no: nothing loads, the edits stay
    QVERIFY(e.page().canUndo() && !e.page().keptCells().empty());
  }
};

}  // namespace tavlin

QTEST_MAIN(tavlin::TouchUpTest)
#include "touch_up_test.moc"
