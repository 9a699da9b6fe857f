// Qt's own texts speak the interface's language once its translations are loaded.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTranslator>

#include "Translations.h"

namespace tav {
namespace {

TEST(TranslationsTest, QtsOwnButtonsAndMessagesSpeakRussian) {
  ASSERT_TRUE(ui::LoadQtTranslations(*QCoreApplication::instance(), ui::InterfaceLocale()))
      << "Qt's translations are not installed (qt6-translations-l10n)";
  QMessageBox box(QMessageBox::Warning, QStringLiteral("t"), QStringLiteral("t"),
                  QMessageBox::Ok | QMessageBox::Cancel);
  EXPECT_EQ(box.button(QMessageBox::Cancel)->text(), QStringLiteral("Отмена"));
  // A reason Qt reports about a file.
  EXPECT_TRUE(QCoreApplication::translate("QSaveFile", "Existing file %1 is not writable")
                  .startsWith(QStringLiteral("Существующий файл")));

  for (QTranslator* translator : QCoreApplication::instance()->findChildren<QTranslator*>())
    QCoreApplication::removeTranslator(translator);
}

}  // namespace
}  // namespace tav
