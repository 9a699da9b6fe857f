#include "ScoreStore.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>
#include <charconv>
#include <chrono>
#include <optional>

namespace tav {
namespace {

constexpr char kCtrlZ = 26;
constexpr char kCR = 13;
constexpr char kLF = 10;
constexpr int kLockWaitMs = 200;
// A save holds its lock for milliseconds. A lock file that names no process (a save killed
// between creating it and writing into it) is taken as stale once it is this old; one that
// names a process that is gone is stale at once.
constexpr int kStaleLockMs = 2'000;
constexpr std::size_t kNumberTextLength = 10;
constexpr int kFileLines = TScoreStore::kRecordSlots + 2;

// splitmix64 from a fixed start; each entry is drawn uniformly from -4..4 by rejecting the top
// partial block of the 64-bit range. The start state and the method are part of the file format.
constexpr TScoreStore::Key BuildKey() {
  TScoreStore::Key key{};
  std::uint64_t state = 0x7A5C'0D1E'F00D'BEEFull;
  constexpr std::uint64_t kSpan = 9;
  constexpr std::uint64_t kRemainder = (UINT64_MAX % kSpan + 1) % kSpan;  // 2^64 mod 9
  for (int p = 1; p <= TScoreStore::kKeyLength;) {
    state += 0x9E37'79B9'7F4A'7C15ull;
    std::uint64_t z = state;
    z = (z ^ (z >> 30)) * 0xBF58'476D'1CE4'E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D0'49BB'1331'11EBull;
    z ^= z >> 31;
    if (z > UINT64_MAX - kRemainder) continue;
    key[p++] = static_cast<std::int8_t>(static_cast<int>(z % kSpan) - 4);
  }
  return key;
}

constexpr TScoreStore::Key kKey = BuildKey();

std::uint8_t Byte(char c) {
  return static_cast<std::uint8_t>(c);
}

// One step of the checksum for the plain byte at key position p. The sum is kept unsigned so
// that it wraps modulo 2^32; its sign is that of the signed 32-bit value it stands for.
void AddToChecksum(std::uint32_t& sum, std::uint8_t plain, int p) {
  if (kKey[p] != 0) {
    sum += plain * std::uint32_t{Byte(kKey[TScoreStore::kKeyLength + 1 - p])};
  } else if (static_cast<std::int32_t>(sum) < 0) {
    sum += TScoreStore::kZeroKeyMultiplier * plain;
  } else {
    sum -= TScoreStore::kZeroKeyMultiplier * plain;
  }
}

// A decimal integer fitting int32: an optional minus (when allowed) and at least one digit.
std::optional<std::int32_t> DecimalValue(std::string_view text, bool allowMinus) {
  if (text.empty() || (text.front() == '-' && !allowMinus)) return std::nullopt;
  const std::string_view digits = text.front() == '-' ? text.substr(1) : text;
  if (digits.empty() || digits.front() < '0' || digits.front() > '9') return std::nullopt;
  std::int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::int32_t RecordNumber(std::string_view text) {
  if (text.empty()) return 0;
  if (const auto value = DecimalValue(text, true)) return *value;
  throw ScoreConvertError("В записи таблицы рекордов стоит не число");
}

bool IsNameByte(char c) {
  return Byte(c) >= 32 && c != TScoreStore::kSeparator;
}

// Splits a file into lines: a line ends at CR, an LF right after that CR belongs to the end,
// any other LF is an ordinary byte, and Ctrl-Z ends the file wherever it stands.
class ScoreLineReader {
 public:
  // onError is called when a read fails and must not return.
  ScoreLineReader(QFile& file, std::function<void()> onError)
      : file_(file), onError_(std::move(onError)) {}

  bool AtEnd() { return Peek() < 0; }

  // Reads the next line, keeping its first 40 bytes and passing over the rest.
  void ReadLine(std::string& line) {
    line.clear();
    for (int c = Peek(); c >= 0 && c != kCR; c = Peek()) {
      if (line.size() < TScoreStore::kRecordLength) line.push_back(static_cast<char>(c));
      ++pos_;
    }
    if (Peek() == kCR) {
      ++pos_;
      if (Peek() == kLF) ++pos_;
    }
  }

 private:
  // The next byte, or -1 at the end of the file.
  int Peek() {
    if (pos_ == len_ && !ended_) {
      len_ = file_.read(buffer_.data(), static_cast<qint64>(buffer_.size()));
      pos_ = 0;
      if (len_ < 0) onError_();
      if (len_ <= 0) {
        len_ = 0;
        ended_ = true;
      }
    }
    if (ended_ || buffer_[pos_] == kCtrlZ) {
      ended_ = true;
      return -1;
    }
    return Byte(buffer_[pos_]);
  }

  QFile& file_;
  std::function<void()> onError_;
  std::array<char, 4096> buffer_{};
  qint64 pos_ = 0;
  qint64 len_ = 0;
  bool ended_ = false;
};

QString NativePath(const std::string& path) {
  return QFile::decodeName(path.c_str());
}

}  // namespace

TScoreStore::TScoreStore(RandomSource& random, std::string filePath)
    : FKey(kKey), FRandom(random), FFilePath(std::move(filePath)) {
  SetDateSource([] {
    const QDate today = QDate::currentDate();
    return DayNumber(today.year(), today.month(), today.day());
  });
  SetSeedSource([] {
    return static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
  });
}

void TScoreStore::SetDateSource(std::function<int()> today) {
  FToday = std::move(today);
  FStamp = FToday();
}

void TScoreStore::SetSeedSource(std::function<std::uint64_t()> seed) {
  FSeed = std::move(seed);
}

const TScoreStore::Key& TScoreStore::KeyStream() {
  return kKey;
}

void TScoreStore::ParseRecord(std::string_view rec, std::string& name, std::int32_t& score,
                              std::int32_t& time) {
  rec = rec.substr(0, kRecordLength);
  std::array<std::string_view, 3> parts;  // name, score text, time text
  std::size_t part = 0;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= rec.size() && part < parts.size(); ++i) {
    if (i == rec.size() || rec[i] == kSeparator) {
      parts[part++] = rec.substr(start, i - start);
      start = i + 1;
    }
  }
  name.assign(parts[0].substr(0, kNameLength));
  score = RecordNumber(parts[1].substr(0, kNumberTextLength));
  time = RecordNumber(parts[2].substr(0, kNumberTextLength));
}

void TScoreStore::LoadScores() {
  FKey = kKey;
  FRandom.Seed(FSeed());
  if (!QFileInfo::exists(NativePath(FFilePath))) CreateEmptyScoresFile();
  // A file the program has just written always reads back; one rebuild is therefore enough,
  // and a second damaged read means the folder does not keep what is written to it.
  for (int rebuilds = 0; !ReadScoresFile(); ++rebuilds) {
    if (rebuilds == 1) ThrowFileError("записанный файл не читается");
    CreateEmptyScoresFile();
  }
  Tag = 0;
}

bool TScoreStore::ReadScoresFile() {
  QFile file(NativePath(FFilePath));
  if (!file.open(QIODevice::ReadOnly)) ThrowFileError(file.errorString().toStdString());
  ScoreLineReader reader(file, [&] { ThrowFileError(file.errorString().toStdString()); });

  int n = 0;
  int p = 0;
  std::uint32_t sum = 0;
  while (!reader.AtEnd()) {
    ++n;
    if (n == kFileLines) return false;  // a line follows the stamp line
    if (n <= kRecordSlots) {
      std::string& line = FRecords[n];
      reader.ReadLine(line);
      for (char& c : line) {
        ++p;
        c = static_cast<char>(Byte(c) - Byte(FKey[p]));
        AddToChecksum(sum, Byte(c), p);
      }
      continue;
    }
    std::string& scratch = FRecords[kRecordSlots + 1];
    reader.ReadLine(scratch);
    const auto checksum = DecimalValue(scratch, true);
    if (!checksum) return false;
    sum -= static_cast<std::uint32_t>(*checksum);
    if (reader.AtEnd()) return false;  // the stamp is missing
    reader.ReadLine(scratch);
    const auto stamp = DecimalValue(scratch, false);
    if (!stamp) return false;
    FStamp = *stamp;
  }
  if (n != kRecordSlots + 1 || sum != 0) return false;

  // A record that would make ParseRecord throw later counts as damage now.
  for (int slot = 1; slot <= kRecordSlots; ++slot) {
    try {
      std::string name;
      std::int32_t score = 0;
      std::int32_t time = 0;
      ParseRecord(FRecords[slot], name, score, time);
    } catch (const ScoreConvertError&) {
      return false;
    }
  }
  return true;
}

void TScoreStore::CreateEmptyScoresFile() {
  WriteScoresFile(EncodeFile({}, FStamp));
}

void TScoreStore::Save() {
  if (Tag != 1) return;
  std::array<std::string, kRecordSlots> lines;
  for (int slot = 1; slot <= kRecordSlots; ++slot) {
    std::string name;
    std::int32_t score = 0;
    std::int32_t time = 0;
    ParseRecord(FRecords[slot], name, score, time);
    std::string line = ComposeRecord(name, score, time);
    if (line.front() != kSeparator) lines[slot - 1] = std::move(line);
  }
  WriteScoresFile(EncodeFile(lines, FStamp));
  Tag = 0;
}

std::string TScoreStore::EncodeFile(std::span<const std::string> recordLines, std::int32_t stamp) {
  std::string bytes;
  bytes.reserve(kRecordSlots * (kRecordLength + 2) + 32);
  int p = 0;
  std::uint32_t sum = 0;
  for (std::size_t i = 0; i < kRecordSlots; ++i) {
    if (i < recordLines.size()) {
      for (char c : std::string_view(recordLines[i]).substr(0, kRecordLength)) {
        ++p;
        AddToChecksum(sum, Byte(c), p);
        bytes.push_back(static_cast<char>(Byte(c) + Byte(kKey[p])));
      }
    }
    bytes += "\r\n";
  }
  bytes += std::to_string(static_cast<std::int32_t>(sum)) + "\r\n";
  bytes += std::to_string(stamp) + "\r\n";
  return bytes;
}

void TScoreStore::WriteScoresFile(const std::string& bytes) {
  const QString path = NativePath(FFilePath);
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
  throw ScoreFileError(FFilePath + ": " + reason);
}

int TScoreStore::Slot(int group, int place) {
  if (group < 0 || group >= kGroups || place < 1 || place > kPlaces)
    throw std::out_of_range("score group or place out of range");
  return group * kPlaces + place;
}

const std::string& TScoreStore::Record(int group, int place) const {
  return FRecords[Slot(group, place)];
}

void TScoreStore::SetRecord(int group, int place, std::string rec) {
  rec.resize(std::min(rec.size(), kRecordLength));
  FRecords[Slot(group, place)] = std::move(rec);
}

std::string TScoreStore::ComposeRecord(std::string_view name, std::int32_t score,
                                       std::int32_t time) {
  std::string rec;
  for (char c : name) {
    if (rec.size() == kNameLength) break;
    if (IsNameByte(c)) rec.push_back(c);
  }
  rec += kSeparator;
  rec += std::to_string(score);
  rec += kSeparator;
  rec += std::to_string(time);
  rec.resize(std::min(rec.size(), kRecordLength));
  return rec;
}

std::string TScoreStore::StorableName(std::string_view typed) {
  std::string name;
  for (char c : typed)
    if (IsNameByte(c)) name.push_back(c);
  const auto first = name.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  name = name.substr(first, name.find_last_not_of(' ') - first + 1);
  name.resize(std::min(name.size(), kNameLength));
  return name;
}

bool TScoreStore::RanksBefore(int s, int t, int storedScore, int storedTime) {
  return s > storedScore || (s == storedScore && t < storedTime);
}

int TScoreStore::PlaceFor(int group, int score, int time) const {
  for (int place = 1; place <= kPlaces; ++place) {
    std::string name;
    std::int32_t storedScore = 0;
    std::int32_t storedTime = 0;
    ParseRecord(Record(group, place), name, storedScore, storedTime);
    if (RanksBefore(score, time, storedScore, storedTime)) return place;
  }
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
