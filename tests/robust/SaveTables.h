#pragma once

// The two full tables that the save loop alternates, so that a file on disk can only be the one
// or the other, told apart byte for byte.

#include <array>
#include <string>

#include "ScoreStore.h"

namespace tav::robust {

inline constexpr int kSaveStamp = 44000;

using Table = std::array<std::string, TScoreStore::kRecordSlots>;

// Every place filled with a record of its own; `which` (0 or 1) changes every name and number.
inline Table SaveTable(int which) {
  Table table;
  for (int slot = 1; slot <= TScoreStore::kRecordSlots; ++slot) {
    const std::string name = (which == 0 ? "Old player " : "New player ") + std::to_string(slot);
    table[slot - 1] = TScoreRecord{name, 1000 * (which + 1) + slot, 60 + slot}.Compose();
  }
  return table;
}

inline void PutTable(TScoreStore& store, const Table& table) {
  for (int slot = 1; slot <= TScoreStore::kRecordSlots; ++slot)
    store.SetRecord((slot - 1) / TScoreStore::kPlaces, (slot - 1) % TScoreStore::kPlaces + 1,
                    table[slot - 1]);
}

}  // namespace tav::robust
