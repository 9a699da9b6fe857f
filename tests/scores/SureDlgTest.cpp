// The question before a group is cleared: its wording, its answers and its look.
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QWindow>

#include "Contrast.h"
#include "ScoresWindowRig.h"

namespace scorewin_test {
namespace {

// The program's texts, with the Latin y and p that they have always had.
const QString kPlainQuestion =
    QStringLiteral("Вы действительно хотите очистить таблицy pезyльтатов?");
const QString kQuestionWithEntry = QStringLiteral(
    "Вы действительно хотите очистить таблицy pезyльтатов кpоме pезyльтата последней игpы?");

// Shows the question modally and answers it by `answer`, run once the window is up; returns the
// dialog's result and the question as it was shown.
std::pair<int, QString> Ask(TSureDlg& dlg, const std::function<void()>& answer) {
  QString shown;
  tav::testing::AnswerModal(&dlg, [&] {
    shown = dlg.lbDlg->text();
    answer();
  });
  const int result = dlg.exec();
  return {result, shown};
}

void PressOnFocus(Qt::Key key) {
  QTest::keyClick(QApplication::focusWidget(), key);
}

TEST(SureDlgQuestion, MentionsTheLastGameWhileANameCellHoldsText) {
  const std::pair<std::optional<QString>, QString> cases[] = {
      {std::nullopt, kPlainQuestion},
      {QString(), kPlainQuestion},
      {QStringLiteral(""), kPlainQuestion},
      {QStringLiteral("   "), kQuestionWithEntry},  // the cell text as it stands, untrimmed
      {QStringLiteral("Anna"), kQuestionWithEntry},
  };
  for (const auto& [entryName, expected] : cases) {
    TSureDlg dlg;
    if (entryName) dlg.EntryNameInProgress = [name = *entryName] { return name; };
    const auto [result, shown] = Ask(dlg, [&dlg] { dlg.CancelBtn->click(); });
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(dlg.lbDlg->text(), expected);
  }
  // Every y and p of the texts is Latin.
  for (const QString& text : {kPlainQuestion, kQuestionWithEntry}) {
    EXPECT_FALSE(text.contains(QChar(0x0443)) || text.contains(QChar(0x0440)));
    EXPECT_EQ(text.count(QLatin1Char('y')) + text.count(QLatin1Char('p')),
              text == kPlainQuestion ? 3 : 7);
  }
}

TEST(SureDlgQuestion, OnlyYesConfirms) {
  struct Case {
    const char* what;
    std::function<void(TSureDlg&)> answer;
    int result;
  };
  const Case cases[] = {
      {"Enter", [](TSureDlg&) { PressOnFocus(Qt::Key_Return); }, QDialog::Rejected},
      {"Esc", [](TSureDlg&) { PressOnFocus(Qt::Key_Escape); }, QDialog::Rejected},
      {"space", [](TSureDlg&) { PressOnFocus(Qt::Key_Space); }, QDialog::Rejected},
      {"click Нет", [](TSureDlg& d) { QTest::mouseClick(d.CancelBtn, Qt::LeftButton); },
       QDialog::Rejected},
      {"click Да", [](TSureDlg& d) { QTest::mouseClick(d.OKBtn, Qt::LeftButton); },
       QDialog::Accepted},
      {"Tab to Да, space",
       [](TSureDlg&) {
         PressOnFocus(Qt::Key_Tab);
         PressOnFocus(Qt::Key_Space);
       },
       QDialog::Accepted},
  };
  TSureDlg dlg;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QWidget* focusAtStart = nullptr;
    const auto [result, shown] = Ask(dlg, [&] {
      focusAtStart = QApplication::focusWidget();
      c.answer(dlg);
    });
    EXPECT_EQ(focusAtStart, dlg.CancelBtn);
    EXPECT_EQ(result, c.result);
  }
}

TEST(SureDlgLayout, BorderlessCentredWithItsEdgeBeneathTheButtons) {
  TSureDlg dlg;
  EXPECT_EQ(dlg.objectName(), QStringLiteral("SureDlg"));
  EXPECT_TRUE(dlg.windowFlags() & Qt::FramelessWindowHint);
  EXPECT_EQ(dlg.size(), QSize(313, 145));
  const std::tuple<QWidget*, const char*, QRect> places[] = {
      {dlg.OKBtn, "OKBtn", {71, 108, 75, 25}},  {dlg.CancelBtn, "CancelBtn", {159, 108, 75, 25}},
      {dlg.Bevel1, "Bevel1", {8, 8, 297, 89}},  {dlg.lbDlg, "lbDlg", {24, 32, 265, 53}},
      {dlg.Bevel2, "Bevel2", {0, 0, 313, 145}},
  };
  for (const auto& [control, name, rect] : places) {
    EXPECT_EQ(control->objectName(), QString::fromLatin1(name));
    EXPECT_EQ(control->geometry(), rect) << name;
  }
  EXPECT_EQ(dlg.OKBtn->text(), QStringLiteral("Да"));
  EXPECT_EQ(dlg.CancelBtn->text(), QStringLiteral("Нет"));
  EXPECT_TRUE(dlg.CancelBtn->isDefault());
  EXPECT_EQ(dlg.OKBtn->nextInFocusChain(), dlg.CancelBtn);
  EXPECT_TRUE(dlg.lbDlg->wordWrap());
  EXPECT_TRUE(dlg.lbDlg->alignment() & Qt::AlignHCenter);
  // Red, in the shade that reads on the window.
  const QColor ink = dlg.lbDlg->palette().color(QPalette::WindowText);
  EXPECT_EQ(ink.hue(), 0) << ink.name().toStdString();
  EXPECT_GE(tav::ui::ContrastRatio(ink, dlg.palette().color(QPalette::Window)),
            tav::ui::kReadableContrast)
      << ink.name().toStdString();
  EXPECT_TRUE(dlg.lbDlg->font().bold());
  EXPECT_EQ(dlg.lbDlg->font().pixelSize(), 13);
  // The frames are decoration: presses on the buttons reach the buttons.
  EXPECT_EQ(dlg.childAt(dlg.OKBtn->geometry().center()), dlg.OKBtn);
  EXPECT_EQ(dlg.childAt(dlg.CancelBtn->geometry().center()), dlg.CancelBtn);
  EXPECT_EQ(dlg.childAt(dlg.lbDlg->geometry().center()), dlg.lbDlg);
  EXPECT_EQ(tav::ui::HelpContextOf(&dlg), 3);
  for (QWidget* control : dlg.findChildren<QWidget*>())
    EXPECT_EQ(tav::ui::HelpContextOf(control), 3) << control->objectName().toStdString();

  // Set TAVLORA_SCREENSHOT_DIR to keep a picture of the question with an entry in progress.
  dlg.EntryNameInProgress = [] { return QStringLiteral("Anna"); };
  QImage picture;
  QPoint centre;
  Ask(dlg, [&] {
    picture = dlg.grab().toImage();
    centre = dlg.frameGeometry().center();
    dlg.reject();
  });
  const QRect screen = dlg.screen()->geometry();
  EXPECT_LE((centre - screen.center()).manhattanLength(), 2);
  EXPECT_EQ(picture.size(), QSize(313, 145));
  const QByteArray folder = qgetenv("TAVLORA_SCREENSHOT_DIR");
  if (!folder.isEmpty()) picture.save(QString::fromLocal8Bit(folder) + QStringLiteral("/sure.png"));
}

// The question opens over the score window that asks it, wherever that stands, and takes the
// keyboard even when the window system leaves it with the asking window.
TEST(SureDlgOpening, OverTheAskingWindowWithTheKeyboard) {
  Rig rig;
  const QRect area = rig.window.screen()->availableGeometry();
  rig.window.move(area.topLeft() + QPoint(20, 30));
  rig.OpenForView();
  const QPoint asking = rig.window.frameGeometry().center();
  QPoint centre;
  QWidget* focus = nullptr;
  QTimer::singleShot(0, &rig.sure, [&] {
    rig.window.activateWindow();  // the window system keeps the asking window active
    QTimer::singleShot(0, &rig.sure, [&] {
      EXPECT_TRUE(QTest::qWaitForWindowActive(&rig.sure));
      centre = rig.sure.frameGeometry().center();
      focus = QApplication::focusWidget();
      PressOnFocus(Qt::Key_Escape);
    });
  });
  EXPECT_EQ(rig.sure.exec(), QDialog::Rejected);
  EXPECT_EQ(focus, rig.sure.CancelBtn);
  EXPECT_LE((centre - asking).manhattanLength(), 2)
      << "centre " << centre.x() << "," << centre.y() << " asking " << asking.x() << ","
      << asking.y();
}

// Asked from the score window, the question stands over it for the window system too, which
// then gives it the keyboard rather than the main window; Orca reads it once.
TEST(SureDlgOpening, BelongsToTheScoreWindowWhileItAsks) {
  Rig rig;
  rig.OpenForView();
  QWindow* over = nullptr;
  QTimer::singleShot(0, &rig.sure, [&] {
    over = rig.sure.windowHandle()->transientParent();
    rig.sure.reject();
  });
  rig.window.btClear->click();
  EXPECT_EQ(over, rig.window.windowHandle());
}

}  // namespace
}  // namespace scorewin_test
