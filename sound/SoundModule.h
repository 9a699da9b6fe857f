#pragma once

// The sound module: the clip player on Qt Multimedia, built as a library of its own that the
// program loads at run time (see TLazySoundPlayer), so that Qt Multimedia and the system's audio
// libraries never delay the first window.

namespace tav {
class ClipPlayer;
}

// The module's file name without the platform's prefix and suffix.
#define TAVLORA_SOUND_MODULE_NAME "tavlora_audio"
// The one function the module exports: a new clip player that has started loading every clip.
// The caller owns it.
#define TAVLORA_SOUND_MODULE_ENTRY "tavlora_new_clip_player"
using TavloraNewClipPlayer = tav::ClipPlayer* (*)();
