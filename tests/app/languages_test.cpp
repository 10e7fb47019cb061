// The window's languages: Russian keeps every text the program was first
// written with (the Russian help byte for byte, the window's own English
// texts) and gives the newer texts Russian words; English translates the
// help and explains the modes; any other system language keeps the program's
// own texts. The choice in the menu is remembered.
#include <QAction>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QRegularExpression>
#include <QtTest>

#include "app/bitmap_button.h"
#include "app/flat_button.h"
#include "app/flat_check_box.h"
#include "app/flat_combo_box.h"
#include "app/application_name.h"
#include "app/language.h"
#include "app/picture_box.h"
#include "app/rx_slider.h"
#include "app/settings.h"
#include "app/text_progress_bar.h"
#include "app/about_window.h"
#include "app/help_window.h"
#include "app/main_window.h"
#include "app/view_window.h"
#include "fake_dialogs.h"
#include "support/fnv1a.h"
#include "support/temp_folder.h"

namespace tavlin {

namespace {

std::vector<const QLabel*> HelpLabels(const HelpWindow& help) {
  return {help.sections().title,          help.sections().formats,     help.sections().features,
          help.sections().viewingHeading, help.sections().viewing,     help.sections().transferHeading,
          help.sections().transfer,       help.sections().tipsHeading, help.sections().tips};
}

// The sections added after the original ones.
std::vector<const QLabel*> NewerHelpLabels(const HelpWindow& help) {
  return {help.sections().moreFormatsHeading, help.sections().moreFormats,
          help.sections().liveHeading,        help.sections().live,
          help.sections().keysHeading,        help.sections().keys,
          help.sections().exportsHeading,     help.sections().exports};
}

std::vector<const QLabel*> AllHelpLabels(const HelpWindow& help) {
  std::vector<const QLabel*> all = HelpLabels(help);
  for (const QLabel* label : NewerHelpLabels(help)) all.push_back(label);
  return all;
}

// What the help tells of the program since its first version, in every language.
void ExpectNewerHelp(const HelpWindow& help) {
  QString newer;
  for (const QLabel* label : NewerHelpLabels(help)) newer += label->text() + u'\n';
  for (const char* term : {"*.png", "*.webp", "F3", "Ctrl+S", "Ctrl+Enter", "Esc", "*.tap", "*.sna", "*.z80"})
    QVERIFY2(newer.contains(QLatin1String(term)), term);
  const auto labels = AllHelpLabels(help);
  for (size_t i = 1; i < labels.size(); ++i) QVERIFY(labels[i]->y() > labels[i - 1]->geometry().bottom());
  QVERIFY(labels.back()->parentWidget()->rect().contains(labels.back()->geometry()));
}

// Every help label's text as UTF-8, each ended by a zero byte.
uint64_t HelpHash(const HelpWindow& help) {
  test::Fnv1a h;
  for (const QLabel* label : HelpLabels(help)) {
    for (const char c : label->text().toUtf8()) h.add(uint8_t(c));
    h.add(0);
  }
  return h.value();
}

// Recorded from the help as it was before it could be translated.
constexpr uint64_t kRussianHelp = 0x5bd02bd15119094bu;

QAction* MenuAction(const QMenu* menu, const QString& text) {
  for (QAction* a : menu->findChildren<QAction*>())
    if (a->text() == text) return a;
  return nullptr;
}

// The main window's texts as the program was first written, in every language.
void ExpectOriginalWindowTexts(const MainWindow& f) {
  QCOMPARE(f.windowTitle(), QStringLiteral("Tavlin v0.01 by Morvel"));
  QCOMPARE(ApplicationTitle(), QStringLiteral("Tavlin by Morvel"));
  for (const FlatButton* b :
       {f.page(ScreenMode::ThreeColor).convertButton(), f.page(ScreenMode::DoubleMultiColor).convertButton(),
        f.page(ScreenMode::MultiColor).convertButton(), f.page(ScreenMode::GigaScreen).convertButton(),
        f.page(ScreenMode::Normal).convertButton()})
    QCOMPARE(b->text(), QStringLiteral("Convert"));
  for (const FlatButton* b :
       {f.page(ScreenMode::ThreeColor).saveButton(), f.page(ScreenMode::DoubleMultiColor).saveButton(),
        f.page(ScreenMode::MultiColor).saveButton(), f.page(ScreenMode::GigaScreen).saveButton(),
        f.page(ScreenMode::Normal).saveButton()})
    QCOMPARE(b->text(), QStringLiteral("Save"));
  for (const FlatButton* b :
       {f.page(ScreenMode::ThreeColor).loadButton(), f.page(ScreenMode::DoubleMultiColor).loadButton(),
        f.page(ScreenMode::MultiColor).loadButton(), f.page(ScreenMode::GigaScreen).loadButton(),
        f.page(ScreenMode::Normal).loadButton()})
    QCOMPARE(b->text(), QStringLiteral("Load"));
  QCOMPARE(f.sliders().contrastG->captionLabel()->text(), QStringLiteral("Contrast     G"));
  QCOMPARE(f.sliders().brightnessB->captionLabel()->text(), QStringLiteral("Bright          B"));
  QCOMPARE(f.sliders().addition->captionLabel()->text(), QStringLiteral("Addition"));
  QCOMPARE(f.sliders().saturation->captionLabel()->text(), QStringLiteral("Saturation"));
  QCOMPARE(f.page(ScreenMode::MultiColor).topPrioritySlider()->captionLabel()->text(), QStringLiteral("Top Priority"));
  QCOMPARE(f.pictureBox()->toolTip(), QStringLiteral("Left click: load picture"));
  QCOMPARE(f.progressBar()->suffix(), QStringLiteral(" of 192 lines"));
  QCOMPARE(f.progressText()->text(), QStringLiteral("Progress:"));
  QCOMPARE(f.page(ScreenMode::ThreeColor).ditherChoice()->itemText(1), QStringLiteral("Floyd Steinberg"));
}

}  // namespace

class LanguagesTest : public QObject {
  Q_OBJECT

 private slots:
  void cleanup() { QVERIFY(InstallLanguage({})); }

  void systemLanguageChoosesATranslation_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("language");
    QTest::newRow("English, US") << "en_US" << kEnglish;
    QTest::newRow("English, GB") << "en_GB" << kEnglish;
    QTest::newRow("Russian") << "ru_RU" << kRussian;
    QTest::newRow("German: the program's own texts") << "de_DE" << QString();
    QTest::newRow("Ukrainian: the program's own texts") << "uk_UA" << QString();
    QTest::newRow("C: English") << "C" << kEnglish;
    QTest::newRow("C.UTF-8: English") << "C.UTF-8" << kEnglish;
  }

  void systemLanguageChoosesATranslation() {
    QFETCH(QString, locale);
    QFETCH(QString, language);
    QCOMPARE(SystemLanguage(QLocale(locale)), language);
  }

  // Without a translation, and with the Russian one, the texts the program
  // was first written with stay as they were; Russian changes the newer ones.
  void russianKeepsTheOriginalTexts() {
    FakeDialogs dialogs;
    {
      MainWindow f(dialogs);
      HelpWindow help;
      QCOMPARE(HelpHash(help), kRussianHelp);
      ExpectOriginalWindowTexts(f);
      QVERIFY(MenuAction(f.menu(), QStringLiteral("Whole picture")));
      QCOMPARE(f.liveSwitch()->text(), QStringLiteral("Live"));
    }
    QVERIFY(InstallLanguage(kRussian));
    MainWindow f(dialogs);
    HelpWindow help;
    AboutWindow about;
    QCOMPARE(HelpHash(help), kRussianHelp);
    QCOMPARE(help.windowTitle(), QStringLiteral("frmHelp"));
    ExpectNewerHelp(help);
    QVERIFY(help.sections().live->text().contains(f.liveSwitch()->text()));  // "Авто", as the box says
    QVERIFY(help.sections().keysHeading->text().contains(QRegularExpression(QStringLiteral("[а-я]"))));
    ExpectOriginalWindowTexts(f);
    QCOMPARE(about.labels().name->text(), QStringLiteral("GfxTavlin"));
    QCOMPARE(about.labels().version->text(), QStringLiteral("Version " TAVLIN_VERSION));
    // The newer texts speak Russian.
    QVERIFY(MenuAction(f.menu(), QStringLiteral("Вся картинка")));
    QVERIFY(MenuAction(f.menu(), QStringLiteral("Конвертировать")));
    QVERIFY(!MenuAction(f.menu(), QStringLiteral("Whole picture")));
    QCOMPARE(f.liveSwitch()->text(), QStringLiteral("Авто"));
    QVERIFY(f.page(ScreenMode::Normal)
                .convertButton()
                ->toolTip()
                .startsWith(QStringLiteral("Конвертирует картинку в экран Normal Screen")));
    QVERIFY(about.labels().author->text().contains(QStringLiteral("Morvel")));
    QVERIFY(about.labels().author->text().contains(QRegularExpression(QStringLiteral("[а-я]"))));
    // Qt's own dialogs speak Russian too, and stop when the language goes.
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Отмена"));
    QVERIFY(InstallLanguage({}));
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
    QVERIFY(MenuAction(MainWindow(dialogs).menu(), QStringLiteral("Whole picture")));
  }

  // English translates the help as a whole and adds a few lines on the
  // modes, Top Priority and Addition; the window's own texts stay.
  void englishTranslatesTheHelp() {
    QVERIFY(InstallLanguage(kEnglish));
    FakeDialogs dialogs;
    MainWindow f(dialogs);
    HelpWindow help;
    ExpectOriginalWindowTexts(f);
    QVERIFY(MenuAction(f.menu(), QStringLiteral("Whole picture")));
    QCOMPARE(help.sections().viewingHeading->text(), QStringLiteral("How to view it on the Speccy:"));
    QVERIFY(help.sections().title->text().startsWith(QStringLiteral("GfxTavlin v0.01\n") + QString(35, u'-') + u'\n'));
    ExpectNewerHelp(help);
    QVERIFY(help.sections().live->text().contains(f.liveSwitch()->text()));
    // Moving a screen to the Speccy starts with the tapes and snapshots Tavlin writes.
    QVERIFY(help.sections().transfer->text().startsWith(QStringLiteral("1. Save the screen as a tape or a snapshot")));
    QString all;
    for (const QLabel* label : AllHelpLabels(help)) {
      QVERIFY2(!label->text().contains(QRegularExpression(QStringLiteral("[А-Яа-яЁё]"))),
               qPrintable(label->objectName()));
      all += label->text() + u'\n';
    }
    for (const char* term :
         {"Normal Screen", "MultiColor", "GigaScreen", "Double MC", "3-Color", "Top Priority", "Addition", "*.tga"})
      QVERIFY2(all.contains(QLatin1String(term)), term);
  }

  // Texts of controls of a fixed size fit them in every language: the about
  // window's notice, and the "Live" box beside the caption (its box, 4
  // pixels, then the text).
  void fixedSizeTextsFit() {
    for (const QString& language : {QString(), kEnglish, kRussian}) {
      QVERIFY(InstallLanguage(language));
      AboutWindow about;
      const QLabel* notice = about.labels().terms;
      QCOMPARE(notice->text().count(u'\n'), 6);
      const QRect needed = notice->fontMetrics().boundingRect(notice->rect(), int(notice->alignment()), notice->text());
      QVERIFY2(notice->rect().contains(needed), qPrintable(language));
      FakeDialogs dialogs;
      const MainWindow f(dialogs);
      // The text ends clear of the menu button to its right and the progress bar to its left.
      const int box = qMin(f.liveSwitch()->height(), 11) + 4;
      const int textEnd =
          f.liveSwitch()->x() + box + f.liveSwitch()->fontMetrics().horizontalAdvance(f.liveSwitch()->text());
      QVERIFY2(textEnd <= f.liveSwitch()->geometry().right() + 1 && textEnd + 3 <= f.windowButtons().menu->x(),
               qPrintable(language));
      QVERIFY2(f.liveSwitch()->x() > f.progressBar()->geometry().right() + 1, qPrintable(language));
      if (language != kRussian) QCOMPARE(f.liveSwitch()->geometry(), QRect(492, 4, 40, 13));
    }
  }

  // The application sets no display name of its own, which Qt would add to
  // every window's title after the title that names the program already.
  void titlesNameTheProgramOnce() {
    NameApplication(QStringLiteral("1.0"));
    QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("tavlin"));
    QCOMPARE(QGuiApplication::applicationDisplayName(), QCoreApplication::applicationName());
    FakeDialogs dialogs;
    MainWindow f(dialogs);
    QCOMPARE(f.windowTitle(), QStringLiteral("Tavlin v0.01 by Morvel"));
  }

  // The view window's note and palette list speak the window's language,
  // the palettes' origins included.
  void paletteOriginsAreTranslated() {
    QVERIFY(InstallLanguage(kRussian));
    FakeDialogs dialogs;
    Settings settings;
    ViewWindow view(ScreenMode::Normal, dialogs, settings);
    const QRegularExpression latinWord(QStringLiteral("\\b[a-z]{3,}\\b"));
    for (int i = 0; i + 1 < view.paletteBox->count(); ++i) {
      view.paletteBox->setCurrentIndex(i);
      const QString note = view.noteLabel->text(), tip = view.paletteBox->itemData(i, Qt::ToolTipRole).toString();
      QVERIFY2(note.startsWith(QStringLiteral("Палитра: ")) && note.endsWith(tip), qPrintable(note));
      QVERIFY2(!tip.contains(latinWord), qPrintable(tip));
    }
  }

  // The menu's choice lands in the settings and is shown checked next time.
  void languageChoiceIsRemembered() {
    test::TempFolder folder;
    const QString file = QString::fromStdString(folder.file("tavlin.ini"));
    FakeDialogs dialogs;
    {
      Settings settings(file);
      QCOMPARE(ChosenLanguage(settings), QString());
      MainWindow f(dialogs, &settings);
      QVERIFY(MenuAction(f.menu(), QStringLiteral("As the system"))->isChecked());
      MenuAction(f.menu(), QStringLiteral("Русский"))->trigger();
      QCOMPARE(ChosenLanguage(settings), kRussian);
    }
    Settings settings(file);
    QCOMPARE(ChosenLanguage(settings), kRussian);
    MainWindow f(dialogs, &settings);
    QVERIFY(MenuAction(f.menu(), QStringLiteral("Русский"))->isChecked());
    QVERIFY(!MenuAction(f.menu(), QStringLiteral("As the system"))->isChecked());
    MenuAction(f.menu(), QStringLiteral("As the system"))->trigger();
    QCOMPARE(ChosenLanguage(settings), QString());
    // A damaged value follows the system; no translation is made up for it.
    settings.setValue(QStringLiteral("window/language"), QStringLiteral("xx"));
    QCOMPARE(ChosenLanguage(settings), QString());
    QVERIFY(!InstallLanguage(QStringLiteral("xx")));
  }
};

}  // namespace tavlin

QTEST_MAIN(tavlin::LanguagesTest)
#include "languages_test.moc"
