#pragma once
// The window's language. The program's own texts are its source texts: the
// window in English and the help in Russian, as first written. English and
// Russian translations (translations/*.ts, built into the program) change
// what each language has its own words for; a system in any other language,
// or a text with no translation, shows the source text. The choice is
// remembered and applies from the next start, before any window is made.
#include <QLocale>
#include <QString>

namespace tavlin {

class Settings;

// The languages the user may choose: the codes of the translations.
inline const QString kEnglish = QStringLiteral("en"), kRussian = QStringLiteral("ru");

// "en" for a system in English or the C locale, "ru" for one in Russian; empty
// for any other.
QString SystemLanguage(const QLocale& system);

// The remembered choice: "en", "ru", or empty to follow the system.
QString ChosenLanguage(const Settings& settings);
void ChooseLanguage(Settings& settings, const QString& code);

// Makes the application's texts that language's ("en", "ru"), or the source
// texts for an empty code; replaces the language installed before. False when
// the program holds no such translation.
bool InstallLanguage(const QString& code);

}  // namespace tavlin
