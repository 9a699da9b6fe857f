#include "Settings.h"

#include <limits.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <limits>
#include <stdexcept>
#include <utility>

#include "InsertModes.h"
#include "Language.h"
#include "ScoreFileAccess.h"

namespace tav::ui {
namespace {

using scorefile::EntryKind;

constexpr char kLanguageKey[] = "Language";
// The keys of the file, in the order Qt's settings write them.
constexpr std::array<const char*, 6> kKeys{"AIMode", kLanguageKey, "Left", "PV", "Sounds", "Top"};

// The known keys of [General] with their values as written, quotes taken off.
using Found = QHash<QByteArray, QByteArray>;

QByteArray Unquoted(const QByteArray& value) {
  if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"'))
    return value.mid(1, value.size() - 2);
  return value;
}

// Reads a 32-bit integer; anything else leaves `value` as it is.
void ReadInt(const Found& found, const char* key, int& value) {
  const auto it = found.constFind(QByteArray(key));
  if (it == found.cend()) return;
  bool ok = false;
  const qlonglong n = it->trimmed().toLongLong(&ok);
  if (ok && n >= std::numeric_limits<std::int32_t>::min() &&
      n <= std::numeric_limits<std::int32_t>::max()) {
    value = static_cast<int>(n);
  }
}

QString Shown(const std::string& path) {
  return QFile::decodeName(QByteArray::fromStdString(path));
}

// What stands at `path`, without following a link. A path that cannot even be looked up counts
// as missing: nothing is read there, and a save says why it failed.
EntryKind KindAt(const std::string& path) {
  try {
    return scorefile::KindAt(path);
  } catch (const scorefile::FileFailure&) {
    return EntryKind::Missing;
  }
}

std::string FolderOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// The file that a read or a write of the settings at `path` meets: a link is followed to its end,
// as settings managers expect, and a link to nothing names the file yet to be made.
std::string Target(const std::string& path) {
  if (KindAt(path) != EntryKind::SymbolicLink) return path;
  if (char* real = realpath(path.c_str(), nullptr)) {
    std::string target(real);
    std::free(real);
    return target;
  }
  std::array<char, PATH_MAX> named{};
  const ssize_t size = readlink(path.c_str(), named.data(), named.size() - 1);
  if (size <= 0) return path;
  const std::string target(named.data(), static_cast<std::size_t>(size));
  return target.front() == '/' ? target : FolderOf(path) + '/' + target;
}

bool Usable(EntryKind kind) {
  return kind == EntryKind::Missing || kind == EntryKind::Regular;
}

// A save of the settings file `file` failed: the message names the file with its folder, what
// went wrong and what the player can do.
[[noreturn]] void FailSave(const std::string& file, const scorefile::FileFailure& failure) {
  //: %1 is the settings file's full path, %2 what went wrong, %3 what the player can do.
  throw std::runtime_error(QCoreApplication::translate(
                               "TSettings", "Не удалось сохранить настройки в файл %1: %2.\n\n%3")
                               .arg(Shown(scorefile::AbsolutePath(file)),
                                    QString::fromStdString(scorefile::ReasonFor(failure, file)),
                                    QString::fromStdString(scorefile::AdviceFor(failure, file)))
                               .trimmed()
                               .toStdString());
}

// Makes the folder and those above it that are missing. 0, or the system error that stops it.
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

std::string HomeFolder() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  std::array<char, 4096> buffer{};
  passwd entry{};
  passwd* found = nullptr;
  if (getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
      found->pw_dir)
    return found->pw_dir;
  return "/";
}

std::string WithoutTrailingSlashes(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

}  // namespace

std::optional<int> StyleOfOffset(int pv) {
  for (int style = 0; style < kPieceStyles; ++style)
    if (pv == StyleOffset(style)) return style;
  return std::nullopt;
}

// The program's own keys of [General] in a settings file's text, each with its value as text.
static Found KnownKeys(const QByteArray& text) {
  Found found;
  bool general = true;  // lines before any section belong to [General], as Qt reads them
  qsizetype start = text.startsWith("\xEF\xBB\xBF") ? 3 : 0;
  while (start <= text.size()) {
    qsizetype end = text.indexOf('\n', start);
    if (end < 0) end = text.size();
    const QByteArray line = text.mid(start, end - start).trimmed();
    start = end + 1;
    if (line.startsWith('[')) {
      general = line == "[General]";
      continue;
    }
    const qsizetype equals = line.indexOf('=');
    if (!general || equals <= 0) continue;
    const QByteArray key = line.left(equals).trimmed();
    for (const char* known : kKeys)
      if (key == known) found.insert(key, Unquoted(line.mid(equals + 1).trimmed()));
  }
  return found;
}

bool TSettings::HoldsPosition(const QByteArray& text) {
  const Found found = KnownKeys(text);
  return found.contains("Top") && found.contains("Left");
}

TSettingsValues TSettings::Parse(const QByteArray& text) {
  const Found found = KnownKeys(text);

  TSettingsValues v;
  ReadInt(found, "Top", v.Top);
  ReadInt(found, "Left", v.Left);
  int aiMode = v.AIMode;
  ReadInt(found, "AIMode", aiMode);
  if (aiMode >= kMinAIMode && aiMode <= kMaxAIMode) v.AIMode = aiMode;
  int pv = v.PV;
  ReadInt(found, "PV", pv);
  if (StyleOfOffset(pv)) v.PV = pv;
  int sounds = v.Sounds;
  ReadInt(found, "Sounds", sounds);
  v.Sounds = static_cast<std::uint16_t>(sounds & 0xFFFF);  // the set is the low half
  const QString language = QString::fromUtf8(found.value(kLanguageKey));
  if (i18n::Languages().contains(language)) v.Language = language;
  return v;
}

QByteArray TSettings::Text(const TSettingsValues& values, bool withPosition) {
  const std::pair<const char*, QByteArray> lines[] = {
      {"AIMode", QByteArray::number(values.AIMode)},
      {kLanguageKey, i18n::Languages().contains(values.Language) ? values.Language.toUtf8()
                                                                  : QByteArray()},
      {"Left", withPosition ? QByteArray::number(values.Left) : QByteArray()},
      {"PV", QByteArray::number(values.PV)},
      {"Sounds", QByteArray::number(values.Sounds)},
      {"Top", withPosition ? QByteArray::number(values.Top) : QByteArray()}};
  QByteArray text = "[General]\n";
  for (const auto& [key, value] : lines)
    if (!value.isEmpty()) text += key + ('=' + value) + '\n';
  return text;
}

TSettingsFile::TSettingsFile(const QString& path) : TSettingsFile(QFile::encodeName(path).toStdString()) {}

TSettingsFile::TSettingsFile(std::string path) : path_(std::move(path)) {
  const std::string target = Target(path_);
  const EntryKind kind = KindAt(target);
  if (!Usable(kind)) {
    usable_ = false;
    notice_ = [path = path_, target, kind] {
      const scorefile::NotAFile failure(target, kind);
      //: %1 is the settings file's full path, %2 what stands there, as in "там именованный
      //: канал, а не обычный файл", %3 what the player can do.
      return QCoreApplication::translate(
                 "TSettings",
                 "Файл настроек %1 не будет ни прочитан, ни сохранён: %2. Игра идёт с "
                 "настройками по умолчанию.\n\n%3")
          .arg(Shown(scorefile::AbsolutePath(path)),
               QString::fromStdString(scorefile::ReasonFor(failure, path)),
               QString::fromStdString(scorefile::AdviceFor(failure, path)))
          .trimmed();
    };
    return;
  }
  // Not even looked into: a huge file would take long to read and much memory to hold.
  struct stat st {};
  if (kind != EntryKind::Regular || stat(target.c_str(), &st) != 0 || st.st_size <= kLargestFile)
    return;
  const std::string aside = target + ".damaged";
  const qint64 size = st.st_size;
  try {
    scorefile::MoveAside(target, aside);
    notice_ = [path = path_, aside, size] {
      //: %1 is the settings file's path, %2 its size, %3 where it now is.
      return QCoreApplication::translate(
                 "TSettings",
                 "Файл настроек %1 слишком велик для файла настроек (%2 байт); он отложен как %3. "
                 "Игра идёт с настройками по умолчанию.")
          .arg(Shown(path))
          .arg(size)
          .arg(Shown(aside));
    };
  } catch (const scorefile::FileFailure& e) {
    usable_ = false;
    const std::string why = e.what();
    notice_ = [path = path_, size, why] {
      //: %1 is the settings file's path, %2 its size, %3 why it could not be moved aside.
      return QCoreApplication::translate(
                 "TSettings",
                 "Файл настроек %1 слишком велик для файла настроек (%2 байт), и отложить его не "
                 "удалось: %3. Он не будет ни прочитан, ни сохранён; игра идёт с настройками по "
                 "умолчанию.")
          .arg(Shown(path))
          .arg(size)
          .arg(QString::fromStdString(why));
    };
  }
}

std::string TSettingsFile::UserPath() {
  // A relative XDG_CONFIG_HOME is no configuration folder: the base-directory rules say to
  // ignore it rather than look for it in whatever folder the game was started in.
  const char* configHome = std::getenv("XDG_CONFIG_HOME");
  const std::string folder = configHome && configHome[0] == '/'
                                 ? WithoutTrailingSlashes(configHome)
                                 : WithoutTrailingSlashes(HomeFolder()) + "/.config";
  return folder + '/' + QFile::encodeName(QCoreApplication::organizationName()).toStdString() +
         '/' + QFile::encodeName(QCoreApplication::applicationName()).toStdString() + ".conf";
}

QString TSettingsFile::Path() const {
  return Shown(path_);
}

QByteArray TSettingsFile::ReadText() const {
  if (!usable_) return {};
  try {
    const auto file = scorefile::ReadFile::Open(Target(path_));
    if (!file) return {};
    QByteArray text;
    std::array<char, 4096> block{};
    while (text.size() <= kLargestFile) {
      const std::size_t got = file->Read(block.data(), block.size());
      if (got == 0) break;
      text.append(block.data(), static_cast<qsizetype>(got));
    }
    if (text.size() > kLargestFile) return {};  // grown since the start
    return text;
  } catch (const scorefile::FileFailure&) {
    return {};
  }
}

TSettingsValues TSettingsFile::Load() const {
  return TSettings::Parse(ReadText());
}

std::optional<QString> TSettingsFile::TakeNotice() {
  if (!notice_) return std::nullopt;
  return std::exchange(notice_, nullptr)();
}

void TSettingsFile::Save(const TSettingsValues& values, bool withPosition) {
  if (!usable_) return;
  const std::string target = Target(path_);
  if (const EntryKind kind = KindAt(target); !Usable(kind))
    FailSave(target, scorefile::NotAFile(target, kind));
  TSettingsValues kept = values;
  if (!withPosition) {
    // The position of an earlier run that could place the window stays for the next such run.
    const QByteArray stored = ReadText();
    withPosition = TSettings::HoldsPosition(stored);
    const TSettingsValues earlier = TSettings::Parse(stored);
    kept.Top = earlier.Top;
    kept.Left = earlier.Left;
  }
  const QByteArray text = TSettings::Text(kept, withPosition);
  struct stat st {};
  if (written_ && written_->text == text && stat(target.c_str(), &st) == 0 &&
      st.st_dev == written_->device && st.st_ino == written_->inode)
    return;
  if (const int error = MakeFolder(FolderOf(target))) {
    const std::string reason = scorefile::ReasonText(error);
    FailSave(target, scorefile::FileFailure(reason, FolderOf(target), reason,
                                            scorefile::FileFailure::Cause::System, error));
  }
  try {
    const scorefile::FileLock lock(target, kLockWait);
    scorefile::ReplaceFile(target, [&text](scorefile::Sink& sink) {
      sink.Write(text.constData(), static_cast<std::size_t>(text.size()));
    });
  } catch (const scorefile::FileFailure& e) {
    FailSave(target, e);
  }
  written_.reset();
  if (stat(target.c_str(), &st) == 0) written_ = Written{text, st.st_dev, st.st_ino};
}

}  // namespace tav::ui
