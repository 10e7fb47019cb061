// What the window remembers between runs goes through Settings: values
// written to a file come back from a new Settings on the same file; damaged
// values give the fallbacks; memory-only settings write nothing.
#include <QtTest>

#include "app/settings.h"
#include "support/temp_folder.h"

namespace tavlin {

class SettingsTest : public QObject {
  Q_OBJECT

 private slots:
  void valuesSurviveARestart() {
    test::TempFolder folder;
    const QString file = QString::fromStdString(folder.file("tavlin.conf"));
    {
      Settings settings(file);
      settings.setValue(QStringLiteral("sliders/saturation"), -17);
      settings.setValue(QStringLiteral("live"), true);
      settings.setValue(QStringLiteral("folders/picture"), QStringLiteral("/photos/ä"));
      settings.setValue(QStringLiteral("window/geometry"), QByteArray("\x01\x00\xff", 3));
      settings.setValue(QStringLiteral("window/position"), QPoint(-20, 300));
    }
    Settings settings(file);
    QCOMPARE(settings.integer(QStringLiteral("sliders/saturation"), 255, -255, 255), -17);
    QCOMPARE(settings.flag(QStringLiteral("live"), false), true);
    QCOMPARE(settings.text(QStringLiteral("folders/picture")), QStringLiteral("/photos/ä"));
    QCOMPARE(settings.bytes(QStringLiteral("window/geometry")), QByteArray("\x01\x00\xff", 3));
    QCOMPARE(settings.point(QStringLiteral("window/position")), std::optional<QPoint>(QPoint(-20, 300)));
    QCOMPARE(settings.point(QStringLiteral("live")), std::nullopt);
    QCOMPARE(settings.integer(QStringLiteral("sliders/missing"), 5, 0, 10), 5);
    QCOMPARE(settings.text(QStringLiteral("missing"), QStringLiteral("x")), QStringLiteral("x"));
  }

  // A hand-edited or damaged file costs only the values it damaged.
  void damagedValuesGiveTheFallback() {
    test::TempFolder folder;
    const std::string file = folder.file("tavlin.conf");
    const std::string text = "[sliders]\nhigh=300\nlow=-256\nword=abc\ngood=12\n[switches]\nlive=maybe\nview=false\n";
    test::WriteBytes(file, std::vector<uint8_t>(text.begin(), text.end()));
    Settings settings(QString::fromStdString(file));
    QCOMPARE(settings.integer(QStringLiteral("sliders/high"), 7, -255, 255), 7);
    QCOMPARE(settings.integer(QStringLiteral("sliders/low"), 7, -255, 255), 7);
    QCOMPARE(settings.integer(QStringLiteral("sliders/word"), 7, -255, 255), 7);
    QCOMPARE(settings.integer(QStringLiteral("sliders/good"), 7, -255, 255), 12);
    QCOMPARE(settings.flag(QStringLiteral("switches/live"), true), true);
    QCOMPARE(settings.flag(QStringLiteral("switches/view"), true), false);
  }

  void memoryOnlyKeepsValuesButWritesNothing() {
    Settings settings;
    settings.setValue(QStringLiteral("page"), 3);
    QCOMPARE(settings.integer(QStringLiteral("page"), 0, 0, 4), 3);
    settings.sync();
    Settings other;
    QCOMPARE(other.integer(QStringLiteral("page"), 0, 0, 4), 0);
  }
};

}  // namespace tavlin

QTEST_MAIN(tavlin::SettingsTest)
#include "settings_test.moc"
