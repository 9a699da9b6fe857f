#include "Settings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QSettings>
#include <QStandardPaths>
#include <algorithm>
#include <cerrno>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "InsertModes.h"
#include "Language.h"
#include "ScoreFileAccess.h"

namespace tav::ui {
namespace {

using scorefile::EntryKind;

constexpr char kLanguageKey[] = "Language";

// Reads a 32-bit integer; anything else leaves `value` as it is.
void ReadInt(const QSettings& store, const char* key, int& value) {
  const QVariant v = store.value(QLatin1String(key));
  if (!v.isValid()) return;
  bool ok = false;
  const qlonglong n = v.toString().trimmed().toLongLong(&ok);
  if (ok && n >= std::numeric_limits<std::int32_t>::min() &&
      n <= std::numeric_limits<std::int32_t>::max()) {
    value = static_cast<int>(n);
  }
}

std::string Native(const QString& path) {
  return QFile::encodeName(path).toStdString();
}

// What stands at `path`, without following a link. A path that cannot even be looked up counts
// as missing: Qt's settings then read nothing there, and a save says why it failed.
EntryKind KindAt(const QString& path) {
  try {
    return scorefile::KindAt(Native(path));
  } catch (const scorefile::FileFailure&) {
    return EntryKind::Missing;
  }
}

// What a read or a write of the settings file at `path` meets: a link is followed to its end,
// as settings managers expect, and a link to nothing is a file yet to be made.
EntryKind FileKindAt(const QString& path) {
  const EntryKind kind = KindAt(path);
  if (kind != EntryKind::SymbolicLink) return kind;
  const QString target = QFileInfo(path).canonicalFilePath();
  return target.isEmpty() ? EntryKind::Missing : KindAt(target);
}

bool Usable(EntryKind kind) {
  return kind == EntryKind::Missing || kind == EntryKind::Regular;
}

QString NotAFileText(const QString& path, EntryKind kind) {
  return QString::fromStdString(scorefile::NotAFile(Native(path), kind).what());
}

[[noreturn]] void FailSave(const QString& why) {
  throw std::runtime_error(
      QCoreApplication::translate("TSettings", "Не удалось сохранить настройки: %1")
          .arg(why)
          .toStdString());
}

// The file at a path as the system knows it. Qt's settings write a new file and rename it over
// the old one, so a write that worked always changes it.
struct Identity {
  bool exists = false;
  dev_t device = 0;
  ino_t inode = 0;
  friend bool operator==(const Identity&, const Identity&) = default;
};

Identity IdentityOf(const QString& path) {
  struct stat st {};
  if (stat(Native(path).c_str(), &st) != 0) return {};
  return {true, st.st_dev, st.st_ino};
}

// Makes the folder and those above it that are missing, as Qt's settings do before a save. 0, or
// the system error that stops it.
int MakeFolder(const std::string& folder) {
  struct stat st {};
  if (stat(folder.c_str(), &st) == 0) return S_ISDIR(st.st_mode) ? 0 : ENOTDIR;
  if (errno != ENOENT) return errno;
  const auto slash = folder.find_last_of('/');
  if (slash != std::string::npos && slash > 0) {
    if (const int error = MakeFolder(folder.substr(0, slash))) return error;
  }
  return mkdir(folder.c_str(), 0777) == 0 || errno == EEXIST ? 0 : errno;
}

// Writes, beside `file`, as many bytes as the new file and some more need (up to a bound: a
// settings file is small), the way a save writes its new file, and removes what it wrote. 0, or
// the system error met.
int TryWritingBeside(const std::string& file) {
  constexpr off_t kMostChecked = 1 << 20;
  constexpr std::size_t kBlock = 4096;
  std::string name = file + ".XXXXXX";
  const int fd = mkostemp(name.data(), O_CLOEXEC);
  if (fd < 0) return errno;
  struct stat st {};
  const off_t existing = stat(file.c_str(), &st) == 0 ? std::min(st.st_size, kMostChecked) : 0;
  const std::size_t size = static_cast<std::size_t>(existing) + kBlock;
  const std::vector<char> block(kBlock, '\n');
  int error = 0;
  for (std::size_t done = 0; done < size && error == 0;) {
    const ssize_t n = write(fd, block.data(), std::min(kBlock, size - done));
    if (n > 0)
      done += static_cast<std::size_t>(n);
    else if (n == 0 || errno != EINTR)
      error = n < 0 ? errno : EIO;
  }
  if (error == 0 && fsync(fd) != 0) error = errno;
  close(fd);
  unlink(name.c_str());
  return error;
}

// The file that a write to the settings file at `path` replaces: a link is followed.
QString WriteTarget(const QString& path) {
  return FileKindAt(path) == EntryKind::Regular ? QFileInfo(path).canonicalFilePath()
                                                : QFileInfo(path).absoluteFilePath();
}

// What stops a write of the settings to `path`, if anything: the steps of a save are tried
// without touching the file, and the first that fails gives the reason. Qt's settings tell only
// that a save failed, and a full disk may even leave them a cut file that they take for saved.
std::optional<QString> WriteObstacle(const QString& path) {
  const QString target = WriteTarget(path);
  const std::string file = Native(target);
  int error = MakeFolder(Native(QFileInfo(target).absolutePath()));
  if (error == 0) {
    const int fd = open(file.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0)
      close(fd);
    else if (errno != ENOENT)
      error = errno;
  }
  if (error == 0) error = TryWritingBeside(file);
  if (error == 0) return std::nullopt;
  return path + QStringLiteral(": ") + QString::fromStdString(scorefile::ReasonText(error));
}

// Whether the file at `path` holds the values as a save writes them: "Key=value" lines in the
// section [General]. Read apart from Qt's settings, whose cache would answer instead of the disk.
bool HoldsValues(const QString& path, const std::vector<std::pair<const char*, int>>& values) {
  constexpr qint64 kMostRead = 1 << 20;
  QFile file(WriteTarget(path));
  if (!file.open(QIODevice::ReadOnly)) return false;
  if (file.size() > kMostRead) return true;  // more than settings hold: not looked through
  QSet<QByteArray> lines;
  bool general = false;
  for (const QByteArray& raw : file.readAll().split('\n')) {
    const QByteArray line = raw.trimmed();
    if (line.startsWith('['))
      general = line == "[General]";
    else if (general)
      lines.insert(line);
  }
  for (const auto& [key, value] : values)
    if (!lines.contains(QByteArray(key) + '=' + QByteArray::number(value))) return false;
  return true;
}

}  // namespace

TSettingsValues TSettings::Load(QSettings& store) {
  TSettingsValues v;
  ReadInt(store, "Top", v.Top);
  ReadInt(store, "Left", v.Left);
  int aiMode = v.AIMode;
  ReadInt(store, "AIMode", aiMode);
  if (aiMode >= kMinAIMode && aiMode <= kMaxAIMode) v.AIMode = aiMode;
  ReadInt(store, "PV", v.PV);
  int sounds = v.Sounds;
  ReadInt(store, "Sounds", sounds);
  v.Sounds = static_cast<std::uint16_t>(sounds & 0xFFFF);  // the set is the low half
  const QString language = store.value(QLatin1String(kLanguageKey)).toString();
  if (i18n::Languages().contains(language)) v.Language = language;
  return v;
}

TSettingsFile::TSettingsFile(QString path) : path_(std::move(path)) {
  const EntryKind kind = FileKindAt(path_);
  if (Usable(kind)) {
    store_ = std::make_unique<QSettings>(path_, QSettings::IniFormat);
  } else {
    //: %1 tells what is wrong, as in "…/Tavlora.conf — именованный канал, а не обычный файл".
    notice_ = QCoreApplication::translate(
                  "TSettings",
                  "Настройки не будут ни прочитаны, ни сохранены: %1. Игра идёт с настройками "
                  "по умолчанию.")
                  .arg(NotAFileText(path_, kind));
  }
}

TSettingsFile::~TSettingsFile() = default;

QString TSettingsFile::UserPath() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + u'/' +
         QCoreApplication::organizationName() + u'/' + QCoreApplication::applicationName() +
         QStringLiteral(".conf");
}

TSettingsValues TSettingsFile::Load() {
  return store_ ? TSettings::Load(*store_) : TSettingsValues{};
}

std::optional<QString> TSettingsFile::TakeNotice() {
  return std::exchange(notice_, std::nullopt);
}

void TSettingsFile::Save(const TSettingsValues& values, bool withPosition) {
  if (!store_) return;
  // Qt's settings would wait on a pipe here, and for good on a lock that is not a file.
  const EntryKind kind = FileKindAt(path_);
  if (!Usable(kind)) FailSave(NotAFileText(path_, kind));
  const QString lock = path_ + QStringLiteral(".lock");
  if (const EntryKind lockKind = KindAt(lock); !Usable(lockKind)) {
    //: %1 is the lock file's path, %2 what stands there: "папка", "именованный канал" and so on.
    FailSave(QCoreApplication::translate("TSettings", "на месте файла блокировки %1 — %2")
                 .arg(lock, QString::fromStdString(scorefile::KindWords(lockKind))));
  }

  if (const auto obstacle = WriteObstacle(path_)) FailSave(*obstacle);

  const Identity before = IdentityOf(path_);
  std::vector<std::pair<const char*, int>> written = {
      {"AIMode", values.AIMode}, {"PV", values.PV}, {"Sounds", static_cast<int>(values.Sounds)}};
  if (withPosition) written.insert(written.begin(), {{"Top", values.Top}, {"Left", values.Left}});
  for (const auto& [key, value] : written) store_->setValue(QLatin1String(key), value);
  if (!values.Language.isEmpty()) store_->setValue(QLatin1String(kLanguageKey), values.Language);
  store_->sync();
  // The status keeps the first error met, and one from reading the file (unparseable, or
  // unreadable) says nothing about this write; a write that worked has put a new file in place,
  // and that file holds the values.
  const bool failed = store_->status() != QSettings::NoError && IdentityOf(path_) == before;
  if (failed || !HoldsValues(path_, written)) {
    FailSave(WriteObstacle(path_).value_or(
        //: %1 is the settings file's path.
        QCoreApplication::translate("TSettings", "%1: причина неизвестна").arg(path_)));
  }
}

}  // namespace tav::ui
