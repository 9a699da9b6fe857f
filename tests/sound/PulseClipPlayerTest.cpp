#include <gtest/gtest.h>

#include <QMutex>
#include <QStringList>
#include <QTest>

#include "PulseClipPlayer.h"

namespace tav {
namespace {

// The messages about the server, which come from the library's thread.
QMutex messagesLock;
QStringList serverMessages;

QStringList ServerMessages() {
  QMutexLocker lock(&messagesLock);
  return serverMessages;
}

void RecordServerMessage(QtMsgType, const QMessageLogContext&, const QString& message) {
  QMutexLocker lock(&messagesLock);
  if (message.contains(QStringLiteral("sound server"), Qt::CaseInsensitive))
    serverMessages << message;
}

// A server that does not answer, or has gone away since the module was loaded: every sound is
// silence, each asks again without waiting, and the terminal hears of it once.
TEST(PulseClipPlayer, WithoutItsServerEverySoundIsSilenceSaidOnce) {
  const QtMessageHandler previous = qInstallMessageHandler(RecordServerMessage);
  {
    TPulseClipPlayer player(QStringLiteral(":/sounds"),
                            QStringLiteral("unix:/nonexistent/tavlora-no-audio"));
    auto playAll = [&] {
      for (const char* name : {"Blast", "Bloomer", "Fin", "Insert", "Move", "Origin", "Take",
                               "TrScribe", "Yeah", "no such clip"}) {
        player.Play(QString::fromLatin1(name));
      }
    };
    playAll();
    // The library's thread tells of the failed connection.
    EXPECT_TRUE(QTest::qWaitFor([] { return !ServerMessages().isEmpty(); }, 5000));
    playAll();
    playAll();
  }
  qInstallMessageHandler(previous);
  EXPECT_EQ(ServerMessages().size(), 1) << ServerMessages().join('\n').toStdString();
}

}  // namespace
}  // namespace tav
