// A page loads the screen out of a tape, a snapshot or a TR-DOS disk image
// dropped on it or chosen in its Load dialog, as tavlin-cli decode reads it;
// one of another mode is refused and leaves the page as it was. A disk image
// with several screens of the page's size asks which one.
#include <QTreeWidget>
#include <QtTest>
#include <random>

#include "app/disk_file_dialog.h"
#include "app/main_window.h"
#include "app/page_status.h"
#include "app/picture_box.h"
#include "export/export_format.h"
#include "fake_dialogs.h"
#include "screen/disk_screen.h"
#include "screen/screen_decode.h"
#include "support/temp_folder.h"

namespace tavlin {

namespace {

ScreenBytes Noise(ScreenMode mode, unsigned seed) {
  std::mt19937 random(seed);
  ScreenBytes list;
  for (int i = 0; i < ModeInfo(mode).rawSize; ++i) list.push_back(uint8_t(random()));
  return list;
}

void AddToDisk(const std::string& disk, const std::string& name, char type, const std::vector<uint8_t>& data) {
  const DiskFilePath at{disk, name, type};
  test::WriteBytes(disk, DiskImageWithFile(at, ScreenDiskEntry(at, ""), data, false));
}

QStringList Names(const DiskFileRequest& list) {
  QStringList names;
  for (const DiskFileRow& row : list.rows) names << row.name + (row.fits ? "" : " (dimmed)");
  return names;
}

// A Normal disk: a loader, two Normal screens and a GigaScreen one, in that order.
struct NormalDisk {
  test::TempFolder folder;
  std::string path = folder.file("pics.trd");
  ScreenBytes first = Noise(ScreenMode::Normal, 1), second = Noise(ScreenMode::Normal, 2);
  NormalDisk() {
    AddToDisk(path, "boot", 'B', std::vector<uint8_t>(120, 0x20));
    AddToDisk(path, "first", 'C', first);
    AddToDisk(path, "giga", 'C', Noise(ScreenMode::GigaScreen, 3));
    AddToDisk(path, "second", 'C', second);
  }
};

}  // namespace

class SpectrumSideFilesTest : public QObject {
  Q_OBJECT

 private slots:
  void pagesLoadTapesSnapshotsAndDiskImages() {
    test::TempFolder folder;
    const ScreenBytes giga = Noise(ScreenMode::GigaScreen, 4);
    const std::string tape = folder.file("g.tzx"), snapshot = folder.file("g.szx"), disk = folder.file("g.trd");
    test::WriteBytes(tape, ExportBytes(ScreenMode::GigaScreen, giga, ExportKind::Tzx, tape));
    test::WriteBytes(snapshot, ExportBytes(ScreenMode::GigaScreen, giga, ExportKind::Szx, snapshot));
    AddToDisk(disk, "title", 'C', giga);

    const std::string blank = folder.file("blank.gsc");
    test::WriteBytes(blank, std::vector<uint8_t>(size_t(ModeInfo(ScreenMode::GigaScreen).rawSize), 0));

    FakeDialogs dialogs;
    MainWindow f(dialogs);
    struct Way {
      const char* name;
      std::function<void(const std::string&)> load;
    };
    const Way ways[] = {
        {"drop", [&](const std::string& path) { emit f.page(ScreenMode::GigaScreen).preview()->fileDropped(QString::fromStdString(path)); }},
        {"Load", [&](const std::string& path) {
           dialogs.answers = {FileChoice{QString::fromStdString(path), 1}};
           f.loadPage(ScreenMode::GigaScreen);
         }},
    };
    for (const Way& way : ways)
      for (const auto& [path, origin] : {std::pair{tape, "g.tzx: Tavlin's GigaScreen viewer."},
                                         std::pair{snapshot, "g.szx: Tavlin's GigaScreen viewer."},
                                         std::pair{disk, "title.C on g.trd."}}) {
        const QByteArray what = QByteArray(way.name) + ' ' + path.c_str();
        QVERIFY(f.loadScreenFile(ScreenMode::GigaScreen, QString::fromStdString(blank)));
        way.load(path);
        QVERIFY2(dialogs.messages.empty(), what);
        QVERIFY2(f.page(ScreenMode::GigaScreen).screen() == giga, what);
        QVERIFY2(f.page(ScreenMode::GigaScreen).preview()->picture() == DecodeScreen(ScreenMode::GigaScreen, giga), what);
        // The note says where the screen was, elided to the preview's width.
        const QString note = f.page(ScreenMode::GigaScreen).status()->text();
        QVERIFY2(QString(origin).startsWith(note.chopped(note.endsWith(QChar(0x2026)) ? 1 : 0)), qPrintable(note));
        QVERIFY2(note.size() > 8, qPrintable(note));
      }
    QVERIFY(dialogs.diskFileLists.empty());

    const ScreenBytes before = f.page(ScreenMode::Normal).screen();
    emit f.page(ScreenMode::Normal).preview()->fileDropped(QString::fromStdString(tape));
    QCOMPARE(dialogs.messages.size(), size_t(1));
    QVERIFY(dialogs.messages[0].text.contains("holds a GigaScreen screen"));
    QVERIFY(f.page(ScreenMode::Normal).screen() == before);
  }

  // Every page's Load dialog keeps its own filters first and then offers the
  // Spectrum side's files.
  void loadDialogsOfferTapesSnapshotsAndDiskImages() {
    FakeDialogs dialogs;
    MainWindow f(dialogs);
    const std::pair<ScreenMode, QStringList> pages[] = {
        {ScreenMode::Normal,
         {"Standard Spectrum Screen (*.scr)", "Standard Spectrum Screen in hobeta (*.$c)"}},
        {ScreenMode::GigaScreen, {"GigaScreen (*.gsc;*.img)", "GigaScreen in hobeta (*.$c)"}},
        {ScreenMode::MultiColor,
         {"MultiColor (*.mc)", "MultiColor in hobeta (*.$c)", "MultiColor screenshot (*.mlt)"}},
        {ScreenMode::DoubleMultiColor, {"Double MultiColor (*.mcx)", "Double MultiColor in hobeta (*.$c)"}},
        {ScreenMode::ThreeColor, {"Standard 3-Color RGB  (*.rgb)", "Standard 3-Color RGB in hobeta (*.$c)"}},
    };
    for (const auto& [mode, own] : pages) {
      dialogs.opened.clear();
      f.loadPage(mode);
      QCOMPARE(dialogs.opened.size(), size_t(1));
      QStringList descriptions;
      for (const FileFilter& filter : dialogs.opened[0].filters) descriptions << filter.description;
      QStringList expected = own;
#if TAVLIN_WITH_LIBSPECTRUM
      expected << "ZX Spectrum tape (*.tap;*.tzx)" << "ZX Spectrum snapshot (*.sna;*.szx;*.z80)";
#endif
      expected << "TR-DOS disk image (*.trd;*.scl)";
      QCOMPARE(descriptions, expected);
    }
  }

  // Several files of the page's size: the list asks, those files first; the
  // one picked loads and the note names it; Cancel changes nothing.
  void aDiskWithSeveralScreensAsksWhichOne() {
    NormalDisk disk;
    FakeDialogs dialogs;
    MainWindow f(dialogs);
    const ScreenBytes before = f.page(ScreenMode::Normal).screen();
    emit f.page(ScreenMode::Normal).preview()->fileDropped(QString::fromStdString(disk.path));
    QCOMPARE(dialogs.diskFileLists.size(), size_t(1));
    const DiskFileRequest& list = dialogs.diskFileLists[0];
    QCOMPARE(Names(list), QStringList({"first.C", "second.C", "boot.B (dimmed)", "giga.C (dimmed)"}));
    QCOMPARE(list.rows[0].length, QStringLiteral("6912"));
    QCOMPARE(list.rows[0].start, QStringLiteral("16384"));
    QCOMPARE(list.rows[0].mode, QStringLiteral("Normal Screen (ns)"));
    QCOMPARE(list.rows[3].mode, QStringLiteral("GigaScreen (gs)"));
    QVERIFY(list.rows[2].mode.isEmpty());
    QVERIFY(list.title.contains("pics.trd"));
    QVERIFY(f.page(ScreenMode::Normal).screen() == before);
    QVERIFY(dialogs.messages.empty());

    dialogs.diskFileAnswers = {1};
    f.loadPage(ScreenMode::Normal);  // the Load dialog answers nothing: cancelled, nothing asked
    QCOMPARE(dialogs.diskFileLists.size(), size_t(1));
    dialogs.answers = {FileChoice{QString::fromStdString(disk.path), 1}};
    f.loadPage(ScreenMode::Normal);
    QCOMPARE(dialogs.diskFileLists.size(), size_t(2));
    QVERIFY(dialogs.messages.empty());
    QVERIFY(f.page(ScreenMode::Normal).screen() == disk.second);
    QVERIFY(f.page(ScreenMode::Normal).preview()->picture() == DecodeScreen(ScreenMode::Normal, disk.second));
    QCOMPARE(f.page(ScreenMode::Normal).status()->text(), QStringLiteral("second.C on pics.trd."));
    QCOMPARE(f.page(ScreenMode::Normal).status()->toolTip(), QString::fromStdString(disk.path) + ":second.C");
  }

  // One file of the page's size loads at once; none is refused naming the
  // image and what it holds, the page left as it was.
  void aDiskWithOneScreenLoadsItAndOneWithNoneIsRefused() {
    NormalDisk disk;
    FakeDialogs dialogs;
    MainWindow f(dialogs);
    emit f.page(ScreenMode::GigaScreen).preview()->fileDropped(QString::fromStdString(disk.path));
    QVERIFY(dialogs.diskFileLists.empty());
    QVERIFY(dialogs.messages.empty());
    QVERIFY(f.page(ScreenMode::GigaScreen).screen() == Noise(ScreenMode::GigaScreen, 3));
    QCOMPARE(f.page(ScreenMode::GigaScreen).status()->text(), QStringLiteral("giga.C on pics.trd."));

    const ScreenBytes before = f.page(ScreenMode::MultiColor).screen();
    emit f.page(ScreenMode::MultiColor).preview()->fileDropped(QString::fromStdString(disk.path));
    QVERIFY(dialogs.diskFileLists.empty());
    QCOMPARE(dialogs.messages.size(), size_t(1));
    QVERIFY(dialogs.messages[0].error);
    QCOMPARE(dialogs.messages[0].text,
             "Cannot load a MultiColor screen from " + QString::fromStdString(disk.path) +
                 ": none of its files is 12288 bytes long; it holds boot.B (120 bytes), first.C (6912 bytes), "
                 "giga.C (13824 bytes), second.C (6912 bytes).");
    QVERIFY(f.page(ScreenMode::MultiColor).screen() == before);
  }

  // The real list as a user works it: it has the focus on the first screen,
  // Down and Enter pick the next, a double-click picks, a dimmed file cannot
  // be picked, Esc cancels.
  void theDiskFileListWorksByKeyboardAndMouse() {
    NormalDisk disk;
    FakeDialogs dialogs;
    MainWindow f(dialogs);
    const auto drop = [&] { emit f.page(ScreenMode::Normal).preview()->fileDropped(QString::fromStdString(disk.path)); };
    bool focused = false;
    dialogs.workDiskFileDialog = [&](DiskFileDialog& dialog) {
      dialog.activateWindow();
      focused = QTest::qWaitForWindowActive(&dialog) && QApplication::focusWidget() == dialog.list() &&
                dialog.list()->currentItem() == dialog.list()->topLevelItem(0);
      QTest::keyClick(dialog.list(), Qt::Key_Down);
      QTest::keyClick(dialog.list(), Qt::Key_Return);
    };
    drop();
    QVERIFY(focused);
    QVERIFY(dialogs.messages.empty());
    QVERIFY(f.page(ScreenMode::Normal).screen() == disk.second);

    const auto doubleClick = [](DiskFileDialog& dialog, int row) {
      // A person's double-click: a click, then the second press the system reports as a double-click.
      QTreeWidget* list = dialog.list();
      const QPoint at = list->visualItemRect(list->topLevelItem(row)).center();
      QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
      QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    };
    bool stayedOpen = false;
    dialogs.workDiskFileDialog = [&](DiskFileDialog& dialog) {
      QVERIFY(QTest::qWaitForWindowExposed(&dialog));
      doubleClick(dialog, 3);  // giga.C, dimmed
      stayedOpen = dialog.isVisible();
      doubleClick(dialog, 0);

    };
    drop();
    QVERIFY(stayedOpen);
    QVERIFY(f.page(ScreenMode::Normal).screen() == disk.first);

    // Esc changes nothing: the page keeps the screen it has.
    dialogs.workDiskFileDialog = [&](DiskFileDialog& dialog) {
      QTest::keyClick(dialog.list(), Qt::Key_Down);
      QTest::keyClick(dialog.list(), Qt::Key_Escape);
    };
    drop();
    QVERIFY(dialogs.messages.empty());
    QVERIFY(f.page(ScreenMode::Normal).screen() == disk.first);
    QCOMPARE(dialogs.diskFileLists.size(), size_t(3));
  }
};

}  // namespace tavlin

QTEST_MAIN(tavlin::SpectrumSideFilesTest)
#include "spectrum_side_files_test.moc"
