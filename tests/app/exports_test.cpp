// A page's screen saved through the export filters of its Save dialog (the
// tapes, snapshots and data files its mode allows, after the raw and Hobeta
// filters), the core's refusal in the error box, and other tools' screenshots
// loaded on the MultiColor page.
#include <QtTest>
#include <filesystem>
#include <random>

#include "app/main_window.h"
#include "export/export_format.h"
#include "fake_dialogs.h"
#include "app/bitmap_button.h"
#include "app/page_status.h"
#include "app/picture_box.h"
#include "base/error.h"
#include "screen/screen_decode.h"
#include "support/temp_folder.h"

Q_DECLARE_METATYPE(tavlin::ScreenMode)

namespace tavlin {

namespace {

ScreenBytes Noise(ScreenMode mode) {
  std::mt19937 random(unsigned(mode) + 40);
  ScreenBytes list;
  list.resize(size_t(ModeInfo(mode).rawSize));
  for (uint8_t& b : list) b = uint8_t(random());
  return list;
}

FileChoice Choose(const std::string& path, int filter = 1) { return {QString::fromStdString(path), filter}; }

struct Filter {
  const char* description;
  ExportKind kind;
  const char* suffix;  // what a bare name gets
};

const Filter kTap{"TAP tape (*.tap)", ExportKind::Tap, "tap"}, kTzx{"TZX tape (*.tzx)", ExportKind::Tzx, "tzx"},
    kSna{"SNA snapshot (*.sna)", ExportKind::Sna, "sna"}, kSzx{"SZX snapshot (*.szx)", ExportKind::Szx, "szx"},
    kZ80{"Z80 snapshot (*.z80)", ExportKind::Z80, "z80"},
    kMlt{"MLT multicolour screen (*.mlt)", ExportKind::Mlt, "mlt"},
    kAsm{"Assembler source (*.asm;*.s)", ExportKind::Assembler, "asm"},
    kHeader{"C header (*.h;*.c)", ExportKind::CHeader, "h"};

std::vector<Filter> ExpectedExports(ScreenMode mode) {
  switch (mode) {
    case ScreenMode::DoubleMultiColor: return {kAsm, kHeader};
    case ScreenMode::MultiColor: return {kTap, kTzx, kSzx, kZ80, kMlt, kAsm, kHeader};
    default: break;
  }
  return {kTap, kTzx, kSna, kSzx, kZ80, kAsm, kHeader};
}

}  // namespace

class ExportsTest : public QObject {
  Q_OBJECT

 private slots:
  void everyExportFilterWritesTheCoresExport_data() {
    QTest::addColumn<ScreenMode>("mode");
    for (const ScreenModeInfo& info : AllScreenModes()) QTest::newRow(std::string(info.name).c_str()) << info.mode;
  }

  // Each filter after the first two writes its export of the page's screen,
  // a bare name getting its extension; the first two still write raw and Hobeta.
  void everyExportFilterWritesTheCoresExport() {
    QFETCH(ScreenMode, mode);
    test::TempFolder folder;
    const ScreenBytes screen = Noise(mode);
    const std::string in = folder.file("in.raw");
    test::WriteBytes(in, screen);
    FakeDialogs dialogs;
    MainWindow f(dialogs);
    dialogs.answers = {Choose(in)};
    f.loadPage(mode);

    const std::vector<Filter> exports = ExpectedExports(mode);
    for (size_t i = 0; i < exports.size(); ++i)
      dialogs.answers.push_back(Choose(folder.file("Export " + std::to_string(i)), int(i) + 3));
    dialogs.answers.push_back(Choose(folder.file("raw"), 1));
    for (size_t i = 0; i <= exports.size(); ++i) f.savePage(mode);
    QVERIFY(dialogs.messages.empty());

    QCOMPARE(dialogs.saved.size(), exports.size() + 1);
    const FileDialogRequest& request = dialogs.saved[0];
    QCOMPARE(request.filters.size(), exports.size() + 2);
    QVERIFY(request.filters[1].patterns == QStringList{"*.$c"});
    for (size_t i = 0; i < exports.size(); ++i) {
      const FileFilter& filter = request.filters[i + 2];
      QCOMPARE(filter.description, QString::fromLatin1(exports[i].description));
      const std::string path = folder.file("Export " + std::to_string(i) + "." + exports[i].suffix);
      QVERIFY2(std::filesystem::exists(path), path.c_str());
      // The tape's program name and the data's labels come from the name saved to.
      QVERIFY(test::ReadBytes(path) == ExportBytes(mode, screen, exports[i].kind, path));
    }
    const std::string raw = "raw." + std::string(ModeInfo(mode).extensions.substr(0, ModeInfo(mode).extensions.find(';')));
    QVERIFY(test::ReadBytes(folder.file(raw)) == screen);
  }

  // A typed extension names the export; one the mode cannot be shown in gets
  // the core's refusal in the error box, and no file.
  void aContainerTheModeCannotUseIsRefused() {
    struct Case {
      ScreenMode mode;
      const char* name;
      ExportKind kind;
    };
    for (const Case& c : {Case{ScreenMode::MultiColor, "shot.sna", ExportKind::Sna},
                          Case{ScreenMode::DoubleMultiColor, "two.tap", ExportKind::Tap},
                          Case{ScreenMode::Normal, "one.mlt", ExportKind::Mlt}}) {
      QString refusal;
      try {
        CheckExportable(c.mode, c.kind);
      } catch (const Error& e) {
        refusal = QString::fromStdString(e.what());
      }
      QVERIFY(refusal.startsWith(QStringLiteral("Cannot write")));
      test::TempFolder folder;
      const std::string in = folder.file("in.raw"), out = folder.file(c.name);
      test::WriteBytes(in, Noise(c.mode));
      FakeDialogs dialogs;
      MainWindow f(dialogs);
      dialogs.answers = {Choose(in), Choose(out, 3)};
      f.loadPage(c.mode);
      f.savePage(c.mode);
      QCOMPARE(dialogs.messages.size(), size_t(1));
      QVERIFY(dialogs.messages[0].error);
      QCOMPARE(dialogs.messages[0].caption, QStringLiteral("Tavlin by Morvel"));
      QCOMPARE(dialogs.messages[0].text, refusal);
      QVERIFY(!std::filesystem::exists(out));
    }
  }

  // The MultiColor page's open dialog offers .mlt screenshots and reads them
  // into the page's own layout.
  void mltScreenshotsLoadOnTheMultiColorPage() {
    test::TempFolder folder;
    const ScreenBytes screen = Noise(ScreenMode::MultiColor);
    const std::string shot = folder.file("shot.mlt");
    test::WriteBytes(shot, ExportBytes(ScreenMode::MultiColor, screen, ExportKind::Mlt, shot));
    FakeDialogs dialogs;
    MainWindow f(dialogs);
    dialogs.answers = {Choose(shot, 3)};
    f.loadPage(ScreenMode::MultiColor);
    QVERIFY(dialogs.messages.empty());
    QCOMPARE(dialogs.opened.size(), size_t(1));
    QVERIFY(dialogs.opened[0].filters.size() > 2);
    QCOMPARE(dialogs.opened[0].filters[2].description, QStringLiteral("MultiColor screenshot (*.mlt)"));
    QVERIFY(f.page(ScreenMode::MultiColor).screen() == screen);
    QVERIFY(f.page(ScreenMode::MultiColor).preview()->picture() == DecodeScreen(ScreenMode::MultiColor, screen));
  }

  // A screen saved to a +3 disk loads with its 128-byte header skipped, and the page says so.
  void plus3DosFilesLoadWithTheHeaderSkipped() {
    test::TempFolder folder;
    const ScreenBytes screen = Noise(ScreenMode::Normal);
    std::vector<uint8_t> file(128, 0);
    const char signature[] = "PLUS3DOS\x1A";
    std::copy(signature, signature + 9, file.begin());
    for (size_t i = 0; i < 127; ++i) file[127] = uint8_t(file[127] + file[i]);
    file.insert(file.end(), screen.begin(), screen.end());
    const std::string path = folder.file("disk.scr");
    test::WriteBytes(path, file);
    FakeDialogs dialogs;
    MainWindow f(dialogs);
    f.show();
    f.modeButton(ScreenMode::Normal)->click();
    dialogs.answers = {Choose(path)};
    f.loadPage(ScreenMode::Normal);
    QVERIFY(dialogs.messages.empty());
    QVERIFY(f.page(ScreenMode::Normal).screen() == screen);
    QVERIFY(f.page(ScreenMode::Normal).preview()->picture() == DecodeScreen(ScreenMode::Normal, screen));
    QCOMPARE(f.page(ScreenMode::Normal).status()->text(), QStringLiteral("+3DOS header skipped."));
  }
};

}  // namespace tavlin

QTEST_MAIN(tavlin::ExportsTest)
#include "exports_test.moc"
