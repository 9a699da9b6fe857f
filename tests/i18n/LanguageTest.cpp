#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QStringList>

#include "Language.h"
#include "QStringPrinter.h"

namespace tav::i18n {
namespace {

// Puts Russian back whatever a test installed, as the test main had it.
class LanguageTest : public ::testing::Test {
 protected:
  void TearDown() override { UseLanguage(kRussian); }
};

// The lists are those Qt 6.4 gives for the environments in the comments.
TEST(LanguageChoice, FirstLanguageTheProgramSpeaksElseEnglishOrForNoLanguageRussian) {
  struct Case {
    QStringList uiLanguages;
    QString chosen;
  };
  const Case cases[] = {
      {{}, kRussian},
      {{"C"}, kRussian},                                              // LANG=C, LANG=POSIX
      {{"ru-RU", "ru-Cyrl-RU", "ru"}, kRussian},                      // LANG=ru_RU.UTF-8
      {{"ru-UA", "ru-Cyrl-UA"}, kRussian},                            // LANG=ru_UA.UTF-8
      {{"en", "en-Latn-US", "en-US"}, kEnglish},                      // LANGUAGE=en
      {{"en-US", "en-Latn-US", "en"}, kEnglish},                      // LANG=en_US.UTF-8
      {{"en-GB", "en-Latn-GB"}, kEnglish},                            // LC_ALL=en_GB.UTF-8
      {{"de-DE", "de-Latn-DE", "de"}, kEnglish},                      // LANG=de_DE.UTF-8
      {{"fr-FR", "fr-Latn-FR", "fr"}, kEnglish},                      // LANG=fr_FR.UTF-8
      {{"uk-UA", "uk-Cyrl-UA", "uk"}, kEnglish},                      // LANG=uk_UA.UTF-8
      {{"uk", "ru"}, kRussian},                                       // LANGUAGE=uk:ru
      {{"de", "C"}, kEnglish},                                        // LANGUAGE=de:C
      {{"de", "de-Latn-DE", "de-DE", "en", "en-Latn-US"}, kEnglish},  // LANGUAGE=de:en
      {{"en", "en-US", "ru", "ru-RU"}, kEnglish},                     // LANGUAGE=en:ru
      {{"ru", "ru-RU", "en", "en-US"}, kRussian},                     // LANGUAGE=ru:en
      {{"de", "ru", "en"}, kRussian},                                 // LANGUAGE=de:ru:en
      {{"pt-BR", "pt-Latn-BR", "pt", "en-GB", "en-Latn-GB"}, kEnglish},
      {{"sr-RS", "sr-Cyrl-RS", "sr"}, kEnglish},
      {{"POSIX"}, kRussian},
      {{""}, kRussian},
      // Written as a locale name, in capitals, or with a script: still the same language. A
      // language whose code only begins like one the program speaks is another language.
      {{"en_US.UTF-8"}, kEnglish},
      {{"EN"}, kEnglish},
      {{"sr@latin", "en"}, kEnglish},
      {{"enm", "rue"}, kEnglish},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ChooseLanguage(c.uiLanguages), c.chosen) << c.uiLanguages.join(',').toStdString();
  }
}

TEST_F(LanguageTest, InstalledLanguageWordsTheTextsAndCanBeReplaced) {
  const auto start = [] { return QCoreApplication::translate("TForm1", "Старт"); };
  ASSERT_EQ(CurrentLanguage(), kRussian);
  EXPECT_EQ(start(), QStringLiteral("Старт"));

  EXPECT_TRUE(UseLanguage(kEnglish));
  EXPECT_EQ(CurrentLanguage(), kEnglish);
  EXPECT_EQ(start(), QStringLiteral("Start"));

  EXPECT_TRUE(UseLanguage(kRussian));
  EXPECT_EQ(start(), QStringLiteral("Старт")) << "the English translator is gone";

  // A language without a translation leaves everything Russian, Qt's texts included.
  EXPECT_TRUE(UseLanguage(kEnglish));
  EXPECT_FALSE(UseLanguage(QStringLiteral("de")));
  EXPECT_EQ(CurrentLanguage(), kRussian);
  EXPECT_EQ(start(), QStringLiteral("Старт"));
  EXPECT_EQ(QCoreApplication::translate("QLineEdit", "&Copy"), QStringLiteral("&Копировать"));
}

// The program started under real environments: the language chosen, a text of its own and one
// of Qt's.
TEST(LanguageEnvironment, ProgramFollowsTheDesktopsLanguageVariables) {
  struct Case {
    QStringList variables;
    QString language;
  };
  const Case cases[] = {
      {{}, kRussian},
      {{"LANG=C"}, kRussian},
      {{"LANG=POSIX"}, kRussian},
      {{"LC_ALL=C", "LANG=en_US.UTF-8"}, kRussian},
      {{"LANG=ru_RU.UTF-8"}, kRussian},
      {{"LANG=en_US.UTF-8"}, kEnglish},
      {{"LANG=de_DE.UTF-8"}, kEnglish},
      {{"LANG=uk_UA.UTF-8"}, kEnglish},
      {{"LANGUAGE=fr", "LANG=C"}, kEnglish},
      {{"LANGUAGE=en"}, kEnglish},
      {{"LANG=C", "LANGUAGE=en"}, kEnglish},
      {{"LANGUAGE=de:en"}, kEnglish},
      {{"LANGUAGE=en:ru"}, kEnglish},
      {{"LANGUAGE=ru:en", "LANG=en_US.UTF-8"}, kRussian},
      {{"LANGUAGE=de:ru:en"}, kRussian},
      {{"LANGUAGE=en_US", "LANG=ru_RU.UTF-8"}, kEnglish},
      {{"LC_ALL=en_GB.UTF-8", "LANG=ru_RU.UTF-8"}, kEnglish},
      {{"LC_ALL=ru_RU.UTF-8", "LANG=en_US.UTF-8"}, kRussian},
      {{"LC_MESSAGES=en_US.UTF-8", "LANG=ru_RU.UTF-8"}, kEnglish},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.variables.join(' ').toStdString());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const QString& name : environment.keys()) {
      if (name == QLatin1String("LANG") || name == QLatin1String("LANGUAGE") ||
          name.startsWith(QLatin1String("LC_")))
        environment.remove(name);
    }
    for (const QString& variable : c.variables)
      environment.insert(variable.section('=', 0, 0), variable.section('=', 1));
    QProcess probe;
    probe.setProcessEnvironment(environment);
    probe.start(QStringLiteral(TAVLORA_LANGUAGE_PROBE), {});
    ASSERT_TRUE(probe.waitForFinished(30000));
    ASSERT_EQ(probe.exitCode(), 0) << probe.readAllStandardError().toStdString();
    const QStringList seen = QString::fromUtf8(probe.readAllStandardOutput()).trimmed().split('\t');
    const bool english = c.language == kEnglish;
    EXPECT_EQ(seen, (QStringList{c.language, english ? "Start" : "Старт",
                                 english ? "&Copy" : "&Копировать"}));
  }
}

// Qt's own texts (message box buttons, the reasons it gives for a file) follow the program's.
TEST_F(LanguageTest, QtsOwnButtonsAndMessagesSpeakTheInterfacesLanguage) {
  for (const QString& language : {kRussian, kEnglish}) {
    SCOPED_TRACE(language.toStdString());
    ASSERT_TRUE(UseLanguage(language));
    const bool russian = language == kRussian;
    QMessageBox box(QMessageBox::Warning, QStringLiteral("t"), QStringLiteral("t"),
                    QMessageBox::Ok | QMessageBox::Cancel);
    EXPECT_EQ(box.button(QMessageBox::Cancel)->text(),
              russian ? QStringLiteral("Отмена") : QStringLiteral("Cancel"))
        << "Qt's translations are not installed (qt6-translations-l10n)";
    // A reason Qt reports about a file.
    EXPECT_TRUE(QCoreApplication::translate("QSaveFile", "Existing file %1 is not writable")
                    .startsWith(russian ? QStringLiteral("Существующий файл")
                                        : QStringLiteral("Existing file")));
  }
}

}  // namespace
}  // namespace tav::i18n
