// The score file on disk: format, damage detection, replacement and safe writing. Every test
// works on real files in a temporary folder of its own.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QTemporaryDir>
#include <cerrno>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#ifdef __linux__
#include "PosixObstacles.h"
#endif

#include "ScoreStore.h"

namespace tav {
namespace {

const std::string kSep = "\xB0";

std::string Rec(const std::string& name, const std::string& score, const std::string& time) {
  return name + kSep + score + kSep + time;
}

// Plain record lines of a well-filled table: Cyrillic and high bytes (that wrap when
// scrambled), a full 40-byte record, the largest numbers, and empty places between.
std::array<std::string, 50> SampleRecords() {
  std::array<std::string, 50> lines;
  lines[0] = Rec("Anna", "150", "312");
  lines[1] = Rec("\xC8\xE2\xE0\xED \xCF\xE5\xF2\xF0\xEE\xE2", "99", "1");
  lines[4] = Rec("NNNNNNNNNNNNNNNNNNNN", "1234567890", "12345678");
  lines[16] = Rec("\xFF\xFE\xFD", "0", "0");
  lines[32] = Rec("Zed", "2147483647", "2147483647");
  lines[49] = Rec("Last", "7", "7");
  return lines;
}

// The empty file, spelled out byte by byte rather than through the writer.
std::string FreshFile(int stamp) {
  std::string bytes;
  for (int i = 0; i < 50; ++i) bytes += "\r\n";
  return bytes + "0\r\n" + std::to_string(stamp) + "\r\n";
}

std::vector<std::string> SplitLines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(bytes.substr(start, end - start));
  if (start < bytes.size()) lines.push_back(bytes.substr(start));
  return lines;
}

std::string JoinLines(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  return bytes;
}

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
  for (std::size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size())
    text.replace(at, from.size(), to);
  return text;
}

// The first key position in [first, last] whose own entry and mirrored entry pass the test.
int FindPosition(int first, int last, const std::function<bool(int own, int mirrored)>& wanted) {
  const scorefile::Key& key = scorefile::KeyStream();
  for (int p = first; p <= last; ++p)
    if (wanted(key[p], key[2001 - p])) return p;
  return 0;
}

class ScoresFileTest : public ::testing::Test {
 protected:
  static constexpr int kToday = 45123;
  static constexpr int kFileStamp = 40000;
  static constexpr std::uint64_t kSeed = 0xC10C;

  ScoresFileTest() { Configure(store_); }

  static void Configure(TScoreStore& store, int today = kToday) {
    store.SetDateSource([today] { return today; });
    store.SetSeedSource([] { return kSeed; });
  }

  std::string ReadBytes() const {
    QFile file(QString::fromStdString(path_));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path_;
    return file.readAll().toStdString();
  }

  void WriteBytes(const std::string& bytes) const {
    QFile file(QString::fromStdString(path_));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
  }

  // Loads the file in a store of its own, as the next run of the game would.
  std::unique_ptr<TScoreStore> LoadedCopy(int today = kToday + 7) {
    auto copy = std::make_unique<TScoreStore>(random_, path_);
    Configure(*copy, today);
    copy->LoadScores();
    return copy;
  }

  static void ExpectSlots(const TScoreStore& store, const std::array<std::string, 50>& lines) {
    for (int slot = 1; slot <= 50; ++slot)
      EXPECT_EQ(store.FRecords()[slot], lines[slot - 1]) << slot;
  }

  void SaveRecords(const std::array<std::string, 50>& lines) {
    for (int slot = 1; slot <= 50; ++slot)
      store_.SetRecord((slot - 1) / 5, (slot - 1) % 5 + 1, lines[slot - 1]);
    store_.Save();
  }

  QTemporaryDir dir_;
  std::string path_ = dir_.filePath("Scores.dat").toStdString();
  ScriptedRandom random_;
  TScoreStore store_{random_, path_};
};

TEST_F(ScoresFileTest, FirstRunCreatesTheFreshFileAndSeedsTheRandomSource) {
  ASSERT_EQ(store_.FStamp(), kToday);
  store_.LoadScores();
  EXPECT_EQ(ReadBytes(), FreshFile(kToday));
  EXPECT_EQ(store_.Tag(), TScoreStore::LoadState::Unchanged);
  EXPECT_EQ(random_.lastSeed, kSeed);
  ExpectSlots(store_, {});
  // A later run reads the day of the file's making back, not its own.
  EXPECT_EQ(LoadedCopy()->FStamp(), kToday);
}

TEST_F(ScoresFileTest, SavedFileLoadsBackWithTheSameSlotsAndStamp) {
  store_.LoadScores();
  SaveRecords(SampleRecords());
  EXPECT_EQ(store_.Tag(), TScoreStore::LoadState::Unchanged);

  const auto copy = LoadedCopy();
  ExpectSlots(*copy, SampleRecords());
  EXPECT_EQ(copy->FStamp(), kToday);  // the file's day, not the day of the second run
  EXPECT_EQ(copy->Tag(), TScoreStore::LoadState::Unchanged);
}

// Nothing but the changes themselves marks the table for saving: each kind of change leaves it
// pending until a save has written it, and a save with nothing pending writes nothing.
TEST_F(ScoresFileTest, SaveIsPendingExactlyWhileAChangeIsUnwritten) {
  WriteBytes(scorefile::EncodeFile(std::vector<std::string>{Rec("Old", "9", "9")}, kFileStamp));
  const std::string anna = Rec("Anna", "10", "2");
  const struct {
    const char* name;
    std::function<void(TScoreStore&)> change;
    std::string firstPlace;  // on disk afterwards
  } changes[] = {
      {"SetRecord", [&](TScoreStore& s) { s.SetRecord(0, 1, anna); }, anna},
      {"InsertAt", [&](TScoreStore& s) { s.InsertAt(0, 1, anna); }, anna},
      {"EnterResult",
       [](TScoreStore& s) {
         s.EnterResult(0, 1, {"Anna", 10, 2});
       },
       anna},
      {"ClearGroup", [](TScoreStore& s) { s.ClearGroup(0); }, ""},
  };
  const std::string old = ReadBytes();
  for (const auto& c : changes) {
    SCOPED_TRACE(c.name);
    WriteBytes(old);
    TScoreStore store(random_, path_);
    Configure(store);
    store.LoadScores();
    store.Save();
    EXPECT_EQ(store.Tag(), TScoreStore::LoadState::Unchanged);
    EXPECT_EQ(ReadBytes(), old) << "nothing pending, nothing written";

    c.change(store);
    EXPECT_EQ(store.Tag(), TScoreStore::LoadState::Changed);
    store.Save();
    EXPECT_EQ(store.Tag(), TScoreStore::LoadState::Unchanged);
    EXPECT_EQ(LoadedCopy()->Record(0, 1), c.firstPlace);

    // Written once: removing the file and saving again brings nothing back.
    ASSERT_TRUE(QFile::remove(QString::fromStdString(path_)));
    store.Save();
    EXPECT_FALSE(QFile::exists(QString::fromStdString(path_)));
  }
}

// Pins the whole format: key, scrambling, checksum (including a zero key entry at position 20)
// and layout. Files written by earlier builds must keep loading, so this must never change.
TEST_F(ScoresFileTest, SavedBytesArePinned) {
  using namespace std::string_literals;
  const std::string anna = Rec("Anna", "150", "312");  // key positions 1 to 12
  const std::string bobby =
      Rec("B\xFF"
          "bby",
          "5", "7");  // 13 to 21; 0xFF wraps to 0
  Configure(store_, 45000);
  store_.LoadScores();
  store_.SetRecord(0, 2, anna);
  store_.SetRecord(0, 3, Rec("", "5", "7"));  // empty name part: an empty line
  store_.SetRecord(0, 4, bobby);
  store_.Save();

  const std::vector<std::string> lines = SplitLines(ReadBytes());
  ASSERT_EQ(lines.size(), 52u);
  EXPECT_EQ(lines[0], "");
  // Empty lines leave the key position alone: Anna's first byte uses key entry 1.
  EXPECT_EQ(lines[1][0], static_cast<char>('A' + scorefile::KeyStream()[1]));
  EXPECT_EQ(lines[1],
            "@rrc\xB2.4,\xAD"
            "4-4");
  EXPECT_EQ(lines[2], "");
  EXPECT_EQ(lines[3],
            "A\0_ew\xB4"
            "9\xB0;"s);
  EXPECT_EQ(lines[50], "93742");
  EXPECT_EQ(lines[51], "45000");
  EXPECT_EQ(ReadBytes(),
            scorefile::EncodeFile(std::vector<std::string>{"", anna, "", bobby}, 45000));
  const auto copy = LoadedCopy();
  EXPECT_EQ(copy->FRecords()[3], "");
  EXPECT_EQ(copy->FRecords()[4], bobby);
}

struct DamageCase {
  const char* what;
  std::function<std::string(const std::string& sound)> damage;
  int stampAfter;  // the stamp of the replacement file
};

TEST_F(ScoresFileTest, DamagedFileIsReplacedByAnEmptyOne) {
  constexpr int kOwn = kFileStamp;
  constexpr int kNew = kToday;
  const auto withLine = [](int index, std::string text) {
    return [index, text](const std::string& sound) {
      std::vector<std::string> lines = SplitLines(sound);
      lines[index] = text;
      return JoinLines(lines);
    };
  };
  const auto withRecord = [](std::string rec) {
    return [rec](const std::string&) {
      std::array<std::string, 50> lines = SampleRecords();
      lines[7] = rec;
      return scorefile::EncodeFile(lines, kFileStamp);
    };
  };
  // A byte of Anna's name whose key entry and mirrored entry are both non-zero.
  const int both = FindPosition(1, 4, [](int own, int mirrored) { return own && mirrored; });
  ASSERT_NE(both, 0);

  const DamageCase cases[] = {
      {"empty file", [](const std::string&) { return std::string(); }, kNew},
      {"51 lines",
       [](const std::string& s) {
         std::vector<std::string> lines = SplitLines(s);
         lines.pop_back();
         return JoinLines(lines);
       },
       kNew},
      {"53 lines", [](const std::string& s) { return s + "\r\n"; }, kOwn},
      {"53 lines with text", [](const std::string& s) { return s + "x"; }, kOwn},
      {"line 51 not a number", withLine(50, "12a"), kNew},
      {"line 51 empty", withLine(50, ""), kNew},
      {"line 51 beyond int32", withLine(50, "2147483648"), kNew},
      {"line 51 lowest int32", withLine(50, "-2147483648"), kOwn},
      {"line 52 not a number", withLine(51, "4000O"), kNew},
      {"line 52 beyond int32", withLine(51, "99999999999"), kNew},
      {"checksum off by one",
       [](const std::string& s) {
         std::vector<std::string> lines = SplitLines(s);
         lines[50] = std::to_string(std::stoi(lines[50]) + 1);
         return JoinLines(lines);
       },
       kOwn},
      {"record byte changed",
       [both](std::string s) {
         ++s[both - 1];
         return s;
       },
       kOwn},
      {"score not a number", withRecord(Rec("Bob", "1x", "5")), kOwn},
      {"score beyond int32", withRecord(Rec("Bob", "2147483648", "5")), kOwn},
      {"time beyond int32", withRecord(Rec("Bob", "5", "99999999999")), kOwn},
      {"Ctrl-Z inside", [](std::string s) { return s.insert(200, "\x1A"); }, kNew},
      {"LF-only line ends", [](const std::string& s) { return ReplaceAll(s, "\r\n", "\n"); }, kNew},
  };
  const std::string sound = scorefile::EncodeFile(SampleRecords(), kFileStamp);
  for (const DamageCase& c : cases) {
    SCOPED_TRACE(c.what);
    WriteBytes(c.damage(sound));
    TScoreStore store(random_, path_);
    Configure(store);
    store.LoadScores();
    EXPECT_EQ(store.Tag(), TScoreStore::LoadState::Unchanged);
    ExpectSlots(store, {});
    EXPECT_EQ(store.FStamp(), c.stampAfter);
    EXPECT_EQ(ReadBytes(), FreshFile(c.stampAfter));
    // The damaged bytes are kept beside it.
    QFile copy(QString::fromStdString(path_ + ".damaged"));
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll().toStdString(), c.damage(sound));
  }
}

TEST_F(ScoresFileTest, LineEndRulesKeepASoundFileSound) {
  const std::pair<const char*, std::function<std::string(const std::string&)>> cases[] = {
      {"unchanged", [](const std::string& s) { return s; }},
      {"CR-only line ends", [](const std::string& s) { return ReplaceAll(s, "\r\n", "\r"); }},
      {"no line end after the stamp",
       [](const std::string& s) { return s.substr(0, s.size() - 2); }},
      {"Ctrl-Z after the stamp",
       [](const std::string& s) {
         return s +
                "\x1A"
                "garbage\r\n";
       }},
      // Line 5 holds a 40-byte record: the reader takes its first 40 bytes only.
      {"record line longer than 40 bytes",
       [](const std::string& s) {
         std::vector<std::string> lines = SplitLines(s);
         lines[4] += "overlong\n tail";
         return JoinLines(lines);
       }},
  };
  const std::string sound = scorefile::EncodeFile(SampleRecords(), kFileStamp);
  for (const auto& [what, change] : cases) {
    SCOPED_TRACE(what);
    const std::string bytes = change(sound);
    WriteBytes(bytes);
    TScoreStore store(random_, path_);
    Configure(store);
    store.LoadScores();
    ExpectSlots(store, SampleRecords());
    EXPECT_EQ(store.FStamp(), kFileStamp);
    EXPECT_EQ(ReadBytes(), bytes);  // a sound file is left as it is
  }
}

TEST_F(ScoresFileTest, LoneLineFeedIsAnOrdinaryRecordByte) {
  // The plain byte that scrambles to LF at key position 2.
  const char toLineFeed = static_cast<char>(10 - scorefile::KeyStream()[2]);
  std::array<std::string, 50> lines{};
  lines[0] = "A" + std::string(1, toLineFeed) + "B" + kSep + "1" + kSep + "2";
  lines[1] = Rec("Next", "3", "4");
  const std::string bytes = scorefile::EncodeFile(lines, kFileStamp);
  ASSERT_EQ(bytes[1], '\n');
  WriteBytes(bytes);

  store_.LoadScores();
  ExpectSlots(store_, lines);
  EXPECT_EQ(store_.FStamp(), kFileStamp);
}

TEST_F(ScoresFileTest, NegativeChecksumIsWrittenAndReadWithItsMinus) {
  // Look for a record whose checksum is negative, then write and read it the usual way.
  std::array<std::string, 50> lines{};
  const auto checksumLine = [](const std::string& bytes) { return SplitLines(bytes)[50]; };
  const auto findNegative = [&] {
    for (int length = 1; length <= 20; ++length) {
      for (int score = 0; score < 100; ++score) {
        lines[0] = Rec(std::string(length, 'A'), std::to_string(score), "312");
        if (checksumLine(scorefile::EncodeFile(lines, kToday)).starts_with("-")) return true;
      }
    }
    return false;
  };
  ASSERT_TRUE(findNegative());
  store_.LoadScores();
  SaveRecords(lines);
  EXPECT_TRUE(checksumLine(ReadBytes()).starts_with("-")) << checksumLine(ReadBytes());
  ExpectSlots(*LoadedCopy(), lines);
}

TEST_F(ScoresFileTest, ChecksumIgnoresBytesWhoseMirroredKeyIsZero) {
  // Fill every slot with 40 bytes, so key position p sits at byte (p - 1) % 40 of line
  // (p - 1) / 40 + 1, and pick positions inside the name parts.
  std::array<std::string, 50> lines;
  lines.fill(Rec("NNNNNNNNNNNNNNNNNNNN", "1234567890", "12345678"));
  const scorefile::Key& key = scorefile::KeyStream();
  int unweighted = 0;
  int weighted = 0;
  for (int p = 1; p <= 2000; ++p) {
    if ((p - 1) % 40 >= 20) continue;
    if (!unweighted && key[p] != 0 && key[2001 - p] == 0) unweighted = p;
    if (!weighted && key[p] != 0 && key[2001 - p] != 0) weighted = p;
  }
  ASSERT_NE(unweighted, 0);
  ASSERT_NE(weighted, 0);
  const auto fileOffset = [](int p) { return (p - 1) / 40 * 42 + (p - 1) % 40; };

  store_.LoadScores();
  SaveRecords(lines);
  const std::string saved = ReadBytes();

  std::string changed = saved;
  ++changed[fileOffset(unweighted)];  // N becomes O in the plain text
  WriteBytes(changed);
  lines[(unweighted - 1) / 40][(unweighted - 1) % 40] = 'O';
  ExpectSlots(*LoadedCopy(), lines);

  changed = saved;
  ++changed[fileOffset(weighted)];
  WriteBytes(changed);
  ExpectSlots(*LoadedCopy(), {});
}

TEST_F(ScoresFileTest, SaveBlockedByAnotherCopyKeepsTheOldFileAndTheChanges) {
  store_.LoadScores();
  SaveRecords(SampleRecords());
  const std::string old = ReadBytes();

  QLockFile otherCopy(QString::fromStdString(path_ + ".lock"));
  ASSERT_TRUE(otherCopy.tryLock(0));
  store_.SetRecord(9, 5, Rec("Late", "1", "1"));
  try {
    store_.Save();
    FAIL() << "Save wrote past the lock";
  } catch (const ScoreFileError& e) {
    EXPECT_NE(std::string(e.what()).find("пишет другая копия"), std::string::npos) << e.what();
  }
  EXPECT_EQ(store_.Tag(), TScoreStore::LoadState::Changed);
  EXPECT_EQ(ReadBytes(), old);
  EXPECT_THROW(store_.CreateEmptyScoresFile(), ScoreFileError);
  EXPECT_EQ(ReadBytes(), old);

  otherCopy.unlock();
  store_.Save();
  EXPECT_EQ(store_.Tag(), TScoreStore::LoadState::Unchanged);
  EXPECT_EQ(LoadedCopy()->Record(9, 5), Rec("Late", "1", "1"));
}

#ifdef __linux__
// A write that fails half-way (here: the process may not grow files past 100 bytes, which
// holds for root too) must leave the old file whole.
TEST_F(ScoresFileTest, SaveThatFailsPartWayKeepsTheOldFile) {
  store_.LoadScores();
  const std::string old = ReadBytes();
  ASSERT_GT(old.size(), 100u);

  store_.SetRecord(0, 1, Rec("Anna", "150", "312"));
  std::string message;
  try {
    const testing::FileSizeLimit limit;
    store_.Save();
  } catch (const ScoreFileError& e) {
    message = e.what();
  }

  // The reason reaches the user, in the interface's language.
  EXPECT_NE(message.find("нет места"), std::string::npos) << message;

  EXPECT_EQ(store_.Tag(), TScoreStore::LoadState::Changed);
  EXPECT_EQ(ReadBytes(), old);
  EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files), QStringList{"Scores.dat"});
}
#endif

// The table of a run that cannot reach its file is empty, and what the player does with it
// stays pending until a save can write it.
TEST_F(ScoresFileTest, MissingFolderStartsEmptyAndKeepsChangesPendingUntilItIsThere) {
  const std::string path = dir_.filePath("missing/Scores.dat").toStdString();
  TScoreStore nowhere(random_, path);
  Configure(nowhere);
  EXPECT_NO_THROW(nowhere.LoadScores());
  EXPECT_EQ(nowhere.Tag(), TScoreStore::LoadState::Unchanged);
  EXPECT_EQ(random_.lastSeed, kSeed);
  const auto notice = nowhere.TakeNotice();
  ASSERT_TRUE(notice.has_value());
  EXPECT_NE(notice->find(path), std::string::npos) << *notice;
  EXPECT_FALSE(nowhere.TakeNotice().has_value());

  nowhere.SetRecord(0, 1, Rec("Anna", "1", "1"));
  for (int attempt = 0; attempt < 2; ++attempt) {
    EXPECT_THROW(nowhere.Save(), ScoreFileError);
    EXPECT_EQ(nowhere.Tag(), TScoreStore::LoadState::Changed);
  }
  ASSERT_TRUE(QDir(dir_.path()).mkdir("missing"));
  nowhere.Save();
  EXPECT_EQ(nowhere.Tag(), TScoreStore::LoadState::Unchanged);
  TScoreStore copy(random_, path);
  copy.LoadScores();
  EXPECT_EQ(copy.Record(0, 1), Rec("Anna", "1", "1"));
}

}  // namespace
}  // namespace tav
