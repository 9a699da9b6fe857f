#include "PulseClipPlayer.h"

#include <pulse/context.h>
#include <pulse/proplist.h>
#include <pulse/stream.h>
#include <pulse/thread-mainloop.h>

#include <QtGlobal>
#include <utility>

namespace tav {

namespace {

// Holds the lock of the library's thread for a scope.
class LoopLock {
 public:
  explicit LoopLock(pa_threaded_mainloop* loop) : loop_(loop) { pa_threaded_mainloop_lock(loop_); }
  ~LoopLock() { pa_threaded_mainloop_unlock(loop_); }
  LoopLock(const LoopLock&) = delete;
  LoopLock& operator=(const LoopLock&) = delete;

 private:
  pa_threaded_mainloop* loop_;
};

}  // namespace

TPulseClipPlayer::TPulseClipPlayer(QString clipFolder, QString server)
    : clips_(std::move(clipFolder)), server_(server.toLocal8Bit()) {
  loop_ = pa_threaded_mainloop_new();
  if (!loop_) return;
  Connect();
  if (pa_threaded_mainloop_start(loop_) < 0) {
    pa_context_unref(context_);
    context_ = nullptr;
    pa_threaded_mainloop_free(loop_);
    loop_ = nullptr;
  }
}

TPulseClipPlayer::~TPulseClipPlayer() {
  if (!loop_) return;
  {
    LoopLock lock(loop_);
    StopStream();
    if (context_) {
      pa_context_set_state_callback(context_, nullptr, nullptr);
      pa_context_disconnect(context_);
      pa_context_unref(context_);
      context_ = nullptr;
    }
  }
  pa_threaded_mainloop_stop(loop_);
  pa_threaded_mainloop_free(loop_);
}

void TPulseClipPlayer::OnClipSent(std::function<void(const QString&)> sent) {
  if (!loop_) return;
  LoopLock lock(loop_);
  sent_ = std::move(sent);
}

// With the lock held, or before the thread runs.
void TPulseClipPlayer::Connect() {
  if (context_) {
    pa_context_set_state_callback(context_, nullptr, nullptr);
    pa_context_disconnect(context_);
    pa_context_unref(context_);
  }
  pa_proplist* properties = pa_proplist_new();
  // Desktops file event sounds under their own volume and let them through in a call.
  pa_proplist_sets(properties, PA_PROP_MEDIA_ROLE, "event");
  pa_proplist_sets(properties, PA_PROP_APPLICATION_ICON_NAME, "co.vestrel.Tavlora");
  context_ = pa_context_new_with_proplist(pa_threaded_mainloop_get_api(loop_), "Tavlora",
                                          properties);
  pa_proplist_free(properties);
  pa_context_set_state_callback(
      context_,
      [](pa_context*, void* self) { static_cast<TPulseClipPlayer*>(self)->ContextStateChanged(); },
      this);
  // No server is started for the game: one that is not running means silence.
  if (pa_context_connect(context_, server_.isEmpty() ? nullptr : server_.constData(),
                         PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
    SayServerGone();
  }
}

void TPulseClipPlayer::Play(const QString& name) {
  if (!loop_) return;
  std::shared_ptr<const WavClip> clip = clips_.Clip(name);
  LoopLock lock(loop_);
  StopStream();
  latest_ = std::move(clip);
  latestName_ = name;
  if (!latest_) return;
  const pa_context_state_t state = pa_context_get_state(context_);
  if (state == PA_CONTEXT_READY) {
    StartLatest();
  } else if (!PA_CONTEXT_IS_GOOD(state)) {
    // The server went away or never answered: ask again, and play once it answers.
    Connect();
  }
  // Otherwise still connecting: the clip starts once the connection is ready.
}

// With the lock held and the connection ready.
void TPulseClipPlayer::StartLatest() {
  const pa_sample_spec format{latest_->bitsPerSample == 8 ? PA_SAMPLE_U8 : PA_SAMPLE_S16LE,
                              static_cast<std::uint32_t>(latest_->rate),
                              static_cast<std::uint8_t>(latest_->channels)};
  stream_ = pa_stream_new(context_, latestName_.toUtf8().constData(), &format, nullptr);
  if (!stream_) {
    latest_.reset();
    return;
  }
  pa_stream_set_state_callback(
      stream_,
      [](pa_stream* stream, void* self) {
        static_cast<TPulseClipPlayer*>(self)->StreamStateChanged(stream);
      },
      this);
  if (pa_stream_connect_playback(stream_, nullptr, nullptr, PA_STREAM_NOFLAGS, nullptr,
                                 nullptr) < 0) {
    StopStream();
    latest_.reset();
  }
}

// With the lock held.
void TPulseClipPlayer::StopStream() {
  if (!stream_) return;
  pa_stream_set_state_callback(stream_, nullptr, nullptr);
  pa_stream_disconnect(stream_);
  pa_stream_unref(stream_);
  stream_ = nullptr;
}

void TPulseClipPlayer::ContextStateChanged() {
  const pa_context_state_t state = pa_context_get_state(context_);
  if (state == PA_CONTEXT_READY) {
    toldServerGone_ = false;
    reconnected_ = false;
    if (latest_ && !stream_) StartLatest();
  } else if (!PA_CONTEXT_IS_GOOD(state)) {
    StopStream();
    // A connection that breaks while a clip is due is made once more at once, so that a server
    // that dropped the game for a moment (on a busy machine) still plays the clip.
    if (latest_ && !reconnected_) {
      reconnected_ = true;
      Connect();
      return;
    }
    latest_.reset();
    SayServerGone();
  }
}

void TPulseClipPlayer::StreamStateChanged(pa_stream* stream) {
  if (stream != stream_) return;
  const pa_stream_state_t state = pa_stream_get_state(stream);
  if (state == PA_STREAM_READY) {
    // The whole clip at once (the library copies it), then a drain, which also starts the
    // playing without waiting for the server's start-up buffer to fill.
    pa_stream_write(stream, latest_->samples.data(), latest_->samples.size(), nullptr, 0,
                    PA_SEEK_RELATIVE);
    if (pa_operation* drain = pa_stream_drain(
            stream,
            [](pa_stream* s, int, void* self) { static_cast<TPulseClipPlayer*>(self)->Drained(s); },
            this)) {
      pa_operation_unref(drain);
    }
    if (sent_) sent_(latestName_);
  } else if (!PA_STREAM_IS_GOOD(state)) {
    StopStream();
    latest_.reset();
  }
}

void TPulseClipPlayer::Drained(pa_stream* stream) {
  // A stream cut by a later request has been stopped already.
  if (stream != stream_) return;
  StopStream();
  latest_.reset();
}

void TPulseClipPlayer::SayServerGone() {
  if (toldServerGone_) return;
  toldServerGone_ = true;
  qWarning("No sound server answers: the game plays without sound");
}

}  // namespace tav
