#pragma once

// The interface language. The program is written in Russian, and every text it shows goes
// through Qt's translators; this chooses the language from the desktop's preferences among those
// the program speaks and installs its translations.

#include <QString>
#include <QStringList>

namespace tav::i18n {

// The program's own language: its texts are written in it, so it needs no translation file.
inline const QString kRussian = QStringLiteral("ru");
inline const QString kEnglish = QStringLiteral("en");

// The languages the program speaks, its own first.
QStringList Languages();

// The first of `uiLanguages` that the program speaks, compared by the primary language subtag
// ("en-GB" and "en_US" are English). When it speaks none of them, English for a desktop in
// another language (German, Ukrainian, ...) and Russian, the program's own, when the list names
// no language at all: empty, "C" or "POSIX". `uiLanguages` are most preferred first, as
// QLocale::uiLanguages() gives them.
QString ChooseLanguage(const QStringList& uiLanguages);

// The language for this desktop: ChooseLanguage over the system's user-interface languages,
// which Qt takes from LANGUAGE, LC_ALL, LC_MESSAGES and LANG.
QString DesktopLanguage();

// Installs the translations of `language` into the running application, in place of those of an
// earlier call: the program's own (none for Russian) and Qt's own for its standard texts, from
// Qt's translations folder when it has them. Returns false when the program's translation could
// not be loaded; its texts then stay Russian. Needs a QCoreApplication; windows made afterwards
// speak the language.
bool UseLanguage(const QString& language);

// What the program does at start-up: UseLanguage(DesktopLanguage()). Returns the language now in
// use.
QString UseDesktopLanguage();

// The language installed by the last UseLanguage: Russian before any call, and after a call that
// returned false.
QString CurrentLanguage();

// The resource path of the program's translation into `language`, ":/i18n/tavlora_<language>.qm".
QString TranslationFile(const QString& language);

}  // namespace tav::i18n
