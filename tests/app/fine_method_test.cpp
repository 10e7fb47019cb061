// The fine method in the window: the menu's "Method" is remembered and used by
// Convert and Live, a page made by the other method is out of date, and the
// view window says which method made the page, scores it against the working
// picture and shows the score's error map.
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QtTest>

#include "app/flat_check_box.h"
#include "app/main_window.h"
#include "app/picture_box.h"
#include "app/settings.h"
#include "app/text_progress_bar.h"
#include "app/view_canvas.h"
#include "app/view_window.h"
#include "convert/convert.h"
#include "convert/screen_score.h"
#include "fake_dialogs.h"
#include "support/temp_folder.h"

namespace tavlin {

namespace {

QAction* MethodAction(MainWindow& f, const QString& start) {
  auto* methods = f.menu()->findChild<QMenu*>(QStringLiteral("mnuMethod"));
  if (!methods) return nullptr;
  for (QAction* a : methods->actions())
    if (a->text().startsWith(start)) return a;
  return nullptr;
}

ConvertResult FineOf(ScreenMode mode, const Bitmap& picture) {
  ConvertOptions options;
  options.method = ConvertMethod::Fine;
  return Convert(mode, picture, options);
}

void WaitUntilIdle(MainWindow& f) { QTRY_VERIFY_WITH_TIMEOUT(!f.conversionRunning(), 60000); }

}  // namespace

class FineMethodTest : public QObject {
  Q_OBJECT

 private slots:
  void theMenuChoosesItAndItIsRemembered() {
    test::TempFolder folder;
    const QString file = QString::fromStdString(folder.file("tavlin.conf"));
    FakeDialogs dialogs;
    {
      Settings settings(file);
      MainWindow f(dialogs, &settings);
      QCOMPARE(f.method(), ConvertMethod::Classic);
      QAction* classic = MethodAction(f, QStringLiteral("Classic"));
      QAction* fine = MethodAction(f, QStringLiteral("Fine"));
      QVERIFY(classic && fine);
      QVERIFY(classic->isChecked() && !fine->isChecked());
      fine->trigger();
      QCOMPARE(f.method(), ConvertMethod::Fine);
      QVERIFY(fine->isChecked() && !classic->isChecked());
    }
    Settings settings(file);
    MainWindow f(dialogs, &settings);
    QCOMPARE(f.method(), ConvertMethod::Fine);
    QVERIFY(MethodAction(f, QStringLiteral("Fine"))->isChecked());
  }

  void convertUsesItAndTheOtherMethodsPageIsOutOfDate() {
    FakeDialogs dialogs;
    MainWindow f(dialogs);
    f.showPage(ScreenMode::GigaScreen);
    f.convertPage(ScreenMode::GigaScreen);
    WaitUntilIdle(f);
    QVERIFY(f.page(ScreenMode::GigaScreen).screen() == Convert(ScreenMode::GigaScreen, f.workingPicture()).bytes);
    QVERIFY(f.progressBar()->text() != QStringLiteral("out of date"));
    f.setMethod(ConvertMethod::Fine);
    QCOMPARE(f.progressBar()->text(), QStringLiteral("out of date"));
    f.convertPage(ScreenMode::GigaScreen);
    WaitUntilIdle(f);
    QVERIFY(f.page(ScreenMode::GigaScreen).screen() == FineOf(ScreenMode::GigaScreen, f.workingPicture()).bytes);
    QVERIFY(f.progressBar()->text() != QStringLiteral("out of date"));
  }

  void liveFollowsAChangeOfMethod() {
    FakeDialogs dialogs;
    MainWindow f(dialogs);
    f.showPage(ScreenMode::Normal);
    f.liveSwitch()->click();
    WaitUntilIdle(f);
    QVERIFY(f.page(ScreenMode::Normal).screen() == Convert(ScreenMode::Normal, f.workingPicture()).bytes);
    MethodAction(f, QStringLiteral("Fine"))->trigger();
    WaitUntilIdle(f);
    QVERIFY(f.page(ScreenMode::Normal).screen() == FineOf(ScreenMode::Normal, f.workingPicture()).bytes);
  }

  void theViewSaysWhichMethodAndShowsTheScoreAndItsMap() {
    FakeDialogs dialogs;
    MainWindow f(dialogs);
    f.showPage(ScreenMode::DoubleMultiColor);
    f.setMethod(ConvertMethod::Fine);
    f.convertPage(ScreenMode::DoubleMultiColor);
    WaitUntilIdle(f);
    f.openView(ScreenMode::DoubleMultiColor);
    ViewWindow* view = f.view(ScreenMode::DoubleMultiColor);
    QVERIFY(view);
    const ScreenScore score =
        ScoreScreen(f.workingPicture(), ScreenMode::DoubleMultiColor, f.page(ScreenMode::DoubleMultiColor).screen(), TavlinPalette(), BlendModel::Light);
    const QString text = view->scoreLabel->text();
    QVERIFY2(text.startsWith(QStringLiteral("Made by the fine method.")), qPrintable(text));
    QVERIFY2(text.contains(QString::number(score.distances[1].mean, 'f', 2)), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("flicker ") + QString::number(*score.flicker, 'f', 2)), qPrintable(text));

    QVERIFY(view->heatMapBox->isEnabled());
    view->heatMapBox->click();
    QVERIFY(view->shownPicture() == ErrorHeatMap(score));
    view->heatMapBox->click();
    QVERIFY(view->shownPicture() == f.page(ScreenMode::DoubleMultiColor).preview()->picture());

    f.setMethod(ConvertMethod::Classic);
    f.convertPage(ScreenMode::DoubleMultiColor);
    WaitUntilIdle(f);
    QVERIFY2(view->scoreLabel->text().startsWith(QStringLiteral("Made by the classic method.")),
             qPrintable(view->scoreLabel->text()));
  }
};

}  // namespace tavlin

QTEST_MAIN(tavlin::FineMethodTest)
#include "fine_method_test.moc"
