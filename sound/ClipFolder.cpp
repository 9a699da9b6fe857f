/*
 * Maps clip names to the .wav files of one folder and turns each file into a shared clip at most
 * once. Files() builds the name table on first use, ClipPath upper-cases a name to look it up
 * there, and Clip reads, parses and caches by file path.
 */
#include "ClipFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <utility>

namespace tav {

TClipFolder::TClipFolder(QString folder) : folder_(std::move(folder)) {}

const QHash<QString, QString>& TClipFolder::Files() const {
  if (!files_) {
    files_.emplace();
    // Name filters of QDir ignore letter case, so "x.WAV" counts as well.
    const QFileInfoList files = QDir(folder_).entryInfoList({QStringLiteral("*.wav")}, QDir::Files);
    for (const QFileInfo& file : files) {
      files_->insert(file.completeBaseName().toUpper(), file.filePath());
    }
  }
  return *files_;
}

QString TClipFolder::ClipPath(const QString& name) const {
  return Files().value(name.toUpper());
}

std::shared_ptr<const WavClip> TClipFolder::Clip(const QString& name) {
  const QString path = ClipPath(name);
  if (path.isEmpty()) return nullptr;
  // A file that failed to open or parse is cached as null too, so it is read only once and stays
  // silent afterwards.
  if (const auto known = clips_.constFind(path); known != clips_.cend()) return *known;
  std::shared_ptr<const WavClip> clip;
  QFile file(path);
  if (file.open(QIODevice::ReadOnly)) {
    const QByteArray bytes = file.readAll();
    if (auto parsed = ParseWav({reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                static_cast<std::size_t>(bytes.size())})) {
      clip = std::make_shared<const WavClip>(std::move(*parsed));
    }
  }
  clips_.insert(path, clip);
  return clip;
}

}  // namespace tav
