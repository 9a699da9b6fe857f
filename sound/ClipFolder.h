#pragma once

#include <QHash>
#include <QString>
#include <memory>
#include <optional>

#include "WavClip.h"

namespace tav {

// The clips of a folder, the files <NAME>.wav in it, found by name regardless of letter case
// ("Blast" is BLAST.wav). A folder starting with ":" is a resource folder. Nothing is read until
// a clip is first asked for; each file is then read once and kept.
class TClipFolder {
 public:
  explicit TClipFolder(QString folder);

  // The file that a clip name stands for, or an empty string when there is no such clip.
  QString ClipPath(const QString& name) const;
  // The clip's samples, or null when there is no such clip or it is not one that can be played.
  std::shared_ptr<const WavClip> Clip(const QString& name);

 private:
  const QHash<QString, QString>& Files() const;

  QString folder_;
  // Upper-case clip name -> file, read from the folder on first use.
  mutable std::optional<QHash<QString, QString>> files_;
  // File -> its clip (null for a file that is not one), read on first use.
  QHash<QString, std::shared_ptr<const WavClip>> clips_;
};

}  // namespace tav
