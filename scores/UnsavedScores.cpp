#include "UnsavedScores.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>

#include "UiKit.h"

bool SaveScoresBeforeQuit(QWidget* parent, tav::TScoreStore& store,
                          const std::function<bool()>& mayAsk) {
  // A save that finds the file turned into something else keeps the changes pending without an
  // error (the table turns memory-only); the next one says why it cannot write them.
  while (store.Tag() == tav::TScoreStore::LoadState::Changed) {
    try {
      store.Save();
    } catch (const tav::ScoreFileError& e) {
      if (!mayAsk()) return true;
      //: %1 says which file could not be written and why.
      QMessageBox question(
          QMessageBox::Warning, tav::ui::kAppTitle,
          QCoreApplication::translate("UnsavedScores",
                                      "%1\n\nПопробовать сохранить рекорды ещё раз, выйти без "
                                      "них или вернуться в игру?")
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
      QPushButton* stay = question.addButton(
          QCoreApplication::translate("UnsavedScores", "Не выходить"), QMessageBox::RejectRole);
      stay->setObjectName(QStringLiteral("btStay"));
      // Nothing is given up by a key pressed in haste: Enter tries again, and Esc or the close
      // box keeps the game and its results as they are.
      question.setDefaultButton(retry);
      question.setEscapeButton(stay);
      question.exec();
      if (question.clickedButton() == quit) store.DropPendingChanges();
      if (question.clickedButton() == stay) return false;
    }
  }
  return true;
}
