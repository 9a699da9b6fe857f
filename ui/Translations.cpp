/*
 * Chooses the interface's locale and installs Qt's own translations for it, with the translator
 * owned by the application object so it lasts as long as the application.
 */
#include "Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace tav::ui {

QLocale InterfaceLocale() {
  return QLocale(QLocale::Russian, QLocale::Russia);
}

bool LoadQtTranslations(QCoreApplication& app, const QLocale& locale) {
  auto* translator = new QTranslator(&app);
  const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  if (!translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"), folder)) {
    // This translator was never installed, so it is deleted here rather than left to its parent
    // until the application ends.
    delete translator;
    return false;
  }
  QCoreApplication::installTranslator(translator);
  return true;
}

}  // namespace tav::ui
