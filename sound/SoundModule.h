#pragma once

// The sound module: the clip player on PulseAudio's client library (TPulseClipPlayer), built as
// a library of its own that the program loads at run time (see TLazySoundPlayer), so that the
// audio libraries are loaded only once the first window shows, and only where a sound server
// answers.

namespace tav {
class ClipPlayer;
}

// The module's file name without the platform's prefix and suffix.
#define TAVLORA_SOUND_MODULE_NAME "tavlora_audio"
// The one function the module exports: a new clip player that is connecting to the sound server.
// The caller owns it.
#define TAVLORA_SOUND_MODULE_ENTRY "tavlora_new_clip_player"
using TavloraNewClipPlayer = tav::ClipPlayer* (*)();
