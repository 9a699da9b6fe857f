#include "Language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QTranslator>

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

// A translator filled by `load` and installed, or nothing when it found no translations.
template <class Load>
QPointer<QTranslator> Install(Load load) {
  auto* translator = new QTranslator(QCoreApplication::instance());
  if (!load(*translator)) {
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
  bool otherLanguage = false;
  for (const QString& tag : uiLanguages) {
    const QString language = PrimarySubtag(tag);
    if (spoken.contains(language)) return language;
    // "C" and "POSIX" name no language: the program's own texts.
    if (!language.isEmpty() && language != QLatin1String("c") && language != QLatin1String("posix"))
      otherLanguage = true;
  }
  return otherLanguage ? kEnglish : kRussian;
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
        Languages().contains(language)
            ? Install([&](QTranslator& t) { return t.load(TranslationFile(language)); })
            : nullptr;
    loaded = installed.program != nullptr;
    if (loaded) installed.language = language;
  }
  // Qt's own texts (the edit menu of a text field, the buttons of a message box, the reasons it
  // gives for a failed file operation) follow the program's. Without Qt's translations on the
  // system they keep Qt's English.
  installed.qt = Install([&](QTranslator& t) {
    return t.load(QLocale(installed.language), QStringLiteral("qtbase"), QStringLiteral("_"),
                  QLibraryInfo::path(QLibraryInfo::TranslationsPath));
  });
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
