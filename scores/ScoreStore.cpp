#include "ScoreStore.h"

#include <QCoreApplication>
#include <QDate>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <chrono>

#include "ScoreFileAccess.h"

namespace tav {
namespace {

using scorefile::FileFailure;
using scorefile::NotAFile;

// Another copy holds the lock for the milliseconds of its save; waiting this long covers it.
constexpr auto kLockWait = std::chrono::milliseconds(400);

// The record as a save writes it, so that records read from files written by other builds and
// records composed here compare alike.
std::string Canonical(const std::string& rec) {
  std::string composed = TScoreRecord::ParseRecord(rec).Compose();
  if (composed.front() == TScoreRecord::kSeparator) composed.clear();
  return composed;
}

}  // namespace

struct TScoreStore::Disk {
  enum class State { Missing, Sound, Damaged, NotAFile };
  State state = State::Missing;
  scorefile::Contents contents;
  std::optional<scorefile::NotAFile> notAFile;  // why, when NotAFile
};

TScoreStore::TScoreStore(RandomSource& random, std::string filePath)
    : random_(random), filePath_(std::move(filePath)) {
  SetDateSource([] {
    const QDate today = QDate::currentDate();
    return DayNumber(today.year(), today.month(), today.day());
  });
  SetSeedSource([] {
    return static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
  });
}

void TScoreStore::SetDateSource(std::function<int()> today) {
  today_ = std::move(today);
  stamp_ = today_();
}

void TScoreStore::SetSeedSource(std::function<std::uint64_t()> seed) {
  seed_ = std::move(seed);
}

std::optional<std::string> TScoreStore::TakeNotice() {
  return std::exchange(notice_, std::nullopt);
}

TScoreStore::LoadState TScoreStore::Tag() const {
  if (!loaded_) return LoadState::NotLoaded;
  return changes_.empty() ? LoadState::Unchanged : LoadState::Changed;
}

void TScoreStore::LoadScores() {
  random_.Seed(seed_());
  changes_.clear();
  loaded_ = true;
  if (!keepsFile_) return;
  Disk disk;
  try {
    disk = ReadDisk();
  } catch (const NotAFile& e) {
    StartInMemory(e);
    return;
  } catch (const FileFailure& e) {
    StartUnread(e);
    return;
  }
  try {
    // A sound file needs no lock to be read; anything else is settled under it.
    if (disk.state != Disk::State::Sound && disk.state != Disk::State::NotAFile) {
      const scorefile::FileLock lock(filePath_, kLockWait);
      scorefile::RemoveLeftovers(filePath_);
      disk = SettleDisk();
    }
  } catch (const FileFailure& e) {
    // Also something other than a file at the lock's or the damaged file's place: the score file
    // itself stays the run's file. What could be read is the table of this run: nothing of a
    // missing or damaged file.
    StartUnwritable(e);
    return;
  }
  if (disk.state == Disk::State::NotAFile) {
    StartInMemory(*disk.notAFile);
    return;
  }
  std::copy(disk.contents.records.begin(), disk.contents.records.end(), records_.begin() + 1);
  records_[kRecordSlots + 1] = disk.contents.lastNumberLine;
  stamp_ = *disk.contents.stamp;
}

TScoreStore::Disk TScoreStore::ReadDisk() const {
  Disk disk;
  std::unique_ptr<scorefile::ReadFile> file;
  try {
    file = scorefile::ReadFile::Open(filePath_);
  } catch (const NotAFile& e) {
    disk.state = Disk::State::NotAFile;
    disk.notAFile = e;
    return disk;
  }
  if (!file) return disk;
  // Anything larger than the largest score file is damaged, however it would read.
  if (file->Size() > kLargestFile) {
    disk.state = Disk::State::Damaged;
    return disk;
  }
  scorefile::LineReader reader(
      [&file = *file](char* buffer, std::size_t size) { return file.Read(buffer, size); });
  disk.contents = scorefile::ReadContents(reader);
  disk.state = disk.contents.sound ? Disk::State::Sound : Disk::State::Damaged;
  return disk;
}

TScoreStore::Disk TScoreStore::SettleDisk() {
  // A file the program has just written always reads back; one rebuild is therefore enough,
  // and a second damaged read means the folder does not keep what is written to it.
  for (int rebuilds = 0;; ++rebuilds) {
    Disk disk = ReadDisk();
    if (disk.state == Disk::State::Sound || disk.state == Disk::State::NotAFile) return disk;
    if (rebuilds == 1) {
      const std::string reason =
          scorefile::Words(QT_TRANSLATE_NOOP("ScoreFile", "записанный файл не читается"));
      throw FileFailure(filePath_ + ": " + reason, filePath_, reason, FileFailure::Cause::System,
                        0);
    }
    if (disk.contents.stamp) stamp_ = *disk.contents.stamp;
    const bool movedAside = disk.state == Disk::State::Damaged;
    if (movedAside) MoveDamagedAside();
    WriteTable(scorefile::EncodeFile({}, stamp_), movedAside);
  }
}

void TScoreStore::MoveDamagedAside() const {
  scorefile::MoveAside(filePath_, filePath_ + ".damaged");
}

void TScoreStore::WriteTable(const std::string& bytes, bool movedAside) const {
  // A file put in place of one just moved aside keeps that one's owner, group and mode.
  scorefile::ReplaceFile(
      filePath_, [&bytes](scorefile::Sink& sink) { sink.Write(bytes.data(), bytes.size()); },
      movedAside ? filePath_ + ".damaged" : std::string());
}

void TScoreStore::CreateEmptyScoresFile() {
  try {
    const scorefile::FileLock lock(filePath_, kLockWait);
    WriteTable(scorefile::EncodeFile({}, stamp_));
  } catch (const FileFailure& e) {
    throw ScoreFileError(NotSaved(e));
  }
}

void TScoreStore::Save() {
  if (changes_.empty()) return;
  try {
    const scorefile::FileLock lock(filePath_, kLockWait);
    scorefile::RemoveLeftovers(filePath_);
    Disk disk = ReadDisk();
    if (disk.state == Disk::State::NotAFile) {
      // The player is told once; the changes still wait, and the quit asks about them.
      if (keepsFile_) return KeepInMemoryOnly(*disk.notAFile);
      throw *disk.notAFile;
    }
    Slots merged;
    if (disk.state == Disk::State::Sound)
      std::copy(disk.contents.records.begin(), disk.contents.records.end(), merged.begin() + 1);
    const std::int32_t stamp = disk.contents.stamp.value_or(stamp_);
    const bool movedAside = disk.state == Disk::State::Damaged;
    if (movedAside) MoveDamagedAside();
    std::vector<std::string> outranked;
    for (const Change& change : changes_)
      if (!Apply(merged, change)) outranked.push_back(change.rec);

    scorefile::RecordLines lines;
    for (int slot = 1; slot <= kRecordSlots; ++slot) lines[slot - 1] = Canonical(merged[slot]);
    WriteTable(scorefile::EncodeFile(lines, stamp), movedAside);
    std::copy(lines.begin(), lines.end(), records_.begin() + 1);
    stamp_ = stamp;
    if (!outranked.empty()) TellOutranked(outranked);
  } catch (const FileFailure& e) {
    throw ScoreFileError(NotSaved(e));
  }
  changes_.clear();
}

void TScoreStore::TellOutranked(const std::vector<std::string>& records) {
  QStringList results;
  for (const std::string& rec : records) {
    const TScoreRecord result = TScoreRecord::ParseRecord(rec);
    results << QStringLiteral("%1 (%2)").arg(QString::fromStdString(result.name)).arg(result.score);
  }
  //: %1 lists the results, as in "Анна (120), Борис (80)".
  notice_ = QCoreApplication::translate(
                "ScoreFile",
                "Результаты %1 не вошли в таблицу рекордов: другая копия игры тем временем "
                "сохранила лучшие.")
                .arg(results.join(QStringLiteral(", ")))
                .toStdString();
}

void TScoreStore::Refresh() {
  if (!loaded_ || !keepsFile_) return;
  Disk disk;
  try {
    disk = ReadDisk();
  } catch (const FileFailure&) {
    return;  // the table in memory stands; the next save says what is wrong
  }
  if (disk.state != Disk::State::Sound) return;
  Slots merged;
  std::copy(disk.contents.records.begin(), disk.contents.records.end(), merged.begin() + 1);
  for (const Change& change : changes_) Apply(merged, change);
  std::copy(merged.begin() + 1, merged.begin() + 1 + kRecordSlots, records_.begin() + 1);
  stamp_ = *disk.contents.stamp;
}

void TScoreStore::DropPendingChanges() {
  changes_.clear();
}

std::string TScoreStore::NotSaved(const FileFailure& failure) const {
  //: %1 is the score file's full path, %2 what went wrong, %3 what the player can do.
  return QCoreApplication::translate("ScoreFile",
                                     "Не удалось сохранить таблицу рекордов %1: %2.\n\n%3")
      .arg(QString::fromStdString(scorefile::AbsolutePath(filePath_)),
           QString::fromStdString(scorefile::ReasonFor(failure, filePath_)),
           QString::fromStdString(scorefile::AdviceFor(failure, filePath_)))
      .trimmed()
      .toStdString();
}

void TScoreStore::EmptyTable() {
  for (int slot = 1; slot <= kRecordSlots; ++slot) records_[slot].clear();
}

void TScoreStore::StartInMemory(const NotAFile& why) {
  KeepInMemoryOnly(why);
  EmptyTable();
}

void TScoreStore::KeepInMemoryOnly(const NotAFile& why) {
  keepsFile_ = false;  // no later change is merged into a file; those that wait stay
  //: %1 is the score file's full path, %2 what stands there, as in "там папка, а не обычный
  //: файл", %3 what the player can do.
  notice_ = QCoreApplication::translate(
                "ScoreFile",
                "Таблица рекордов %1 недоступна: %2. Игра не читает и не меняет этот путь: "
                "результаты этого запуска видны в таблице рекордов, но не сохраняются.\n\n%3")
                .arg(QString::fromStdString(scorefile::AbsolutePath(filePath_)),
                     QString::fromStdString(scorefile::ReasonFor(why, filePath_)),
                     QString::fromStdString(scorefile::AdviceFor(why, filePath_)))
                .trimmed()
                .toStdString();
}

void TScoreStore::StartUnread(const FileFailure& why) {
  EmptyTable();
  //: %1 is the score file's full path, %2 what went wrong, %3 what the player can do.
  notice_ = QCoreApplication::translate(
                "ScoreFile",
                "Не удаётся прочитать таблицу рекордов %1: %2.\n\nИгра идёт с пустой таблицей. "
                "Результаты этого сеанса видны в ней, но в файл попадут, только когда он снова "
                "станет доступен: игра попробует записать их при каждом сохранении и при выходе."
                "\n\n%3")
                .arg(QString::fromStdString(scorefile::AbsolutePath(filePath_)),
                     QString::fromStdString(scorefile::ReasonFor(why, filePath_)),
                     QString::fromStdString(scorefile::AdviceFor(why, filePath_)))
                .trimmed()
                .toStdString();
}

void TScoreStore::StartUnwritable(const FileFailure& why) {
  EmptyTable();
  //: %1 is the score file's full path, %2 what went wrong, %3 what the player can do.
  notice_ = QCoreApplication::translate(
                "ScoreFile",
                "Не удаётся записать таблицу рекордов %1: %2.\n\nИгра идёт как обычно, но "
                "результаты этого сеанса не сохранятся, пока запись невозможна: игра попробует "
                "записать их при каждом сохранении и при выходе.\n\n%3")
                .arg(QString::fromStdString(scorefile::AbsolutePath(filePath_)),
                     QString::fromStdString(scorefile::ReasonFor(why, filePath_)),
                     QString::fromStdString(scorefile::AdviceFor(why, filePath_)))
                .trimmed()
                .toStdString();
}

int TScoreStore::Slot(int group, int place) {
  if (group < 0 || group >= kGroups || place < 1 || place > kPlaces)
    throw std::out_of_range("score group or place out of range");
  return group * kPlaces + place;
}

const std::string& TScoreStore::Record(int group, int place) const {
  return records_[Slot(group, place)];
}

TScoreRecord TScoreStore::PlaceRecord(int group, int place) const {
  return TScoreRecord::ParseRecord(Record(group, place));
}

void TScoreStore::SetRecord(int group, int place, std::string rec) {
  rec.resize(std::min(rec.size(), TScoreRecord::kLength));
  records_[Slot(group, place)] = rec;
  Remember({Change::Kind::Set, group, place, std::move(rec), {}});
}

int TScoreStore::PlaceFor(int group, const TScoreRecord& result) const {
  return PlaceIn(records_, group, result);
}

void TScoreStore::InsertAt(int group, int place, std::string rec) {
  InsertInto(records_, group, place, rec);
  Remember({Change::Kind::Stored, group, 0, std::move(rec), {}});
}

void TScoreStore::EnterResult(int group, int place, const TScoreRecord& result) {
  InsertAt(group, place, result.Compose());
  lastName_ = result.name;
}

void TScoreStore::ClearGroup(int group) {
  Change change{Change::Kind::Cleared, group, 0, {}, {}};
  for (int place = 1; place <= kPlaces; ++place)
    change.seen[place - 1] = std::exchange(records_[Slot(group, place)], {});
  Remember(std::move(change));
}

void TScoreStore::Remember(Change change) {
  if (keepsFile_) changes_.push_back(std::move(change));
}

int TScoreStore::PlaceIn(const Slots& table, int group, const TScoreRecord& result) {
  for (int place = 1; place <= kPlaces; ++place)
    if (result.RanksBefore(TScoreRecord::ParseRecord(table[Slot(group, place)]))) return place;
  return 0;
}

void TScoreStore::InsertInto(Slots& table, int group, int place, std::string rec) {
  Slot(group, place);  // checks the range before anything moves
  for (int p = kPlaces; p > place; --p) table[Slot(group, p)] = table[Slot(group, p - 1)];
  rec.resize(std::min(rec.size(), TScoreRecord::kLength));
  table[Slot(group, place)] = std::move(rec);
}

bool TScoreStore::Apply(Slots& table, const Change& change) {
  switch (change.kind) {
    case Change::Kind::Set:
      table[Slot(change.group, change.place)] = change.rec;
      break;
    case Change::Kind::Stored: {
      const int place = PlaceIn(table, change.group, TScoreRecord::ParseRecord(change.rec));
      if (place == 0) return false;
      InsertInto(table, change.group, place, change.rec);
      break;
    }
    case Change::Kind::Cleared: {
      // Only the results this copy saw go; one stored meanwhile by another copy stays.
      std::vector<std::string> seen;
      for (const std::string& rec : change.seen)
        if (!rec.empty()) seen.push_back(Canonical(rec));
      std::vector<std::string> kept;
      for (int place = 1; place <= kPlaces; ++place) {
        const std::string& rec = table[Slot(change.group, place)];
        if (rec.empty()) continue;
        const auto match = std::find(seen.begin(), seen.end(), Canonical(rec));
        if (match != seen.end()) {
          seen.erase(match);
        } else {
          kept.push_back(rec);
        }
      }
      kept.resize(kPlaces);
      for (int place = 1; place <= kPlaces; ++place)
        table[Slot(change.group, place)] = std::move(kept[place - 1]);
      break;
    }
  }
  return true;
}

std::int32_t TScoreStore::DayNumber(int year, int month, int day) {
  using namespace std::chrono;
  const sys_days date{std::chrono::year{year} / month / day};
  const sys_days origin{std::chrono::year{1899} / December / 30};
  return static_cast<std::int32_t>((date - origin).count());
}

}  // namespace tav
