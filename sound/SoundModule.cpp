/*
 * The module's one export: a new PulseAudio clip player, caller-owned.
 */
#include "SoundModule.h"

#include <QtGlobal>

#include "PulseClipPlayer.h"

extern "C" Q_DECL_EXPORT tav::ClipPlayer* tavlora_new_clip_player() {
  return new tav::TPulseClipPlayer;
}
