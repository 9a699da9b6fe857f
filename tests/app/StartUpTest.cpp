#include <QFile>
#include <QMenu>
#include <QRegularExpression>
#include <optional>

#include "AccessibilityRecorder.h"
#include "AppSetup.h"
#include "MainWindowFixture.h"
#include "QStringPrinter.h"

namespace tav {
namespace {

// The image format plugins mapped into this process, by file name.
QStringList LoadedImagePlugins() {
  QFile maps(QStringLiteral("/proc/self/maps"));
  if (!maps.open(QIODevice::ReadOnly)) return {};
  QStringList found;
  static const QRegularExpression plugin(QStringLiteral("/imageformats/(lib\\w+\\.so)"));
  for (auto it = plugin.globalMatch(QString::fromLocal8Bit(maps.readAll())); it.hasNext();) {
    const QString name = it.next().captured(1);
    if (!found.contains(name)) found << name;
  }
  return found;
}

class StartUpTest : public testing::MainWindowFixture {};

// The program reads only PNG pictures, which Qt reads without a plugin; a plugin loaded on the
// way to the first picture is start-up time spent for nothing.
TEST_F(StartUpTest, NoImageFormatPluginBeforeTheFirstPaint) {
  if (!QFile::exists(QStringLiteral("/proc/self/maps"))) GTEST_SKIP() << "no /proc here";
  if (!LoadedImagePlugins().isEmpty())
    GTEST_SKIP() << "an earlier test in this process loaded them already";
  ui::SetUpApplication();
  bool painted = false;
  form = std::make_unique<TForm1>(FreshSettingsFile(), player,
                                  dir.filePath("Scores.dat").toStdString());
  ui::AfterFirstPaint(form.get(), [&painted] { painted = true; });
  form->show();
  ASSERT_TRUE(QTest::qWaitFor([&painted] { return painted; })) << "the window was never painted";
  EXPECT_EQ(LoadedImagePlugins(), QStringList{});
}

// The style reads the extension buttons' arrows itself; they are still there, at every size.
TEST(ProgramStyleTest, GivesTheExtensionArrows) {
  ui::TProgramStyle style;
  for (const QStyle::StandardPixmap which :
       {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_ToolBarVerticalExtensionButton}) {
    const QIcon arrow = style.standardIcon(which);
    EXPECT_EQ(arrow.availableSizes().size(), 3) << which;
    EXPECT_FALSE(arrow.pixmap(16).isNull()) << which;
  }
}

// Down in a menu whose first item is closed: the keys pass over it, unless a screen reader is
// listening, which is then told of the closed item.
TEST(ProgramStyleTest, MenuKeysStopOnClosedItemsOnlyForAScreenReader) {
  ui::TProgramStyle style;
  for (const bool reader : {false, true}) {
    SCOPED_TRACE(reader);
    std::optional<testing::AccessibilityRecorder> listening;
    if (reader) listening.emplace();
    QMenu menu;
    menu.setStyle(&style);
    QAction* level = menu.addAction(QStringLiteral("Уровень"));
    level->setEnabled(false);
    QAction* modes = menu.addAction(QStringLiteral("Добавка"));
    menu.popup(QPoint(20, 20));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
    QTest::keyClick(&menu, Qt::Key_Down);
    EXPECT_EQ(menu.activeAction(), reader ? level : modes);
    // A closed item is never chosen.
    bool chosen = false;
    QObject::connect(level, &QAction::triggered, [&chosen] { chosen = true; });
    menu.setActiveAction(level);
    QTest::keyClick(&menu, Qt::Key_Return);
    EXPECT_FALSE(chosen);
  }
}

}  // namespace
}  // namespace tav
