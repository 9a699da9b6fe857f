// The score file loader over any bytes. The file is judged here from the file format alone,
// apart from the loader's code: sound exactly when it is no larger than the store's limit, has
// 52 lines, lines 51 and 52 are decimal numbers (both signed), every record reads, and the
// checksum matches.

#include <QFile>
#include <algorithm>
#include <array>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzEntries.h"
#include "Random.h"
#include "RecordOracle.h"
#include "ScoreStore.h"

namespace tav::fuzz {
namespace {

constexpr int kToday = 45000;
constexpr std::size_t kLineLength = 40;
constexpr int kRecordLines = TScoreStore::kRecordSlots;

std::string_view Text(Input bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// The lines as the loader must take them: a Ctrl-Z ends the file, a line ends at CR, an LF right
// after that CR belongs to the line end, and only the first 40 bytes of a line count.
std::vector<std::string> FileLines(std::string_view bytes) {
  bytes = bytes.substr(0, bytes.find('\x1A'));
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < bytes.size();) {
    const std::size_t end = std::min(bytes.find('\r', at), bytes.size());
    lines.emplace_back(bytes.substr(at, std::min(end - at, kLineLength)));
    at = end + 1;
    if (at < bytes.size() && bytes[at] == '\n') ++at;
  }
  return lines;
}

struct Verdict {
  bool sound = false;
  std::array<std::string, kRecordLines> records;  // the plain record lines of a sound file
  std::int32_t stamp = kToday;                    // FStamp after the load
};

Verdict Judge(std::string_view bytes) {
  Verdict v;
  if (bytes.size() > TScoreStore::kLargestFile) return v;  // damaged unread
  const std::vector<std::string> lines = FileLines(bytes);
  const scorefile::Key& key = scorefile::KeyStream();
  if (lines.size() < kRecordLines + 1) return v;
  const auto checksum = DecimalText(lines[kRecordLines], true);
  if (!checksum) return v;
  // The stamp line is read, and kept even when the file is damaged, once the checksum line is.
  if (lines.size() < kRecordLines + 2) return v;
  const auto stamp = DecimalText(lines[kRecordLines + 1], true);
  if (!stamp) return v;
  v.stamp = *stamp;
  if (lines.size() != kRecordLines + 2) return v;

  int p = 0;
  for (int i = 0; i < kRecordLines; ++i) {
    for (const char c : lines[i])
      v.records[i].push_back(
          static_cast<char>(static_cast<std::uint8_t>(c) - static_cast<std::uint8_t>(key[++p])));
    if (!SplitRecord(v.records[i])) return v;
  }
  // The writer sums the same plain bytes in the same key order; its checksum line must match.
  const std::vector<std::string> rewritten = FileLines(scorefile::EncodeFile(v.records, 0));
  v.sound = DecimalText(rewritten[kRecordLines], true) == checksum;
  return v;
}

std::string ReadFile(const std::string& path) {
  QFile file(QFile::decodeName(path.c_str()));
  Require(file.open(QIODevice::ReadOnly), "the score file is readable after a load");
  return file.readAll().toStdString();
}

void WriteFile(const std::string& path, std::string_view bytes) {
  QFile file(QFile::decodeName(path.c_str()));
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
      file.write(bytes.data(), static_cast<qint64>(bytes.size())) !=
          static_cast<qint64>(bytes.size()))
    throw std::runtime_error("cannot write the fuzz input file " + path);
}

void LoadOrFail(TScoreStore& store) {
  store.SetDateSource([] { return kToday; });
  store.SetSeedSource([] { return 1u; });
  store.LoadScores();
  const auto notice = store.TakeNotice();
  Require(!notice, "a load in a writable folder is told nothing: " + notice.value_or(""));
  Require(store.Tag() == TScoreStore::LoadState::Unchanged,
          "a finished load leaves the table unchanged");
}

// The record that saving must make of a loaded one: the name without bytes below 32, the
// numbers in plain decimal; an empty place when no name is left.
std::string SavedForm(const std::string& loaded) {
  const auto fields = SplitRecord(loaded);
  Require(fields.has_value(), "every loaded record reads");
  std::string name;
  for (const char c : fields->name)
    if (static_cast<std::uint8_t>(c) >= 32) name.push_back(c);
  if (name.empty()) return {};
  return name + TScoreRecord::kSeparator + std::to_string(fields->score) +
         TScoreRecord::kSeparator + std::to_string(fields->time);
}

// A change that leaves the table as it is, so that a save writes the table read.
void RewriteUnchanged(TScoreStore& store) {
  store.SetRecord(0, 1, store.Record(0, 1));
  store.Save();
}

void CheckSaveRoundTrip(TScoreStore& loaded, const std::string& path) {
  RewriteUnchanged(loaded);
  const std::string saved = ReadFile(path);

  ScriptedRandom random;
  TScoreStore again(random, path);
  LoadOrFail(again);
  Require(again.FStamp() == loaded.FStamp(), "the stamp survives a save");
  for (int slot = 1; slot <= kRecordLines; ++slot)
    Require(again.FRecords()[slot] == SavedForm(loaded.FRecords()[slot]),
            "slot " + std::to_string(slot) + " reads back after a save");

  RewriteUnchanged(again);
  Require(ReadFile(path) == saved, "saving a table read from a saved file writes the same bytes");
}

// Two copies of the game load the file, each stores results (one may clear the group first) and
// both save, in an order the input decides. Neither save may drop a stored result that still
// ranks within the five places of its group, and the file must stay sound.
void CheckTwoCopiesMerge(std::string_view input, const std::string& path) {
  std::seed_seq seed(input.begin(), input.end());
  std::mt19937 draw(seed);
  const auto below = [&draw](int n) { return static_cast<int>(draw() % static_cast<unsigned>(n)); };
  const int group = below(TScoreStore::kGroups);

  ScriptedRandom random;
  TScoreStore copies[] = {TScoreStore(random, path), TScoreStore(random, path)};
  for (TScoreStore& copy : copies) LoadOrFail(copy);
  struct Stored {
    int copy;
    TScoreRecord result;
  };
  std::vector<Stored> stored;
  std::vector<std::string> seenByClear[2];  // what a copy's clear may take from the other's
  for (int copy = 0; copy < 2; ++copy) {
    if (below(4) == 0) {
      for (int place = 1; place <= TScoreStore::kPlaces; ++place)
        seenByClear[copy].push_back(copies[copy].PlaceRecord(group, place).Compose());
      copies[copy].ClearGroup(group);
    }
    for (int n = below(4); n > 0; --n) {
      const TScoreRecord result{std::string(1, static_cast<char>('A' + copy)) + std::to_string(n),
                                below(300), below(1000)};
      if (const int place = copies[copy].PlaceFor(group, result)) {
        copies[copy].InsertAt(group, place, result.Compose());
        stored.push_back({copy, result});
      }
    }
  }
  const int first = below(2);
  copies[first].Save();
  copies[1 - first].Save();
  for (const TScoreStore& copy : copies)
    Require(copy.Tag() == TScoreStore::LoadState::Unchanged,
            "a save in a writable folder succeeds");

  Require(Judge(ReadFile(path)).sound, "the merged file is sound");
  TScoreStore fresh(random, path);
  LoadOrFail(fresh);
  const TScoreRecord fifth = fresh.PlaceRecord(group, TScoreStore::kPlaces);
  for (const Stored& s : stored) {
    const std::vector<std::string>& seen = seenByClear[1 - s.copy];
    if (std::find(seen.begin(), seen.end(), s.result.Compose()) != seen.end()) continue;
    bool present = false;
    for (int place = 1; place <= TScoreStore::kPlaces; ++place)
      present = present || fresh.PlaceRecord(group, place) == s.result;
    Require(present || !s.result.RanksBefore(fifth),
            "a stored result that ranks within the five places is kept");
  }
}

}  // namespace

void ScoreFileEntry(Input bytes) {
  const std::string path = WorkFolder() + "/Scores.dat";
  WriteFile(path, Text(bytes));
  const Verdict verdict = Judge(Text(bytes));

  ScriptedRandom random;
  TScoreStore store(random, path);
  LoadOrFail(store);
  Require(store.FStamp() == verdict.stamp, "the stamp is the file's once its line was read");

  const std::string onDisk = ReadFile(path);
  if (verdict.sound) {
    Require(onDisk == Text(bytes), "a sound file is left as it is");
    for (int slot = 1; slot <= kRecordLines; ++slot)
      Require(store.FRecords()[slot] == verdict.records[slot - 1],
              "slot " + std::to_string(slot) + " holds the file's record");
    CheckSaveRoundTrip(store, path);
  } else {
    Require(onDisk == scorefile::EncodeFile({}, verdict.stamp),
            "a damaged file is replaced by the fresh empty file");
    for (int slot = 1; slot <= kRecordLines; ++slot)
      Require(store.FRecords()[slot].empty(), "a damaged file leaves every place empty");
  }
  CheckTwoCopiesMerge(Text(bytes), path);
}

}  // namespace tav::fuzz
