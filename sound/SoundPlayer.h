#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>

class QSoundEffect;

#include "ClipPlayer.h"

namespace tav {

// Plays the program's clips with QSoundEffect.
//
// A name finds its clip regardless of letter case ("Blast" plays BLAST.wav). The latest request
// wins: it stops the clip still sounding, and a clip that is still loading starts once loaded only
// if nothing else has been asked for meanwhile. An unknown name or a clip that fails to load is
// silence: no message, no wait, the game goes on. So is a missing audio device, which is said once
// on the terminal; clips are loaded only once a device is there, so that the audio system does not
// say it again for every clip.
//
// Nothing is loaded at construction, so creating the player costs the first window nothing; call
// Preload() once the main window is on the screen, and each clip is decoded by the time it is
// first needed.
class TSoundPlayer final : public QObject, public ClipPlayer {
  Q_OBJECT

 public:
  // Whether the system has an audio output now.
  using OutputCheck = std::function<bool()>;

  // The clips are the files <NAME>.wav in clipFolder; a folder starting with ":" is a resource
  // folder. Without an output check the player asks Qt Multimedia for the system's outputs.
  explicit TSoundPlayer(QObject* parent = nullptr, QString clipFolder = QStringLiteral(":/sounds"),
                        OutputCheck outputAvailable = {});
  ~TSoundPlayer() override;

  void Play(const QString& name) override;

  // Starts loading every clip in the background and returns at once.
  void Preload();

  // The file that a clip name stands for, or an empty string when there is no such clip.
  QString ClipPath(const QString& name) const;

 signals:
  // A clip has been handed to the audio output: at once when it was loaded, otherwise as soon
  // as its loading ended, provided that it was still the latest request.
  void ClipStarted(const QString& path);

 private:
  const QHash<QString, QString>& Clips() const;
  QSoundEffect* EffectFor(const QString& path);
  void OnStatusChanged(QSoundEffect* effect, const QString& path);
  void Start(QSoundEffect* effect, const QString& path);
  // Whether the system has an audio output now; tells the terminal the first time it has none.
  bool OutputAvailable();

  QString clipFolder_;
  OutputCheck outputAvailable_;
  // Upper-case clip name -> file, read from the folder on first use.
  mutable std::optional<QHash<QString, QString>> clips_;
  // File -> its effect, made on first use or by Preload().
  QHash<QString, QSoundEffect*> effects_;
  // The effect of the latest request; null after an unknown name.
  QPointer<QSoundEffect> latest_;
  // The latest request is waiting for its clip to finish loading.
  bool latestWaits_ = false;
  bool toldNoOutput_ = false;
};

}  // namespace tav
