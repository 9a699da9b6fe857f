#pragma once

#include <QLocale>

class QCoreApplication;

namespace tav::ui {

// The language the interface speaks. Russian for now; the place to ask once the program speaks
// more than one.
QLocale InterfaceLocale();

// Makes Qt's own texts (its messages, the standard buttons, the system's reasons it reports)
// speak the interface's language, from the translations Qt installs beside itself. Returns false
// when they are not installed; the texts then stay in English.
bool LoadQtTranslations(QCoreApplication& app, const QLocale& locale);

}  // namespace tav::ui
