/*
 * Tests two placement helpers. FitInside keeps a frame of a given size at the wanted point when it
 * fits inside the available rectangle, and otherwise moves it only as far as needed to bring it
 * inside. CentredOver centres a size over an opener rectangle and then keeps it inside an area.
 * Each test runs a table of cases and names the case that fails.
 */
#include <gtest/gtest.h>

#include "ScreenFit.h"

namespace tav {
namespace {

TEST(ScreenFit, KeepsWhatFitsAndMovesTheRestJustFarEnough) {
  struct Case {
    const char* name;
    QRect available;
    QSize frame;
    QPoint wanted;
    QPoint placed;
  };
  const QRect wide(0, 0, 1280, 1024);
  const QRect small(0, 0, 800, 600);
  const QRect panelAbove(0, 28, 1024, 740);  // a panel of 28 px along the top
  const QRect rightScreen(1280, 0, 1024, 768);
  const QSize main(505, 390);
  // clang-format off
  const Case cases[] = {
    {"layout fits",               wide,        main,            {361, 127},   {361, 127}},
    {"cut off on the right",      small,       main,            {361, 127},   {295, 127}},
    {"cut off at the bottom",     small,       main,            {100, 400},   {100, 210}},
    {"left of the screen",        small,       main,            {-50, 10},    {0, 10}},
    {"under the panel",           panelAbove,  main,            {361, 0},     {361, 28}},
    {"on the second screen",      rightScreen, main,            {2000, 500},  {1799, 378}},
    {"wider than the screen",     {0, 0, 512, 384}, {520, 390}, {361, 127},   {0, 0}},
    {"exactly the screen",        small,       {800, 600},      {0, 0},       {0, 0}},
    {"far beyond",                small,       main,            {100000, -100000}, {295, 0}},
  };
  // clang-format on
  for (const Case& c : cases) {
    // Worked case "cut off on the right": 361 + 505 = 866 is past 800, so x becomes 800 - 505 =
    // 295. On the second screen, x is 1280 + 1024 - 505 = 1799 and y is 768 - 390 = 378. A frame
    // wider than the screen is placed at the left edge.
    EXPECT_EQ(ui::FitInside(c.available, c.frame, c.wanted), c.placed) << c.name;
  }
}

}  // namespace
// Worked case "at the right edge": the opener's centre is (2480, 50), so the box starts at (2380,
// 0). Since 2380 + 200 runs past 2560, x is pulled back to 2360. The corner case centres to (-150,
// 900), and x is clamped to 0.
TEST(ScreenFit, CentredOverTheOpenerAndKeptInside) {
  const QRect area(0, 0, 2560, 1000);
  struct Case {
    QRect opener;
    QPoint expected;
    const char* why;
  };
  for (const Case& c : {Case{{100, 100, 400, 300}, {200, 200}, "over the opener's middle"},
                        Case{{-150, 800, 200, 300}, {0, 900}, "pushed in from the corner"},
                        Case{{2400, 0, 160, 100}, {2360, 0}, "at the right edge"}}) {
    EXPECT_EQ(tav::ui::CentredOver(c.opener, QSize(200, 100), area), c.expected) << c.why;
  }
}

}  // namespace tav
