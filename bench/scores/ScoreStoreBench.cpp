// Time per load and per save of a full score file (50 records of 40 bytes).
#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <string>

#include "ScoreStore.h"

namespace tav {
namespace {

class FullScoreFile {
 public:
  FullScoreFile() {
    TScoreStore writer(random_, path_);
    for (int slot = 1; slot <= TScoreStore::kRecordSlots; ++slot) {
      std::string name(20, static_cast<char>('A' + slot % 26));
      writer.SetRecord((slot - 1) / TScoreStore::kPlaces, (slot - 1) % TScoreStore::kPlaces + 1,
                       TScoreRecord{name, 1'000'000'000 + slot, 99'999'999}.Compose());
    }
    writer.Save();
  }
  const std::string& Path() const { return path_; }
  TRandom& Random() { return random_; }

 private:
  QTemporaryDir dir_;
  std::string path_ = dir_.filePath("Scores.dat").toStdString();
  TRandom random_;
};

void BM_LoadFullFile(benchmark::State& state) {
  FullScoreFile file;
  TScoreStore store(file.Random(), file.Path());
  for (auto _ : state) {
    store.LoadScores();
    benchmark::DoNotOptimize(store.FRecords().data());
  }
  if (store.Record(9, 5).size() != TScoreRecord::kLength) state.SkipWithError("file damaged");
}
BENCHMARK(BM_LoadFullFile)->Unit(benchmark::kMicrosecond);

// Includes the lock, reading the table on disk to merge with, the new file, its flush to disk
// and the rename.
void BM_SaveFullFile(benchmark::State& state) {
  FullScoreFile file;
  TScoreStore store(file.Random(), file.Path());
  store.LoadScores();
  for (auto _ : state) {
    store.SetRecord(9, 5, store.Record(9, 5));  // a change to write
    store.Save();
  }
}
BENCHMARK(BM_SaveFullFile)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tav
