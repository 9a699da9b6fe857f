#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <vector>

#include "AbBox.h"
#include "AnswerModal.h"
#include "UiKit.h"

namespace {

class DialogsAboutBox : public ::testing::Test {
 protected:
  void SetUp() override {
    box.SetUrlOpener([this](const QUrl& url) { opened.push_back(url); });
  }

  template <typename T>
  T* Child(const char* name) {
    T* child = box.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
  }

  void ShowBox() {
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
  }

  // Moves the pointer through the window system, so the move reaches whatever widget lies under
  // that point, as a real pointer's would.
  void MoveOver(QWidget* target, QPoint local) {
    QTest::mouseMove(box.windowHandle(), target->mapTo(&box, local));
  }
  void MoveOver(QWidget* target) { MoveOver(target, target->rect().center()); }

  bool CommentsLookLikeLink() {
    auto* comments = Child<QLabel>("Comments");
    const bool blue = comments->palette().color(QPalette::WindowText) == QColor(0, 0, 255);
    const bool plain = comments->palette().color(QPalette::WindowText) ==
                       box.palette().color(QPalette::WindowText);
    EXPECT_NE(blue, plain) << "the address is either a link or plain text";
    EXPECT_EQ(comments->font().underline(), blue) << "underlined exactly while blue";
    return blue;
  }

  TAboutBox box;
  std::vector<QUrl> opened;
};

TEST_F(DialogsAboutBox, ShowsItsTextsAtTheirPlaces) {
  EXPECT_EQ(box.windowTitle(), QStringLiteral("О программе"));
  EXPECT_EQ(box.size(), QSize(385, 177));
  EXPECT_EQ(box.minimumSize(), box.maximumSize()) << "the window is not resizable";
  EXPECT_FALSE(box.windowFlags() & Qt::WindowContextHelpButtonHint);
  EXPECT_TRUE(box.windowFlags() & Qt::WindowCloseButtonHint);
  EXPECT_EQ(tav::ui::HelpContextOf(&box), 7);
  EXPECT_EQ(box.font().pixelSize(), 11);

  struct Expected {
    const char* name;
    QString text;
    QPoint topLeft;
  };
  const Expected labels[] = {
      {"ProductName", QStringLiteral("Имя программы: Tavlora"), {184, 8}},
      {"Version", QStringLiteral("Версия 1.3.1ru"), {184, 24}},
      {"Copyright", QStringLiteral("© 2026 Vestrel Co"), {184, 88}},
      {"Comments", QStringLiteral("E-mail: tavlora@vestrel.example"), {184, 104}},
  };
  auto* panel = Child<QFrame>("Panel1");
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->geometry(), QRect(8, 8, 369, 161));
  for (const Expected& e : labels) {
    auto* label = Child<QLabel>(e.name);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), e.text) << e.name;
    EXPECT_EQ(label->parentWidget(), panel) << e.name;
    EXPECT_EQ(label->pos(), e.topLeft) << e.name;
    EXPECT_GE(label->width(), label->sizeHint().width()) << e.name << " shows its whole text";
  }
  auto* icon = Child<QLabel>("ProgramIcon");
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->parentWidget(), panel);
  EXPECT_EQ(icon->geometry(), QRect(8, 8, 161, 145));
  EXPECT_EQ(Child<QLabel>("Comments")->cursor().shape(), Qt::PointingHandCursor);

  auto* ok = Child<QPushButton>("OKButton");
  ASSERT_NE(ok, nullptr);
  EXPECT_EQ(ok->text(), QStringLiteral("Выход"));
  EXPECT_EQ(ok->parentWidget(), &box) << "the button lies on the window, over the panel";
  EXPECT_EQ(ok->geometry(), QRect(247, 132, 75, 25));
  EXPECT_TRUE(ok->isDefault());
}

// A screen reader reads the labels of a window as it opens, but passes over those of fewer than
// three words: each label is read under a name of three or more, the version too.
TEST_F(DialogsAboutBox, EveryLabelIsReadAsTheWindowOpens) {
  for (const char* name : {"ProductName", "Version", "Copyright"}) {
    QAccessibleInterface* label = QAccessible::queryAccessibleInterface(Child<QLabel>(name));
    ASSERT_NE(label, nullptr) << name;
    const QString said = label->text(QAccessible::Name);
    EXPECT_GE(said.split(QLatin1Char(' '), Qt::SkipEmptyParts).size(), 3)
        << name << ": " << said.toStdString();
  }
  EXPECT_EQ(
      QAccessible::queryAccessibleInterface(Child<QLabel>("Version"))->text(QAccessible::Name),
      QStringLiteral("Версия программы: 1.3.1ru"));
}

TEST_F(DialogsAboutBox, AddressLooksLikeALinkUntilThePointerCrossesTheBarePanel) {
  ShowBox();
  auto* comments = Child<QLabel>("Comments");
  auto* panel = Child<QFrame>("Panel1");
  // Right of the labels, above the button: nothing but the panel there.
  const QPoint bare(330, 60);
  ASSERT_EQ(panel->childAt(bare), nullptr);
  ASSERT_EQ(box.childAt(panel->mapTo(&box, bare)), panel);

  EXPECT_FALSE(CommentsLookLikeLink());
  MoveOver(comments);
  EXPECT_TRUE(CommentsLookLikeLink());
  MoveOver(panel, bare);
  EXPECT_FALSE(CommentsLookLikeLink());
  MoveOver(comments);
  EXPECT_TRUE(CommentsLookLikeLink());

  // Leaving the label any way but over the bare panel keeps it blue.
  for (const char* elsewhere : {"OKButton", "ProgramIcon", "Copyright", "ProductName"}) {
    MoveOver(Child<QWidget>(elsewhere));
    EXPECT_TRUE(CommentsLookLikeLink()) << "after moving over " << elsewhere;
  }
  MoveOver(panel, bare);
  EXPECT_FALSE(CommentsLookLikeLink());
  // A move over the bare panel with the label plain changes nothing.
  MoveOver(panel, bare + QPoint(1, 1));
  EXPECT_FALSE(CommentsLookLikeLink());
}

TEST_F(DialogsAboutBox, PressingTheAddressOpensAMailMessageAndKeepsTheWindow) {
  ShowBox();
  auto* comments = Child<QLabel>("Comments");
  QTest::mouseClick(comments, Qt::LeftButton);
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], QUrl(QStringLiteral("mailto:tavlora@vestrel.example")));
  EXPECT_TRUE(box.isVisible());

  // Only a left click on the label counts: not the right button, not a release elsewhere.
  QTest::mouseClick(comments, Qt::RightButton);
  QTest::mousePress(comments, Qt::LeftButton);
  QTest::mouseRelease(comments, Qt::LeftButton, {}, QPoint(-5, -5));
  EXPECT_EQ(opened.size(), 1u);
}

TEST_F(DialogsAboutBox, ClosesByItsButtonByEnterAndByEsc) {
  ShowBox();
  QTest::mouseClick(Child<QPushButton>("OKButton"), Qt::LeftButton);
  EXPECT_FALSE(box.isVisible());
  EXPECT_EQ(box.result(), QDialog::Accepted);

  ShowBox();
  QTest::keyClick(&box, Qt::Key_Return);
  EXPECT_FALSE(box.isVisible());
  EXPECT_TRUE(opened.empty());

  ShowBox();
  QTest::keyClick(&box, Qt::Key_Escape);
  EXPECT_FALSE(box.isVisible());
}

// From the keyboard: Tab reaches the address, which then looks like a link; Space and Enter open
// the mail message and leave the window open.
TEST_F(DialogsAboutBox, TheAddressWorksFromTheKeyboard) {
  ShowBox();
  QApplication::setActiveWindow(&box);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
  auto* ok = Child<QPushButton>("OKButton");
  auto* comments = Child<QLabel>("Comments");
  ok->setFocus();
  EXPECT_FALSE(CommentsLookLikeLink());
  QTest::keyClick(ok, Qt::Key_Tab);
  ASSERT_TRUE(comments->hasFocus());
  EXPECT_TRUE(CommentsLookLikeLink());
  QTest::keyClick(comments, Qt::Key_Space);
  QTest::keyClick(comments, Qt::Key_Return);
  EXPECT_EQ(opened.size(), 2u);
  EXPECT_TRUE(box.isVisible());
  QTest::keyClick(comments, Qt::Key_Tab);
  EXPECT_TRUE(ok->hasFocus());
  EXPECT_FALSE(CommentsLookLikeLink());
  QTest::keyClick(ok, Qt::Key_Escape);
  EXPECT_FALSE(box.isVisible());
}

TEST_F(DialogsAboutBox, StandsInTheMiddleOfTheScreen) {
  ShowBox();
  const QPoint screenMiddle = box.screen()->availableGeometry().center();
  const QPoint boxMiddle = box.frameGeometry().center();
  EXPECT_LE((screenMiddle - boxMiddle).manhattanLength(), 2);
}

TEST_F(DialogsAboutBox, ShowsThePaintingAtItsSize) {
  const QPixmap painting = Child<QLabel>("ProgramIcon")->pixmap();
  ASSERT_FALSE(painting.isNull());
  EXPECT_EQ(painting.deviceIndependentSize().toSize(), QSize(161, 145));
}

// While the About window is open, the window that opened it is blocked but the help viewer, a
// window of its own, still takes input.
TEST(DialogsAboutBoxModality, BlocksItsOwnerButNotOtherWindows) {
  QWidget owner;
  QPushButton ownerButton(QStringLiteral("Старт"), &owner);
  QPushButton helpWindow(QStringLiteral("Содержание"));
  int ownerClicks = 0;
  int helpClicks = 0;
  QObject::connect(&ownerButton, &QPushButton::clicked, [&] { ++ownerClicks; });
  QObject::connect(&helpWindow, &QPushButton::clicked, [&] { ++helpClicks; });
  owner.show();
  helpWindow.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&helpWindow));

  TAboutBox box(&owner);
  tav::testing::AnswerModal(&box, [&] {
    QTest::mouseClick(owner.windowHandle(), Qt::LeftButton, {}, ownerButton.geometry().center());
    QTest::mouseClick(helpWindow.windowHandle(), Qt::LeftButton, {}, helpWindow.rect().center());
    box.accept();
  });
  box.exec();
  EXPECT_EQ(ownerClicks, 0);
  EXPECT_EQ(helpClicks, 1);
}

}  // namespace
