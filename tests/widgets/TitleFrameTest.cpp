/*
 * Checks FrameButtons, which picks the title-bar buttons from a window's flags and its minimum and
 * maximum sizes. Close appears when closing is asked for, and Minimise only for a plain window
 * with the min/max hint. Maximise appears only when the maximum exceeds the minimum in width or
 * height, so a window that grows only in width still gets it. The second test feeds the helper the
 * flags and sizes Qt gives real windows.
 */
#include <gtest/gtest.h>

#include <QWidget>
#include <QWindow>

#include "TitleFrame.h"

namespace tav::ui {
namespace {

using B = TFrameButton;

TEST(TitleFrame, AButtonOnlyWhereTheWindowCanUseIt) {
  struct Case {
    const char* name;
    Qt::WindowFlags flags;
    QSize minimum;
    QSize maximum;
    // QList comparison depends on order, so Close, Maximise, Minimise is part of the expected
    // result.
    QList<B> buttons;
  };
  const Qt::WindowFlags all = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                              Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint;
  const Qt::WindowFlags dialog =
      Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  const QSize fixed(497, 350);
  // QWIDGETSIZE_MAX in both directions stands for a window with no upper size limit.
  const QSize any(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  // clang-format off
  const Case cases[] = {
    {"a window that can grow",     all,    QSize(200, 100), any,   {B::Close, B::Maximise, B::Minimise}},
    {"a fixed-size main window",   all,    fixed,           fixed, {B::Close, B::Minimise}},
    {"grows only in width",        all,    fixed,           QSize(QWIDGETSIZE_MAX, 350),
                                                                   {B::Close, B::Maximise, B::Minimise}},
    {"a fixed-size dialog",        dialog, fixed,           fixed, {B::Close}},
    {"a dialog that can grow",     dialog, QSize(), any,           {B::Close}},
    {"no close asked for",         Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint,
                                           QSize(), any,           {}},
  };
  // clang-format on
  for (const Case& c : cases)
    EXPECT_EQ(FrameButtons(c.flags, c.minimum, c.maximum), c.buttons) << c.name;
}

// The flags the windows get from Qt: a fixed-size top-level widget's frame has no maximise
// button, one that may grow has it.
TEST(TitleFrame, TheFlagsOfRealWindows) {
  QWidget fixed;
  fixed.setFixedSize(300, 200);
  QWidget growing;
  growing.setMinimumSize(300, 200);
  for (QWidget* w : {&fixed, &growing}) w->winId();  // the window and its flags made
  const auto buttons = [](const QWidget& w) {
    // windowHandle() is null until the native window exists, which is why winId() is called on
    // both widgets beforehand.
    const QWindow* handle = w.windowHandle();
    return FrameButtons(handle->flags(), handle->minimumSize(), handle->maximumSize());
  };
  EXPECT_FALSE(buttons(fixed).contains(B::Maximise));
  EXPECT_TRUE(buttons(fixed).contains(B::Close));
  EXPECT_TRUE(buttons(growing).contains(B::Maximise));
}

}  // namespace
}  // namespace tav::ui
