// Records, ranking and the table helpers of the score store; nothing here touches a file.
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>

#include "ScoreStore.h"

namespace tav {

void PrintTo(const TScoreRecord& record, std::ostream* os) {
  *os << '"' << record.name << "\" " << record.score << ' ' << record.time;
}

namespace {

const std::string kSep = "\xB0";

std::string Rec(const std::string& name, const std::string& score, const std::string& time) {
  return name + kSep + score + kSep + time;
}

// Every file ever written depends on these entries: they must never change.
TEST(ScoresKeyTest, KeyStreamIsFixedAndSpreadOverNineValues) {
  const scorefile::Key& key = scorefile::KeyStream();
  const std::map<int, int> pinned = {{1, -1}, {2, 4},     {3, 4},    {4, 2},   {5, 2},
                                     {6, -3}, {1000, -3}, {1999, 3}, {2000, 4}};
  for (const auto& [position, value] : pinned) EXPECT_EQ(key[position], value) << position;

  std::map<int, int> counts;
  for (int p = 1; p <= scorefile::kKeyLength; ++p) ++counts[key[p]];
  ASSERT_EQ(counts.size(), 9u);
  for (const auto& [value, count] : counts) {
    EXPECT_GE(value, -4);
    EXPECT_LE(value, 4);
    EXPECT_GT(count, 150) << value;  // 2000 / 9 is about 222
    EXPECT_LT(count, 300) << value;
  }

  ScriptedRandom random;
  EXPECT_EQ(TScoreStore(random).FKey(), key);
}

struct ParseCase {
  std::string rec;
  TScoreRecord read;
};

TEST(ScoresRecordTest, ParseRecordSplitsNameScoreAndTime) {
  const std::string name20 = "NNNNNNNNNNNNNNNNNNNN";
  const ParseCase cases[] = {
      {Rec("Anna", "150", "312"), {"Anna", 150, 312}},
      {"", {"", 0, 0}},                                               // an empty place
      {"Anna", {"Anna", 0, 0}},                                       // no separator
      {"Anna" + kSep + "150", {"Anna", 150, 0}},                      // no time
      {Rec("Bob", "", "5"), {"Bob", 0, 5}},                           // empty score text
      {Rec("Anna", "150", "312" + kSep + "x1"), {"Anna", 150, 312}},  // third separator
      {Rec("", "5", "7"), {"", 5, 7}},                                // empty name part
      {Rec("ABCDEFGHIJKLMNOPQRSTUVWXY", "1", "2"), {"ABCDEFGHIJKLMNOPQRST", 1, 2}},
      {Rec("Bob", "12345678901", "5"), {"Bob", 1234567890, 5}},  // only 10 digits count
      {Rec("Bob", "0007", "0"), {"Bob", 7, 0}},
      {Rec("Bob", "-5", "3"), {"Bob", -5, 3}},
      {Rec("Bob", "3", "-214748364"), {"Bob", 3, -214748364}},
      // Of a number text only the first 10 bytes count, the minus among them.
      {Rec("Bob", "3", "-2147483648"), {"Bob", 3, -214748364}},
      {Rec("\xC0\xED\xFF", "2147483647", "1"), {"\xC0\xED\xFF", 2147483647, 1}},
      // Exactly 40 bytes: read whole.
      {Rec(name20, "1234567890", "12345678"), {name20, 1234567890, 12345678}},
      // 42 bytes: only the first 40 are looked at, so the time text loses its last two digits.
      {Rec(name20, "1234567890", "1234567890"), {name20, 1234567890, 12345678}},
  };
  for (const ParseCase& c : cases) {
    SCOPED_TRACE(c.rec);
    EXPECT_EQ(TScoreRecord::ParseRecord(c.rec), c.read);
  }
}

TEST(ScoresRecordTest, ParseRecordThrowsOnTextThatIsNotAnInt32) {
  const std::string cases[] = {
      Rec("Bob", "12a", "5"),         Rec("Bob", "5", "x"),  Rec("Bob", "2147483648", "1"),
      Rec("Bob", "99999999999", "1"), Rec("Bob", "-", "1"),  Rec("Bob", " 5", "1"),
      Rec("Bob", "+5", "1"),          Rec("Bob", "5", "7 "), Rec("Bob", "5", "--7"),
  };
  for (const std::string& rec : cases) {
    SCOPED_TRACE(rec);
    EXPECT_THROW(TScoreRecord::ParseRecord(rec), ScoreConvertError);
  }
}

TEST(ScoresRecordTest, ComposeKeepsTheFormatParseRecordReads) {
  EXPECT_EQ((TScoreRecord{"Anna", 150, 312}.Compose()), Rec("Anna", "150", "312"));
  EXPECT_EQ((TScoreRecord{"ABCDEFGHIJKLMNOPQRSTUVWXY", 1, 2}.Compose()),
            Rec("ABCDEFGHIJKLMNOPQRST", "1", "2"));
  // A separator or a control byte in a name would break the record or the file's lines.
  EXPECT_EQ((TScoreRecord{"A" + kSep +
                              "n\rn\x1A"
                              "a",
                          3, 4}
                 .Compose()),
            Rec("Anna", "3", "4"));
  // A name of nothing the record can hold composes to an empty name part: an empty place.
  EXPECT_EQ((TScoreRecord{"\t" + kSep, 3, 4}.Compose()), Rec("", "3", "4"));
  // 20 + 1 + 10 + 1 + 10 bytes are cut to 40.
  EXPECT_EQ((TScoreRecord{"NNNNNNNNNNNNNNNNNNNN", 2147483647, 2147483647}.Compose()),
            Rec("NNNNNNNNNNNNNNNNNNNN", "2147483647", "21474836"));

  // Whatever fits reads back as it was, negative numbers of up to 10 bytes included.
  const TScoreRecord roundTrips[] = {
      {"\xC8\xE2\xE0\xED", 0, 59},
      {"Neg", -5, 3},
      {"Low", -999999999, 0},
      {"NNNNNNNNNNNNNNNNNNNN", 2147483647, 12345678},  // exactly 40 bytes
  };
  for (const TScoreRecord& record : roundTrips) {
    SCOPED_TRACE(record.name);
    EXPECT_LE(record.Compose().size(), TScoreRecord::kLength);
    EXPECT_EQ(TScoreRecord::ParseRecord(record.Compose()), record);
  }
}

TEST(ScoresRecordTest, StorableNameTrimsCleansAndCuts) {
  const std::pair<std::string, std::string> cases[] = {
      {"  Anna  ", "Anna"},
      {"\tAnna\x01\r\n", "Anna"},
      {"An" + kSep + "na", "Anna"},
      {" Anna Maria ", "Anna Maria"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXY", "ABCDEFGHIJKLMNOPQRST"},
      // Blanks inside the first 20 kept bytes stay; the cut comes after the trim.
      {"  ABCDEFGHIJKLMNOPQRS TUV  ", "ABCDEFGHIJKLMNOPQRS "},
      {"   \t ", ""},
      {"", ""},
  };
  for (const auto& [typed, stored] : cases) EXPECT_EQ(TScoreRecord::StorableName(typed), stored);
}

TEST(ScoresRankingTest, HigherScoreOrSameScoreInShorterTimeGoesFirst) {
  struct Case {
    int s, t, storedScore, storedTime;
    bool before;
  };
  const Case cases[] = {
      {10, 5, 10, 5, false},                         // a tie stays below
      {10, 4, 10, 5, true},                          // same score, shorter time
      {10, 6, 10, 5, false},                         // same score, longer time
      {11, 900, 10, 5, true},                        // higher score wins whatever the time
      {9, 0, 10, 5, false},   {0, 0, 0, 0, false},   // an empty place is 0 / 0
      {1, 99, 0, 0, true},    {-1, 0, 0, 0, false},  // a negative score beats no empty place
  };
  for (const Case& c : cases) {
    const TScoreRecord result{"New", c.s, c.t};
    const TScoreRecord stored{"Old", c.storedScore, c.storedTime};
    EXPECT_EQ(result.RanksBefore(stored), c.before)
        << c.s << "/" << c.t << " vs " << c.storedScore << "/" << c.storedTime;
  }
}

class ScoresTableTest : public ::testing::Test {
 protected:
  ScoresTableTest() {
    store_.SetRecord(3, 1, Rec("A", "100", "50"));
    store_.SetRecord(3, 2, Rec("B", "80", "20"));
    store_.SetRecord(3, 3, Rec("C", "80", "20"));
    store_.SetRecord(3, 4, Rec("D", "50", "10"));
    store_.SetRecord(2, 1, Rec("X", "1", "1"));
    store_.SetRecord(4, 5, Rec("Y", "1", "1"));
  }
  ScriptedRandom random_;
  TScoreStore store_{random_};
};

TEST_F(ScoresTableTest, PlaceForFollowsTheRankingDownTheGroup) {
  EXPECT_EQ(store_.PlaceFor(3, {"", 101, 999}), 1);
  EXPECT_EQ(store_.PlaceFor(3, {"", 80, 19}), 2);
  EXPECT_EQ(store_.PlaceFor(3, {"", 80, 20}), 4);  // below both equal results
  EXPECT_EQ(store_.PlaceFor(3, {"", 1, 500}), 5);  // the empty fifth place counts as 0 / 0
  EXPECT_EQ(store_.PlaceFor(3, {"", 0, 0}), 0);
  EXPECT_EQ(store_.PlaceFor(0, {"", 0, 0}), 0);  // an empty group takes no zero result
}

TEST_F(ScoresTableTest, PlaceRecordAndFifthPlaceReadTheStoredText) {
  EXPECT_EQ(store_.PlaceRecord(3, 2), (TScoreRecord{"B", 80, 20}));
  EXPECT_EQ(store_.FifthPlace(3), TScoreRecord{});  // empty: no name, 0 and 0
  EXPECT_EQ(store_.FifthPlace(4), (TScoreRecord{"Y", 1, 1}));
}

TEST_F(ScoresTableTest, InsertAtPushesTheFifthPlaceOutOfItsGroupOnly) {
  store_.SetRecord(3, 5, Rec("E", "40", "1"));
  store_.InsertAt(3, 2, Rec("New", "90", "7"));
  EXPECT_EQ(store_.Record(3, 1), Rec("A", "100", "50"));
  EXPECT_EQ(store_.Record(3, 2), Rec("New", "90", "7"));
  EXPECT_EQ(store_.Record(3, 3), Rec("B", "80", "20"));
  EXPECT_EQ(store_.Record(3, 4), Rec("C", "80", "20"));
  EXPECT_EQ(store_.Record(3, 5), Rec("D", "50", "10"));
  EXPECT_EQ(store_.Record(4, 1), "");
  EXPECT_EQ(store_.Record(2, 1), Rec("X", "1", "1"));

  store_.InsertAt(3, 5, std::string(45, 'z'));
  EXPECT_EQ(store_.Record(3, 5), std::string(40, 'z'));
  EXPECT_EQ(store_.Record(3, 4), Rec("C", "80", "20"));
  EXPECT_EQ(store_.Tag(), TScoreStore::LoadState::NotLoaded);
}

TEST_F(ScoresTableTest, ClearGroupEmptiesOnlyThatGroup) {
  store_.ClearGroup(3);
  for (int place = 1; place <= 5; ++place) EXPECT_EQ(store_.Record(3, place), "");
  EXPECT_EQ(store_.Record(2, 1), Rec("X", "1", "1"));
  EXPECT_EQ(store_.Record(4, 5), Rec("Y", "1", "1"));
  // Groups map onto slots g * 5 + p.
  EXPECT_EQ(store_.FRecords()[11], Rec("X", "1", "1"));
  EXPECT_EQ(store_.FRecords()[25], Rec("Y", "1", "1"));
}

TEST_F(ScoresTableTest, GroupAndPlaceOutsideTheTableThrow) {
  EXPECT_THROW(store_.Record(10, 1), std::out_of_range);
  EXPECT_THROW(store_.Record(0, 0), std::out_of_range);
  EXPECT_THROW(store_.SetRecord(-1, 1, "x"), std::out_of_range);
  EXPECT_THROW(store_.InsertAt(3, 6, "x"), std::out_of_range);
  EXPECT_EQ(store_.Record(3, 4), Rec("D", "50", "10"));
}

TEST(ScoresDateTest, DayNumberCountsFrom30December1899) {
  EXPECT_EQ(TScoreStore::DayNumber(1899, 12, 30), 0);
  EXPECT_EQ(TScoreStore::DayNumber(1899, 12, 31), 1);
  EXPECT_EQ(TScoreStore::DayNumber(1900, 3, 1), 61);  // 1900 is not a leap year
  EXPECT_EQ(TScoreStore::DayNumber(2000, 1, 1), 36526);
  EXPECT_EQ(TScoreStore::DayNumber(2024, 2, 29), 45351);

  ScriptedRandom random;
  TScoreStore store(random);
  store.SetDateSource([] { return 45351; });
  EXPECT_EQ(store.FStamp(), 45351);
}

}  // namespace
}  // namespace tav
