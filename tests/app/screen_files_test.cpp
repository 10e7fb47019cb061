// Saving and loading a page's screen through the dialog seam: the page
// dialogs, the bytes written raw and as Hobeta, previews of loaded files,
// short files and failures.
#include <QtTest>
#include <filesystem>
#include <random>

#include "app/bitmap_button.h"
#include "app/flat_button.h"
#include "app/page_status.h"
#include "app/picture_box.h"
#include "app/main_window.h"
#include "fake_dialogs.h"
#include "base/error.h"
#include "screen/screen_file.h"
#include "support/temp_folder.h"

Q_DECLARE_METATYPE(tavlin::ScreenMode)

namespace tavlin {

namespace {

std::vector<uint8_t> Noise(size_t size, unsigned seed) {
  std::mt19937 random(seed);
  std::vector<uint8_t> bytes(size);
  for (uint8_t& b : bytes) b = uint8_t(random());
  return bytes;
}

FileChoice Choose(const std::string& path, int filter = 1) { return {QString::fromStdString(path), filter}; }

}  // namespace

class ScreenFilesTest : public QObject {
  Q_OBJECT

  static void AddModes() {
    QTest::addColumn<ScreenMode>("mode");
    for (const ScreenModeInfo& info : AllScreenModes()) QTest::newRow(std::string(info.name).c_str()) << info.mode;
  }

 private slots:
  void pageDialogs_data() {
    QTest::addColumn<ScreenMode>("mode");
    QTest::addColumn<QString>("raw");
    QTest::addColumn<QStringList>("patterns");
    QTest::addColumn<QString>("hobeta");
    QTest::addColumn<QString>("suffix");
    QTest::newRow("3c") << ScreenMode::ThreeColor << "Standard 3-Color RGB  (*.rgb)" << QStringList{"*.rgb"}
                        << "Standard 3-Color RGB in hobeta (*.$c)"
                        << "rgb";
    QTest::newRow("ns") << ScreenMode::Normal << "Standard Spectrum Screen (*.scr)" << QStringList{"*.scr"}
                        << "Standard Spectrum Screen in hobeta (*.$c)"
                        << "scr";
    QTest::newRow("gs") << ScreenMode::GigaScreen << "GigaScreen (*.gsc;*.img)" << QStringList{"*.gsc", "*.img"}
                        << "GigaScreen in hobeta (*.$c)"
                        << "gsc";
    QTest::newRow("mc") << ScreenMode::MultiColor << "MultiColor (*.mc)" << QStringList{"*.mc"}
                        << "MultiColor in hobeta (*.$c)"
                        << "mc";
    QTest::newRow("mcx") << ScreenMode::DoubleMultiColor << "Double MultiColor (*.mcx)" << QStringList{"*.mcx"}
                         << "Double MultiColor in hobeta (*.$c)"
                         << "mcx";
  }

  // Each page's open and save dialogs: titles, the raw and Hobeta filters first, the default extension.
  void pageDialogs() {
    QFETCH(ScreenMode, mode);
    QFETCH(QString, raw);
    QFETCH(QStringList, patterns);
    QFETCH(QString, hobeta);
    QFETCH(QString, suffix);
    test::TempFolder folder;
    const std::string file = folder.file("screen");
    test::WriteBytes(file, Noise(size_t(ModeInfo(mode).rawSize), 1));
    FakeDialogs dialogs;
    MainWindow f(dialogs);
    dialogs.answers = {Choose(file)};
    f.loadPage(mode);
    f.savePage(mode);
    QCOMPARE(dialogs.opened.size(), size_t(1));
    QCOMPARE(dialogs.saved.size(), size_t(1));
    QCOMPARE(dialogs.opened[0].title, QStringLiteral("Opening Converted Picture from Disk"));
    QCOMPARE(dialogs.saved[0].title, QStringLiteral("Saving Converted Picture to Disk"));
    // Other tools' files, the Spectrum side's and the exports follow the two filters.
    QVERIFY(dialogs.opened[0].filters.size() > size_t(2));
    QVERIFY(dialogs.saved[0].filters.size() > size_t(2));
    for (const FileDialogRequest& r : {dialogs.opened[0], dialogs.saved[0]}) {
      QCOMPARE(r.filters[0].description, raw);
      QCOMPARE(r.filters[0].patterns, patterns);
      QCOMPARE(r.filters[1].description, hobeta);
      QCOMPARE(r.filters[1].patterns, QStringList{"*.$c"});
      QCOMPARE(r.defaultSuffix, suffix);
    }
  }

  void loadThenSaveRawAndHobeta_data() { AddModes(); }

  // A loaded file shows the core's preview and enables "Save"; saving writes
  // the core's bytes, raw under filter 1 and with a Hobeta header under filter 2
  // whatever the extension typed.
  void loadThenSaveRawAndHobeta() {
    QFETCH(ScreenMode, mode);
    test::TempFolder folder;
    const std::string raw = folder.file("in.raw"), hobeta = folder.file("pic.$c"),
                      odd = folder.file("x." + std::string(ModeInfo(mode).extensions.substr(0, 3)));
    const std::vector<uint8_t> bytes = Noise(size_t(ModeInfo(mode).rawSize), unsigned(mode) + 7);
    test::WriteBytes(raw, bytes);
    const LoadedScreen expected = LoadScreenFile(raw, mode);

    FakeDialogs dialogs;
    MainWindow f(dialogs);
    const ScreenPage& p = f.page(mode);
    dialogs.answers = {Choose(raw), Choose(raw, 1), Choose(hobeta, 2), Choose(odd, 2)};
    f.loadPage(mode);
    QVERIFY(dialogs.messages.empty());
    QVERIFY(p.preview()->picture() == expected.preview);
    QVERIFY(p.screen() == expected.bytes);
    QVERIFY(p.saveButton()->isEnabled());

    const std::string out = folder.file("out.raw");
    dialogs.answers.front() = Choose(out, 1);
    f.savePage(mode);
    f.savePage(mode);
    f.savePage(mode);
    QVERIFY(dialogs.messages.empty());
    QCOMPARE(test::ReadBytes(out), bytes);
    test::TempFolder reference;
    SaveScreenFile(reference.file("pic.$c"), expected.bytes, true);
    const std::string sameName = reference.file(std::filesystem::path(odd).filename().string());
    SaveScreenFile(sameName, expected.bytes, true);
    QCOMPARE(test::ReadBytes(hobeta), test::ReadBytes(reference.file("pic.$c")));
    QCOMPARE(test::ReadBytes(odd), test::ReadBytes(sameName));
    QCOMPARE(test::ReadBytes(hobeta).size(), bytes.size() + 17);
    QVERIFY(p.screen() == expected.bytes);

    // The Hobeta file loads back to the same screen.
    dialogs.answers = {Choose(hobeta)};
    f.loadPage(mode);
    QVERIFY(p.screen() == expected.bytes);
    QVERIFY(p.preview()->picture() == expected.preview);
  }

  void anotherModesExtensionIsRefused_data() {
    QTest::addColumn<ScreenMode>("mode");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("filter");
    QTest::addColumn<QString>("named");  // the mode the extension belongs to; empty: the save goes ahead
    QTest::newRow("gigascreen as .scr") << ScreenMode::GigaScreen << "wrong.scr" << 1 << "Normal Screen";
    QTest::newRow("gigascreen as .SCR, Hobeta filter") << ScreenMode::GigaScreen << "wrong.SCR" << 2 << "Normal Screen";
    QTest::newRow("normal as .gsc") << ScreenMode::Normal << "x.gsc" << 1 << "GigaScreen";
    QTest::newRow("multicolor as .mcx") << ScreenMode::MultiColor << "x.mcx" << 1 << "Double MC";
    QTest::newRow("3-color as .img") << ScreenMode::ThreeColor << "x.img" << 1 << "GigaScreen";
    QTest::newRow("gigascreen as .img") << ScreenMode::GigaScreen << "x.img" << 1 << "";
    QTest::newRow("gigascreen as Hobeta") << ScreenMode::GigaScreen << "x.$c" << 2 << "";
    QTest::newRow("gigascreen, another extension") << ScreenMode::GigaScreen << "x.bin" << 1 << "";
    QTest::newRow("normal as a tape") << ScreenMode::Normal << "x.tap" << 3 << "";
  }

  // A screen saved under another mode's extension would load as that mode:
  // the error box says so and nothing is written. The page's own extensions,
  // Hobeta names, the exports and other names save.
  void anotherModesExtensionIsRefused() {
    QFETCH(ScreenMode, mode);
    QFETCH(QString, name);
    QFETCH(int, filter);
    QFETCH(QString, named);
    test::TempFolder folder;
    const std::string in = folder.file("in.raw"), out = folder.file(name.toStdString());
    test::WriteBytes(in, Noise(size_t(ModeInfo(mode).rawSize), 3));
    FakeDialogs dialogs;
    MainWindow f(dialogs);
    dialogs.answers = {Choose(in), Choose(out, filter)};
    f.loadPage(mode);
    f.savePage(mode);
    QCOMPARE(std::filesystem::exists(out), named.isEmpty());
    if (named.isEmpty()) {
      QVERIFY(dialogs.messages.empty());
      return;
    }
    QVERIFY2(dialogs.messages.size() == 1, qPrintable(dialogs.messages.front().text));
    const FakeDialogs::Message& m = dialogs.messages[0];
    QVERIFY(m.error);
    QCOMPARE(m.caption, ApplicationTitle());
    const QString extension = u'.' + QFileInfo(name).suffix();
    for (const QString& part : {QString::fromStdString(out), extension, named,
                                QString::fromUtf8(ModeInfo(mode).title.data(), qsizetype(ModeInfo(mode).title.size()))})
      QVERIFY2(m.text.contains(part), qPrintable(m.text));
  }

  void bareNamesGetTheChosenFiltersExtension_data() { AddModes(); }

  // A name typed without extension gets the one of the filter chosen, so a
  // Hobeta save is named .$c and loads back as saved; the page's note stays
  // hidden when the file was read as its name says.
  void bareNamesGetTheChosenFiltersExtension() {
    QFETCH(ScreenMode, mode);
    test::TempFolder folder;
    const std::string in = folder.file("in.raw");
    const std::vector<uint8_t> bytes = Noise(size_t(ModeInfo(mode).rawSize), unsigned(mode) + 20);
    test::WriteBytes(in, bytes);
    FakeDialogs dialogs;
    MainWindow f(dialogs);
    const ScreenPage& p = f.page(mode);
    dialogs.answers = {Choose(in), Choose(folder.file("name"), 2), Choose(folder.file("plain"), 1)};
    f.loadPage(mode);
    f.savePage(mode);
    f.savePage(mode);
    QVERIFY(dialogs.messages.empty());
    const std::string hobeta = folder.file("name.$c");
    const std::string raw = folder.file("plain." + std::string(ModeInfo(mode).extensions.substr(0, ModeInfo(mode).extensions.find(';'))));
    QVERIFY(!std::filesystem::exists(folder.file("name")) && !std::filesystem::exists(folder.file("plain")));
    QCOMPARE(test::ReadBytes(raw), bytes);
    QCOMPARE(test::ReadBytes(hobeta).size(), bytes.size() + 17);

    const ScreenBytes before = p.screen();
    const std::string other = folder.file("other.raw");
    test::WriteBytes(other, std::vector<uint8_t>(bytes.size(), 0));
    dialogs.answers = {Choose(other), Choose(hobeta)};
    f.loadPage(mode);
    QVERIFY(!(p.screen() == before));
    f.loadPage(mode);
    QVERIFY(p.screen() == before);
    QVERIFY(f.page(mode).status()->isHidden());
  }

  // A Hobeta file under a raw name loads as Hobeta and the page says so in its
  // note; a longer file names the bytes it ignored; the next conversion clears it.
  void hobetaUnderARawNameAndLongFilesAreNoted() {
    test::TempFolder folder;
    const std::vector<uint8_t> screen = Noise(6912, 8);
    ScreenBytes list;
    list = screen;
    const std::string disguised = folder.file("photo.scr"), longer = folder.file("long.scr");
    SaveScreenFile(disguised, list, true);
    std::vector<uint8_t> extra = screen;
    extra.resize(7000, 1);
    test::WriteBytes(longer, extra);
    FakeDialogs dialogs;
    MainWindow f(dialogs);
    f.show();
    f.modeButton(ScreenMode::Normal)->click();
    PageStatus* status = f.page(ScreenMode::Normal).status();
    dialogs.answers = {Choose(disguised)};
    f.page(ScreenMode::Normal).loadButton()->click();
    QVERIFY(f.page(ScreenMode::Normal).screen() == list);
    QVERIFY(dialogs.messages.empty());
    QVERIFY(status->isVisible());
    QCOMPARE(status->text(), QStringLiteral("Hobeta header found; read as Hobeta."));
    QCOMPARE(status->toolTip(), QString::fromStdString(disguised));

    dialogs.answers = {Choose(longer)};
    f.page(ScreenMode::Normal).loadButton()->click();
    QCOMPARE(f.page(ScreenMode::Normal).screen(), screen);
    QCOMPARE(status->text(), QStringLiteral("Bytes after the screen, ignored: 88."));
    QVERIFY(status->toolTip().endsWith(QStringLiteral(
        "Its size fits no layout; expected 6912 bytes raw, 6929 with a Hobeta header or 7040 with a +3DOS header.")));
    QVERIFY(status->isVisible());
    // A click puts the note away.
    QTest::mouseClick(status, Qt::LeftButton);
    QVERIFY(status->isHidden());

    dialogs.answers = {Choose(longer)};
    f.page(ScreenMode::Normal).loadButton()->click();
    QVERIFY(status->isVisible());
    f.convertPage(ScreenMode::Normal);
    QTRY_VERIFY_WITH_TIMEOUT(!f.conversionRunning(), 60000);
    QTRY_VERIFY(status->isHidden());
  }

  void shortFileLoadsWithAWarning() {
    test::TempFolder folder;
    const std::string file = folder.file("short.gsc");
    test::WriteBytes(file, Noise(100, 3));
    const LoadedScreen expected = LoadScreenFile(file, ScreenMode::GigaScreen);
    FakeDialogs dialogs;
    MainWindow f(dialogs);
    dialogs.answers = {Choose(file)};
    f.page(ScreenMode::GigaScreen).loadButton()->click();
    QCOMPARE(dialogs.messages.size(), size_t(1));
    QVERIFY(!dialogs.messages[0].error);
    QCOMPARE(dialogs.messages[0].caption, QStringLiteral("Tavlin by Morvel"));
    QCOMPARE(dialogs.messages[0].text, QString::fromStdString(expected.shortMessage(file)));
    QVERIFY(f.page(ScreenMode::GigaScreen).preview()->picture() == expected.preview);
    QVERIFY(f.page(ScreenMode::GigaScreen).screen() == expected.bytes);
    QVERIFY(f.page(ScreenMode::GigaScreen).saveButton()->isEnabled());
  }

  // A file that cannot be read or written shows the core's message and changes nothing.
  void failuresShowTheReasonAndChangeNothing() {
    test::TempFolder folder;
    const std::string good = folder.file("good.scr"), missing = folder.file("missing.scr");
    test::WriteBytes(good, Noise(6912, 5));
    FakeDialogs dialogs;
    MainWindow f(dialogs);
    dialogs.answers = {Choose(good)};
    f.loadPage(ScreenMode::Normal);
    const ScreenBytes list = f.page(ScreenMode::Normal).screen();
    const Bitmap preview = f.page(ScreenMode::Normal).preview()->picture();

    QString reason;
    try {
      LoadScreenFile(missing, ScreenMode::Normal);
    } catch (const Error& e) {
      reason = QString::fromStdString(e.what());
    }
    QVERIFY(reason.contains(QString::fromStdString(missing)));
    dialogs.answers = {Choose(missing)};
    f.loadPage(ScreenMode::Normal);
    QCOMPARE(dialogs.messages.size(), size_t(1));
    QVERIFY(dialogs.messages[0].error);
    QCOMPARE(dialogs.messages[0].caption, QStringLiteral("Tavlin by Morvel"));
    QCOMPARE(dialogs.messages[0].text, reason);
    QVERIFY(f.page(ScreenMode::Normal).screen() == list);
    QVERIFY(f.page(ScreenMode::Normal).preview()->picture() == preview);

    // A load that fails on a page with no screen yet leaves "Save" disabled.
    dialogs.answers = {Choose(missing)};
    f.loadPage(ScreenMode::MultiColor);
    QVERIFY(!f.page(ScreenMode::MultiColor).saveButton()->isEnabled());

    const std::string unwritable = folder.file("no-such-folder/out.scr");
    dialogs.answers = {Choose(unwritable)};
    f.savePage(ScreenMode::Normal);
    QCOMPARE(dialogs.messages.size(), size_t(3));
    QVERIFY(dialogs.messages[2].error);
    QVERIFY(dialogs.messages[2].text.contains(QString::fromStdString(unwritable)));
    QVERIFY(f.page(ScreenMode::Normal).screen() == list);
  }
};

}  // namespace tavlin

QTEST_MAIN(tavlin::ScreenFilesTest)
#include "screen_files_test.moc"
