/*
 * Gives Russian wording for failures on the score file: KindWords names what stands at a path,
 * ReasonText turns an errno value into a reason, and NotAFile and LockBusy build their messages
 * from fixed text.
 */
#include "ScoreFileAccess.h"

#include <cerrno>

namespace tav::scorefile {

// EntryKind::Other, and any value the switch does not list, fall through to the generic wording
// after the switch.
std::string KindWords(EntryKind kind) {
  switch (kind) {
    case EntryKind::Missing:
      return "нет такого файла";
    case EntryKind::Regular:
      return "файл";
    case EntryKind::SymbolicLink:
      return "символьная ссылка";
    case EntryKind::Folder:
      return "папка";
    case EntryKind::NamedPipe:
      return "именованный канал";
    case EntryKind::Device:
      return "файл устройства";
    case EntryKind::Socket:
      return "сокет";
    case EntryKind::Other:
      break;
  }
  return "не обычный файл";
}

// A folder at "scores" gives "scores — папка, а не обычный файл".
NotAFile::NotAFile(const std::string& path, EntryKind kind)
    : FileFailure(path + " — " + KindWords(kind) + ", а не обычный файл", 0), kind_(kind) {}

LockBusy::LockBusy() : FileFailure("Файл рекордов занят другой копией игры", 0) {}

// Several codes share one wording, and an unlisted code keeps its number: a code of 5000 gives
// "системная ошибка 5000".
std::string ReasonText(int error) {
  switch (error) {
    case EACCES:
    case EPERM:
      return "нет прав доступа (папка или файл только для чтения)";
    case EROFS:
      return "диск только для чтения";
    case ENOSPC:
      return "на диске нет места";
#ifdef EDQUOT
    case EDQUOT:
      return "на диске нет места: исчерпана дисковая квота";
#endif
    case EFBIG:
      return "на диске нет места: превышен допустимый размер файла";
    case ENOENT:
      return "нет такого файла или папки";
    case ENOTDIR:
      return "часть пути — не папка";
    case EISDIR:
      return "это папка, а не файл";
    case ELOOP:
      return "это символьная ссылка, а не файл";
    case EIO:
      return "ошибка ввода-вывода";
    case EMFILE:
    case ENFILE:
      return "открыто слишком много файлов";
    case ENAMETOOLONG:
      return "слишком длинное имя файла";
    case EBUSY:
    case ETXTBSY:
      return "файл занят";
    case EEXIST:
      return "файл уже существует";
    case ENXIO:
    case ENODEV:
      return "устройство недоступно";
    case EINTR:
    case EAGAIN:
      return "операция прервана";
    default:
      return "системная ошибка " + std::to_string(error);
  }
}

}  // namespace tav::scorefile
