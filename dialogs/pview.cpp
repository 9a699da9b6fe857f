#include "pview.h"

#include <QButtonGroup>
#include <QEvent>
#include <QCoreApplication>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>

#include "AssetPaths.h"
#include "CellNames.h"
#include "ImageList.h"
#include "ScreenFit.h"
#include "UiKit.h"
#include "bgrids.h"

namespace {

constexpr int kStyleCount = tav::assets::kPieceStyles;
constexpr int kPiecesPerStyle = tav::assets::kPicturesPerStyle;
// Pictures 0 to 3 of the strip are the explosion frames; the pieces follow, eight per style.
constexpr int kFirstPiecePicture = 4;

// The buttons have no text; a press anywhere on one checks it, not only on its small indicator.
class TStyleButton : public QRadioButton {
 public:
  using QRadioButton::QRadioButton;

 protected:
  bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
};

}  // namespace

TfmPiecesView::TfmPiecesView(const tav::ui::TImageList& paints, QWidget* parent)
    : QDialog(parent, tav::ui::kDialogFlags),
      ImageOffset([] { return 0; }),
      paints_(paints) {
  setObjectName(QStringLiteral("fmPiecesView"));
  setFont(tav::ui::SansFont(11));
  setFixedSize(323, 178);
  move(171, 286);
  tav::ui::KeepOnScreen(this);
  tav::ui::MakeModalToOpener(this);
  tav::ui::SetHelpContext(this, tav::assets::help::kPiecesView);

  BuildControls();
  RetranslateUi();
  FormCreate();
}

void TfmPiecesView::RetranslateUi() {
  setWindowTitle(tr("Вид фигур"));
  btOK->setText(tr("OK"));
  // The buttons show no text; a screen reader names them by what their row shows.
  rbPV1->setAccessibleName(tr("Тёмно-зелёные и кремовые фигуры"));
  rbPV2->setAccessibleName(tr("Белые фигуры с красным и синим контуром"));
  rbPV3->setAccessibleName(tr("Фигуры тёмного и светлого золота"));
  dgPV->setAccessibleName(tr("Образцы фигур"));
}

void TfmPiecesView::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) RetranslateUi();
  QDialog::changeEvent(event);
}

void TfmPiecesView::BuildControls() {
  // Created first, so it comes first in the tab order and has the focus when the window opens.
  btOK = new QPushButton(this);
  btOK->setObjectName(QStringLiteral("btOK"));
  btOK->setGeometry(120, 144, 75, 25);
  tav::ui::SetHelpContext(btOK, tav::assets::help::kPiecesView);
  connect(btOK, &QPushButton::clicked, this, &TfmPiecesView::btOKClick);

  styleGroup_ = new QButtonGroup(this);
  styleGroup_->setExclusive(true);
  rbPV1 = AddStyleButton("rbPV1", 24);
  rbPV2 = AddStyleButton("rbPV2", 56);
  rbPV3 = AddStyleButton("rbPV3", 88);
  rbPV1->setChecked(true);
  // A button reports a choice only when it becomes checked: a press on the button that is
  // already checked chooses nothing and leaves the focus on it.
  connect(rbPV1, &QRadioButton::toggled, this, [this](bool on) {
    if (on) rbPV1Click();
  });
  connect(rbPV2, &QRadioButton::toggled, this, [this](bool on) {
    if (on) rbPV2Click();
  });
  connect(rbPV3, &QRadioButton::toggled, this, [this](bool on) {
    if (on) rbPV3Click();
  });

  dgPV = new TBDrawGrid(this);
  dgPV->setObjectName(QStringLiteral("dgPV"));
  dgPV->setGeometry(40, 24, 258, 98);
  dgPV->SetBorder(TBCustomGrid::Border::None);
  dgPV->SetColor(palette().color(QPalette::Button));
  dgPV->SetColCount(kPiecesPerStyle);
  dgPV->SetRowCount(kStyleCount);
  dgPV->SetTabStop(false);
  dgPV->OnCellText = [](TBCustomGrid*, int col, int row) {
    return tav::ui::CellCodeName(static_cast<tav::CellCode>(tav::cell::FirstPiece + col)) +
           QStringLiteral(", ") + tr("вид %1").arg(row + 1);
  };
  tav::ui::SetHelpContext(dgPV, tav::assets::help::kPiecesView);
  dgPV->OnDrawCell = [this](TBCustomGrid*, int col, int row, const QRect& rect, QPainter& p) {
    dgPVDrawCell(col, row, rect, p);
  };
  dgPV->OnMouseDown = [this](TBCustomGrid*, Qt::MouseButton, Qt::KeyboardModifiers, int x, int y) {
    dgPVMouseDown(x, y);
  };
}

QRadioButton* TfmPiecesView::AddStyleButton(const char* name, int top) {
  QRadioButton* button = new TStyleButton(this);
  button->setObjectName(QString::fromLatin1(name));
  button->setGeometry(16, top, 25, 33);
  tav::ui::SetHelpContext(button, tav::assets::help::kPiecesView);
  styleGroup_->addButton(button);
  return button;
}

void TfmPiecesView::FormCreate() {
  dgPV->SetDefaultColWidth(dgPV->width() / kPiecesPerStyle);
  dgPV->SetDefaultRowHeight(dgPV->height() / kStyleCount);
}

void TfmPiecesView::showEvent(QShowEvent* event) {
  FormShow();
  QDialog::showEvent(event);
}

int TfmPiecesView::Edit(int style) {
  SetStyle(style);
  exec();
  return Style();
}

void TfmPiecesView::SetStyle(int style) {
  style_ = StyleButton(style) ? style : 0;
}

void TfmPiecesView::FormShow() {
  // Checking a button that was not checked chooses its style again through its click handler.
  StyleButton(style_)->setChecked(true);
}

QRadioButton* TfmPiecesView::StyleButton(int style) const {
  switch (style) {
    case 0:
      return rbPV1;
    case 1:
      return rbPV2;
    case 2:
      return rbPV3;
    default:
      return nullptr;
  }
}

void TfmPiecesView::rbPV1Click() {
  ChooseStyle(0);
}
void TfmPiecesView::rbPV2Click() {
  ChooseStyle(1);
}
void TfmPiecesView::rbPV3Click() {
  ChooseStyle(2);
}

void TfmPiecesView::ChooseStyle(int style) {
  style_ = style;
  // The group unchecks the other two. When the button is checked here for the first time, its
  // handler runs once more from inside; that second run finds it checked and changes nothing.
  StyleButton(style)->setChecked(true);
  btOK->setFocus(Qt::OtherFocusReason);
}

void TfmPiecesView::dgPVMouseDown(int x, int y) {
  switch (dgPV->MouseToCell(x, y).y()) {
    case 0:
      rbPV1Click();
      break;
    case 1:
      rbPV2Click();
      break;
    case 2:
      rbPV3Click();
      break;
    default:
      break;
  }
}

void TfmPiecesView::dgPVDrawCell(int col, int row, const QRect& rect, QPainter& p) {
  const int offset = ImageOffset();
  paints_.Draw(p, rect.left() + offset, rect.top() + offset,
               col + kPiecesPerStyle * row + kFirstPiecePicture);
}

void TfmPiecesView::btOKClick() {
  close();
}
