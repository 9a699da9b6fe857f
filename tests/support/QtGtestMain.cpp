#include <gtest/gtest.h>

#include <QApplication>

#include "Language.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // The windows speak Russian whatever the desktop's language, so that tests of their texts hold
  // on every machine; a test that needs another language switches and switches back.
  tav::i18n::UseLanguage(tav::i18n::kRussian);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
