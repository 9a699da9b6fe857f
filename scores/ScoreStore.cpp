#include "ScoreStore.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>
#include <chrono>

namespace tav {
namespace {

constexpr int kLockWaitMs = 200;
// A save holds its lock for milliseconds. A lock file that names no process (a save killed
// between creating it and writing into it) is taken as stale once it is this old; one that
// names a process that is gone is stale at once.
constexpr int kStaleLockMs = 2'000;

QString NativePath(const std::string& path) {
  return QFile::decodeName(path.c_str());
}

}  // namespace

TScoreStore::TScoreStore(RandomSource& random, std::string filePath)
    : FKey(scorefile::KeyStream()), random_(random), filePath_(std::move(filePath)) {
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
  FStamp = today_();
}

void TScoreStore::SetSeedSource(std::function<std::uint64_t()> seed) {
  seed_ = std::move(seed);
}

void TScoreStore::LoadScores() {
  FKey = scorefile::KeyStream();
  random_.Seed(seed_());
  if (!QFileInfo::exists(NativePath(filePath_))) CreateEmptyScoresFile();
  // A file the program has just written always reads back; one rebuild is therefore enough,
  // and a second damaged read means the folder does not keep what is written to it.
  for (int rebuilds = 0; !ReadScoresFile(); ++rebuilds) {
    if (rebuilds == 1) ThrowFileError("записанный файл не читается");
    CreateEmptyScoresFile();
  }
  Tag = kUnchanged;
}

bool TScoreStore::ReadScoresFile() {
  QFile file(NativePath(filePath_));
  if (!file.open(QIODevice::ReadOnly)) ThrowFileError(file.errorString().toStdString());
  scorefile::LineReader reader([&](char* buffer, std::size_t size) {
    const qint64 got = file.read(buffer, static_cast<qint64>(size));
    if (got < 0) ThrowFileError(file.errorString().toStdString());
    return static_cast<std::size_t>(got);
  });
  const scorefile::Contents contents = scorefile::ReadContents(reader, FKey);
  if (contents.stamp) FStamp = *contents.stamp;
  if (!contents.sound) return false;
  std::copy(contents.records.begin(), contents.records.end(), FRecords.begin() + 1);
  FRecords[kRecordSlots + 1] = contents.lastNumberLine;
  return true;
}

void TScoreStore::CreateEmptyScoresFile() {
  WriteScoresFile(scorefile::EncodeFile({}, FStamp));
}

void TScoreStore::Save() {
  if (Tag != kChanged) return;
  scorefile::RecordLines lines;
  for (int slot = 1; slot <= kRecordSlots; ++slot) {
    std::string line = TScoreRecord::ParseRecord(FRecords[slot]).Compose();
    if (line.front() != TScoreRecord::kSeparator) lines[slot - 1] = std::move(line);
  }
  WriteScoresFile(scorefile::EncodeFile(lines, FStamp));
  Tag = kUnchanged;
}

void TScoreStore::WriteScoresFile(const std::string& bytes) {
  const QString path = NativePath(filePath_);
  QLockFile lock(path + QStringLiteral(".lock"));
  lock.setStaleLockTime(kStaleLockMs);
  if (!lock.tryLock(kLockWaitMs)) {
    if (lock.error() == QLockFile::LockFailedError)
      throw ScoreFileError("Файл рекордов занят другой копией игры");
    ThrowFileError("не удалось создать файл блокировки");
  }
  QSaveFile file(path);
  // Unbuffered, so that every short write shows in the count below: a buffered QSaveFile can
  // drop the tail of a short write and still commit the cut file. A short write is retried,
  // which either goes on or fails with the system's reason.
  if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
    ThrowFileError(file.errorString().toStdString());
  const auto size = static_cast<qint64>(bytes.size());
  for (qint64 done = 0; done < size;) {
    const qint64 written = file.write(bytes.data() + done, size - done);
    if (written <= 0) {
      const std::string reason = file.errorString().toStdString();
      file.cancelWriting();
      ThrowFileError(reason);
    }
    done += written;
  }
  if (!file.commit()) ThrowFileError(file.errorString().toStdString());
}

void TScoreStore::ThrowFileError(const std::string& reason) const {
  throw ScoreFileError(filePath_ + ": " + reason);
}

int TScoreStore::Slot(int group, int place) {
  if (group < 0 || group >= kGroups || place < 1 || place > kPlaces)
    throw std::out_of_range("score group or place out of range");
  return group * kPlaces + place;
}

const std::string& TScoreStore::Record(int group, int place) const {
  return FRecords[Slot(group, place)];
}

TScoreRecord TScoreStore::PlaceRecord(int group, int place) const {
  return TScoreRecord::ParseRecord(Record(group, place));
}

void TScoreStore::SetRecord(int group, int place, std::string rec) {
  rec.resize(std::min(rec.size(), TScoreRecord::kLength));
  FRecords[Slot(group, place)] = std::move(rec);
}

int TScoreStore::PlaceFor(int group, const TScoreRecord& result) const {
  for (int place = 1; place <= kPlaces; ++place)
    if (result.RanksBefore(PlaceRecord(group, place))) return place;
  return 0;
}

void TScoreStore::InsertAt(int group, int place, std::string rec) {
  Slot(group, place);  // checks the range before anything moves
  for (int p = kPlaces; p > place; --p) FRecords[Slot(group, p)] = FRecords[Slot(group, p - 1)];
  SetRecord(group, place, std::move(rec));
}

void TScoreStore::ClearGroup(int group) {
  for (int place = 1; place <= kPlaces; ++place) FRecords[Slot(group, place)].clear();
}

std::int32_t TScoreStore::DayNumber(int year, int month, int day) {
  using namespace std::chrono;
  const sys_days date{std::chrono::year{year} / month / day};
  const sys_days origin{std::chrono::year{1899} / December / 30};
  return static_cast<std::int32_t>((date - origin).count());
}

}  // namespace tav
