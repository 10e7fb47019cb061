#include "app/language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>

#include "app/settings.h"

namespace tavlin {

namespace {

const QString kLanguageKey = QStringLiteral("window/language");

}  // namespace

QString SystemLanguage(const QLocale& system) {
  switch (system.language()) {
    // C and C.UTF-8, the locale of no language, speak the program's English.
    case QLocale::C:
    case QLocale::English: return kEnglish;
    case QLocale::Russian: return kRussian;
    default: return {};
  }
}

QString ChosenLanguage(const Settings& settings) {
  const QString code = settings.text(kLanguageKey);
  return code == kEnglish || code == kRussian ? code : QString();
}

void ChooseLanguage(Settings& settings, const QString& code) { settings.setValue(kLanguageKey, code); }

bool InstallLanguage(const QString& code) {
  // The application owns the translators; a new language replaces them.
  static QPointer<QTranslator> installed, qtOwn;
  delete installed;
  delete qtOwn;
  if (code.isEmpty()) return true;
  auto* translator = new QTranslator(QCoreApplication::instance());
  // qt_add_translations embeds the .qm files under :/i18n.
  if (!translator->load(QStringLiteral(":/i18n/tavlin_") + code + QStringLiteral(".qm"))) {
    delete translator;
    return false;
  }
  QCoreApplication::installTranslator(translator);
  installed = translator;
  // Qt's own words (the file dialog's, the message boxes' buttons), where
  // Debian's qt6-translations-l10n has them.
  auto* qt = new QTranslator(QCoreApplication::instance());
  if (qt->load(QStringLiteral("qtbase_") + code, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QCoreApplication::installTranslator(qt);
    qtOwn = qt;
  } else {
    delete qt;
  }
  return true;
}

}  // namespace tavlin
