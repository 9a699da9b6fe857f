/*
 * Turns failures to read or write the score file into texts for the player, in the interface
 * language of the moment. It gives a phrase per system error, a name for each kind of entry that
 * can stand where a file should be, and the texts of the two failures built here. ReasonFor and
 * AdviceFor both take a FileFailure and the score file's own path. The first decides whether the
 * failing path must be named, and the second picks advice by the failure's cause, then by its
 * system error.
 */
#include "ScoreFileAccess.h"

#include <QCoreApplication>
#include <QString>
#include <cerrno>
#include <filesystem>
#include <system_error>

namespace tav::scorefile {

// The lookup in the "ScoreFile" context happens when called, not where the text is marked, so a
// language switch shows in the next message; with no translation the Russian source comes back.
std::string Words(const char* russian) {
  return QCoreApplication::translate("ScoreFile", russian).toStdString();
}

// Other, and any value outside the listed kinds, leaves the switch and gets the general "not a
// regular file".
std::string KindWords(EntryKind kind) {
  switch (kind) {
    case EntryKind::Missing:
      return Words(QT_TRANSLATE_NOOP("ScoreFile", "нет такого файла"));
    case EntryKind::Regular:
      return Words(QT_TRANSLATE_NOOP("ScoreFile", "файл"));
    case EntryKind::SymbolicLink:
      return Words(QT_TRANSLATE_NOOP("ScoreFile", "символьная ссылка"));
    case EntryKind::Folder:
      return Words(QT_TRANSLATE_NOOP("ScoreFile", "папка"));
    case EntryKind::NamedPipe:
      return Words(QT_TRANSLATE_NOOP("ScoreFile", "именованный канал"));
    case EntryKind::Device:
      return Words(QT_TRANSLATE_NOOP("ScoreFile", "файл устройства"));
    case EntryKind::Socket:
      return Words(QT_TRANSLATE_NOOP("ScoreFile", "сокет"));
    case EntryKind::Other:
      break;
  }
  return Words(QT_TRANSLATE_NOOP("ScoreFile", "не обычный файл"));
}

// The first text names the path and what stands there; the second leaves the path out. The error
// number is 0, since nothing here comes from the system.
NotAFile::NotAFile(const std::string& path, EntryKind kind)
    //: %1 is a path, %2 what stands there: "символьная ссылка", "папка", "сокет" and so on.
    : FileFailure(QCoreApplication::translate("ScoreFile", "%1 — %2, а не обычный файл")
                      .arg(QString::fromStdString(path), QString::fromStdString(KindWords(kind)))
                      .toStdString(),
                  path,
                  //: %1 is what stands where a file should be: "папка", "сокет" and so on.
                  QCoreApplication::translate("ScoreFile", "там %1, а не обычный файл")
                      .arg(QString::fromStdString(KindWords(kind)))
                      .toStdString(),
                  Cause::NotAFile, 0) {}

// With no path, ReasonFor gives this failure's reason as it stands, without naming a file.
LockBusy::LockBusy()
    : FileFailure(Words(QT_TRANSLATE_NOOP("ScoreFile", "Файл занят другой копией игры")), {},
                  Words(QT_TRANSLATE_NOOP("ScoreFile", "в него сейчас пишет другая копия игры")),
                  Cause::Busy, 0) {}

// Falls back to the path as given if absolute() fails; otherwise "." and ".." are folded, so
// "a/../s.dat" run from "/games" gives "/games/s.dat".
std::string AbsolutePath(const std::string& path) {
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(path, error);
  return error ? path : absolute.lexically_normal().string();
}

// Takes the parent of the absolute path: "s.dat" run from "/games" gives "/games".
std::string FolderOfFile(const std::string& path) {
  return std::filesystem::path(AbsolutePath(path)).parent_path().string();
}

std::string ReasonFor(const FileFailure& failure, const std::string& file) {
  const std::string& at = failure.Path();
  // The lock and the new files of a save lie beside the file and go with it: their trouble is
  // the file's, unless something the player must take away stands there.
  const bool mustBeNamed = failure.Why() == FileFailure::Cause::NotAFile ||
                           failure.Why() == FileFailure::Cause::OtherAccount;
  // With file "s.dat", a failure at "s.dat", at "s.dat.new-1" or at a busy "s.dat.lock" gives its
  // reason alone. A "s.dat.lock" that is a folder, or that is owned by another account, is named
  // by its absolute path so the player knows what to remove.
  if (at.empty() || at == file || at.starts_with(file + ".new-") ||
      (at == file + ".lock" && !mustBeNamed))
    return failure.Reason();
  //: %1 is a file beside the one the game reads or writes, %2 what is wrong with it.
  return QCoreApplication::translate("ScoreFile", "мешает %1: %2")
      .arg(QString::fromStdString(AbsolutePath(at)), QString::fromStdString(failure.Reason()))
      .toStdString();
}

std::string AdviceFor(const FileFailure& failure, const std::string& file) {
  const QString folder = QString::fromStdString(FolderOfFile(file));
  // A failure without a path is about the file itself.
  const QString at =
      QString::fromStdString(AbsolutePath(failure.Path().empty() ? file : failure.Path()));
  switch (failure.Why()) {
    case FileFailure::Cause::Busy:
      return Words(QT_TRANSLATE_NOOP(
          "ScoreFile", "Закройте другую копию игры или подождите, пока она закончит запись."));
    case FileFailure::Cause::NotAFile:
      //: %1 is the path of what stands in the way.
      return QCoreApplication::translate("ScoreFile", "Уберите или переименуйте %1.")
          .arg(at)
          .toStdString();
    case FileFailure::Cause::OtherAccount:
      //: %1 is the path of a file of another account.
      return QCoreApplication::translate(
                 "ScoreFile", "Убрать %1 может только его владелец или администратор компьютера.")
          .arg(at)
          .toStdString();
    // System failures have no advice of their own and go on to the error number below.
    case FileFailure::Cause::System:
      break;
  }
  // Disk-full errors share one piece of advice, permission errors point at the folder, and any
  // other code sends the player to check the folder and its disk. EDQUOT is not defined on every
  // platform, hence the guard.
  switch (failure.Error()) {
    case ENOSPC:
    case EFBIG:
#ifdef EDQUOT
    case EDQUOT:
#endif
      return Words(QT_TRANSLATE_NOOP("ScoreFile", "Освободите место на диске."));
    case EACCES:
    case EPERM:
      //: %1 is the folder of the file.
      return QCoreApplication::translate(
                 "ScoreFile", "Разрешите запись в папку %1 и в сам файл (свойства папки и файла).")
          .arg(folder)
          .toStdString();
    default:
      //: %1 is the folder of the file.
      return QCoreApplication::translate("ScoreFile",
                                         "Проверьте папку %1 и диск, на котором она лежит.")
          .arg(folder)
          .toStdString();
  }
}

std::string OtherAccountText(const std::string& account) {
  //: %1 is the name of the account that owns the file.
  return QCoreApplication::translate("ScoreFile", "файл принадлежит другой учётной записи (%1)")
      .arg(QString::fromStdString(account))
      .toStdString();
}

// Gives a short phrase per errno, grouped where the player's remedy is the same; an unlisted code
// is shown by its number.
std::string ReasonText(int error) {
  switch (error) {
    case EACCES:
    case EPERM:
      return Words(
          QT_TRANSLATE_NOOP("ScoreFile", "нет прав доступа (папка или файл только для чтения)"));
    case EROFS:
      return Words(QT_TRANSLATE_NOOP("ScoreFile", "диск только для чтения"));
    case ENOSPC:
      return Words(QT_TRANSLATE_NOOP("ScoreFile", "на диске нет места"));
#ifdef EDQUOT
    case EDQUOT:
      return Words(QT_TRANSLATE_NOOP("ScoreFile", "на диске нет места: исчерпана дисковая квота"));
#endif
    case EFBIG:
      return Words(
          QT_TRANSLATE_NOOP("ScoreFile", "на диске нет места: превышен допустимый размер файла"));
    case ENOENT:
      return Words(QT_TRANSLATE_NOOP("ScoreFile", "нет такого файла или папки"));
    case ENOTDIR:
      return Words(QT_TRANSLATE_NOOP("ScoreFile", "часть пути — не папка"));
    case EISDIR:
      return Words(QT_TRANSLATE_NOOP("ScoreFile", "это папка, а не файл"));
    case ELOOP:
      return Words(QT_TRANSLATE_NOOP("ScoreFile", "это символьная ссылка, а не файл"));
    case EIO:
      return Words(QT_TRANSLATE_NOOP("ScoreFile", "ошибка ввода-вывода"));
    case EMFILE:
    case ENFILE:
      return Words(QT_TRANSLATE_NOOP("ScoreFile", "открыто слишком много файлов"));
    case ENAMETOOLONG:
      return Words(QT_TRANSLATE_NOOP("ScoreFile", "слишком длинное имя файла"));
    case EBUSY:
    case ETXTBSY:
      return Words(QT_TRANSLATE_NOOP("ScoreFile", "файл занят"));
    case EEXIST:
      return Words(QT_TRANSLATE_NOOP("ScoreFile", "файл уже существует"));
    case ENXIO:
    case ENODEV:
      return Words(QT_TRANSLATE_NOOP("ScoreFile", "устройство недоступно"));
    // A call that was interrupted, or that would have had to wait, is reported the same way.
    case EINTR:
    case EAGAIN:
      return Words(QT_TRANSLATE_NOOP("ScoreFile", "операция прервана"));
    default:
      return QCoreApplication::translate("ScoreFile", "системная ошибка %1")
          .arg(error)
          .toStdString();
  }
}

}  // namespace tav::scorefile
