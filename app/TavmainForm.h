#pragma once

#include <QCoreApplication>
#include <QString>
#include <QTimer>

#include "AssetPaths.h"
#include "ImageList.h"

class QAction;
class QFrame;
class QLabel;
class QMainWindow;
class QMenu;
class QPushButton;
class QToolButton;
class TBDrawGrid;

namespace tav::ui {
class TSpeaker;
}

namespace tav::ui {

// Texts that the main window both starts with and changes later; shown through TForm1::tr().
inline constexpr const char* kStartCaption = QT_TRANSLATE_NOOP("TForm1", "Старт");
inline constexpr const char* kStopCaption = QT_TRANSLATE_NOOP("TForm1", "Стоп");
inline constexpr const char* kStartHint = QT_TRANSLATE_NOOP("TForm1", "Начать игру");
// What the time and score displays are called when read aloud.
inline constexpr const char* kTimeCaption = QT_TRANSLATE_NOOP("TForm1", "Время");
inline constexpr const char* kInsertHint = QT_TRANSLATE_NOOP("TForm1", "Добавить фигуру");
inline constexpr const char* kScoreCaption = QT_TRANSLATE_NOOP("TForm1", "Очки");

}  // namespace tav::ui

// The main window's form: its controls, menus, toolbar, timer and picture lists, built and laid
// out as designed, with their names, texts, hints and help contexts. It binds no handler: the
// window derives from its form, builds it and connects the controls to its own methods.
class TForm1Controls {
  // The texts are the main window's: they share its translation context.
  Q_DECLARE_TR_FUNCTIONS(TForm1)

 public:
  // The controls, named as the objects they are.
  TBDrawGrid* dgField = nullptr;
  TBDrawGrid* dgAnons = nullptr;
  QFrame* tbHavy = nullptr;
  QAction *tbRandom = nullptr, *tbOnChange = nullptr;
  QAction *tbLow = nullptr, *tbMiddle = nullptr, *tbHigh = nullptr;
  QFrame* Panel1 = nullptr;
  QLabel* lbTime = nullptr;
  QFrame* Bevel2 = nullptr;
  QPushButton* btStartStop = nullptr;
  QToolButton* sbInsert = nullptr;
  // The keys of the Add button: "+" and Insert.
  QAction* acInsertKeys = nullptr;
  // F3: the score, the time and the announced pieces, said to a screen reader.
  QAction* acSummary = nullptr;
  // Says what happens in the game to a screen reader.
  tav::ui::TSpeaker* speaker = nullptr;
  QFrame* Bevel1 = nullptr;
  QLabel* imBalls = nullptr;
  QLabel* lbEnd = nullptr;
  QFrame* Panel2 = nullptr;
  QLabel* lbScore = nullptr;
  QTimer Timer;

  QMenu *nGame = nullptr, *nHavy = nullptr, *nServise = nullptr, *nHelp = nullptr;
  QMenu *nLevel = nullptr, *nAutoInsert = nullptr;
  QAction *nStart = nullptr, *nEnd = nullptr, *nLine = nullptr, *nQuit = nullptr;
  QAction *nLow = nullptr, *nMiddle = nullptr, *nHigh = nullptr;
  QAction *nRandom = nullptr, *nOnChange = nullptr;
  QAction *nScores = nullptr, *nSounds = nullptr, *nPiecesView = nullptr;
  // The interface language, each item named in its own language.
  QMenu* nLanguage = nullptr;
  QAction *nRussian = nullptr, *nEnglish = nullptr;
  QAction *nGameHelp = nullptr, *nAbout = nullptr;

  // The piece and explosion pictures, and the toolbar's.
  tav::ui::TImageList ilPaints{tav::assets::kPaints, tav::assets::kPaintSize,
                               tav::assets::kPaintSize};
  tav::ui::TImageList ilBtns{tav::assets::kButtons, tav::assets::kButtonSize,
                             tav::assets::kButtonSize};

 protected:
  // Builds everything on `window`, which owns the widgets from then on; once only.
  void Setup(QMainWindow* window);
  // Words the texts that stay as they are while the game goes, in the interface language; again
  // whenever the language changes. The window words those that follow the game.
  void RetranslateUi();

 private:
  void SetupWindow(QMainWindow* window);
  void SetupControls(QMainWindow* window, QWidget* client);
  void SetupToolbar(QWidget* client);
  void SetupMenus(QMainWindow* window);
};
