// Settings values edited by hand to the ends of the 32-bit range: the window still opens on a
// screen, AIMode stays one the switches can make, and a game is played and drawn in whatever
// style the stored offset gives.

#include <QGuiApplication>
#include <QScreen>
#include <limits>

#include "MainWindowFixture.h"
#include "pview.h"

namespace tav::robust {
namespace {

using Int = std::numeric_limits<std::int32_t>;

// In floating point, since a position near the end of the range has no QRect.
bool TitleBarOnAScreen(const QWidget& window) {
  const QRectF titleBar(window.pos(), QSizeF(window.width(), 24));
  for (const QScreen* screen : QGuiApplication::screens())
    if (QRectF(screen->availableGeometry()).intersects(titleBar)) return true;
  return false;
}

class RobustStoredSettings : public testing::MainWindowFixture {};

TEST_F(RobustStoredSettings, ValuesAtTheEndsOfTheRangeOpenAPlayableWindow) {
  for (const int value : {Int::min(), -1, Int::max()}) {
    SCOPED_TRACE(value);
    for (const char* key : {"Top", "Left", "AIMode", "PV", "Sounds"})
      settings->setValue(key, value);
    TForm1& f = Open();
    EXPECT_TRUE(TitleBarOnAScreen(f)) << f.pos().x() << ", " << f.pos().y();
    const int aiMode = f.Game().Modes().AIMode();
    EXPECT_EQ(aiMode, value == -1 ? -1 : 2);
    EXPECT_EQ(f.Settings().Sounds(), static_cast<quint16>(value & 0xFFFF));
    EXPECT_EQ(f.Settings().Style(), 0);

    // Every cell code on the board and in the strip, drawn in the style.
    f.tbRandom->trigger();
    StartOnEmptyBoard();
    for (int code = 0; code <= 12; ++code) Rules().SetCell({code % 10, code / 10}, code);
    EXPECT_FALSE(f.grab().isNull());
    f.fmPiecesView->show();
    EXPECT_FALSE(f.fmPiecesView->grab().isNull());
    f.fmPiecesView->hide();
    Press(9, 9);
    EXPECT_TRUE(f.Game().Running());
    QTest::mouseClick(f.btStartStop, Qt::LeftButton);

    Reopen();
    EXPECT_GE(settings->value("AIMode").toInt(), -2);
    EXPECT_LE(settings->value("AIMode").toInt(), 9);
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    form.reset();
    settings->clear();
  }
}

}  // namespace
}  // namespace tav::robust
