#include "ScoresBx.h"

#include <QFrame>
#include <QHideEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPalette>
#include <QPushButton>
#include <QShowEvent>
#include <QValidator>
#include <QWindow>
#include <string>

#include "Cp1251.h"
#include "Dlg.h"
#include "ScreenFit.h"
#include "Spoken.h"
#include "UiKit.h"
#include "bgrids.h"

namespace {

constexpr int kScoresHelpContext = 3;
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

// Keeps out of a typed or pasted name every character that the score file cannot hold safely:
// control characters, the record separator and anything outside Windows-1251. They are removed
// rather than the whole change refused, so that a paste keeps its other characters; what stands
// in the editor is always what would be stored.
class TNameValidator : public QValidator {
 public:
  using QValidator::QValidator;

  State validate(QString& input, int& pos) const override {
    QString kept;
    kept.reserve(input.size());
    int keptPos = pos;
    for (qsizetype i = 0; i < input.size(); ++i) {
      if (tav::IsNameChar(input[i]))
        kept.append(input[i]);
      else if (i < pos)
        --keptPos;
    }
    input = kept;
    pos = keptPos;
    return Acceptable;
  }
};

// The score table. Its place column is 17 pixels wide, too narrow for "1." in the table's bold
// 16-pixel font, which would run into the name. The column is written in the same face at the
// largest size that still leaves a clear gap before the name, standing on the names' line.
class TScoreGrid final : public TBStringGrid {
 public:
  explicit TScoreGrid(QWidget* parent) : TBStringGrid(parent) {}

 protected:
  void DrawCellDefault(int col, int row, const QRect& rect, QPainter& p) override {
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

 private:
  const QFont placeFont_ = tav::ui::SansFont(13, true);
};

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption, int left) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setGeometry(left, 200, 75, 25);
  return button;
}

QLabel* MakeHeading(QWidget* parent, const char* name, const QString& text, const QRect& place) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setGeometry(place);
  // A monospace face whose lines fill the 16-pixel heading, bold like the system's fixed font.
  label->setFont(tav::ui::MonoFont(13, true));
  // A translated heading can be longer than the Russian one the layout was made for: it grows to
  // the right, over the free part of its column, rather than being cut.
  label->resize(std::max(place.width(), label->sizeHint().width()), place.height());
  return label;
}

}  // namespace

TfmScores::TfmScores(tav::TScoreStore& store, TSureDlg& sureDlg, QWidget* parent)
    : QDialog(parent, tav::ui::kDialogFlags), store_(store), sureDlg_(sureDlg) {
  setObjectName(QStringLiteral("fmScores"));
  setWindowTitle(tr("Рекордные результаты"));
  setFont(tav::ui::SansFont(11));
  setFixedSize(369, 233);
  move(477, 204);
  tav::ui::KeepOnScreen(this);
  tav::ui::MakeModalToOpener(this);

  btOK = MakeButton(this, "btOK", tr("Выход"), 72);
  btClear = MakeButton(this, "btClear", tr("Очистить"), 224);
  Label1 = MakeHeading(this, "Label1", tr("Имя игрока"), {32, 4, 145, 16});
  Label2 = MakeHeading(this, "Label2", tr("Очки"), {208, 4, 32, 16});
  Label3 = MakeHeading(this, "Label3", tr("Время"), {288, 4, 39, 16});

  Bevel1 = new QFrame(this);
  Bevel1->setObjectName(QStringLiteral("Bevel1"));
  Bevel1->setGeometry(8, 4, 353, 17);
  Bevel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  Bevel1->setAttribute(Qt::WA_TransparentForMouseEvents);

  sgScores = new TScoreGrid(this);
  sgScores->setObjectName(QStringLiteral("sgScores"));
  sgScores->setGeometry(8, 32, 353, 155);
  sgScores->SetBorder(TBCustomGrid::Border::None);
  sgScores->SetColCount(4);
  sgScores->SetRowCount(kViewRows);
  // While a name is typed, Tab goes round the name and both buttons, so that a typo can still be
  // fixed; the read-only table is disabled and so out of the Tab order.
  sgScores->SetTabStop(true);
  sgScores->SetColor(palette().color(QPalette::ToolTipBase));
  sgScores->setFont(tav::ui::SansFont(16, true));
  // Disabled is the table's read-only mode, not a greyed-out control: the text keeps its colour.
  QPalette text = sgScores->palette();
  text.setColor(QPalette::Disabled, QPalette::WindowText,
                text.color(QPalette::Active, QPalette::WindowText));
  sgScores->setPalette(text);
  sgScores->setEnabled(false);
  sgScores->OnKeyDown = [this](TBCustomGrid* sender, int& key, Qt::KeyboardModifiers shift) {
    sgScoresKeyDown(sender, key, shift);
  };
  sgScores->OnSelectCell = [this](TBCustomGrid* sender, int col, int row, bool& canSelect) {
    sgScoresSelectCell(sender, col, row, canSelect);
  };

  setTabOrder(btOK, btClear);
  connect(btOK, &QPushButton::clicked, this, &TfmScores::btOKClick);
  connect(btClear, &QPushButton::clicked, this, &TfmScores::btClearClick);

  tav::ui::SetHelpContext(this, kScoresHelpContext);
  for (QWidget* control : findChildren<QWidget*>())
    tav::ui::SetHelpContext(control, kScoresHelpContext);

  sureDlg_.EntryNameInProgress = [this] {
    return EntryMode() ? sgScores->Cells(kNameCol, FNewRow) : QString();
  };

  FormCreate();
}

void ShowScoreStoreNotice(QWidget* parent, tav::TScoreStore& store) {
  if (const auto notice = store.TakeNotice())
    tav::ui::ErrorBox()(parent, QString::fromStdString(*notice));
}

void TfmScores::FormCreate() {
  sgScores->SetOptions(TBCustomGrid::goEditing | TBCustomGrid::goSelectEdit);
  sgScores->SetEditorMode(true);
  QLineEdit* editor = sgScores->InplaceEditor();
  editor->setValidator(new TNameValidator(editor));
  editor->setAccessibleName(Label1->text());
  const int width = sgScores->width();
  for (int col = 0; col < sgScores->ColCount(); ++col)
    sgScores->SetColWidth(col, width * kColumnParts[col] / kColumnWhole);
  // The store set its stamp to today's day number when it was made.
}

void TfmScores::SetUpView(int group) {
  group_ = group;
  sgScores->setEnabled(false);
}

void TfmScores::SetUpEntry(const tav::GameResult& result) {
  group_ = result.group;
  result_ = result;
  sgScores->setEnabled(true);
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
  if (store_.Tag == TScoreStore::kNotLoaded) {
    tav::ui::RunGuarded(this, [this] { store_.LoadScores(); });
    ShowScoreStoreNotice(this, store_);
  }
  // A table that could not be read is shown empty and read-only: storing or clearing would
  // mark it changed, and the hiding would then write these empty places over the unread file.
  const bool loaded = store_.Tag != TScoreStore::kNotLoaded;
  if (!loaded) sgScores->setEnabled(false);
  btClear->setEnabled(loaded);

  sgScores->SetTag(group_);
  FillTable();
  if (EntryMode())
    OpenNameEditor();
  else
    btOK->setFocus();
}

void TfmScores::FormHide() {
  // A failed save keeps the change in memory, still marked, so the next hiding tries again.
  if (store_.Tag == TScoreStore::kChanged) {
    tav::ui::RunGuarded(this, [this] { store_.Save(); });
    ShowScoreStoreNotice(this, store_);
  }
  sgScores->setEnabled(false);
}

void TfmScores::FillTable() {
  const int group = sgScores->Tag();
  const TScoreRecord result = NewResult();
  // A result that beats no place has no row; it is shown as the plain table and never stored.
  if (EntryMode() && store_.PlaceFor(group, result) == 0) sgScores->setEnabled(false);
  const bool entry = EntryMode();

  const int rows = entry ? kEntryRows : kViewRows;
  sgScores->SetRowCount(rows);
  sgScores->SetDefaultRowHeight((sgScores->height() - kRowMargin) / rows);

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
  QLineEdit* editor = sgScores->InplaceEditor();
  editor->setAccessibleDescription(QString());
  if (!entry) return;
  WriteRow(FNewRow, kNewResultMark, tav::FromCp1251(store_.FLastName),
           QString::number(result.score), QString::number(result.time));
  // A screen reader says the result with the name field it belongs to.
  editor->setAccessibleDescription(
      tav::ui::TSpoken::Result(FNewRow + 1, result_.score, result_.seconds));
  sgScores->SetCurrentCell(kNameCol, FNewRow);
}

void TfmScores::StoreNewEntry() {
  if (!EntryMode()) return;
  TScoreRecord result = NewResult();
  result.name = TScoreRecord::StorableName(tav::ToCp1251(sgScores->Cells(kNameCol, FNewRow)));
  const int group = sgScores->Tag();
  const int place = store_.PlaceFor(group, result);
  if (result.name.empty() || place == 0) {
    sgScores->setEnabled(false);
    return;
  }
  store_.FLastName = result.name;
  store_.InsertAt(group, place, result.Compose());
  sgScores->setEnabled(false);
  if (PlayEvent) PlayEvent(tav::SoundEvent::TrScribe);
  store_.Tag = TScoreStore::kChanged;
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
    store_.ClearGroup(sgScores->Tag());
    StoreNewEntry();
    sgScores->setEnabled(false);
    FillTable();
    store_.Tag = TScoreStore::kChanged;
    btOK->setFocus();
  } else if (EntryMode()) {
    OpenNameEditor();
  } else {
    btOK->setFocus();
  }
}

void TfmScores::sgScoresKeyDown(TBCustomGrid*, int& key, Qt::KeyboardModifiers) {
  if (key != Qt::Key_Return && key != Qt::Key_Enter) return;
  StoreNewEntry();
  FillTable();
  btOK->setFocus();
}

void TfmScores::sgScoresSelectCell(TBCustomGrid*, int col, int row, bool& canSelect) {
  canSelect = col == kNameCol && row == FNewRow;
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

bool TfmScores::EntryMode() const {
  return sgScores->isEnabled();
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
