#pragma once

#include <array>
#include <cstdint>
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

// The switch set with every event on (511): the set of a first run and of "all on".
constexpr std::uint16_t kAllEvents = (1u << kSoundEventCount) - 1;

// The clip name that each event passes to the player.
constexpr std::string_view SoundEventName(SoundEvent e) {
  constexpr std::array<std::string_view, kSoundEventCount> names{
      "Origin", "Insert", "Take", "Move", "Blast", "Bloomer", "Yeah", "Fin", "TrScribe"};
  return names[static_cast<int>(e)];
}

}  // namespace tav
