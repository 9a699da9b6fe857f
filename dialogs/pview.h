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
// radio button beside it. It edits a copy of the style: a press on a row or on its button chooses
// that style at once, and there is no cancel, so whatever was chosen last is handed back when the
// window closes, by OK or by the close box.
class TfmPiecesView : public QDialog {
  Q_OBJECT

 public:
  // `paints` is the main window's 28-picture strip; it must outlive the window.
  explicit TfmPiecesView(const tav::ui::TImageList& paints, QWidget* parent = nullptr);

  // The main window's picture offset inside a cell, read every time the preview is painted; 0
  // until the main window sets it.
  std::function<int()> ImageOffset;

  // Shows the window modally with `style` chosen and returns the style chosen when it closes.
  int Edit(int style);
  // The copy to edit, given before the window shows: 0 to 2, any other style counts as 0. Until
  // one is given, style 0 is chosen.
  void SetStyle(int style);
  int Style() const { return style_; }

  QPushButton* btOK = nullptr;
  QRadioButton* rbPV1 = nullptr;
  QRadioButton* rbPV2 = nullptr;
  QRadioButton* rbPV3 = nullptr;
  TBDrawGrid* dgPV = nullptr;

  // Fits the 8 x 3 preview cells into the preview's current size.
  void FormCreate();
  // Checks the button of the style to edit.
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
  int style_ = 0;
};
