#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "Random.h"

namespace tav {

// A score or time text of a record that is not a decimal integer fitting 32 bits.
class ScoreConvertError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The score file could not be read, written or locked. what() is UTF-8 text for the user.
class ScoreFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The high-score table: ten groups of five places, kept in memory and in a scrambled,
// checksummed text file. Text is Windows-1251 bytes, one byte per character; the store never
// converts it. A record is name, separator 0xB0, score, separator, time, at most 40 bytes.
//
// File layout: 52 lines ended by CR LF. Lines 1 to 50 hold slots 1 to 50, each byte shifted by
// its entry of a fixed key stream; line 51 is the signed checksum of the plain record bytes and
// line 52 the stamp, the day the file was first created.
class TScoreStore {
 public:
  static constexpr int kGroups = 10;
  static constexpr int kPlaces = 5;
  static constexpr int kRecordSlots = kGroups * kPlaces;
  static constexpr std::size_t kRecordLength = 40;
  static constexpr std::size_t kNameLength = 20;
  static constexpr int kKeyLength = 2000;
  static constexpr char kSeparator = '\xB0';
  // Weight of a byte whose key entry is 0; part of the file format, never change it.
  static constexpr std::uint32_t kZeroKeyMultiplier = 1009;

  using Key = std::array<std::int8_t, kKeyLength + 1>;

  // filePath is used as given; a relative path is resolved against the current folder at
  // every load and save. FStamp is set to today's day number here.
  explicit TScoreStore(RandomSource& random, std::string filePath = "Scores.dat");

  // Replaces the local date (a day number, see DayNumber) and sets FStamp from it at once.
  void SetDateSource(std::function<int()> today);
  // Replaces the clock that seeds the random source at load.
  void SetSeedSource(std::function<std::uint64_t()> seed);

  const std::string& FilePath() const { return FFilePath; }

  int Tag = 2;            // 2 not loaded yet, 0 loaded and unchanged, 1 changed and to be saved
  std::string FLastName;  // the name most recently stored; never saved
  Key FKey{};             // positions 1 to 2000, each -4 to 4; index 0 unused
  std::int32_t FStamp = 0;
  std::array<std::string, kRecordSlots + 2> FRecords;  // slots 1 to 50, 51 scratch; 0 unused

  // The fixed key stream. Every file ever written depends on it.
  static const Key& KeyStream();

  // Splits a record (only its first 40 bytes count) into a name of at most 20 bytes, score and
  // time. Empty texts give 0; a text that is not a decimal integer fitting int32 throws
  // ScoreConvertError. Records read by LoadScores never throw.
  static void ParseRecord(std::string_view rec, std::string& name, std::int32_t& score,
                          std::int32_t& time);

  // Fills the key, reseeds the random source, reads the file into the slots and FStamp, and
  // replaces a missing or damaged file with an empty one. Sets Tag to 0. Any other I/O error
  // throws ScoreFileError and leaves Tag unchanged.
  void LoadScores();
  // Writes the empty file (50 empty lines, checksum 0, FStamp), replacing the old one at once.
  void CreateEmptyScoresFile();
  // Writes the slots when Tag is 1 and sets Tag to 0; does nothing otherwise. The file on disk
  // is always either the old or the new one. Throws ScoreFileError (Tag stays 1) when the file
  // cannot be written or another copy of the game holds its lock.
  void Save();

  // The exact bytes of a file with these plain record lines (at most 50, each cut to 40 bytes;
  // missing lines are empty) and this stamp.
  static std::string EncodeFile(std::span<const std::string> recordLines, std::int32_t stamp);

  // Group 0 to 9, place 1 to 5; others throw std::out_of_range.
  const std::string& Record(int group, int place) const;
  // Stores rec cut to 40 bytes. Does not touch Tag.
  void SetRecord(int group, int place, std::string rec);

  // The record of a result: the name without bytes below 32 and separators, cut to 20 bytes,
  // then separator, score, separator, time, cut to 40 bytes. Score and time are not negative.
  static std::string ComposeRecord(std::string_view name, std::int32_t score, std::int32_t time);
  // A typed name as it is stored: bytes below 32 and separators dropped, blanks trimmed at both
  // ends, cut to 20 bytes. Empty means the result is dropped.
  static std::string StorableName(std::string_view typed);

  // True when a result (s, t) goes before a stored place: a higher score, or the same score in
  // a strictly shorter time.
  static bool RanksBefore(int s, int t, int storedScore, int storedTime);
  // The first place 1 to 5 of the group that (score, time) goes before, or 0 when it beats none.
  // An empty place counts as score 0 and time 0.
  int PlaceFor(int group, int score, int time) const;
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

  RandomSource& FRandom;
  std::string FFilePath;
  std::function<int()> FToday;
  std::function<std::uint64_t()> FSeed;
};

}  // namespace tav
