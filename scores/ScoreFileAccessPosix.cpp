#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QtGlobal>
#include <atomic>
#include <cerrno>
#include <thread>

#include "ScoreFileAccess.h"

namespace tav::scorefile {
namespace {

constexpr auto kLockRetry = std::chrono::milliseconds(10);

// `what` is a Russian text marked with QT_TRANSLATE_NOOP("ScoreFile", ...); the message is in the
// interface's language.
[[noreturn]] void Fail(const std::string& path, const char* what, int error) {
  throw FileFailure(path + ": " + Words(what) + ": " + ReasonText(error));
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

// A name beside `path` for the new file, unique in this process and told apart from other
// processes by the process number.
std::string TemporaryName(const std::string& path) {
  static std::atomic<unsigned> counter{0};
  return path + ".new-" + std::to_string(getpid()) + "-" + std::to_string(counter++);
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
  const std::string& path_;
};

std::string FolderOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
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

void ReadFile::Rewind() {
  if (lseek(fd_.Get(), 0, SEEK_SET) != 0)
    Fail(path_, QT_TRANSLATE_NOOP("ScoreFile", "не удалось прочитать файл"), errno);
}

void ReplaceFile(const std::string& path, const std::function<void(Sink&)>& fill) {
  struct stat old {};
  const bool replacing = lstat(path.c_str(), &old) == 0;
  if (!replacing && errno != ENOENT)
    Fail(path, QT_TRANSLATE_NOOP("ScoreFile", "не удалось проверить файл"), errno);
  if (replacing && !S_ISREG(old.st_mode)) throw NotAFile(path, KindOf(old.st_mode));
  if (replacing && faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0)
    Fail(path, QT_TRANSLATE_NOOP("ScoreFile", "файл защищён от записи"), errno);

  const std::string temporary = TemporaryName(path);
  UniqueFd fd(open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
  if (!fd) Fail(path, QT_TRANSLATE_NOOP("ScoreFile", "не удалось создать файл"), errno);
  // The new file goes again unless the rename puts it in place.
  struct Removal {
    const std::string& path;
    bool done = false;
    ~Removal() {
      if (!done) unlink(path.c_str());
    }
  } removal{temporary};

  if (replacing) {
    // Root may hand the file back to its owner; anyone else keeps the file as their own.
    if (geteuid() == 0) {
      [[maybe_unused]] const int owned = fchown(fd.Get(), old.st_uid, old.st_gid);
    }
    if (fchmod(fd.Get(), old.st_mode & 07777) != 0)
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

FileLock::FileLock(std::string path, std::chrono::milliseconds wait) : path_(std::move(path)) {
  const auto deadline = std::chrono::steady_clock::now() + wait;
  for (;;) {
    UniqueFd fd = OpenRegular(path_, O_RDWR | O_CREAT,
                              QT_TRANSLATE_NOOP("ScoreFile", "не удалось создать файл блокировки"));
    if (!fd)
      Fail(path_, QT_TRANSLATE_NOOP("ScoreFile", "не удалось создать файл блокировки"),
           ENOENT);  // no such folder
    if (flock(fd.Get(), LOCK_EX | LOCK_NB) == 0) {
      // Its last holder may have removed the file after this copy opened it: then the lock is
      // on a file that no one else will look at, and a new one is needed.
      struct stat held {
      }, named{};
      if (fstat(fd.Get(), &held) == 0 && stat(path_.c_str(), &named) == 0 &&
          held.st_dev == named.st_dev && held.st_ino == named.st_ino) {
        fd_ = std::move(fd);
        // Who holds it, for a person who looks; nothing reads it back.
        const std::string holder = std::to_string(getpid()) + "\nTavlora\n";
        if (ftruncate(fd_.Get(), 0) == 0) {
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
