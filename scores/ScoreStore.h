#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>

#include "Random.h"
#include "ScoreFileFormat.h"
#include "ScoreRecord.h"

namespace tav {

// The score file could not be read, written or locked. what() is UTF-8 text for the user.
class ScoreFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The high-score table: ten groups of five places, kept in memory and in the score file (see
// ScoreFileFormat.h). Records are kept as their text (see TScoreRecord).
class TScoreStore {
 public:
  static constexpr int kGroups = 10;
  static constexpr int kPlaces = 5;
  static constexpr int kRecordSlots = kGroups * kPlaces;
  static_assert(kRecordSlots == scorefile::kRecordLines);

  // The values of Tag.
  static constexpr int kUnchanged = 0;  // loaded, and unchanged since last read or written
  static constexpr int kChanged = 1;    // changed, to be saved
  static constexpr int kNotLoaded = 2;  // not loaded yet

  // filePath is used as given; a relative path is resolved against the current folder at
  // every load and save. FStamp is set to today's day number here.
  explicit TScoreStore(RandomSource& random, std::string filePath = "Scores.dat");

  // Replaces the local date (a day number, see DayNumber) and sets FStamp from it at once.
  void SetDateSource(std::function<int()> today);
  // Replaces the clock that seeds the random source at load.
  void SetSeedSource(std::function<std::uint64_t()> seed);

  const std::string& FilePath() const { return filePath_; }

  int Tag = kNotLoaded;
  std::string FLastName;  // the name most recently stored; never saved
  scorefile::Key FKey{};
  std::int32_t FStamp = 0;
  std::array<std::string, kRecordSlots + 2> FRecords;  // slots 1 to 50, 51 scratch; 0 unused

  // Fills the key, reseeds the random source, reads the file into the slots and FStamp, and
  // replaces a missing or damaged file with an empty one. Sets Tag to kUnchanged. Any other I/O
  // error throws ScoreFileError and leaves Tag unchanged.
  void LoadScores();
  // Writes the empty file (50 empty lines, checksum 0, FStamp), replacing the old one at once.
  void CreateEmptyScoresFile();
  // Writes the slots when Tag is kChanged and sets it to kUnchanged; does nothing otherwise. The
  // file on disk is always either the old or the new one. Throws ScoreFileError (Tag stays
  // kChanged) when the file cannot be written or another copy of the game holds its lock.
  void Save();

  // Group 0 to 9, place 1 to 5; others throw std::out_of_range.
  const std::string& Record(int group, int place) const;
  // The record of a place, read. An empty place reads as no name, 0 and 0.
  TScoreRecord PlaceRecord(int group, int place) const;
  // The result a new one must beat to enter the group.
  TScoreRecord FifthPlace(int group) const { return PlaceRecord(group, kPlaces); }
  // Stores rec cut to 40 bytes. Does not touch Tag.
  void SetRecord(int group, int place, std::string rec);

  // The first place 1 to 5 of the group that the result goes before, or 0 when it beats none.
  int PlaceFor(int group, const TScoreRecord& result) const;
  // Moves places place..4 one down (place 5 falls out) and stores rec at place. No Tag change.
  void InsertAt(int group, int place, std::string rec);
  // Empties the five places of the group. No Tag change.
  void ClearGroup(int group);

  // Days from 30 December 1899 (day 0) to the given valid Gregorian date.
  static std::int32_t DayNumber(int year, int month, int day);

 private:
  static int Slot(int group, int place);
  // Reads the file once; false when it is damaged. Throws ScoreFileError on I/O errors.
  bool ReadScoresFile();
  void WriteScoresFile(const std::string& bytes);
  [[noreturn]] void ThrowFileError(const std::string& reason) const;

  RandomSource& random_;
  std::string filePath_;
  std::function<int()> today_;
  std::function<std::uint64_t()> seed_;
};

}  // namespace tav
