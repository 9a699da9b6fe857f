#include "SoundModule.h"

#include <QtGlobal>

#include "SoundPlayer.h"

extern "C" Q_DECL_EXPORT tav::ClipPlayer* tavlora_new_clip_player() {
  auto* player = new tav::TSoundPlayer;
  player->Preload();
  return player;
}
