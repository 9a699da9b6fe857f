<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru">
<context>
    <name>ErrorBox</name>
    <message>
        <source>Неизвестная ошибка</source>
        <translation>Unknown error</translation>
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
        <source>Версия 1.3.1ru</source>
        <translation>Version 1.3.1ru</translation>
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
        <source>Игра</source>
        <translation>Game</translation>
    </message>
    <message>
        <source>Выход</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>Сложность</source>
        <translation>Difficulty</translation>
    </message>
    <message>
        <source>Уровень</source>
        <translation>Level</translation>
    </message>
    <message>
        <source>Слабый</source>
        <translation>Easy</translation>
    </message>
    <message>
        <source>Средний</source>
        <translation>Medium</translation>
    </message>
    <message>
        <source>Сильный</source>
        <translation>Hard</translation>
    </message>
    <message>
        <source>Добавка</source>
        <translation>New Pieces</translation>
    </message>
    <message>
        <source>Случайно</source>
        <translation>At Random Times</translation>
    </message>
    <message>
        <source>По смене фигуры</source>
        <translation>On Each Selection</translation>
    </message>
    <message>
        <source>Сервис</source>
        <translation>Tools</translation>
    </message>
    <message>
        <source>Рекорды...</source>
        <translation>High Scores…</translation>
    </message>
    <message>
        <source>Звуки...</source>
        <translation>Sounds…</translation>
    </message>
    <message>
        <source>Вид фигур...</source>
        <translation>Piece Style…</translation>
    </message>
    <message>
        <source>Справка</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>Об игре</source>
        <translation>How to Play</translation>
    </message>
    <message>
        <source>О программе ...</source>
        <translation>About Tavlora</translation>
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
        <source>Не удалось сохранить настройки: %1</source>
        <translation>Could not save the settings: %1</translation>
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
        <source>Очки</source>
        <translation>Score</translation>
    </message>
    <message>
        <source>Время</source>
        <translation>Time</translation>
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
        <translation>Victory</translation>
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
</TS>
