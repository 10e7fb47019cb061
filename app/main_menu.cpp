#include "app/main_menu.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>

#include "app/language.h"
#include "app/settings.h"
#include "app/main_window.h"

namespace tavlin {

namespace {

template <typename Handler>
QAction* AddAction(QMenu* menu, MainWindow& window, const QString& text, const QList<QKeySequence>& keys,
                   Handler handler) {
  QAction* action = menu->addAction(text);
  action->setShortcuts(keys);
  action->setShortcutContext(Qt::WindowShortcut);
  QObject::connect(action, &QAction::triggered, &window, handler);
  window.addAction(action);
  return action;
}

// Checkable items, one per value, of which the window's current one is checked
// and stays so as `changed` reports a new one.
template <typename Value, size_t N>
void AddChoices(QMenu* menu, MainWindow& w, const std::pair<Value, QString> (&choices)[N], Value current,
                void (MainWindow::*choose)(Value), void (MainWindow::*changed)(Value)) {
  auto* group = new QActionGroup(menu);
  for (const auto& [value, text] : choices) {
    QAction* action = AddAction(menu, w, text, {}, [&w, choose, v = value] { (w.*choose)(v); });
    action->setCheckable(true);
    action->setChecked(current == value);
    group->addAction(action);
    QObject::connect(&w, changed, action, [action, v = value](Value now) { action->setChecked(now == v); });
  }
}

}  // namespace

MainMenu CreateMainMenu(MainWindow& w) {
  auto* menu = new QMenu(&w);
  menu->setObjectName(QStringLiteral("mnuMain"));
  AddAction(menu, w, MainWindow::tr("Open picture..."), {QKeySequence::Open}, &MainWindow::openPicture);
  QAction* save = AddAction(menu, w, MainWindow::tr("Save screen..."), {QKeySequence::Save}, &MainWindow::saveCurrentPage);
  AddAction(menu, w, MainWindow::tr("Convert", "menu"),
            {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)},
            &MainWindow::convertCurrentPage);
  AddAction(menu, w, MainWindow::tr("Reset sliders"), {QKeySequence(Qt::CTRL | Qt::Key_R)}, &MainWindow::resetSliders);
  AddAction(menu, w, MainWindow::tr("View page..."), {QKeySequence(Qt::Key_F3)}, [&w] { w.openView(w.currentPage()); });

  QMenu* touchUp = menu->addMenu(MainWindow::tr("Touch-up"));
  touchUp->setObjectName(QStringLiteral("mnuTouchUp"));
  AddAction(touchUp, w, MainWindow::tr("Touch up page..."), {}, [&w] { w.editPage(w.currentPage()); });
  AddAction(touchUp, w, MainWindow::tr("Undo"), {QKeySequence(Qt::CTRL | Qt::Key_Z)},
            [&w] { w.page(w.currentPage()).undo(); });
  AddAction(touchUp, w, MainWindow::tr("Redo"),
            {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)},
            [&w] { w.page(w.currentPage()).redo(); });
  AddAction(touchUp, w, MainWindow::tr("Forget edits"), {}, [&w] { w.page(w.currentPage()).forgetEdits(); });

  const std::pair<Framing, QString> framings[] = {
      {Framing::Width, MainWindow::tr("256 pixels wide, centred")},
      {Framing::Whole, MainWindow::tr("Whole picture")},
      {Framing::Fill, MainWindow::tr("Fill (drag the picture to choose the part shown)")},
  };
  AddChoices(menu->addMenu(MainWindow::tr("Framing")), w, framings, w.framing(), &MainWindow::setFraming,
             &MainWindow::framingChanged);

  QMenu* methods = menu->addMenu(MainWindow::tr("Method"));
  methods->setObjectName(QStringLiteral("mnuMethod"));
  const std::pair<ConvertMethod, QString> methodChoices[] = {
      {ConvertMethod::Classic, MainWindow::tr("Classic")},
      {ConvertMethod::Fine, MainWindow::tr("Fine (closest to the picture, slower)")},
  };
  AddChoices(methods, w, methodChoices, w.method(), &MainWindow::setMethod, &MainWindow::methodChanged);

  QMenu* pages = menu->addMenu(MainWindow::tr("Page"));
  for (const ScreenModeInfo& info : AllScreenModes()) {
    const ScreenMode mode = info.mode;
    AddAction(pages, w, QString::fromUtf8(info.title.data(), qsizetype(info.title.size())),
              {QKeySequence(Qt::CTRL | Qt::Key(Qt::Key_1 + int(mode)))}, [&w, mode] { w.showPage(mode); });
  }

  // Language names stay in their own language, so that each can be found in any.
  QMenu* languages = menu->addMenu(MainWindow::tr("Language (from the next start)"));
  languages->setObjectName(QStringLiteral("mnuLanguage"));
  auto* languageGroup = new QActionGroup(languages);
  const std::pair<QString, QString> languageChoices[] = {
      {QString(), MainWindow::tr("As the system")},
      {kEnglish, QStringLiteral("English")},
      {kRussian, QStringLiteral("Русский")},
  };
  for (const auto& [code, text] : languageChoices) {
    QAction* action = AddAction(languages, w, text, {}, [&w, c = code] { ChooseLanguage(w.settings(), c); });
    action->setCheckable(true);
    action->setChecked(ChosenLanguage(w.settings()) == code);
    languageGroup->addAction(action);
  }

  menu->addSeparator();
  AddAction(menu, w, MainWindow::tr("Help"), {QKeySequence(Qt::Key_F1)}, &MainWindow::showHelp);
  AddAction(menu, w, MainWindow::tr("About"), {}, &MainWindow::showAbout);
  AddAction(menu, w, MainWindow::tr("Quit"), {QKeySequence(Qt::CTRL | Qt::Key_Q)}, &QWidget::close);
  return {menu, save};
}

}  // namespace tavlin
