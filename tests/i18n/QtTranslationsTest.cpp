// Qt's own texts speak the interface's language once its translations are loaded.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>

#include "Language.h"
#include "QStringPrinter.h"

namespace tav::i18n {
namespace {

TEST(QtTranslationsTest, QtsOwnButtonsAndMessagesSpeakTheInterfacesLanguage) {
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
  UseLanguage(kRussian);
}

}  // namespace
}  // namespace tav::i18n
