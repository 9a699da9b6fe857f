// Every text of the score window (viewed, and with a name being typed), the help, the About box,
// the question before a table is cleared and the main window's «ИГРА ЗАКОНЧЕНА» reads at least
// 4.5 : 1 against what lies behind it, in light and dark themes. The palette
// is set as a platform theme sets it, for the whole program before the windows are made; the
// windows are drawn and the pixels of each text measured.

#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QScrollBar>
#include <QStyle>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextLayout>
#include <map>
#include <string>
#include <vector>

#include "AbBox.h"
#include "ClipPlayer.h"
#include "Contrast.h"
#include "Dlg.h"
#include "HelpViewer.h"
#include "ScoresWindowRig.h"
#include "Settings.h"
#include "Tavmain.h"

namespace {

using tav::ui::ContrastRatio;
using tav::ui::kReadableContrast;

// Qt's Fusion palette in its dark form, as later Qt versions make it; the tooltip roles keep
// the light defaults, as they do there.
QPalette FusionDark() {
  const QColor windowText(240, 240, 240);
  const QColor window(50, 50, 50);
  const QColor base = window.darker(140);
  QPalette p(windowText, window, window.lighter(150), window.darker(150), window.darker(130),
             windowText, base);
  p.setColor(QPalette::Highlight, QColor(48, 140, 198));
  p.setColor(QPalette::HighlightedText, windowText);
  p.setColor(QPalette::Disabled, QPalette::Text, QColor(130, 130, 130));
  p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(130, 130, 130));
  p.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(130, 130, 130));
  return p;
}

// Adwaita-dark as a GTK platform theme passes it on, tooltips dark as well.
QPalette AdwaitaDark() {
  QPalette p(QColor(0x35, 0x35, 0x35));
  const QColor text(0xee, 0xee, 0xec);
  p.setColor(QPalette::Window, QColor(0x35, 0x35, 0x35));
  p.setColor(QPalette::WindowText, text);
  p.setColor(QPalette::Base, QColor(0x2d, 0x2d, 0x2d));
  p.setColor(QPalette::Text, text);
  p.setColor(QPalette::ButtonText, text);
  p.setColor(QPalette::ToolTipBase, QColor(0x26, 0x26, 0x26));
  p.setColor(QPalette::ToolTipText, Qt::white);
  p.setColor(QPalette::Highlight, QColor(0x15, 0x53, 0x9e));
  p.setColor(QPalette::HighlightedText, Qt::white);
  p.setColor(QPalette::Link, QColor(0x35, 0x84, 0xe4));
  return p;
}

// How a stretch of text reads: the commonest pixel is its background, and the text's colour is
// the pixel that stands out from it most (the edges of letters are blends of the two).
struct Reading {
  QColor paper;
  QColor ink;
  double contrast = 1;
};

Reading Read(const QImage& image, const QRect& area) {
  std::map<QRgb, int> counts;
  const QRect inside = area & image.rect();
  for (int y = inside.top(); y <= inside.bottom(); ++y)
    for (int x = inside.left(); x <= inside.right(); ++x) ++counts[image.pixel(x, y)];
  Reading reading;
  int most = 0;
  for (const auto& [rgb, count] : counts) {
    if (count > most) {
      most = count;
      reading.paper = QColor(rgb);
    }
  }
  reading.ink = reading.paper;
  for (const auto& [rgb, count] : counts) {
    const double contrast = ContrastRatio(QColor(rgb), reading.paper);
    if (contrast > reading.contrast) {
      reading.contrast = contrast;
      reading.ink = QColor(rgb);
    }
  }
  return reading;
}

// Expects text in `area` of `image`, and that it reads.
void ExpectReadable(const QImage& image, const QRect& area, const std::string& what) {
  const Reading r = Read(image, area);
  EXPECT_GE(r.contrast, kReadableContrast)
      << what << ": " << r.ink.name().toStdString() << " on " << r.paper.name().toStdString();
}

void ExpectLabelsReadable(QWidget& window, const std::string& what) {
  const QImage image = window.grab().toImage();
  int labels = 0;
  for (const QLabel* label : window.findChildren<QLabel*>()) {
    if (!label->isVisible() || label->text().isEmpty()) continue;
    ++labels;
    ExpectReadable(image, QRect(label->mapTo(&window, QPoint()), label->size()),
                   what + " " + label->objectName().toStdString());
  }
  EXPECT_GT(labels, 0) << what;
}

// The main window after a game, over scratch settings and a scratch score file, its sounds
// silent: «ИГРА ЗАКОНЧЕНА» stands on the window where the picture was.
class GameOver {
 public:
  GameOver() {
    form_.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&form_));
    QTest::mouseClick(form_.btStartStop, Qt::LeftButton);
    QTest::mouseClick(form_.btStartStop, Qt::LeftButton);  // 0 points enter no table
    EXPECT_TRUE(form_.lbEnd->isVisible());
  }

  void ExpectTextReadable(const std::string& what) {
    const QImage image = form_.grab().toImage();
    ExpectReadable(image, QRect(form_.lbEnd->mapTo(&form_, QPoint()), form_.lbEnd->size()),
                   what + " «ИГРА ЗАКОНЧЕНА»");
  }

 private:
  class Silent : public tav::ClipPlayer {
   public:
    void Play(const QString&) override {}
  };
  QTemporaryDir dir_;
  tav::ui::TSettingsFile settings_{dir_.filePath(QStringLiteral("settings.ini"))};
  Silent player_;
  TForm1 form_{settings_, player_, dir_.filePath(QStringLiteral("Scores.dat")).toStdString()};
};

// The question before a table is cleared, as the score window shows it while a name is typed.
void ShowQuestion(TSureDlg& question) {
  question.EntryNameInProgress = [] { return QStringLiteral("Зоя"); };
  question.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&question));
}

class ThemeContrast : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    saved_ = QApplication::palette();
    const std::string name = GetParam();
    if (name == "light")
      QApplication::setPalette(QApplication::style()->standardPalette());
    else if (name == "fusion-dark")
      QApplication::setPalette(FusionDark());
    else
      QApplication::setPalette(AdwaitaDark());
  }
  void TearDown() override { QApplication::setPalette(saved_); }

 private:
  QPalette saved_;
};

TEST_P(ThemeContrast, ScoreTableAndNameEditorRead) {
  using namespace scorewin_test;
  Rig rig;
  rig.WriteGroup(0, {Rec("Анна", 90, 300), Rec("Борис", 50, 200)});
  rig.OpenForEntry(70, 33);
  TypeText(rig.Editor(), QStringLiteral("Зоя"));
  TBStringGrid* grid = rig.window.sgScores;
  const QPoint gridAt = grid->geometry().topLeft();

  const QImage entry = rig.window.grab().toImage();
  // Inside the editor's frame: the typed name on the editor's background.
  const QRect editor = rig.Editor()->geometry().adjusted(3, 3, -3, -3).translated(gridAt);
  ExpectReadable(entry, editor, "the name being typed");
  for (int row = 0; row < grid->RowCount(); ++row) {
    if (row == rig.window.FNewRow) continue;
    ExpectReadable(entry, grid->CellRect(0, row).translated(gridAt), "place while typing");
  }
  ExpectLabelsReadable(rig.window, "score window while typing");

  rig.PressEnter();
  const QImage view = rig.window.grab().toImage();
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < grid->ColCount(); ++col)
      ExpectReadable(view, grid->CellRect(col, row).translated(gridAt),
                     "table cell " + std::to_string(col) + "," + std::to_string(row));
}

TEST_P(ThemeContrast, AboutBoxReads) {
  TAboutBox box;
  box.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
  ExpectLabelsReadable(box, "About");
}

TEST_P(ThemeContrast, GameOverAndClearQuestionRead) {
  GameOver gameOver;
  gameOver.ExpectTextReadable("main window");
  TSureDlg question;
  ShowQuestion(question);
  ExpectLabelsReadable(question, "clear question");
}

// Each line of the help page on display, from headings to links, notes and table heads.
void ExpectHelpPageReadable(THelpViewer& viewer, const QUrl& page) {
  auto* browser = viewer.findChild<QTextBrowser*>(QStringLiteral("HelpBrowser"));
  ASSERT_NE(browser, nullptr);
  viewer.resize(800, 1400);
  viewer.ShowContents();
  browser->setSource(page);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&viewer));
  const QImage image = browser->viewport()->grab().toImage();
  const QPoint scroll(browser->horizontalScrollBar()->value(),
                      browser->verticalScrollBar()->value());
  QTextDocument* doc = browser->document();
  int lines = 0;
  for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
    if (block.text().trimmed().isEmpty()) continue;
    const QPointF at = doc->documentLayout()->blockBoundingRect(block).topLeft();
    for (int i = 0; i < block.layout()->lineCount(); ++i) {
      const QRect line =
          block.layout()->lineAt(i).naturalTextRect().translated(at).toAlignedRect().translated(
              -scroll);
      if (!image.rect().contains(line)) continue;
      ++lines;
      ExpectReadable(image, line,
                     page.fileName().toStdString() + ": " + block.text().toStdString());
    }
  }
  EXPECT_GT(lines, 5) << page.fileName().toStdString();
}

TEST_P(ThemeContrast, HelpPagesRead) {
  THelpViewer viewer;
  for (const QUrl& page : {viewer.ContentsUrl(), viewer.TopicUrl(1)})
    ExpectHelpPageReadable(viewer, page);
}

// The desktop switches to a dark theme while the help is open.
TEST(ThemeSwitch, HelpOnDisplayFollowsTheNewPalette) {
  const QPalette saved = QApplication::palette();
  QApplication::setPalette(QApplication::style()->standardPalette());
  {
    THelpViewer viewer;
    viewer.ShowContents();
    QApplication::setPalette(FusionDark());
    ExpectHelpPageReadable(viewer, viewer.ContentsUrl());
  }
  QApplication::setPalette(saved);
}

// The desktop switches to a dark theme and back while the game is over and the question open.
TEST(ThemeSwitch, RedTextsFollowTheNewPalette) {
  const QPalette saved = QApplication::palette();
  QApplication::setPalette(QApplication::style()->standardPalette());
  {
    GameOver gameOver;
    TSureDlg question;
    ShowQuestion(question);
    const std::pair<const char*, QPalette> themes[] = {
        {"to dark", AdwaitaDark()},
        {"back to light", QApplication::style()->standardPalette()},
    };
    for (const auto& [what, palette] : themes) {
      QApplication::setPalette(palette);
      // The windows hear of the new palette through the event loop.
      QCoreApplication::processEvents();
      gameOver.ExpectTextReadable(what);
      ExpectLabelsReadable(question, what);
    }
  }
  QApplication::setPalette(saved);
}

INSTANTIATE_TEST_SUITE_P(Themes, ThemeContrast,
                         ::testing::Values("light", "fusion-dark", "adwaita-dark"),
                         [](const auto& info) {
                           std::string name = info.param;
                           for (char& c : name)
                             if (c == '-') c = '_';
                           return name;
                         });

}  // namespace
