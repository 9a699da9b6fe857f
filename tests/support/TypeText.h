#pragma once

#include <QString>
#include <QTest>
#include <QWidget>

namespace tav::testing {

// Types text the way a keyboard does, one key per character: the key code of a letter is its
// capital, and the character travels as the event's text (QTest's keyClicks knows only Latin-1).
inline void TypeText(QWidget* widget, const QString& text) {
  for (QChar c : text)
    QTest::sendKeyEvent(QTest::Click, widget, Qt::Key(c.toUpper().unicode()), QString(c),
                        Qt::NoModifier);
}

}  // namespace tav::testing
