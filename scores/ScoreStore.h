#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "Random.h"
#include "ScoreFileFormat.h"
#include "ScoreRecord.h"

namespace tav::scorefile {
class FileFailure;
class NotAFile;
}  // namespace tav::scorefile

namespace tav {

// The score file could not be read, written or locked. what() is UTF-8 text for the user.
class ScoreFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The high-score table: ten groups of five places, kept in memory and in the score file (see
// ScoreFileFormat.h). Records are kept as their text (see TScoreRecord).
//
// Several copies of the game may share one file. A save therefore merges: under a lock beside
// the file it reads the table now on disk, applies what this copy changed since it loaded (in
// order), and writes the result. A damaged file (or one too large to be a score file) is moved
// aside to "<file>.damaged" before it is replaced. The file is only read or written while it is a
// regular file; when something else stands at its path, the table of this run lives in memory
// only, and the player is told once (TakeNotice).
//
// The game always plays: a file that cannot be read, or cannot be created or replaced, leaves the
// run with the table it could read (empty when none), and the player is told once. Changes that
// a save could not write stay pending, and every later save tries them again.
class TScoreStore {
 public:
  static constexpr int kGroups = 10;
  static constexpr int kPlaces = 5;
  static constexpr int kRecordSlots = kGroups * kPlaces;
  static_assert(kRecordSlots == scorefile::kRecordLines);
  // A larger file is damaged without being read: far above any score file in use (the program
  // writes at most 2126 bytes), and small enough to be read in an instant.
  static constexpr std::size_t kLargestFile = 64 * 1024;

  // Where the table stands (see Tag).
  enum class LoadState {
    Unchanged,  // loaded, and nothing waits to be saved
    Changed,    // loaded, and a change of this copy's waits to be saved
    NotLoaded,  // not loaded yet
  };

  // filePath is used as given; a relative path is resolved against the current folder at
  // every load and save. FStamp is set to today's day number here.
  explicit TScoreStore(RandomSource& random, std::string filePath = "Scores.dat");

  // Replaces the local date (a day number, see DayNumber) and sets FStamp from it at once.
  void SetDateSource(std::function<int()> today);
  // Replaces the clock that seeds the random source at load.
  void SetSeedSource(std::function<std::uint64_t()> seed);

  const std::string& FilePath() const { return filePath_; }

  using Slots = std::array<std::string, kRecordSlots + 2>;

  TScoreStore(const TScoreStore&) = delete;
  TScoreStore& operator=(const TScoreStore&) = delete;

  // Changed exactly while a change made through SetRecord, InsertAt, EnterResult or ClearGroup
  // has not been written yet.
  LoadState Tag() const;
  // The name most recently entered (EnterResult); never saved.
  const std::string& FLastName() const { return lastName_; }
  // The key stream of the file.
  const scorefile::Key& FKey() const { return scorefile::KeyStream(); }
  // The file's stamp: today's day number until a file is read.
  std::int32_t FStamp() const { return stamp_; }
  // Slots 1 to 50, 51 scratch; 0 unused.
  const Slots& FRecords() const { return records_; }

  // Reseeds the random source, reads the file into the table and FStamp, and replaces a missing
  // or damaged file with an empty one (moving a damaged one aside). Never throws: the table is
  // loaded afterwards, empty when the file could not be read (or was missing or damaged and
  // could not be replaced), with a notice for the player. When something other than a regular
  // file stands at the path, the table is kept in memory only.
  void LoadScores();
  // Writes the empty file (50 empty lines, checksum 0, FStamp), replacing the old one at once.
  void CreateEmptyScoresFile();
  // When a change is pending: merges this copy's changes into the table on disk, writes it and
  // takes it as the table in memory; nothing is pending afterwards. Does nothing otherwise. The
  // file on disk is always either the old or the new one. A result that no longer ranks among
  // those on disk is left out, and the player is told (TakeNotice). Throws ScoreFileError (the
  // changes stay pending) when the file cannot be written or another copy of the game holds its
  // lock. When something other than a regular file is found at the path, the table turns
  // memory-only and the player is told (TakeNotice); the changes stay pending, and every later
  // save throws while it stands there.
  void Save();
  // Takes the table as it stands on disk now, with this copy's pending changes on top, as a save
  // would merge them: another copy may have saved since. Nothing is written; a file that cannot
  // be read as a sound table leaves the table in memory as it is.
  void Refresh();
  // Forgets the changes that are pending (the player chose to quit without them); the table in
  // memory stays as it is.
  void DropPendingChanges();

  // False once the table lives in memory only, because something other than a regular file
  // stands at the path.
  bool KeepsFile() const { return keepsFile_; }
  // The message for the player why the table is not read from or written to the file as usual,
  // once; nothing afterwards.
  std::optional<std::string> TakeNotice();

  // Group 0 to 9, place 1 to 5; others throw std::out_of_range.
  const std::string& Record(int group, int place) const;
  // The record of a place, read. An empty place reads as no name, 0 and 0.
  TScoreRecord PlaceRecord(int group, int place) const;
  // The result a new one must beat to enter the group.
  TScoreRecord FifthPlace(int group) const { return PlaceRecord(group, kPlaces); }
  // Stores rec cut to 40 bytes in the place, whatever stood there.
  void SetRecord(int group, int place, std::string rec);

  // The first place 1 to 5 of the group that the result goes before, or 0 when it beats none.
  int PlaceFor(int group, const TScoreRecord& result) const;
  // Moves places place..4 one down (place 5 falls out) and stores rec at place. A save ranks it
  // anew among the results on disk.
  void InsertAt(int group, int place, std::string rec);
  // Stores a new result with its name at the place (as InsertAt) and keeps the name as FLastName.
  void EnterResult(int group, int place, const TScoreRecord& result);
  // Empties the five places of the group. A save removes from the group on disk the results that
  // stood here, and no others.
  void ClearGroup(int group);

  // Days from 30 December 1899 (day 0) to the given valid Gregorian date.
  static std::int32_t DayNumber(int year, int month, int day);

 private:
  // One change of the table since it was loaded or saved.
  struct Change {
    enum class Kind { Stored, Set, Cleared };
    Kind kind;
    int group;
    int place;                              // Set
    std::string rec;                        // Stored, Set
    std::array<std::string, kPlaces> seen;  // Cleared: the group as this copy had it
  };
  // The file as it stands now.
  struct Disk;

  static int Slot(int group, int place);
  static int PlaceIn(const Slots& table, int group, const TScoreRecord& result);
  static void InsertInto(Slots& table, int group, int place, std::string rec);
  // False when a stored result no longer ranks in the table, and so is left out.
  static bool Apply(Slots& table, const Change& change);
  // The player is told which results a save left out: the table on disk had better ones.
  void TellOutranked(const std::vector<std::string>& records);

  Disk ReadDisk() const;
  // Under the lock: reads the file, replacing it with an empty one when it is missing or
  // damaged, until it reads sound (or is not a regular file).
  Disk SettleDisk();
  void MoveDamagedAside() const;
  // Replaces the file; `movedAside`: a damaged one was just moved aside, whose permissions the
  // new file takes.
  void WriteTable(const std::string& bytes, bool movedAside = false) const;
  // The message of a failed save, naming the file with its folder and what the player can do.
  std::string NotSaved(const scorefile::FileFailure& failure) const;
  // Empties the five places of every group (in memory only).
  void EmptyTable();
  // From now on nothing is read from or written to the file; the player is told why once.
  void KeepInMemoryOnly(const scorefile::NotAFile& why);
  // The same at load: the run starts with an empty table.
  void StartInMemory(const scorefile::NotAFile& why);
  // The file could not be read, or not be replaced when it had to be: the run starts with an
  // empty table, still tied to the file, and the player is told once why.
  void StartUnread(const scorefile::FileFailure& why);
  void StartUnwritable(const scorefile::FileFailure& why);
  // Notes a change of this copy's for the merge at the next save.
  void Remember(Change change);

  RandomSource& random_;
  std::string filePath_;
  bool loaded_ = false;
  std::string lastName_;
  std::int32_t stamp_ = 0;
  Slots records_;
  std::function<int()> today_;
  std::function<std::uint64_t()> seed_;
  std::vector<Change> changes_;
  bool keepsFile_ = true;
  std::optional<std::string> notice_;
};

}  // namespace tav
