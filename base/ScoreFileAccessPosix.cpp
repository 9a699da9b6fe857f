#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QtGlobal>
#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <thread>

#include "ScoreFileAccess.h"

namespace tav::scorefile {
namespace {

constexpr auto kLockRetry = std::chrono::milliseconds(10);
// New names tried for a temporary file before giving up.
constexpr int kTemporaryAttempts = 16;

std::string AccountName(uid_t uid) {
  std::array<char, 4096> buffer{};
  passwd entry{};
  passwd* found = nullptr;
  if (getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) == 0 && found)
    return found->pw_name;
  return std::to_string(uid);
}

// The reason for a system error met at `path`. A refusal at a file of another account says so:
// it is that file, not the folder, that stands in the way.
FileFailure::Cause CauseAt(const std::string& path, int error, std::string& reason) {
  if (error == EACCES || error == EPERM || error == EEXIST) {
    struct stat st {};
    if (lstat(path.c_str(), &st) == 0 && st.st_uid != geteuid()) {
      reason = OtherAccountText(AccountName(st.st_uid));
      return FileFailure::Cause::OtherAccount;
    }
  }
  reason = ReasonText(error);
  return FileFailure::Cause::System;
}

// `what` is a Russian text marked with QT_TRANSLATE_NOOP("ScoreFile", ...); the message is in the
// interface's language.
[[noreturn]] void Fail(const std::string& path, const char* what, int error) {
  std::string reason;
  const FileFailure::Cause cause = CauseAt(path, error, reason);
  throw FileFailure(path + ": " + Words(what) + ": " + reason, path, reason, cause, error);
}

EntryKind KindOf(mode_t mode) {
  if (S_ISREG(mode)) return EntryKind::Regular;
  if (S_ISLNK(mode)) return EntryKind::SymbolicLink;
  if (S_ISDIR(mode)) return EntryKind::Folder;
  if (S_ISFIFO(mode)) return EntryKind::NamedPipe;
  if (S_ISCHR(mode) || S_ISBLK(mode)) return EntryKind::Device;
  if (S_ISSOCK(mode)) return EntryKind::Socket;
  return EntryKind::Other;
}

// Opens without following a link and without waiting on a pipe or a device, then makes sure a
// regular file was opened. What stands there is looked at first, so that not even an open()
// reaches a device; the open then makes sure that nothing swapped in since is followed. An error
// of open() that a link, a folder or a socket causes is told as what stands there. Nothing open
// when there is no file and `flags` do not create one.
UniqueFd OpenRegular(const std::string& path, int flags, const char* what) {
  const EntryKind before = KindAt(path);
  if (before != EntryKind::Missing && before != EntryKind::Regular) throw NotAFile(path, before);
  UniqueFd fd(open(path.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666));
  if (!fd) {
    const int error = errno;
    if (error == ENOENT) return fd;
    const EntryKind kind = error == ELOOP || error == EISDIR || error == ENXIO ||
                                   error == EOPNOTSUPP || error == ENODEV
                               ? KindAt(path)
                               : EntryKind::Regular;
    if (kind != EntryKind::Regular && kind != EntryKind::Missing) throw NotAFile(path, kind);
    Fail(path, what, error);
  }
  struct stat st {};
  if (fstat(fd.Get(), &st) != 0) Fail(path, what, errno);
  if (!S_ISREG(st.st_mode)) throw NotAFile(path, KindOf(st.st_mode));
  return fd;
}

std::string TemporaryPrefix(const std::string& path) {
  return path + ".new-";
}

// A name beside `path` for a new file that nobody can tell in advance, so that nobody can put
// something there first.
std::string TemporaryName(const std::string& path) {
  std::uint64_t bits = 0;
  if (getrandom(&bits, sizeof bits, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof bits)) {
    static std::atomic<std::uint64_t> counter{0};
    bits = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) *
               0x9E37'79B9'7F4A'7C15ull ^
           (static_cast<std::uint64_t>(getpid()) << 32) ^ counter++;
  }
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string name = TemporaryPrefix(path);
  for (int shift = 60; shift >= 0; shift -= 4) name += kDigits[(bits >> shift) & 0xF];
  return name;
}

std::string FolderOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// Whether the folder of `path` is shared by a group: its group may write it, and files made in
// it take its group (setgid). A new file there is for the whole group.
bool InGroupFolder(const std::string& path) {
  struct stat folder {};
  return stat(FolderOf(path).c_str(), &folder) == 0 && (folder.st_mode & S_ISGID) &&
         (folder.st_mode & S_IWGRP);
}

// Who may use the lock beside a file: the classes that may write the file (only the owner while
// there is none, or the group as well in a folder shared by one). Nobody else can open the lock,
// and so nobody else can hold it.
mode_t LockMode(const std::string& guardedPath, const struct stat* guarded) {
  if (!guarded) return InGroupFolder(guardedPath) ? 0660 : 0600;
  mode_t mode = 0;
  if (guarded->st_mode & S_IWUSR) mode |= 0600;
  if (guarded->st_mode & S_IWGRP) mode |= 0060;
  if (guarded->st_mode & S_IWOTH) mode |= 0006;
  return mode | 0600;
}

// Whether the account that owns a lock file found in place may write the file it guards: a lock
// of any other account stands in the way of the file's writers and is not honoured.
bool MayGuard(const struct stat& lock, const struct stat* guarded) {
  if (lock.st_uid == geteuid() || lock.st_uid == 0) return true;
  if (!guarded) return false;
  return lock.st_uid == guarded->st_uid ||
         ((guarded->st_mode & S_IWGRP) && lock.st_gid == guarded->st_gid) ||
         (guarded->st_mode & S_IWOTH);
}

class FdSink final : public Sink {
 public:
  FdSink(int fd, const std::string& path) : fd_(fd), path_(path) {}
  void Write(const char* bytes, std::size_t size) override {
    while (size > 0) {
      const ssize_t written = write(fd_, bytes, size);
      if (written < 0 && errno == EINTR) continue;
      if (written <= 0)
        Fail(path_, QT_TRANSLATE_NOOP("ScoreFile", "не удалось записать файл"),
             written < 0 ? errno : EIO);
      bytes += written;
      size -= static_cast<std::size_t>(written);
    }
  }

 private:
  int fd_;
  const std::string path_;
};

std::string NameOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

EntryKind KindAt(const std::string& path) {
  struct stat st {};
  if (lstat(path.c_str(), &st) == 0) return KindOf(st.st_mode);
  if (errno == ENOENT) return EntryKind::Missing;
  Fail(path, QT_TRANSLATE_NOOP("ScoreFile", "не удалось проверить файл"), errno);
}

std::unique_ptr<ReadFile> ReadFile::Open(const std::string& path) {
  UniqueFd fd =
      OpenRegular(path, O_RDONLY, QT_TRANSLATE_NOOP("ScoreFile", "не удалось открыть файл"));
  if (!fd) return nullptr;
  return std::unique_ptr<ReadFile>(new ReadFile(path, std::move(fd)));
}

std::size_t ReadFile::Read(char* buffer, std::size_t size) {
  for (;;) {
    const ssize_t got = read(fd_.Get(), buffer, size);
    if (got >= 0) return static_cast<std::size_t>(got);
    if (errno != EINTR)
      Fail(path_, QT_TRANSLATE_NOOP("ScoreFile", "не удалось прочитать файл"), errno);
  }
}

std::uint64_t ReadFile::Size() const {
  struct stat st {};
  if (fstat(fd_.Get(), &st) != 0)
    Fail(path_, QT_TRANSLATE_NOOP("ScoreFile", "не удалось прочитать файл"), errno);
  return static_cast<std::uint64_t>(st.st_size);
}

void ReplaceFile(const std::string& path, const std::function<void(Sink&)>& fill,
                 const std::string& modelPath) {
  struct stat old {};
  const bool replacing = lstat(path.c_str(), &old) == 0;
  if (!replacing && errno != ENOENT)
    Fail(path, QT_TRANSLATE_NOOP("ScoreFile", "не удалось проверить файл"), errno);
  if (replacing && !S_ISREG(old.st_mode)) throw NotAFile(path, KindOf(old.st_mode));
  if (replacing && faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0) {
    const int error = errno;
    const std::string protectedFile =
        Words(QT_TRANSLATE_NOOP("ScoreFile", "файл защищён от записи"));
    std::string reason;
    const FileFailure::Cause cause = CauseAt(path, error, reason);
    // The folder may be writable: it is the file's own mode that stands in the way.
    throw FileFailure(path + ": " + protectedFile + ": " + reason, path,
                      cause == FileFailure::Cause::System && (error == EACCES || error == EPERM)
                          ? protectedFile
                          : reason,
                      cause, error);
  }
  // The file whose owner, group and mode the new one takes.
  struct stat model = old;
  const bool modelled = replacing || (!modelPath.empty() && lstat(modelPath.c_str(), &model) == 0 &&
                                      S_ISREG(model.st_mode));

  std::string temporary;
  UniqueFd fd;
  for (int attempt = 1; !fd; ++attempt) {
    temporary = TemporaryName(path);
    fd = UniqueFd(
        open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
    if (!fd && (errno != EEXIST || attempt == kTemporaryAttempts))
      Fail(path, QT_TRANSLATE_NOOP("ScoreFile", "не удалось создать файл"), errno);
  }
  // The new file goes again unless the rename puts it in place.
  struct Removal {
    const std::string& path;
    bool done = false;
    ~Removal() {
      if (!done) unlink(path.c_str());
    }
  } removal{temporary};

  if (modelled) {
    // Root may hand the file back to its owner; anyone else keeps the file as their own, in the
    // old file's group where they belong to it.
    if (geteuid() == 0) {
      [[maybe_unused]] const int owned = fchown(fd.Get(), model.st_uid, model.st_gid);
    } else if (model.st_gid != getegid()) {
      [[maybe_unused]] const int grouped = fchown(fd.Get(), static_cast<uid_t>(-1), model.st_gid);
    }
    if (fchmod(fd.Get(), model.st_mode & 07777) != 0)
      Fail(path, QT_TRANSLATE_NOOP("ScoreFile", "не удалось записать файл"), errno);
  } else if (InGroupFolder(path)) {
    // The first file in a folder shared by a group is the group's to write, whatever the umask.
    struct stat made {};
    if (fstat(fd.Get(), &made) != 0 || fchmod(fd.Get(), (made.st_mode & 07777) | S_IRGRP | S_IWGRP) != 0)
      Fail(path, QT_TRANSLATE_NOOP("ScoreFile", "не удалось записать файл"), errno);
  }
  FdSink sink(fd.Get(), path);
  fill(sink);
  if (fsync(fd.Get()) != 0)
    Fail(path, QT_TRANSLATE_NOOP("ScoreFile", "не удалось записать файл"), errno);
  if (const int error = fd.Close())
    Fail(path, QT_TRANSLATE_NOOP("ScoreFile", "не удалось записать файл"), error);
  if (rename(temporary.c_str(), path.c_str()) != 0)
    Fail(path, QT_TRANSLATE_NOOP("ScoreFile", "не удалось заменить файл"), errno);
  removal.done = true;

  // The rename itself reaches the disk with the folder.
  const UniqueFd folder(open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folder) fsync(folder.Get());
}

void MoveAside(const std::string& path, const std::string& aside) {
  const EntryKind there = KindAt(aside);
  if (there != EntryKind::Missing && there != EntryKind::Regular) throw NotAFile(aside, there);
  if (rename(path.c_str(), aside.c_str()) != 0) {
    const int error = errno;
    // In a folder where only owners may move files (sticky), a file of another account cannot be
    // moved: then it is that file, not the place it was to go, that stands in the way.
    struct stat moved {};
    const bool othersFile = (error == EACCES || error == EPERM) &&
                            lstat(path.c_str(), &moved) == 0 && moved.st_uid != geteuid();
    Fail(othersFile ? path : aside,
         QT_TRANSLATE_NOOP("ScoreFile", "не удалось отложить повреждённый файл"), error);
  }
}

void RemoveLeftovers(const std::string& path) {
  const std::string prefix = NameOf(TemporaryPrefix(path));
  DIR* folder = opendir(FolderOf(path).c_str());
  if (!folder) return;
  while (const dirent* entry = readdir(folder)) {
    const std::string_view name(entry->d_name);
    if (name.starts_with(prefix)) unlinkat(dirfd(folder), entry->d_name, 0);
  }
  closedir(folder);
}

FileLock::FileLock(const std::string& guardedPath, std::chrono::milliseconds wait)
    : path_(guardedPath + ".lock") {
  struct stat guarded {};
  const bool guards = lstat(guardedPath.c_str(), &guarded) == 0 && S_ISREG(guarded.st_mode);
  const mode_t mode = LockMode(guardedPath, guards ? &guarded : nullptr);
  const auto deadline = std::chrono::steady_clock::now() + wait;
  for (;;) {
    // Only a lock file made here is ever written; one found in place is only opened to read.
    UniqueFd fd(open(path_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
    const bool made = static_cast<bool>(fd);
    if (made) {
      [[maybe_unused]] const int moded = fchmod(fd.Get(), mode);  // past the umask
      if (guards && guarded.st_gid != getegid()) {
        [[maybe_unused]] const int grouped =
            fchown(fd.Get(), static_cast<uid_t>(-1), guarded.st_gid);
      }
    } else {
      if (errno != EEXIST)
        Fail(path_, QT_TRANSLATE_NOOP("ScoreFile", "не удалось создать файл блокировки"), errno);
      fd = OpenRegular(path_, O_RDONLY,
                       QT_TRANSLATE_NOOP("ScoreFile", "не удалось открыть файл блокировки"));
      if (!fd) continue;  // removed meanwhile
      struct stat found {};
      if (fstat(fd.Get(), &found) != 0)
        Fail(path_, QT_TRANSLATE_NOOP("ScoreFile", "не удалось открыть файл блокировки"), errno);
      if (!MayGuard(found, guards ? &guarded : nullptr)) {
        // Put there by an account that may not write the file: not a lock of its writers.
        fd.Close();
        if (unlink(path_.c_str()) == 0) continue;
        Fail(path_, QT_TRANSLATE_NOOP("ScoreFile", "не удалось занять файл блокировки"), EPERM);
      }
    }
    if (flock(fd.Get(), LOCK_EX | LOCK_NB) == 0) {
      // Its last holder may have removed the file after this copy opened it: then the lock is
      // on a file that no one else will look at, and a new one is needed.
      struct stat held {
      }, named{};
      if (fstat(fd.Get(), &held) == 0 && lstat(path_.c_str(), &named) == 0 &&
          held.st_dev == named.st_dev && held.st_ino == named.st_ino) {
        fd_ = std::move(fd);
        if (made) {
          // Who holds it, for a person who looks; nothing reads it back.
          const std::string holder = std::to_string(getpid()) + "\nTavlora\n";
          [[maybe_unused]] const auto written = write(fd_.Get(), holder.data(), holder.size());
        }
        return;
      }
      continue;
    }
    const int error = errno;
    fd.Close();
    if (error != EWOULDBLOCK)
      Fail(path_, QT_TRANSLATE_NOOP("ScoreFile", "не удалось занять файл блокировки"), error);
    if (std::chrono::steady_clock::now() >= deadline) throw LockBusy();
    std::this_thread::sleep_for(kLockRetry);
  }
}

FileLock::~FileLock() {
  // Removed while still held, so that no other copy can take a file that is about to go.
  unlink(path_.c_str());
}

}  // namespace tav::scorefile
