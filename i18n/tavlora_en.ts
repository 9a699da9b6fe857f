<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru">
<context>
    <name>CellNames</name>
    <message>
        <source>взрыв</source>
        <translation>explosion</translation>
    </message>
    <message>
        <source>пусто</source>
        <translation>empty</translation>
    </message>
    <message>
        <source>тёмный ферзь</source>
        <translation>dark queen</translation>
    </message>
    <message>
        <source>тёмный слон</source>
        <translation>dark bishop</translation>
    </message>
    <message>
        <source>тёмный конь</source>
        <translation>dark knight</translation>
    </message>
    <message>
        <source>тёмная ладья</source>
        <translation>dark rook</translation>
    </message>
    <message>
        <source>светлый ферзь</source>
        <translation>light queen</translation>
    </message>
    <message>
        <source>светлый слон</source>
        <translation>light bishop</translation>
    </message>
    <message>
        <source>светлый конь</source>
        <translation>light knight</translation>
    </message>
    <message>
        <source>светлая ладья</source>
        <translation>light rook</translation>
    </message>
    <message>
        <source>выбрана</source>
        <translation>selected</translation>
    </message>
    <message>
        <source>выбран</source>
        <translation>selected</translation>
    </message>
    <message>
        <source>очередь %1</source>
        <translation>queue position %1</translation>
    </message>
</context>
<context>
    <name>ErrorBox</name>
    <message>
        <source>Неизвестная ошибка</source>
        <translation>Unknown error</translation>
    </message>
    <message>
        <source>В записи таблицы рекордов стоит не число</source>
        <translation>A record in the high score table holds something other than a number</translation>
    </message>
</context>
<context>
    <name>ScoreFile</name>
    <message>
        <source>нет такого файла</source>
        <translation>missing</translation>
    </message>
    <message>
        <source>файл</source>
        <translation>a file</translation>
    </message>
    <message>
        <source>символьная ссылка</source>
        <translation>a symbolic link</translation>
    </message>
    <message>
        <source>папка</source>
        <translation>a folder</translation>
    </message>
    <message>
        <source>именованный канал</source>
        <translation>a named pipe</translation>
    </message>
    <message>
        <source>файл устройства</source>
        <translation>a device file</translation>
    </message>
    <message>
        <source>сокет</source>
        <translation>a socket</translation>
    </message>
    <message>
        <source>не обычный файл</source>
        <translation>something else</translation>
    </message>
    <message>
        <source>%1 — %2, а не обычный файл</source>
        <extracomment>%1 is a path, %2 what stands there: &quot;символьная ссылка&quot;, &quot;папка&quot;, &quot;сокет&quot; and so on.</extracomment>
        <translation>%1 is %2, not a regular file</translation>
    </message>
    <message>
        <source>нет прав доступа (папка или файл только для чтения)</source>
        <translation>permission denied (the folder or the file is read-only)</translation>
    </message>
    <message>
        <source>диск только для чтения</source>
        <translation>the disk is read-only</translation>
    </message>
    <message>
        <source>на диске нет места</source>
        <translation>the disk is full</translation>
    </message>
    <message>
        <source>на диске нет места: исчерпана дисковая квота</source>
        <translation>the disk is full: the disk quota is used up</translation>
    </message>
    <message>
        <source>на диске нет места: превышен допустимый размер файла</source>
        <translation>the disk is full: the file is larger than allowed</translation>
    </message>
    <message>
        <source>нет такого файла или папки</source>
        <translation>no such file or folder</translation>
    </message>
    <message>
        <source>часть пути — не папка</source>
        <translation>a part of the path is not a folder</translation>
    </message>
    <message>
        <source>это папка, а не файл</source>
        <translation>it is a folder, not a file</translation>
    </message>
    <message>
        <source>это символьная ссылка, а не файл</source>
        <translation>it is a symbolic link, not a file</translation>
    </message>
    <message>
        <source>ошибка ввода-вывода</source>
        <translation>input/output error</translation>
    </message>
    <message>
        <source>открыто слишком много файлов</source>
        <translation>too many open files</translation>
    </message>
    <message>
        <source>слишком длинное имя файла</source>
        <translation>the file name is too long</translation>
    </message>
    <message>
        <source>файл занят</source>
        <translation>the file is busy</translation>
    </message>
    <message>
        <source>файл уже существует</source>
        <translation>the file already exists</translation>
    </message>
    <message>
        <source>устройство недоступно</source>
        <translation>the device is not available</translation>
    </message>
    <message>
        <source>операция прервана</source>
        <translation>the operation was interrupted</translation>
    </message>
    <message>
        <source>системная ошибка %1</source>
        <translation>system error %1</translation>
    </message>
    <message>
        <source>не удалось записать файл</source>
        <translation>could not write the file</translation>
    </message>
    <message>
        <source>не удалось проверить файл</source>
        <translation>could not check the file</translation>
    </message>
    <message>
        <source>не удалось открыть файл</source>
        <translation>could not open the file</translation>
    </message>
    <message>
        <source>не удалось прочитать файл</source>
        <translation>could not read the file</translation>
    </message>
    <message>
        <source>файл защищён от записи</source>
        <translation>the file is write-protected</translation>
    </message>
    <message>
        <source>не удалось создать файл</source>
        <translation>could not create the file</translation>
    </message>
    <message>
        <source>не удалось заменить файл</source>
        <translation>could not replace the file</translation>
    </message>
    <message>
        <source>не удалось создать файл блокировки</source>
        <translation>could not create the lock file</translation>
    </message>
    <message>
        <source>не удалось занять файл блокировки</source>
        <translation>could not take the lock file</translation>
    </message>
    <message>
        <source>записанный файл не читается</source>
        <translation>the file just written cannot be read back</translation>
    </message>
    <message>
        <source>файл принадлежит другой учётной записи (%1)</source>
        <extracomment>%1 is the name of the account that owns the file.</extracomment>
        <translation>the file belongs to another account (%1)</translation>
    </message>
    <message>
        <source>не удалось отложить повреждённый файл</source>
        <translation>could not move the damaged file aside</translation>
    </message>
    <message>
        <source>не удалось открыть файл блокировки</source>
        <translation>could not open the lock file</translation>
    </message>
    <message>
        <source>Результаты %1 не вошли в таблицу рекордов: другая копия игры тем временем сохранила лучшие.</source>
        <extracomment>%1 lists the results, as in &quot;Анна (120), Борис (80)&quot;.</extracomment>
        <translation>The results %1 did not enter the high-score table: another copy of the game saved better ones meanwhile.</translation>
    </message>
    <message>
        <source>там %1, а не обычный файл</source>
        <extracomment>%1 is what stands where a file should be: &quot;папка&quot;, &quot;сокет&quot; and so on.</extracomment>
        <translation>%1 stands there, not an ordinary file</translation>
    </message>
    <message>
        <source>Файл занят другой копией игры</source>
        <translation>The file is in use by another copy of the game</translation>
    </message>
    <message>
        <source>в него сейчас пишет другая копия игры</source>
        <translation>another copy of the game is writing it right now</translation>
    </message>
    <message>
        <source>мешает %1: %2</source>
        <extracomment>%1 is a file beside the one the game reads or writes, %2 what is wrong with it.</extracomment>
        <translation>%1 is in the way: %2</translation>
    </message>
    <message>
        <source>Закройте другую копию игры или подождите, пока она закончит запись.</source>
        <translation>Close the other copy of the game, or wait until it has finished writing.</translation>
    </message>
    <message>
        <source>Уберите или переименуйте %1.</source>
        <extracomment>%1 is the path of what stands in the way.</extracomment>
        <translation>Remove or rename %1.</translation>
    </message>
    <message>
        <source>Убрать %1 может только его владелец или администратор компьютера.</source>
        <extracomment>%1 is the path of a file of another account.</extracomment>
        <translation>Only its owner or the computer&apos;s administrator can remove %1.</translation>
    </message>
    <message>
        <source>Освободите место на диске.</source>
        <translation>Free some space on the disk.</translation>
    </message>
    <message>
        <source>Разрешите запись в папку %1 и в сам файл (свойства папки и файла).</source>
        <extracomment>%1 is the folder of the file.</extracomment>
        <translation>Allow writing to the folder %1 and to the file itself (in the properties of the folder and the file).</translation>
    </message>
    <message>
        <source>Проверьте папку %1 и диск, на котором она лежит.</source>
        <extracomment>%1 is the folder of the file.</extracomment>
        <translation>Check the folder %1 and the disk it is on.</translation>
    </message>
    <message>
        <source>Не удалось сохранить таблицу рекордов %1: %2.

%3</source>
        <extracomment>%1 is the score file&apos;s full path, %2 what went wrong, %3 what the player can do.</extracomment>
        <translation>Could not save the high score table %1: %2.

%3</translation>
    </message>
    <message>
        <source>Таблица рекордов %1 недоступна: %2. Игра не читает и не меняет этот путь: результаты этого запуска видны в таблице рекордов, но не сохраняются.

%3</source>
        <extracomment>%1 is the score file&apos;s full path, %2 what stands there, as in &quot;там папка, а не обычный файл&quot;, %3 what the player can do.</extracomment>
        <translation>The high score table %1 cannot be used: %2. The game neither reads nor changes that path: the results of this run show in the high score table but are not saved.

%3</translation>
    </message>
    <message>
        <source>Не удаётся прочитать таблицу рекордов %1: %2.

Игра идёт с пустой таблицей. Результаты этого сеанса видны в ней, но в файл попадут, только когда он снова станет доступен: игра попробует записать их при каждом сохранении и при выходе.

%3</source>
        <extracomment>%1 is the score file&apos;s full path, %2 what went wrong, %3 what the player can do.</extracomment>
        <translation>Cannot read the high score table %1: %2.

The game goes on with an empty table. The results of this session show in it, but reach the file only once it can be used again: the game tries to write them at every save and when it quits.

%3</translation>
    </message>
    <message>
        <source>Не удаётся записать таблицу рекордов %1: %2.

Игра идёт как обычно, но результаты этого сеанса не сохранятся, пока запись невозможна: игра попробует записать их при каждом сохранении и при выходе.

%3</source>
        <extracomment>%1 is the score file&apos;s full path, %2 what went wrong, %3 what the player can do.</extracomment>
        <translation>Cannot write the high score table %1: %2.

The game goes on as usual, but the results of this session are not saved while it cannot be written: the game tries to write them at every save and when it quits.

%3</translation>
    </message>
</context>
<context>
    <name>TAboutBox</name>
    <message>
        <source>О программе</source>
        <translation>About Tavlora</translation>
    </message>
    <message>
        <source>Имя программы: Tavlora</source>
        <translation>Program name: Tavlora</translation>
    </message>
    <message>
        <source>Версия %1ru</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>© 2026 Vestrel Co</source>
        <translation>© 2026 Vestrel Co</translation>
    </message>
    <message>
        <source>E-mail: %1</source>
        <translation>Email: %1</translation>
    </message>
    <message>
        <source>Выход</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Версия программы: %1ru</source>
        <translation>Program version: %1</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Закончить игpy</source>
        <translation>End the game</translation>
    </message>
    <message>
        <source>Hачать новyю игpy</source>
        <translation>Start a new game</translation>
    </message>
    <message>
        <source>Добавить фигуру</source>
        <translation>Add a piece</translation>
    </message>
    <message>
        <source>Время игры</source>
        <translation>Playing time</translation>
    </message>
    <message>
        <source>Add</source>
        <extracomment>The Add button&apos;s text, hidden beneath the announced pieces.</extracomment>
        <translation>Add</translation>
    </message>
    <message>
        <source>ИГРА ЗАКОНЧЕНА</source>
        <translation>GAME OVER</translation>
    </message>
    <message>
        <source>Очки</source>
        <translation>Score</translation>
    </message>
    <message>
        <source>Случайное добавление</source>
        <translation>Pieces at random times</translation>
    </message>
    <message>
        <source>Добавление по смене фигуры</source>
        <translation>Pieces on each selection</translation>
    </message>
    <message>
        <source>Слабый уровень</source>
        <translation>Easy level</translation>
    </message>
    <message>
        <source>Средний уровень</source>
        <translation>Medium level</translation>
    </message>
    <message>
        <source>Сильный уровень</source>
        <translation>Hard level</translation>
    </message>
    <message>
        <source>Старт</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Стоп</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Начать игру</source>
        <translation>Start a game</translation>
    </message>
    <message>
        <source>Игровое поле</source>
        <translation>Game board</translation>
    </message>
    <message>
        <source>Следующие фигуры</source>
        <translation>Next pieces</translation>
    </message>
    <message>
        <source>&amp;Игра</source>
        <translation>&amp;Game</translation>
    </message>
    <message>
        <source>&amp;Старт</source>
        <translation>&amp;Start</translation>
    </message>
    <message>
        <source>С&amp;топ</source>
        <translation>S&amp;top</translation>
    </message>
    <message>
        <source>&amp;Выход</source>
        <translation>&amp;Quit</translation>
    </message>
    <message>
        <source>С&amp;ложность</source>
        <translation>&amp;Difficulty</translation>
    </message>
    <message>
        <source>&amp;Уровень</source>
        <translation>&amp;Level</translation>
    </message>
    <message>
        <source>&amp;Слабый</source>
        <translation>&amp;Easy</translation>
    </message>
    <message>
        <source>С&amp;редний</source>
        <translation>&amp;Medium</translation>
    </message>
    <message>
        <source>Си&amp;льный</source>
        <translation>&amp;Hard</translation>
    </message>
    <message>
        <source>&amp;Добавка</source>
        <translation>&amp;New Pieces</translation>
    </message>
    <message>
        <source>&amp;Случайно</source>
        <translation>At &amp;Random Times</translation>
    </message>
    <message>
        <source>&amp;По смене фигуры</source>
        <translation>On &amp;Each Selection</translation>
    </message>
    <message>
        <source>С&amp;ервис</source>
        <translation>&amp;Tools</translation>
    </message>
    <message>
        <source>&amp;Рекорды...</source>
        <translation>&amp;High Scores…</translation>
    </message>
    <message>
        <source>&amp;Звуки...</source>
        <translation>&amp;Sounds…</translation>
    </message>
    <message>
        <source>&amp;Вид фигур...</source>
        <translation>&amp;Piece Style…</translation>
    </message>
    <message>
        <source>&amp;Справка</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>&amp;Об игре</source>
        <translation>&amp;How to Play</translation>
    </message>
    <message>
        <source>О &amp;программе ...</source>
        <translation>&amp;About Tavlora</translation>
    </message>
    <message>
        <source>Другие меню</source>
        <translation>More menus</translation>
    </message>
    <message>
        <source>Время</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>&amp;Язык</source>
        <translation>&amp;Language</translation>
    </message>
    <message>
        <source>Сводка</source>
        <translation>Summary</translation>
    </message>
    <message>
        <source>Новые рекорды не сохранены.</source>
        <translation>The new high scores were not saved.</translation>
    </message>
</context>
<context>
    <name>THelpViewer</name>
    <message>
        <source>Tavlora — справка</source>
        <translation>Tavlora Help</translation>
    </message>
    <message>
        <source>Назад</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>Вперёд</source>
        <translation>Forward</translation>
    </message>
    <message>
        <source>Содержание</source>
        <translation>Contents</translation>
    </message>
    <message>
        <source>Справка не найдена</source>
        <translation>Help page not found</translation>
    </message>
</context>
<context>
    <name>TSettings</name>
    <message>
        <source>Файл настроек %1 слишком велик для файла настроек (%2 байт); он отложен как %3. Игра идёт с настройками по умолчанию.</source>
        <extracomment>%1 is the settings file&apos;s path, %2 its size, %3 where it now is.</extracomment>
        <translation>The settings file %1 is too large to be a settings file (%2 bytes); it has been moved aside to %3. The game runs with the default settings.</translation>
    </message>
    <message>
        <source>Файл настроек %1 слишком велик для файла настроек (%2 байт), и отложить его не удалось: %3. Он не будет ни прочитан, ни сохранён; игра идёт с настройками по умолчанию.</source>
        <extracomment>%1 is the settings file&apos;s path, %2 its size, %3 why it could not be moved aside.</extracomment>
        <translation>The settings file %1 is too large to be a settings file (%2 bytes), and it could not be moved aside: %3. It will be neither read nor saved; the game runs with the default settings.</translation>
    </message>
    <message>
        <source>Не удалось сохранить настройки в файл %1: %2.

%3</source>
        <extracomment>%1 is the settings file&apos;s full path, %2 what went wrong, %3 what the player can do.</extracomment>
        <translation>Could not save the settings to the file %1: %2.

%3</translation>
    </message>
    <message>
        <source>Файл настроек %1 не будет ни прочитан, ни сохранён: %2. Игра идёт с настройками по умолчанию.

%3</source>
        <extracomment>%1 is the settings file&apos;s full path, %2 what stands there, as in &quot;там именованный канал, а не обычный файл&quot;, %3 what the player can do.</extracomment>
        <translation>The settings file %1 will be neither read nor saved: %2. The game runs with the default settings.

%3</translation>
    </message>
</context>
<context>
    <name>TSpoken</name>
    <message>
        <source>Игра началась, фигур: %1</source>
        <translation>Game started, pieces: %1</translation>
    </message>
    <message>
        <source>выбрана %1</source>
        <translation>selected %1</translation>
    </message>
    <message>
        <source>выбран %1</source>
        <translation>selected %1</translation>
    </message>
    <message>
        <source>выбор снят</source>
        <translation>selection dropped</translation>
    </message>
    <message>
        <source>ничего не выбрано</source>
        <translation>nothing selected</translation>
    </message>
    <message>
        <source>%1 с %2 на %3</source>
        <translation>%1 from %2 to %3</translation>
    </message>
    <message>
        <source>%1, выбрана</source>
        <translation>%1, still selected</translation>
    </message>
    <message>
        <source>%1, выбран</source>
        <translation>%1, still selected</translation>
    </message>
    <message>
        <source>%1, выбор снят</source>
        <translation>%1, selection dropped</translation>
    </message>
    <message>
        <source>линия взорвана</source>
        <translation>line exploded</translation>
    </message>
    <message>
        <source>линия взорвана, +%1, очки: %2</source>
        <translation>line exploded, +%1, score: %2</translation>
    </message>
    <message>
        <source>ИГРА ЗАКОНЧЕНА, очки: %1, время: %2</source>
        <translation>GAME OVER, score: %1, time: %2</translation>
    </message>
    <message>
        <source>место %1, очки: %2, время: %3</source>
        <translation>place %1, score: %2, time: %3</translation>
    </message>
    <message>
        <source>место %1, свободно</source>
        <translation>place %1, empty</translation>
    </message>
    <message>
        <source>место %1, %2, очки: %3, время: %4</source>
        <translation>place %1, %2, score: %3, time: %4</translation>
    </message>
    <message>
        <source>новая: %1</source>
        <translation>new: %1</translation>
    </message>
    <message>
        <source>%1, свободно: %2</source>
        <translation>%1, free: %2</translation>
    </message>
    <message>
        <source>новые: %1, свободно: %2</source>
        <translation>new: %1, free: %2</translation>
    </message>
    <message>
        <source>край</source>
        <translation>edge</translation>
    </message>
    <message>
        <source>%1: игра не идёт, нажмите Старт</source>
        <translation>%1: no game running, press Start</translation>
    </message>
    <message>
        <source>очки: %1, время: %2, свободно: %3, далее: %4, %5, %6</source>
        <translation>score: %1, time: %2, free: %3, next: %4, %5, %6</translation>
    </message>
</context>
<context>
    <name>TSureDlg</name>
    <message>
        <source>Да</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>Нет</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Вы действительно хотите очистить таблицy pезyльтатов</source>
        <extracomment>The question before a high score table is cleared; &quot; кpоме pезyльтата последней игpы&quot; and &quot;?&quot; may follow it.</extracomment>
        <translation>Do you really want to clear the high score table</translation>
    </message>
    <message>
        <source> кpоме pезyльтата последней игpы</source>
        <extracomment>Follows the question when a new result is being entered: the table is cleared except for the result of the game just played.</extracomment>
        <translation> except for the last game&apos;s score</translation>
    </message>
    <message>
        <source>?</source>
        <extracomment>Ends the question.</extracomment>
        <translation>?</translation>
    </message>
</context>
<context>
    <name>TfmPiecesView</name>
    <message>
        <source>Вид фигур</source>
        <translation>Piece Style</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Тёмно-зелёные и кремовые фигуры</source>
        <translation>Dark green and cream pieces</translation>
    </message>
    <message>
        <source>Белые фигуры с красным и синим контуром</source>
        <translation>White pieces with red and blue outlines</translation>
    </message>
    <message>
        <source>Фигуры тёмного и светлого золота</source>
        <translation>Dark and light gold pieces</translation>
    </message>
    <message>
        <source>Образцы фигур</source>
        <translation>Piece samples</translation>
    </message>
    <message>
        <source>вид %1</source>
        <translation>style %1</translation>
    </message>
</context>
<context>
    <name>TfmScores</name>
    <message>
        <source>Рекордные результаты</source>
        <translation>High Scores</translation>
    </message>
    <message>
        <source>Выход</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Очистить</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>Имя игрока</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Таблица рекордов</source>
        <translation>High score table</translation>
    </message>
    <message>
        <source>Имя игрока</source>
        <comment>the name field, as a screen reader names it</comment>
        <translation>Player name</translation>
    </message>
    <message>
        <source>Очки</source>
        <translation>Score</translation>
    </message>
    <message>
        <source>Время</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>Таблица очищена</source>
        <translation>Table cleared</translation>
    </message>
    <message>
        <source>Результат записан: место %1, %2</source>
        <translation>Result stored: place %1, %2</translation>
    </message>
    <message>
        <source>Результат не записан: имя не введено</source>
        <translation>Result not stored: no name given</translation>
    </message>
    <message>
        <source>Только латиница и кириллица; не хранятся: %1</source>
        <translation>Latin and Cyrillic letters only; not kept: %1</translation>
    </message>
    <message>
        <source>Имя не длиннее %1 знаков</source>
        <translation>A name has at most %1 characters</translation>
    </message>
</context>
<context>
    <name>TfmSnds</name>
    <message>
        <source>Звуки</source>
        <translation>Sounds</translation>
    </message>
    <message>
        <source>Выход</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Начало игры</source>
        <translation>Game start</translation>
    </message>
    <message>
        <source>Добавление фигуры</source>
        <translation>New piece</translation>
    </message>
    <message>
        <source>Пометка фигуры</source>
        <translation>Piece selected</translation>
    </message>
    <message>
        <source>Ход</source>
        <translation>Move</translation>
    </message>
    <message>
        <source>Уничтожение ряда</source>
        <translation>Line cleared</translation>
    </message>
    <message>
        <source>Ошибочный ход</source>
        <translation>Illegal move</translation>
    </message>
    <message>
        <source>Победа</source>
        <translation>New high score</translation>
    </message>
    <message>
        <source>Конец игры</source>
        <translation>Game over</translation>
    </message>
    <message>
        <source>Запись рекорда</source>
        <translation>Score recorded</translation>
    </message>
    <message>
        <source>Включить все</source>
        <translation>Turn All On</translation>
    </message>
    <message>
        <source>Выключить все</source>
        <translation>Turn All Off</translation>
    </message>
</context>
<context>
    <name>UnsavedScores</name>
    <message>
        <source>Повторить</source>
        <translation>Try Again</translation>
    </message>
    <message>
        <source>Выйти без сохранения</source>
        <translation>Quit Without Saving</translation>
    </message>
    <message>
        <source>%1

Попробовать сохранить рекорды ещё раз, выйти без них или вернуться в игру?</source>
        <extracomment>%1 says which file could not be written and why.</extracomment>
        <translation>%1

Try to save the results again, quit without them, or go back to the game?</translation>
    </message>
    <message>
        <source>Не выходить</source>
        <translation>Don&apos;t Quit</translation>
    </message>
</context>
</TS>
