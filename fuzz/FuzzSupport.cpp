/*
 * Holds the shared helpers of the fuzz entries: a promise check that throws BrokenPromise, and one
 * temporary work folder per process.
 */
#include <QDir>
#include <QTemporaryDir>

#include "FuzzEntries.h"

namespace tav::fuzz {

void Require(bool kept, const std::string& promise) {
  if (!kept) throw BrokenPromise(promise);
}

const std::string& WorkFolder() {
  static const QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/tavlora-fuzz-XXXXXX"));
  static const std::string path = QFile::encodeName(dir.path()).toStdString();
  // The folder is made only on the first call, so when it could not be made, every later call
  // throws again.
  if (!dir.isValid()) throw std::runtime_error("no temporary folder for the fuzz entries");
  return path;
}

}  // namespace tav::fuzz
