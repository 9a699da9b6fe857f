#include "ScoresBx.h"

#include <QFrame>
#include <QHelpEvent>
#include <QHideEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPalette>
#include <QPushButton>
#include <QShowEvent>
#include <QStringList>
#include <QToolTip>
#include <QValidator>
#include <algorithm>
#include <functional>
#include <QWindow>
#include <string>

#include "AssetPaths.h"
#include "Cp1251.h"
#include "Dlg.h"
#include "KeyGuard.h"
#include "ScreenFit.h"
#include "Speaker.h"
#include "Spoken.h"
#include "UiKit.h"
#include "bgrids.h"

namespace {

using tav::TScoreRecord;
using tav::TScoreStore;

constexpr int kViewRows = TScoreStore::kPlaces;
constexpr int kEntryRows = kViewRows + 1;
constexpr int kPlaceCol = 0;
constexpr int kNameCol = 1;
// Where the grid starts a cell's text, from the cell's top left corner.
constexpr int kTextInset = 2;
// The column widths are these parts of this whole of the grid's width.
constexpr int kColumnParts[] = {18, 184, 81, 76};
constexpr int kColumnWhole = 362;
// The rows fill the grid's height less this margin.
constexpr int kRowMargin = 5;
const QString kNewResultMark = QStringLiteral("\u00A4");
constexpr int kGridLeft = 8;
constexpr int kGridWidth = 353;
// The headings' widths as laid out for the Russian texts: the name's ends where it always did.
constexpr int kHeadingWidths[] = {150, 32, 39};

// Turns a typed or pasted name into what the score file keeps: letters with diacritics folded to
// their base letters, characters the file cannot hold taken out, and at most kNameLength
// characters. The rest of the change stays, so that a paste keeps its other characters; what
// stands in the editor is always what would be stored. Whatever had to go is told to `refused`.
class TNameValidator : public QValidator {
 public:
  using Told = std::function<void(const QString& refused, bool cut)>;

  TNameValidator(Told told, QObject* parent) : QValidator(parent), told_(std::move(told)) {}

  State validate(QString& input, int& pos) const override {
    const tav::TFoldedName folded = tav::FoldName(input);
    QString name = folded.name;
    auto keptPos = tav::FoldName(input.left(pos)).name.size();
    const qsizetype excess = name.size() - static_cast<qsizetype>(TScoreRecord::kNameLength);
    if (excess > 0) {
      // What does not fit goes from just before the caret, where the last typing or paste ended;
      // the rest from the end.
      const qsizetype beforeCaret = std::min(excess, keptPos);
      name.remove(keptPos - beforeCaret, beforeCaret);
      keptPos -= beforeCaret;
      name.truncate(static_cast<qsizetype>(TScoreRecord::kNameLength));
    }
    input = name;
    pos = static_cast<int>(keptPos);
    if (!folded.refused.isEmpty() || excess > 0) told_(folded.refused, excess > 0);
    return Acceptable;
  }

 private:
  Told told_;
};

// The score table. Its place column is 17 pixels wide, too narrow for "1." in the table's bold
// 16-pixel font, which would run into the name. The column is written in the same face at the
// largest size that still leaves a clear gap before the name, standing on the names' line.
class TScoreGrid final : public TBStringGrid {
 public:
  // `typed` hears of every change the player makes in a cell's editor.
  using Typed = std::function<void(int col, int row, const QString& text)>;

  TScoreGrid(QWidget* parent, Typed typed) : TBStringGrid(parent), typed_(std::move(typed)) {}

 protected:
  void SetEditText(int col, int row, const QString& text) override {
    TBStringGrid::SetEditText(col, row, text);
    typed_(col, row, text);
  }

  void DrawCellDefault(int col, int row, const QRect& rect, QPainter& p) override {
    if (col == kNameCol) {
      DrawName(row, rect, p);
      return;
    }
    if (col != kPlaceCol) {
      TBStringGrid::DrawCellDefault(col, row, rect, p);
      return;
    }
    TBDrawGrid::DrawCellDefault(col, row, rect, p);
    p.setFont(placeFont_);
    p.setPen(palette().color(foregroundRole()));
    const int baseline = rect.top() + kTextInset + QFontMetrics(font()).ascent();
    p.drawText(QPoint(rect.left() + kTextInset, baseline), Cells(col, row));
  }

  // A name cut short shows whole in a tooltip.
  bool event(QEvent* event) override {
    if (event->type() != QEvent::ToolTip) return TBStringGrid::event(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    const QPoint cell = MouseToCell(help->pos().x(), help->pos().y());
    if (cell.x() == kNameCol && NameCut(cell.y())) {
      QToolTip::showText(help->globalPos(), Cells(kNameCol, cell.y()), this,
                         CellRect(kNameCol, cell.y()));
    } else {
      QToolTip::hideText();
      event->ignore();
    }
    return true;
  }

 private:
  QRect NameRect(const QRect& cell) const {
    return cell.adjusted(kTextInset, kTextInset, -kTextInset, 0);
  }

  bool NameCut(int row) const {
    return QFontMetrics(font()).horizontalAdvance(Cells(kNameCol, row)) >
           NameRect(CellRect(kNameCol, row)).width();
  }

  // A name wider than its column ends in an ellipsis with a gap before the score, rather than
  // being cut inside a letter; the table keeps the whole name, and so does what a screen reader
  // reads.
  void DrawName(int row, const QRect& rect, QPainter& p) {
    TBDrawGrid::DrawCellDefault(kNameCol, row, rect, p);
    const QRect text = NameRect(rect);
    p.setFont(font());
    p.setPen(palette().color(foregroundRole()));
    p.drawText(text, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
               QFontMetrics(font()).elidedText(Cells(kNameCol, row), Qt::ElideRight, text.width()));
  }

  const QFont placeFont_ = tav::ui::SansFont(13, true);
  Typed typed_;
};

QPushButton* MakeButton(QWidget* parent, const char* name, int left) {
  auto* button = new QPushButton(parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setGeometry(left, 200, 75, 25);
  return button;
}

QLabel* MakeHeading(QWidget* parent, const char* name, const QRect& place) {
  auto* label = new QLabel(parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setGeometry(place);
  // A monospace face whose lines fill the 16-pixel heading, bold like the system's fixed font.
  label->setFont(tav::ui::MonoFont(13, true));
  return label;
}

// A translated heading can be longer than the Russian one the layout was made for: it grows to
// the right, over the free part of its column, rather than being cut.
void SetHeading(QLabel* label, const QString& text, int designedWidth) {
  label->setText(text);
  label->resize(std::max(designedWidth, label->sizeHint().width()), label->height());
}

}  // namespace

TfmScores::TfmScores(tav::TScoreStore& store, TSureDlg& sureDlg, QWidget* parent)
    : QDialog(parent, tav::ui::kDialogFlags), store_(store), sureDlg_(sureDlg) {
  setObjectName(QStringLiteral("fmScores"));
  setFont(tav::ui::SansFont(11));
  setFixedSize(369, 233);
  move(477, 204);
  tav::ui::KeepOnScreen(this);
  tav::ui::MakeModalToOpener(this);

  btOK = MakeButton(this, "btOK", 72);
  btClear = MakeButton(this, "btClear", 224);
  // The name heading starts where the names below it start.
  const int nameLeft = kGridLeft + kColumnParts[kPlaceCol] * kGridWidth / kColumnWhole + kTextInset;
  Label1 = MakeHeading(this, "Label1", {nameLeft, 4, kHeadingWidths[0], 16});
  Label2 = MakeHeading(this, "Label2", {208, 4, kHeadingWidths[1], 16});
  Label3 = MakeHeading(this, "Label3", {288, 4, kHeadingWidths[2], 16});

  Bevel1 = new QFrame(this);
  Bevel1->setObjectName(QStringLiteral("Bevel1"));
  Bevel1->setGeometry(8, 4, 353, 17);
  Bevel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  Bevel1->setAttribute(Qt::WA_TransparentForMouseEvents);

  sgScores = new TScoreGrid(this, [this](int col, int row, const QString& text) {
    if (EntryMode() && col == kNameCol && row == FNewRow) typedName_ = text;
  });
  sgScores->setObjectName(QStringLiteral("sgScores"));
  sgScores->setGeometry(kGridLeft, 32, kGridWidth, 155);
  sgScores->SetBorder(TBCustomGrid::Border::None);
  sgScores->SetColCount(4);
  sgScores->SetRowCount(kViewRows);
  // Tab goes round both buttons and the table: while a name is typed, to the name, so that a typo
  // can still be fixed; otherwise to the places, which the arrows go through one by one.
  sgScores->SetTabStop(true);
  // A place is read whole from its name cell, the only cell that can be current: a move to
  // another row reads that one place.
  sgScores->SetReadAsTable(false);
  sgScores->OnCellText = [this](TBCustomGrid*, int col, int row) { return CellSpoken(col, row); };
  sgScores->SetColor(palette().color(QPalette::ToolTipBase));
  sgScores->setFont(tav::ui::SansFont(16, true));
  // The text is the tooltip text that a theme pairs with the tooltip background; disabled is the
  // table's read-only mode, not a greyed-out control: the text keeps its colour.
  sgScores->setForegroundRole(QPalette::ToolTipText);
  QPalette text = sgScores->palette();
  text.setColor(QPalette::Disabled, QPalette::ToolTipText,
                text.color(QPalette::Active, QPalette::ToolTipText));
  sgScores->setPalette(text);
  SetEntryMode(false);
  sgScores->OnKeyDown = [this](TBCustomGrid* sender, int& key, Qt::KeyboardModifiers shift) {
    sgScoresKeyDown(sender, key, shift);
  };
  sgScores->OnSelectCell = [this](TBCustomGrid* sender, int col, int row, bool& canSelect) {
    sgScoresSelectCell(sender, col, row, canSelect);
  };

  // Below the table, for what the name editor could not take.
  lbNameHint = new QLabel(this);
  lbNameHint->setObjectName(QStringLiteral("lbNameHint"));
  lbNameHint->setGeometry(kGridLeft, 185, kGridWidth, 14);
  lbNameHint->hide();

  setTabOrder(btOK, btClear);
  // "Выход" is the window's one default button, the one that stores a typed name and closes.
  // "Очистить" never stands in for it: Qt would otherwise pass the default look on to whichever
  // button last had the focus, and keep it there while the name is typed or the window is
  // inactive. Enter on a focused "Очистить" still presses it (see keyPressEvent).
  btOK->setDefault(true);
  btClear->setAutoDefault(false);
  connect(btOK, &QPushButton::clicked, this, &TfmScores::btOKClick);
  connect(btClear, &QPushButton::clicked, this, &TfmScores::btClearClick);

  speaker_ = new tav::ui::TSpeaker(this);
  // The entry opens the moment a game ends, often while the player still holds a key of the game:
  // Enter or Space must not answer it unseen.
  new tav::ui::TKeyGuard(this);

  tav::ui::SetHelpContext(this, tav::assets::help::kScores);
  for (QWidget* control : findChildren<QWidget*>())
    tav::ui::SetHelpContext(control, tav::assets::help::kScores);

  sureDlg_.EntryNameInProgress = [this] {
    return EntryMode() ? typedName_ : QString();
  };

  RetranslateUi();
  FormCreate();
}

void TfmScores::RetranslateUi() {
  setWindowTitle(tr("Рекордные результаты"));
  btOK->setText(tr("Выход"));
  btClear->setText(tr("Очистить"));
  SetHeading(Label1, tr("Имя игрока"), kHeadingWidths[0]);
  SetHeading(Label2, tr("Очки"), kHeadingWidths[1]);
  SetHeading(Label3, tr("Время"), kHeadingWidths[2]);
  sgScores->setAccessibleName(tr("Таблица рекордов"));
  // The heading is short for its column; the field is named in full.
  sgScores->InplaceEditor()->setAccessibleName(
      tr("Имя игрока", "the name field, as a screen reader names it"));
  ShowNameHint();
}

void TfmScores::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) RetranslateUi();
  QDialog::changeEvent(event);
}

void TfmScores::NameRefused(const QString& refused, bool cut) {
  for (const char32_t point : refused.toUcs4()) {
    const QString one = QString::fromUcs4(&point, 1);
    if (!hintRefused_.contains(one)) hintRefused_.append(one);
  }
  hintCut_ = hintCut_ || cut;
  ShowNameHint();
}

void TfmScores::ShowNameHint() {
  QStringList why;
  if (!hintRefused_.isEmpty()) {
    why << tr("Только латиница и кириллица; не хранятся: %1")
               .arg(tav::ShownCharacters(hintRefused_));
  }
  if (hintCut_)
    why << tr("Имя не длиннее %1 знаков").arg(static_cast<int>(TScoreRecord::kNameLength));
  hintText_ = why.join(QStringLiteral("; "));
  // One line between the table and the buttons: what does not fit ends in an ellipsis, and the
  // whole hint is the tooltip and what a screen reader reads.
  const QString shown = lbNameHint->fontMetrics().elidedText(hintText_, Qt::ElideRight,
                                                             lbNameHint->width());
  lbNameHint->setText(shown);
  lbNameHint->setToolTip(shown == hintText_ ? QString() : hintText_);
  lbNameHint->setAccessibleName(hintText_);
  lbNameHint->setVisible(!why.isEmpty());
  DescribeNameField();
}

bool TfmScores::OnlyRefusedTyped() const {
  return !hintRefused_.isEmpty() &&
         TScoreRecord::StorableName(tav::ToCp1251(typedName_)).empty();
}

void TfmScores::DescribeNameField() {
  QStringList parts;
  if (EntryMode()) parts << tav::ui::TSpoken::Result(FNewRow + 1, result_.score, result_.seconds);
  if (!hintText_.isEmpty()) parts << hintText_;
  sgScores->InplaceEditor()->setAccessibleDescription(parts.join(QStringLiteral(". ")));
}

void TfmScores::ClearNameHint() {
  hintRefused_.clear();
  hintCut_ = false;
  ShowNameHint();
}

void ShowScoreStoreNotice(QWidget* parent, tav::TScoreStore& store) {
  if (const auto notice = store.TakeNotice())
    tav::ui::WarningBox()(parent, QString::fromStdString(*notice));
}

void TfmScores::FormCreate() {
  // The options that let the name be typed come and go with entry mode.
  sgScores->SetEditorMode(true);
  QLineEdit* editor = sgScores->InplaceEditor();
  editor->setValidator(new TNameValidator(
      [this](const QString& refused, bool cut) { NameRefused(refused, cut); }, editor));
  // While a name is typed the cell looks like the text field it is.
  editor->setFrame(true);
  const int width = sgScores->width();
  for (int col = 0; col < sgScores->ColCount(); ++col)
    sgScores->SetColWidth(col, width * kColumnParts[col] / kColumnWhole);
  // The store set its stamp to today's day number when it was made.
}

void TfmScores::SetUpView(int group) {
  group_ = group;
  SetEntryMode(false);
}

void TfmScores::SetUpEntry(const tav::GameResult& result) {
  group_ = result.group;
  result_ = result;
  SetEntryMode(true);
}

void TfmScores::ShowForView(int group) {
  SetUpView(group);
  exec();
}

void TfmScores::ShowForEntry(const tav::GameResult& result) {
  SetUpEntry(result);
  exec();
}

void TfmScores::FormShow() {
  if (store_.Tag() == TScoreStore::LoadState::NotLoaded) {
    store_.LoadScores();
    ShowScoreStoreNotice(this, store_);
  }

  FillTable();
  if (EntryMode()) {
    OpenNameEditor();
  } else {
    sgScores->SetCurrentCell(kNameCol, 0);
    btOK->setFocus();
  }
}

void TfmScores::FormHide() {
  // A failed save keeps the change pending, so the next hiding tries again.
  if (store_.Tag() == TScoreStore::LoadState::Changed) {
    tav::ui::RunGuarded(this, [this] { store_.Save(); });
    ShowScoreStoreNotice(this, store_);
  }
  SetEntryMode(false);
}

void TfmScores::FillTable() {
  const int group = group_;
  const TScoreRecord result = NewResult();
  // A result that beats no place has no row; it is shown as the plain table and never stored.
  if (EntryMode() && store_.PlaceFor(group, result) == 0) SetEntryMode(false);
  const bool entry = EntryMode();

  const int rows = entry ? kEntryRows : kViewRows;
  sgScores->SetRowCount(rows);
  sgScores->SetDefaultRowHeight((sgScores->height() - kRowMargin) / rows);

  // A new entry, or none: either way nothing typed so far needs explaining.
  ClearNameHint();
  bool placed = !entry;
  int r = 0;
  for (int place = 1; place <= TScoreStore::kPlaces; ++place) {
    const TScoreRecord stored = store_.PlaceRecord(group, place);
    if (!placed && result.RanksBefore(stored)) {
      FNewRow = r;
      ++r;
      placed = true;
    }
    WriteRow(r, QString::number(place) + QLatin1Char('.'), tav::FromCp1251(stored.name),
             QString::number(stored.score), QString::number(stored.time));
    ++r;
  }
  DescribeNameField();
  if (!entry) return;
  typedName_ = tav::FromCp1251(store_.FLastName());
  WriteRow(FNewRow, kNewResultMark, typedName_, QString::number(result.score),
           QString::number(result.time));
  sgScores->SetCurrentCell(kNameCol, FNewRow);
}

void TfmScores::StoreNewEntry() {
  if (!EntryMode()) return;
  TScoreRecord result = NewResult();
  result.name = TScoreRecord::StorableName(tav::ToCp1251(typedName_));
  const int group = group_;
  const int place = store_.PlaceFor(group, result);
  if (result.name.empty() || place == 0) {
    SetEntryMode(false);
    if (place != 0) speaker_->Say(tr("Результат не записан: имя не введено"));
    return;
  }
  store_.EnterResult(group, place, result);
  SetEntryMode(false);
  if (PlayEvent) PlayEvent(tav::SoundEvent::TrScribe);
  speaker_->Say(
      tr("Результат записан: место %1, %2").arg(place).arg(tav::FromCp1251(result.name)));
}

void TfmScores::btOKClick() {
  StoreNewEntry();
  accept();
}

void TfmScores::btClearClick() {
  // The question belongs to this window while it asks: the window system puts it over this
  // window and gives it the keyboard, rather than handing the keyboard to the main window, whose
  // child the question is.
  sureDlg_.winId();
  sureDlg_.windowHandle()->setTransientParent(window()->windowHandle());
  const bool confirmed = sureDlg_.exec() == QDialog::Accepted;
  // Back from the question, this window is the active one again, whatever the window system
  // chooses; the focus set below takes effect at once.
  activateWindow();
  if (confirmed) {
    store_.ClearGroup(group_);
    speaker_->Say(tr("Таблица очищена"));
    StoreNewEntry();
    SetEntryMode(false);
    FillTable();
    btOK->setFocus();
  } else if (EntryMode()) {
    OpenNameEditor();
  } else {
    btOK->setFocus();
  }
}

void TfmScores::sgScoresKeyDown(TBCustomGrid*, int& key, Qt::KeyboardModifiers) {
  // The places that are only read take no Enter.
  if (!EntryMode() || (key != Qt::Key_Return && key != Qt::Key_Enter)) return;
  // A name typed only in letters the table cannot keep is no blank name: the entry stays open
  // for one it can keep, and the hint is said again.
  if (OnlyRefusedTyped()) {
    speaker_->Say(hintText_);
    key = 0;
    return;
  }
  StoreNewEntry();
  FillTable();
  btOK->setFocus();
}

void TfmScores::sgScoresSelectCell(TBCustomGrid*, int col, int row, bool& canSelect) {
  canSelect = col == kNameCol && (!EntryMode() || row == FNewRow);
}

void TfmScores::showEvent(QShowEvent* event) {
  if (!event->spontaneous()) FormShow();
  QDialog::showEvent(event);
}

void TfmScores::hideEvent(QHideEvent* event) {
  if (!event->spontaneous()) FormHide();
  QDialog::hideEvent(event);
}

void TfmScores::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // A button that is no default button leaves Enter to its window.
      if (focusWidget() == btClear) btClear->click();
      event->accept();
      return;
    case Qt::Key_Escape:
      // Closes the table that is only viewed; an entry in progress is not dropped by a key.
      if (EntryMode())
        event->accept();
      else
        reject();
      return;
    default:
      QDialog::keyPressEvent(event);
  }
}

void TfmScores::SetEntryMode(bool on) {
  entry_ = on;
  sgScores->SetOptions(on ? TBCustomGrid::goEditing | TBCustomGrid::goSelectEdit : 0);
  sgScores->SetKeyMoves(!on);
}

QString TfmScores::CellSpoken(int col, int row) const {
  if (EntryMode() || col != kNameCol || row >= kViewRows) return sgScores->Cells(col, row);
  const TScoreRecord stored = store_.PlaceRecord(group_, row + 1);
  return tav::ui::TSpoken::ScoreRow(row + 1, tav::FromCp1251(stored.name), stored.score,
                                    stored.time);
}

TScoreRecord TfmScores::NewResult() const {
  return {{}, result_.score, result_.seconds};
}

void TfmScores::WriteRow(int row, const QString& number, const QString& name, const QString& score,
                         const QString& time) {
  sgScores->SetCells(0, row, number);
  sgScores->SetCells(kNameCol, row, name);
  sgScores->SetCells(2, row, score);
  sgScores->SetCells(3, row, time);
}

void TfmScores::OpenNameEditor() {
  // Focusing the grid and switching editor mode on opens the editor on the name cell with its
  // whole text selected, so that typing replaces the offered name.
  sgScores->setFocus();
  sgScores->SetEditorMode(true);
}
