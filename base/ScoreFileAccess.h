#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include "UniqueFd.h"

// The file system as the score store uses it, written so that the path of the score file can
// never be turned against the player: what stands there is looked at without following a link,
// a file is opened so that neither a link nor a pipe or device swapped in meanwhile is followed
// or waited on, and a file is only ever replaced whole, beside the old one, keeping its
// permissions. Messages are in the interface's language, for the player.
namespace tav::scorefile {

// What stands at a path, seen without following a link.
enum class EntryKind { Missing, Regular, SymbolicLink, Folder, NamedPipe, Device, Socket, Other };

// A text of this file access in the interface's language: `russian` is looked up in the
// translations under the context "ScoreFile". Mark the literal with QT_TRANSLATE_NOOP("ScoreFile",
// ...) where it is written, so that it is found for translation.
std::string Words(const char* russian);

// The kind in words, as in "Scores.dat — <words>" ("символьная ссылка", "папка", ...).
std::string KindWords(EntryKind kind);

// An operation on a file failed. what() names the file, the operation and the reason in the
// interface's language; the parts are there too, for a message in the player's own words.
class FileFailure : public std::runtime_error {
 public:
  // Why, as far as the player can do something about it.
  enum class Cause { System, NotAFile, Busy, OtherAccount };

  explicit FileFailure(const std::string& what) : FileFailure(what, {}, what, Cause::System, 0) {}
  FileFailure(const std::string& what, std::string path, std::string reason, Cause cause, int error)
      : std::runtime_error(what),
        path_(std::move(path)),
        reason_(std::move(reason)),
        cause_(cause),
        error_(error) {}

  // The file the operation met the failure at; empty when it concerns no one file.
  const std::string& Path() const { return path_; }
  // The reason alone, as in "нет места на диске".
  const std::string& Reason() const { return reason_; }
  Cause Why() const { return cause_; }
  // The system's error number; 0 when the failure is not one.
  int Error() const { return error_; }

 private:
  std::string path_;
  std::string reason_;
  Cause cause_;
  int error_;
};

// Something other than a regular file stands where a file was to be read or written.
class NotAFile : public FileFailure {
 public:
  NotAFile(const std::string& path, EntryKind kind);
};

// The lock is held by another running copy of the game.
class LockBusy : public FileFailure {
 public:
  LockBusy();
};

// The player's words for a failure met while the file at `file` was read or written: the reason,
// naming the file that stands in the way when that is not `file` itself (nor its lock or a new
// file of a save, which are the program's own business).
std::string ReasonFor(const FileFailure& failure, const std::string& file);
// What the player can do about the failure, in a sentence; empty when there is nothing to say.
std::string AdviceFor(const FileFailure& failure, const std::string& file);
// The path as the player finds it: absolute, taken from the current folder when relative.
std::string AbsolutePath(const std::string& path);
// The folder that holds the file at `path`, absolute.
std::string FolderOfFile(const std::string& path);

// The reason for a system error number, in the interface's language.
std::string ReasonText(int error);

// The reason when a file of another account stands in the way; `account` names it.
std::string OtherAccountText(const std::string& account);

// Throws FileFailure for a path whose lookup itself fails (a folder on the way that cannot be
// searched, for example).
EntryKind KindAt(const std::string& path);

// A regular file open for reading. Opening never follows a link and never waits on a pipe or a
// device: those throw NotAFile, as does a folder.
class ReadFile {
 public:
  // Nothing open when the path does not exist.
  static std::unique_ptr<ReadFile> Open(const std::string& path);
  ReadFile(const ReadFile&) = delete;
  ReadFile& operator=(const ReadFile&) = delete;

  // Reads up to `size` bytes; 0 at the end. Throws FileFailure.
  std::size_t Read(char* buffer, std::size_t size);
  // The size in bytes, without reading.
  std::uint64_t Size() const;

 private:
  ReadFile(std::string path, UniqueFd fd) : path_(std::move(path)), fd_(std::move(fd)) {}
  std::string path_;
  UniqueFd fd_;
};

// Writes through Write; a failed write throws FileFailure.
class Sink {
 public:
  virtual void Write(const char* bytes, std::size_t size) = 0;

 protected:
  ~Sink() = default;
};

// Replaces the file at `path` whole with what `fill` writes: into a new file beside it, under a
// name nobody can tell in advance, flushed to the disk, then renamed over it, so that the path
// always holds the old or the new file. The new file keeps the owner (for a program run as root),
// group (where the system allows it) and mode of the one it replaces, or of the regular file at
// `modelPath` when there is none. Refuses (NotAFile) when something other than a regular file
// stands at the path, and (FileFailure) when the file there is write-protected for this user.
void ReplaceFile(const std::string& path, const std::function<void(Sink&)>& fill,
                 const std::string& modelPath = {});

// Renames the file at `path` to `aside`, replacing a file there; owner, group and mode go with
// it, and nothing is copied. Refuses (NotAFile) when something other than a regular file stands
// at `aside`.
void MoveAside(const std::string& path, const std::string& aside);

// Removes the new files that ReplaceFile left beside `path` in saves that never finished. Only
// while holding the file's lock, which proves that no save is under way. Files that cannot be
// removed (another account's) are left.
void RemoveLeftovers(const std::string& path);

// The lock "<file>.lock" beside a file that lets one copy of the game at a time write it. It
// dies with the process that holds it, so a lock left by a copy that was killed is taken at once.
// Only the accounts that may write the file may open it, so no one else can hold it; a lock file
// of another account that may not write the file is removed where possible and never honoured.
// The program writes only into a lock file it has just made.
class FileLock {
 public:
  // Takes the lock beside `guardedPath`, waiting up to `wait` while another copy holds it.
  // Throws LockBusy when it is still held then, NotAFile when the lock's path holds something
  // other than a regular file, FileFailure when it cannot be created or taken.
  FileLock(const std::string& guardedPath, std::chrono::milliseconds wait);
  ~FileLock();
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

 private:
  std::string path_;
  UniqueFd fd_;
};

}  // namespace tav::scorefile
