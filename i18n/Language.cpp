#include "Language.h"

#include <QCoreApplication>
#include <QLocale>
#include <QPointer>
#include <QTranslator>

#include "QtTranslations.h"

namespace tav::i18n {

namespace {

// The translators installed now, owned by the application so that they go with it.
struct Installed {
  QPointer<QTranslator> program;
  QPointer<QTranslator> qt;
  QString language = kRussian;
};

Installed& Current() {
  static Installed installed;
  return installed;
}

void Remove(QPointer<QTranslator>& translator) {
  if (!translator) return;
  QCoreApplication::removeTranslator(translator);
  delete translator;
}

// A translator loaded from `file` and installed, or nothing when there is no such file.
QPointer<QTranslator> Install(const QString& file) {
  auto* translator = new QTranslator(QCoreApplication::instance());
  if (!translator->load(file)) {
    delete translator;
    return nullptr;
  }
  QCoreApplication::installTranslator(translator);
  return translator;
}

// "en-Latn-US", "en_US.UTF-8", "sr@latin" -> "en", "en", "sr".
QString PrimarySubtag(const QString& tag) {
  qsizetype end = 0;
  while (end < tag.size() && tag[end].isLetter()) ++end;
  return tag.left(end).toLower();
}

}  // namespace

QStringList Languages() {
  return {kRussian, kEnglish};
}

QString ChooseLanguage(const QStringList& uiLanguages) {
  const QStringList spoken = Languages();
  for (const QString& tag : uiLanguages) {
    const QString language = PrimarySubtag(tag);
    if (spoken.contains(language)) return language;
  }
  return kRussian;
}

QString DesktopLanguage() {
  return ChooseLanguage(QLocale::system().uiLanguages());
}

QString TranslationFile(const QString& language) {
  return QStringLiteral(":/i18n/tavlora_%1.qm").arg(language);
}

bool UseLanguage(const QString& language) {
  Installed& installed = Current();
  Remove(installed.program);
  Remove(installed.qt);

  bool loaded = true;
  installed.language = kRussian;
  if (language != kRussian) {
    installed.program =
        Languages().contains(language) ? Install(TranslationFile(language)) : nullptr;
    loaded = installed.program != nullptr;
    if (loaded) installed.language = language;
  }
  // Qt's own texts (the edit menu of a text field, the buttons of a message box, the reasons it
  // gives for a failed file operation) follow the program's. Without Qt's translations on the
  // system they keep Qt's English.
  installed.qt = LoadQtTranslations(*QCoreApplication::instance(), QLocale(installed.language));
  return loaded;
}

QString UseDesktopLanguage() {
  UseLanguage(DesktopLanguage());
  return CurrentLanguage();
}

QString CurrentLanguage() {
  return Current().language;
}

}  // namespace tav::i18n
