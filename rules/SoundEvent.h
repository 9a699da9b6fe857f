#pragma once

#include <array>
#include <string_view>

namespace tav {

// The nine game events that can make a sound; the value is the event's switch bit.
enum class SoundEvent {
  Origin = 0,
  Insert = 1,
  Take = 2,
  Move = 3,
  Blast = 4,
  Bloomer = 5,
  Yeah = 6,
  Fin = 7,
  TrScribe = 8,
};

constexpr int kSoundEventCount = 9;

// The clip name that each event passes to the player.
constexpr std::string_view SoundEventName(SoundEvent e) {
  constexpr std::array<std::string_view, kSoundEventCount> names{
      "Origin", "Insert", "Take", "Move", "Blast", "Bloomer", "Yeah", "Fin", "TrScribe"};
  return names[static_cast<int>(e)];
}

}  // namespace tav
