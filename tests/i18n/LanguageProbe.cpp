// Starts as the program does and prints, tab-separated, the language it chose, the Start
// button's text and the Copy item of a text field's menu (one of Qt's own texts): what a player
// would see under the environment it runs in.

#include <QCoreApplication>
#include <QTextStream>

#include "Language.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QString language = tav::i18n::UseDesktopLanguage();
  QTextStream(stdout) << language << '\t' << QCoreApplication::translate("TForm1", "Старт") << '\t'
                      << QCoreApplication::translate("QLineEdit", "&Copy") << '\n';
  return 0;
}
