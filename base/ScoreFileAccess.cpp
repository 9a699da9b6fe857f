#include "ScoreFileAccess.h"

#include <QCoreApplication>
#include <QString>
#include <cerrno>

namespace tav::scorefile {

std::string Words(const char* russian) {
  return QCoreApplication::translate("ScoreFile", russian).toStdString();
}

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

NotAFile::NotAFile(const std::string& path, EntryKind kind)
    //: %1 is a path, %2 what stands there: "символьная ссылка", "папка", "сокет" and so on.
    : FileFailure(QCoreApplication::translate("ScoreFile", "%1 — %2, а не обычный файл")
                      .arg(QString::fromStdString(path), QString::fromStdString(KindWords(kind)))
                      .toStdString()) {}

LockBusy::LockBusy()
    : FileFailure(Words(QT_TRANSLATE_NOOP("ScoreFile", "Файл рекордов занят другой копией игры"))) {
}

std::string OtherAccountText(const std::string& account) {
  //: %1 is the name of the account that owns the file.
  return QCoreApplication::translate("ScoreFile", "файл принадлежит другой учётной записи (%1)")
      .arg(QString::fromStdString(account))
      .toStdString();
}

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
