// Saves the score file again and again, alternating the two tables, until it is killed.
// Writes one byte to its output after each save, so that the killer can follow the saves.
// Usage: robust_save_child <score file>

#include <unistd.h>

#include <cstdio>

#include "Random.h"
#include "SaveTables.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <score file>\n", argv[0]);
    return 2;
  }
  tav::ScriptedRandom random;
  tav::TScoreStore store(random, argv[1]);
  store.SetDateSource([] { return tav::robust::kSaveStamp; });
  const tav::robust::Table tables[] = {tav::robust::SaveTable(0), tav::robust::SaveTable(1)};
  try {
    for (unsigned n = 1;; ++n) {
      tav::robust::PutTable(store, tables[n % 2]);
      store.Save();
      if (write(STDOUT_FILENO, "s", 1) != 1) return 3;
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "save failed: %s\n", e.what());
  }
  return 1;
}
