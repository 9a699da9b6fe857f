#pragma once

#include <QLocale>

class QCoreApplication;
class QTranslator;

namespace tav::i18n {

// Makes Qt's own texts (its messages, the standard buttons, the system's reasons it reports)
// speak `locale`'s language, from the translations Qt installs beside itself. Returns the
// installed translator, owned by `app`, or nullptr when they are not installed; the texts then
// stay in English.
QTranslator* LoadQtTranslations(QCoreApplication& app, const QLocale& locale);

}  // namespace tav::i18n
