#include "Snds.h"

#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QPushButton>
#include <initializer_list>
#include <string_view>

#include "AssetPaths.h"
#include "ClipPlayer.h"
#include "ScreenFit.h"
#include "UiKit.h"

namespace {

constexpr int kBoxLeft = 16;
constexpr int kBoxTop = 16;
constexpr int kBoxStep = 16;
constexpr QSize kBoxSize(132, 17);
constexpr int kButtonFontSize = 10;

}  // namespace

void tav::PlayEvent(ClipPlayer& player, quint16 switches, SoundEvent event) {
  if (!((switches >> static_cast<int>(event)) & 1u)) return;
  const std::string_view name = SoundEventName(event);
  player.Play(QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())));
}

TfmSnds::TfmSnds(QWidget* parent) : QDialog(parent, tav::ui::kDialogFlags) {
  setObjectName(QStringLiteral("fmSnds"));
  tav::ui::SetHelpContext(this, tav::assets::help::kSounds);
  // The dialog font's narrow cut keeps the longest captions ("Добавление фигуры", "Выключить
  // все") whole in their boxes.
  setFont(tav::ui::SansFont(11));
  setFixedSize(270, 173);
  move(323, 118);
  tav::ui::KeepOnScreen(this);
  tav::ui::MakeModalToOpener(this);

  // Created in tab order; the bevel is only a frame and sits beneath the boxes.
  btCancel = MakeButton("btCancel", QRect(168, 120, 89, 25));
  cbBegin = MakeCheckBox("cbBegin", 0);
  cbInsert = MakeCheckBox("cbInsert", 1);
  cbTake = MakeCheckBox("cbTake", 2);
  cbStep = MakeCheckBox("cbStep", 3);
  cbBlast = MakeCheckBox("cbBlast", 4);
  cbBloomer = MakeCheckBox("cbBloomer", 5);
  cbResult = MakeCheckBox("cbResult", 6);
  cbFinish = MakeCheckBox("cbFinish", 7);
  cbTrScribe = MakeCheckBox("cbTrScribe", 8);
  btAll = MakeButton("btAll", QRect(168, 24, 91, 25));
  btNone = MakeButton("btNone", QRect(168, 72, 89, 25));

  Bevel1 = new QFrame(this);
  Bevel1->setObjectName(QStringLiteral("Bevel1"));
  Bevel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  Bevel1->setGeometry(8, 8, 145, 161);
  Bevel1->lower();

  QWidget* previous = btCancel;
  for (QWidget* next :
       std::initializer_list<QWidget*>{cbBegin, cbInsert, cbTake, cbStep, cbBlast, cbBloomer,
                                       cbResult, cbFinish, cbTrScribe, btAll, btNone}) {
    setTabOrder(previous, next);
    previous = next;
  }

  connect(btCancel, &QPushButton::clicked, this, &TfmSnds::btCancelClick);
  connect(btAll, &QPushButton::clicked, this, &TfmSnds::btAllClick);
  connect(btNone, &QPushButton::clicked, this, &TfmSnds::btNoneClick);

  RetranslateUi();
  SetCheckBoxes();
}

void TfmSnds::RetranslateUi() {
  setWindowTitle(tr("Звуки"));
  btCancel->setText(tr("Выход"));
  cbBegin->setText(tr("Начало игры"));
  cbInsert->setText(tr("Добавление фигуры"));
  cbTake->setText(tr("Пометка фигуры"));
  cbStep->setText(tr("Ход"));
  cbBlast->setText(tr("Уничтожение ряда"));
  cbBloomer->setText(tr("Ошибочный ход"));
  cbResult->setText(tr("Победа"));
  cbFinish->setText(tr("Конец игры"));
  cbTrScribe->setText(tr("Запись рекорда"));
  btAll->setText(tr("Включить все"));
  btNone->setText(tr("Выключить все"));
}

void TfmSnds::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) RetranslateUi();
  QDialog::changeEvent(event);
}

QCheckBox* TfmSnds::MakeCheckBox(const char* name, int tag) {
  auto* box = new QCheckBox(this);
  box->setObjectName(QLatin1String(name));
  box->setProperty(kTagProperty, tag);
  box->setGeometry(QRect(QPoint(kBoxLeft, kBoxTop + kBoxStep * tag), kBoxSize));
  // toggled, unlike clicked, also follows states set from code, as SetCheckBoxes relies on.
  connect(box, &QCheckBox::toggled, this, [this, box] { cbClick(box); });
  boxes_[tag] = box;
  return box;
}

QPushButton* TfmSnds::MakeButton(const char* name, QRect geometry) {
  auto* button = new QPushButton(this);
  button->setObjectName(QLatin1String(name));
  button->setGeometry(geometry);
  // The window has no default button: Enter on a check box must not press one.
  button->setAutoDefault(false);
  // A pixel smaller than the window's font: "Выключить все" then keeps clear of the button's
  // edges and of a focus frame drawn inside them, in the sizes the layout gives the buttons.
  button->setFont(tav::ui::SansFont(kButtonFontSize));
  return button;
}

QCheckBox* TfmSnds::BoxFor(tav::SoundEvent event) const {
  return boxes_[static_cast<int>(event)];
}

quint16 TfmSnds::Edit(quint16 switches) {
  SetSndMask(switches);
  exec();
  return SndMask();
}

void TfmSnds::SetSndMask(quint16 switches) {
  sndMask_ = switches;
  SetCheckBoxes();
}

void TfmSnds::SetCheckBoxes() {
  for (int bit = 0; bit < tav::kSoundEventCount; ++bit) {
    boxes_[bit]->setChecked((sndMask_ >> bit) & 1u);
  }
}

void TfmSnds::cbClick(QCheckBox* sender) {
  const auto bit = static_cast<quint16>(1u << sender->property(kTagProperty).toInt());
  if (sender->isChecked()) {
    sndMask_ |= bit;
  } else {
    sndMask_ &= static_cast<quint16>(~bit);
  }
}

void TfmSnds::btAllClick() {
  SetSndMask(tav::kAllEvents);
}

void TfmSnds::btNoneClick() {
  SetSndMask(0);
}

void TfmSnds::btCancelClick() {
  close();
}
