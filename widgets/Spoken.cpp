/*
 * Builds the Russian phrases the speaker says, each passed through tr so that it can be
 * translated. News picks a phrase by the kind of game news, naming pieces and cells through
 * CellCodeName and CellPositionName, and uses the feminine verb form for a rook. The other methods
 * shape single phrases for the score table, the summary key, the edge and a field with no game.
 * InCyrillic swaps Latin letters for Cyrillic ones that look the same, but only inside words that
 * already hold a Cyrillic letter.
 */
#include "Spoken.h"

#include "CellNames.h"

namespace tav::ui {

namespace {

// "светлый конь, D4"
QString PieceOn(CellCode piece, CellPos cell) {
  return CellCodeName(piece) + QStringLiteral(", ") + CellPositionName(cell);
}

// The rook is the one feminine noun among the pieces.
bool IsRook(CellCode piece) {
  // KindOf is asked only of a real piece.
  return IsPiece(piece) && KindOf(piece) == PieceKind::Rook;
}

bool IsCyrillic(QChar c) {
  return c.script() == QChar::Script_Cyrillic;
}

// The Cyrillic letter a Latin one looks like, or the letter itself.
QChar CyrillicLookAlike(QChar c) {
  // The two strings pair letter by letter at the same index, so they must keep the same length and
  // order.
  static const QString latin = QStringLiteral("ABCEHKMOPTXaceopxy");
  static const QString cyrillic = QStringLiteral("АВСЕНКМОРТХасеорху");
  const qsizetype i = latin.indexOf(c);
  return i < 0 ? c : cyrillic[i];
}

}  // namespace

QString TSpoken::InCyrillic(const QString& text) {
  QString spoken = text;
  qsizetype wordStart = 0;
  // The loop runs one past the end so that the last word is closed too. Any non-letter ends a
  // word: in "D4" the word "D" has no Cyrillic letter and stays Latin.
  for (qsizetype i = 0; i <= spoken.size(); ++i) {
    if (i < spoken.size() && spoken[i].isLetter()) continue;
    bool cyrillicWord = false;
    // The scan stops at the first Cyrillic letter.
    for (qsizetype j = wordStart; j < i && !cyrillicWord; ++j) cyrillicWord = IsCyrillic(spoken[j]);
    if (cyrillicWord)
      for (qsizetype j = wordStart; j < i; ++j) spoken[j] = CyrillicLookAlike(spoken[j]);
    // The next word starts after the non-letter that ended this one.
    wordStart = i + 1;
  }
  return spoken;
}

QString TSpoken::News(const GameNews& news) {
  using Kind = GameNews::Kind;
  switch (news.kind) {
    case Kind::Started:
      return tr("Игра началась, фигур: %1").arg(news.count);
    case Kind::Arrived: {
      // Told apart from the cell under the cursor, which reads "piece, cell" too.
      const QString arrival = tr("новая: %1").arg(PieceOn(news.piece, news.to));
      // The free cells are added only when they are few, at most kFewFreeCells.
      if (news.freeCells > kFewFreeCells) return arrival;
      return tr("%1, свободно: %2").arg(arrival).arg(news.freeCells);
    }
    case Kind::Selected:
      return (IsRook(news.piece) ? tr("выбрана %1") : tr("выбран %1"))
          .arg(PieceOn(news.piece, news.to));
    case Kind::Dropped:
      return tr("выбор снят");
    case Kind::Unselected:
      return tr("ничего не выбрано");
    case Kind::Moved: {
      const QString move = tr("%1 с %2 на %3").arg(CellCodeName(news.piece),
                                                   CellPositionName(news.from),
                                                   CellPositionName(news.to));
      if (!news.stillSelected) return move;
      // The selection that stays after a move is told, in the rook's feminine form where needed.
      return (IsRook(news.piece) ? tr("%1, выбрана") : tr("%1, выбран")).arg(move);
    }
    case Kind::Exploded: {
      // A line that scored nothing leaves out the points and the score.
      const QString line = news.points == 0 ? tr("линия взорвана")
                                            : tr("линия взорвана, +%1, очки: %2")
                                                  .arg(news.points)
                                                  .arg(news.score);
      return news.selectionLost ? tr("%1, выбор снят").arg(line) : line;
    }
    case Kind::Over:
      return tr("ИГРА ЗАКОНЧЕНА, очки: %1, время: %2").arg(news.score).arg(news.seconds);
  }
  // Reached only for a kind that matches no case: the phrase is then empty.
  return {};
}

QString TSpoken::Arrivals(int count, int freeCells) {
  return tr("новые: %1, свободно: %2").arg(count).arg(freeCells);
}

QString TSpoken::Edge() {
  return tr("край");
}

QString TSpoken::NoGame(const QString& field) {
  return tr("%1: игра не идёт, нажмите Старт").arg(field);
}

QString TSpoken::Result(int place, int score, int seconds) {
  return tr("место %1, очки: %2, время: %3").arg(place).arg(score).arg(seconds);
}

QString TSpoken::ScoreRow(int place, const QString& name, int score, int seconds) {
  // An empty name marks a place in the table that nobody holds yet.
  if (name.isEmpty()) return tr("место %1, свободно").arg(place);
  // The multi-argument arg fills all places in one pass, so a name that holds "%3" is not filled
  // again.
  return tr("место %1, %2, очки: %3, время: %4")
      .arg(QString::number(place), name, QString::number(score), QString::number(seconds));
}

QString TSpoken::Summary(int score, int seconds, int freeCells,
                         const std::array<CellCode, kAnnounceSlots>& next) {
  // Only the first three slots of `next` are read.
  return tr("очки: %1, время: %2, свободно: %3, далее: %4, %5, %6")
      .arg(QString::number(score), QString::number(seconds), QString::number(freeCells),
           CellCodeName(next[0]), CellCodeName(next[1]), CellCodeName(next[2]));
}

}  // namespace tav::ui
