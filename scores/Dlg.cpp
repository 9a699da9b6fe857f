#include "Dlg.h"

#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include "AssetPaths.h"
#include "ReadableLabel.h"
#include "ScreenFit.h"
#include "Spoken.h"
#include "UiKit.h"

TSureDlg::TSureDlg(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
  setObjectName(QStringLiteral("SureDlg"));
  setWindowTitle(tav::ui::kAppTitle);
  setFont(tav::ui::SansFont(11));
  setFixedSize(313, 145);
  // Its owner's family includes the score window, which it therefore blocks.
  tav::ui::MakeModalToOpener(this);

  OKBtn = new QPushButton(this);
  OKBtn->setObjectName(QStringLiteral("OKBtn"));
  OKBtn->setGeometry(71, 108, 75, 25);
  connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);

  CancelBtn = new QPushButton(this);
  CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
  CancelBtn->setGeometry(159, 108, 75, 25);
  // Enter answers "Нет" wherever the focus is; Esc rejects through QDialog anyway.
  CancelBtn->setDefault(true);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);

  Bevel1 = new QFrame(this);
  Bevel1->setObjectName(QStringLiteral("Bevel1"));
  Bevel1->setGeometry(8, 8, 297, 89);
  Bevel1->setFrameStyle(QFrame::Box | QFrame::Sunken);

  // Red on the window, in the shade of red that reads on the theme's window colour.
  lbDlg = new tav::ui::TReadableLabel(Qt::red, this);
  lbDlg->setObjectName(QStringLiteral("lbDlg"));
  lbDlg->setGeometry(24, 32, 265, 53);
  lbDlg->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  lbDlg->setWordWrap(true);
  lbDlg->setFont(tav::ui::SansFont(13, true));

  Bevel2 = new QFrame(this);
  Bevel2->setObjectName(QStringLiteral("Bevel2"));
  Bevel2->setGeometry(0, 0, 313, 145);
  Bevel2->setFrameStyle(QFrame::Panel | QFrame::Raised);

  // The frames are decoration: they lie beneath the buttons and the question and never take a
  // press, although the window's edge covers the whole window.
  for (QFrame* bevel : {Bevel1, Bevel2}) {
    bevel->setAttribute(Qt::WA_TransparentForMouseEvents);
    bevel->lower();
  }
  setTabOrder(OKBtn, CancelBtn);

  tav::ui::SetHelpContext(this, tav::assets::help::kScores);
  for (QWidget* control : findChildren<QWidget*>())
    tav::ui::SetHelpContext(control, tav::assets::help::kScores);
  RetranslateUi();
}

void TSureDlg::RetranslateUi() {
  OKBtn->setText(tr("Да"));
  CancelBtn->setText(tr("Нет"));
}

void TSureDlg::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) RetranslateUi();
  QDialog::changeEvent(event);
}

void TSureDlg::FormActivate() {
  QString question = tr(kQuestion);
  if (EntryNameInProgress && !EntryNameInProgress().isEmpty()) question += tr(kExceptLastGame);
  question += tr(kQuestionMark);
  lbDlg->setText(question);
  lbDlg->setAccessibleName(tav::ui::TSpoken::InCyrillic(question));
  CancelBtn->setFocus();
}

bool TSureDlg::event(QEvent* event) {
  if (event->type() == QEvent::WindowActivate) FormActivate();
  return QDialog::event(event);
}

void TSureDlg::showEvent(QShowEvent* event) {
  // Worded before the first paint even where the window system is slow to activate the window.
  FormActivate();
  // Over the window that asks, which is the active one as it opens the question; the screen's
  // middle when there is none.
  const QWidget* opener = QApplication::activeWindow();
  if (opener == this || (opener && !opener->isVisible())) opener = nullptr;
  if (const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen()) {
    if (opener)
      move(tav::ui::CentredOver(opener->frameGeometry(), size(), screen->availableGeometry()));
    else
      move(screen->geometry().center() - rect().center());
  }
  QDialog::showEvent(event);
}
