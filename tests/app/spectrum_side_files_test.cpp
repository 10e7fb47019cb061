// A page loads the screen out of a tape, a snapshot or a TR-DOS disk image
// dropped on it, as tavlin-cli decode reads it; one of another mode is refused
// and leaves the page as it was.
#include <QtTest>
#include <random>

#include "app/picture_box.h"
#include "app/main_window.h"
#include "export/export_format.h"
#include "fake_dialogs.h"
#include "screen/disk_screen.h"
#include "screen/screen_decode.h"
#include "support/temp_folder.h"

namespace tavlin {

class SpectrumSideFilesTest : public QObject {
  Q_OBJECT

 private slots:
  void pagesLoadTapesSnapshotsAndDiskImages() {
    test::TempFolder folder;
    std::mt19937 random(4);
    tbytelist giga;
    for (int i = 0; i < ModeInfo(ScreenMode::GigaScreen).rawSize; ++i) giga.AddByte(uint8_t(random()));
    const std::string tape = folder.file("g.tzx"), snapshot = folder.file("g.szx"), disk = folder.file("g.trd");
    test::WriteBytes(tape, ExportBytes(ScreenMode::GigaScreen, giga, ExportKind::Tzx, tape));
    test::WriteBytes(snapshot, ExportBytes(ScreenMode::GigaScreen, giga, ExportKind::Szx, snapshot));
    const DiskFilePath at{disk, "", 'C'};
    test::WriteBytes(disk, DiskImageWithFile(at, ScreenDiskEntry(at, "title.gsc"), giga.Data, false));

    const std::string blank = folder.file("blank.gsc");
    test::WriteBytes(blank, std::vector<uint8_t>(size_t(ModeInfo(ScreenMode::GigaScreen).rawSize), 0));

    FakeDialogs dialogs;
    MainWindow f(dialogs);
    for (const std::string& path : {tape, snapshot, disk}) {
      QVERIFY(f.loadScreenFile(ScreenMode::GigaScreen, QString::fromStdString(blank)));
      emit f.page(ScreenMode::GigaScreen).preview()->fileDropped(QString::fromStdString(path));
      QVERIFY2(dialogs.messages.empty(), path.c_str());
      QVERIFY(f.page(ScreenMode::GigaScreen).screen() == giga);
      QVERIFY(f.page(ScreenMode::GigaScreen).preview()->picture() == DecodeScreen(ScreenMode::GigaScreen, giga));
    }

    const tbytelist before = f.page(ScreenMode::Normal).screen();
    emit f.page(ScreenMode::Normal).preview()->fileDropped(QString::fromStdString(tape));
    QCOMPARE(dialogs.messages.size(), size_t(1));
    QVERIFY(dialogs.messages[0].text.contains("holds a GigaScreen screen"));
    QVERIFY(f.page(ScreenMode::Normal).screen() == before);
  }
};

}  // namespace tavlin

QTEST_MAIN(tavlin::SpectrumSideFilesTest)
#include "spectrum_side_files_test.moc"
