// The help and about windows: frameless, modal, closed by their exit button
// (which only hides them), help keeping its scroll position.
#include <QLabel>
#include <QProcess>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QtTest>

#include "app/bitmap_button.h"
#include "app/caption_strip.h"
#include "app/about_window.h"
#include "app/help_window.h"
#include "app/main_window.h"
#include "fake_dialogs.h"

namespace tavlin {

class SecondaryWindowsTest : public QObject {
  Q_OBJECT

  // Clicks `button` once the modal window that is about to open shows.
  static void ClickWhenShown(QDialog* window, QAbstractButton* button, bool* sawModal) {
    QTimer::singleShot(0, window, [=] {
      *sawModal = window->isVisible() && QApplication::activeModalWidget() == window;
      QTest::mouseClick(button, Qt::LeftButton);
    });
  }

 private slots:
  void layoutAndTexts() {
    AboutWindow about;
    QCOMPARE(about.size(), QSize(413, 236));
    QVERIFY(about.windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(about.exitButton()->geometry(), QRect(396, 4, 13, 13));
    QCOMPARE(about.captionStrip()->geometry(), QRect(0, 0, 413, 21));
    QCOMPARE(about.labels().name->text(), QStringLiteral("GfxTavlin"));
    // The version tavlin-cli states, so that the two programs cannot disagree.
    QProcess cli;
    cli.start(QStringLiteral(TAVLIN_CLI), {QStringLiteral("--version")});
    QVERIFY(cli.waitForFinished());
    const QString stated = QString::fromUtf8(cli.readAllStandardOutput()).trimmed();
    QVERIFY2(stated.startsWith(QStringLiteral("tavlin-cli ")), qPrintable(stated));
    QCOMPARE(about.labels().version->text(), QStringLiteral("Version ") + stated.mid(11));
    QVERIFY(about.labels().name->font().bold() && about.labels().version->font().bold());
    QCOMPARE(about.labels().name->pos(), QPoint(14, 28));
    QCOMPARE(about.labels().author->pos(), QPoint(14, 74));
    QCOMPARE(about.labels().terms->geometry(), QRect(12, 110, 373, 91));
    QCOMPARE(about.labels().terms->text().count(u'\n'), 6);

    HelpWindow help;
    QCOMPARE(help.size(), QSize(413, 300));
    QCOMPARE(help.windowTitle(), QStringLiteral("frmHelp"));
    QCOMPARE(help.exitButton()->geometry(), QRect(396, 4, 13, 13));
    QCOMPARE(help.scrollBox()->geometry(), QRect(6, 22, 401, 272));
    QVERIFY(help.sections().title->text().startsWith(QStringLiteral("GfxTavlin v0.01\n") + QString(35, u'-') + u'\n'));
    QVERIFY(help.sections().title->text().endsWith(QStringLiteral("\nО программе:")));
    const QStringList formats = help.sections().formats->text().split(u'\n');
    QCOMPARE(formats.size(), 14);
    QCOMPARE(formats.first(), QStringLiteral("-конвертит ПЦ'шные картинки формата:"));
    QCOMPARE(formats[11], QStringLiteral(" - Truevision images (*.tga; *.vst; *.icb; *.vda; *.win)"));
    for (const QString& line : help.sections().features->text().split(u'\n'))
      QVERIFY(line.startsWith(QStringLiteral("- ")));
    QCOMPARE(help.sections().viewingHeading->text(), QStringLiteral("Как посмотреть на Спеке:"));
    QCOMPARE(help.sections().transferHeading->text(), QStringLiteral("Перегоняем на Speccy: "));
    QCOMPARE(help.sections().tipsHeading->text(), QStringLiteral("Из опыта пользования конвертером:"));
    // Down the scroll box in order, none covering the next.
    const QLabel* order[] = {
        help.sections().title,          help.sections().formats,     help.sections().features,
        help.sections().viewingHeading, help.sections().viewing,     help.sections().transferHeading,
        help.sections().transfer,       help.sections().tipsHeading, help.sections().tips};
    for (size_t i = 0; i + 1 < std::size(order); ++i) {
      QCOMPARE(order[i]->x(), 8);
      QVERIFY(order[i]->geometry().bottom() < order[i + 1]->y());
    }
    QCOMPARE(help.sections().title->y(), 4);
    QVERIFY(help.sections().tips->y() >= 527);
  }

  void mainWindowShowsThemModallyAndTheyOnlyHide() {
    FakeDialogs dialogs;
    MainWindow main(dialogs);
    AboutWindow about(&main);
    HelpWindow help(&main);
    main.setSecondaryWindows(&about, &help);
    main.show();
    QVERIFY(about.isHidden() && help.isHidden());

    bool modal = false;
    ClickWhenShown(&about, about.exitButton(), &modal);
    main.showAbout();
    QVERIFY(modal);
    QVERIFY(about.isHidden());

    modal = false;
    ClickWhenShown(&help, help.exitButton(), &modal);
    QTest::mouseClick(main.windowButtons().help, Qt::LeftButton);
    QVERIFY(modal);
    QVERIFY(help.isHidden());
    QVERIFY(dialogs.messages.empty());
  }

  // Escape closes either window as its exit button does.
  void escapeClosesThem() {
    AboutWindow about;
    HelpWindow help;
    for (QDialog* window : {static_cast<QDialog*>(&about), static_cast<QDialog*>(&help)}) {
      bool shown = false;
      QTimer::singleShot(0, window, [&] {
        shown = window->isVisible();
        QTest::keyClick(window, Qt::Key_Escape);
      });
      window->exec();
      QVERIFY(shown);
      QVERIFY(window->isHidden());
    }
  }

  void helpKeepsItsScrollPosition() {
    HelpWindow help;
    QScrollBar* bar = help.scrollBox()->verticalScrollBar();
    bool modal = false;
    QTimer::singleShot(0, &help, [&] {
      bar->setValue(bar->maximum());
      QTest::mouseClick(help.exitButton(), Qt::LeftButton);
    });
    help.exec();
    QVERIFY(bar->maximum() > 0);
    const int end = bar->maximum();
    int seen = -1;
    QTimer::singleShot(0, &help, [&] {
      seen = bar->value();
      modal = help.isVisible();
      QTest::mouseClick(help.exitButton(), Qt::LeftButton);
    });
    help.exec();
    QVERIFY(modal);
    QCOMPARE(seen, end);
  }
};

}  // namespace tavlin

QTEST_MAIN(tavlin::SecondaryWindowsTest)
#include "secondary_windows_test.moc"
