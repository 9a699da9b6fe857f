#pragma once

#include <QString>
#include <functional>
#include <memory>

#include "ClipFolder.h"
#include "ClipPlayer.h"

struct pa_context;
struct pa_stream;
struct pa_threaded_mainloop;

namespace tav {

// Plays the program's clips straight through the desktop's sound server with PulseAudio's client
// library, which PulseAudio and PipeWire both answer. Each clip plays in a stream of its own,
// made when it is asked for and gone once it has been heard; the latest request wins and cuts
// the clip still sounding. The library's own thread does the talking to the server, so Play()
// returns at once.
//
// The connection is made at construction and is ready a moment later; a clip asked for before
// then plays once it is, unless another request came meanwhile. An unknown name or a file that
// is not a clip is silence. So is a server that does not answer or goes away, which is said once
// on the terminal; the next request after that tries the server again.
class TPulseClipPlayer final : public ClipPlayer {
 public:
  // The clips are those of `clipFolder` (see TClipFolder). `server` is the server to ask, in
  // PulseAudio's notation; empty for the one the desktop names.
  explicit TPulseClipPlayer(QString clipFolder = QStringLiteral(":/sounds"),
                            QString server = {});
  ~TPulseClipPlayer() override;

  void Play(const QString& name) override;

  // Told, on the library's thread, each time a clip's first samples have gone to the server,
  // with the clip's name as asked for. For tests.
  void OnClipSent(std::function<void(const QString&)> sent);

 private:
  void Connect();
  void StartLatest();
  void StopStream();
  void ContextStateChanged();
  void StreamStateChanged(pa_stream* stream);
  void Drained(pa_stream* stream);
  void SayServerGone();

  TClipFolder clips_;
  QByteArray server_;
  pa_threaded_mainloop* loop_ = nullptr;
  pa_context* context_ = nullptr;
  // What the lock of the library's thread guards: the latest request and its stream.
  std::shared_ptr<const WavClip> latest_;
  QString latestName_;
  pa_stream* stream_ = nullptr;
  bool toldServerGone_ = false;
  // Whether the connection was made again for the clip waiting when the last one broke.
  bool reconnected_ = false;
  std::function<void(const QString&)> sent_;
};

}  // namespace tav
