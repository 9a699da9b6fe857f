#include "AbBox.h"

#include <QDesktopServices>
#include <QFrame>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <utility>

#include "AssetPaths.h"
#include "ImageList.h"
#include "UiKit.h"
#include "Version.h"

namespace {

const QColor kLinkBlue(0, 0, 255);

}  // namespace

TAboutBox::TAboutBox(QWidget* parent)
    : QDialog(parent, tav::ui::kDialogFlags),
      urlOpener_([](const QUrl& url) { QDesktopServices::openUrl(url); }) {
  setObjectName(QStringLiteral("AboutBox"));
  setFont(tav::ui::SansFont(11));
  setFixedSize(385, 177);
  tav::ui::SetHelpContext(this, tav::assets::help::kAbout);
  tav::ui::MakeModalToOpener(this);

  BuildPanel();
  // Created after the panel so that it lies over it.
  BuildButton();
  RetranslateUi();
}

void TAboutBox::RetranslateUi() {
  setWindowTitle(tr("О программе"));
  const std::pair<QLabel*, QString> texts[] = {
      {productName_, tr("Имя программы: Tavlora")},
      // The Russian edition marks its version; the others show the number alone.
      {version_, tr("Версия %1ru").arg(QLatin1String(tav::kVersionNumber))},
      {copyright_, tr("© 2026 Vestrel Co")},
      {comments_, tr("E-mail: %1").arg(kAuthorEmail)},
  };
  for (const auto& [label, text] : texts) {
    label->setText(text);
    label->adjustSize();
  }
  // A screen reader passes over a label of fewer than three words when the window opens: the
  // version is read under a name of three.
  version_->setAccessibleName(tr("Версия программы: %1ru").arg(QLatin1String(tav::kVersionNumber)));
  okButton_->setText(tr("Выход"));
}

void TAboutBox::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) RetranslateUi();
  QDialog::changeEvent(event);
}

void TAboutBox::BuildPanel() {
  panel1_ = new QFrame(this);
  panel1_->setObjectName(QStringLiteral("Panel1"));
  panel1_->setGeometry(8, 8, 369, 161);
  // A sunken box of single lines draws a lowered outer and a raised inner bevel.
  panel1_->setFrameStyle(QFrame::Box | QFrame::Sunken);
  panel1_->setLineWidth(1);
  panel1_->setMidLineWidth(0);
  panel1_->setMouseTracking(true);
  panel1_->installEventFilter(this);

  programIcon_ = new QLabel(panel1_);
  programIcon_->setObjectName(QStringLiteral("ProgramIcon"));
  programIcon_->setGeometry(8, 8, 161, 145);
  // Through an icon, so that the @2x painting serves scaled screens.
  programIcon_->setPixmap(
      tav::ui::PictureIcon(tav::assets::kAbout).pixmap(QSize(161, 145), devicePixelRatioF()));
  // Moves over the picture and the labels must not reach the panel: only its free area restores
  // the address's plain look.
  programIcon_->setAttribute(Qt::WA_NoMousePropagation);

  productName_ = AddPanelLabel("ProductName", 184, 8);
  version_ = AddPanelLabel("Version", 184, 24);
  copyright_ = AddPanelLabel("Copyright", 184, 88);
  comments_ = AddPanelLabel("Comments", 184, 104);
  comments_->setCursor(Qt::PointingHandCursor);
  comments_->setMouseTracking(true);
  // The keyboard reaches the address by Tab; the mouse never gives it the focus.
  comments_->setFocusPolicy(Qt::TabFocus);
  comments_->installEventFilter(this);
}

QLabel* TAboutBox::AddPanelLabel(const char* name, int left, int top) {
  auto* label = new QLabel(panel1_);
  label->setObjectName(QString::fromLatin1(name));
  label->move(left, top);
  label->setAttribute(Qt::WA_NoMousePropagation);
  return label;
}

void TAboutBox::BuildButton() {
  okButton_ = new QPushButton(this);
  okButton_->setObjectName(QStringLiteral("OKButton"));
  okButton_->setGeometry(247, 132, 75, 25);
  okButton_->setDefault(true);
  okButton_->setFocus();
  connect(okButton_, &QPushButton::clicked, this, &QDialog::accept);
}

bool TAboutBox::eventFilter(QObject* watched, QEvent* event) {
  if (watched == comments_ && CommentsKeyEvent(event)) return true;
  if (event->type() == QEvent::MouseMove) {
    if (watched == comments_) CommentsMouseMove();
    if (watched == panel1_) Panel1MouseMove();
  } else if (event->type() == QEvent::MouseButtonRelease && watched == comments_) {
    // A click is a left press and release on the label; the press grabbed the mouse, so the
    // release comes here even when the pointer has left the label meanwhile.
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() == Qt::LeftButton &&
        comments_->rect().contains(mouse->position().toPoint()))
      CommentsClick();
  }
  return QDialog::eventFilter(watched, event);
}

void TAboutBox::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (const QScreen* shown = screen()) {
    const QRect area = shown->availableGeometry();
    const QSize frame = frameGeometry().size();
    move(area.center() - QPoint(frame.width() / 2, frame.height() / 2));
  }
}

// With the keyboard's focus the address looks like a link, which shows where the focus is, and
// Space or Enter opens it as a press does.
bool TAboutBox::CommentsKeyEvent(QEvent* event) {
  switch (event->type()) {
    case QEvent::FocusIn:
      SetCommentsLook(kLinkBlue, true);
      return false;
    case QEvent::FocusOut:
      SetCommentsLook(palette().color(QPalette::WindowText), false);
      return false;
    case QEvent::KeyPress:
      switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_Space:
        case Qt::Key_Return:
        case Qt::Key_Enter:
          CommentsClick();
          return true;
        default:
          return false;
      }
    default:
      return false;
  }
}

void TAboutBox::CommentsMouseMove() {
  if (comments_->palette().color(QPalette::WindowText) == palette().color(QPalette::WindowText))
    SetCommentsLook(kLinkBlue, true);
}

void TAboutBox::Panel1MouseMove() {
  if (comments_->hasFocus()) return;  // the link look shows the keyboard's focus
  if (comments_->palette().color(QPalette::WindowText) == kLinkBlue)
    SetCommentsLook(palette().color(QPalette::WindowText), false);
}

void TAboutBox::SetCommentsLook(const QColor& color, bool underline) {
  QPalette look = comments_->palette();
  look.setColor(QPalette::WindowText, color);
  comments_->setPalette(look);
  QFont font = comments_->font();
  font.setUnderline(underline);
  comments_->setFont(font);
}

void TAboutBox::CommentsClick() {
  if (urlOpener_) urlOpener_(QUrl(QStringLiteral("mailto:") + kAuthorEmail));
}
