#pragma once

#include <QDialog>
#include <QRect>
#include <functional>

class QButtonGroup;
class QEvent;
class QPainter;
class QPushButton;
class QRadioButton;
class QShowEvent;
class TBCustomGrid;
class TBDrawGrid;

namespace tav::ui {
class TImageList;
}

// The piece style window: the eight pieces of each of the three styles, one style per row with a
// radio button beside it. A press on a row or on its button chooses that style at once; there is
// no cancel, so whatever was chosen last is in Tag when the window closes, by OK or by the close
// box. The main window reads Tag after exec() and keeps 8 * Tag as its style offset.
class TfmPiecesView : public QDialog {
  Q_OBJECT

 public:
  // `paints` is the main window's 28-picture strip; it must outlive the window.
  explicit TfmPiecesView(const tav::ui::TImageList& paints, QWidget* parent = nullptr);

  // The main window's style offset (8 * style) and its picture offset inside a cell, read every
  // time the window is shown or painted. Both read 0 until the main window sets them.
  std::function<int()> StyleOffset;
  std::function<int()> ImageOffset;

  // The chosen style. Any integer: a hand-edited style offset shows as style offset / 8 and is
  // kept as it is unless the player chooses a style.
  int Tag = 1;

  QPushButton* btOK = nullptr;
  QRadioButton* rbPV1 = nullptr;
  QRadioButton* rbPV2 = nullptr;
  QRadioButton* rbPV3 = nullptr;
  TBDrawGrid* dgPV = nullptr;

  // Fits the 8 x 3 preview cells into the preview's current size.
  void FormCreate();
  // Takes the style from StyleOffset() and checks its button; a style without a button checks
  // none and leaves the button checked before as it was.
  void FormShow();
  // Choose style 0, 1 or 2 and pass the focus on to btOK.
  void rbPV1Click();
  void rbPV2Click();
  void rbPV3Click();
  // Any button pressed on a row of the preview chooses that row's style.
  void dgPVMouseDown(int x, int y);
  void dgPVDrawCell(int col, int row, const QRect& rect, QPainter& p);
  void btOKClick();

 protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void BuildControls();
  // Words every text in the interface language; again whenever the language changes.
  void RetranslateUi();
  QRadioButton* AddStyleButton(const char* name, int top);
  void ChooseStyle(int style);
  QRadioButton* StyleButton(int style) const;

  const tav::ui::TImageList& paints_;
  QButtonGroup* styleGroup_ = nullptr;
};
