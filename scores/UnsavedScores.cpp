#include "UnsavedScores.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>

#include "UiKit.h"

void SaveScoresBeforeQuit(QWidget* parent, tav::TScoreStore& store,
                          const std::function<bool()>& mayAsk) {
  // A save that finds the file turned into something else keeps the changes pending without an
  // error (the table turns memory-only); the next one says why it cannot write them.
  while (store.Tag() == tav::TScoreStore::LoadState::Changed) {
    try {
      store.Save();
    } catch (const tav::ScoreFileError& e) {
      if (!mayAsk()) return;
      //: %1 says which file could not be written and why.
      QMessageBox question(
          QMessageBox::Warning, tav::ui::kAppTitle,
          QCoreApplication::translate("UnsavedScores",
                                      "%1\n\nПопробовать сохранить рекорды ещё раз или выйти без "
                                      "них?")
              .arg(QString::fromUtf8(e.what())),
          QMessageBox::NoButton, parent);
      question.setObjectName(QStringLiteral("fmUnsavedScores"));
      QPushButton* retry = question.addButton(
          QCoreApplication::translate("UnsavedScores", "Повторить"), QMessageBox::AcceptRole);
      retry->setObjectName(QStringLiteral("btRetry"));
      QPushButton* quit =
          question.addButton(QCoreApplication::translate("UnsavedScores", "Выйти без сохранения"),
                             QMessageBox::DestructiveRole);
      quit->setObjectName(QStringLiteral("btQuitUnsaved"));
      // Nothing is given up by a key pressed in haste.
      question.setDefaultButton(retry);
      question.setEscapeButton(retry);
      question.exec();
      if (question.clickedButton() == quit) store.DropPendingChanges();
    }
  }
}
