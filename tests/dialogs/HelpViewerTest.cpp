/*
 * Tests the help window against a small set of HTML pages written into a temporary folder, which a
 * viewer reaches through the fixture's Base() URL. The tests cover how context numbers map to page
 * URLs, that showing does not block, the back, forward and contents buttons, reading the page by
 * keyboard with its accessibility events, and the notice shown for a missing page. The last test
 * uses a viewer built with no base, so it checks the built-in help set instead of the temporary
 * one.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>

#include "AccessibilityRecorder.h"
#include "HelpViewer.h"

namespace {

// Reads the page back as plain text from the viewer's text browser, so checks match the words
// rather than the HTML.
QString Shown(const THelpViewer& viewer) {
  return viewer.findChild<QTextBrowser*>()->toPlainText();
}

// A small help set in a temporary folder; topic 5 is left out on purpose.
class DialogsHelpViewer : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    Write("index.html", "<h1>Содержание</h1><p><a href=\"topic3.html\">Рекорды</a></p>");
    // Topics 5 and 6 get no file, so topic 5 is a context whose page is missing, which the
    // missing-document test relies on.
    for (int topic : {1, 2, 3, 4, 7}) {
      Write(QStringLiteral("topic%1.html").arg(topic),
            QStringLiteral("<h1>Раздел %1</h1>").arg(topic).toUtf8());
    }
  }

  void Write(const QString& name, const QByteArray& html) {
    QFile file(dir.filePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The charset declaration makes the Cyrillic headings decode as UTF-8 rather than by a guessed
    // encoding.
    file.write("<html><head><meta charset=\"utf-8\"></head><body>" + html + "</body></html>");
  }

  // The trailing slash marks the folder itself as the base, so page names like "topic3.html" are
  // meant to land inside it.
  QUrl Base() const { return QUrl::fromLocalFile(dir.path() + QLatin1Char('/')); }

  QTemporaryDir dir;
};

TEST_F(DialogsHelpViewer, MapsContextsToTopicsAndTheRestToTheContents) {
  THelpViewer viewer(Base());
  // Topic 5 still maps to its own file name although that file is missing.
  for (int context : {1, 2, 3, 4, 5, 7}) {
    EXPECT_EQ(viewer.TopicUrl(context),
              QUrl::fromLocalFile(dir.filePath(QStringLiteral("topic%1.html").arg(context))));
  }
  // Zero, negative, out-of-range and unlisted numbers all fall back to the contents page.
  for (int context : {0, 6, 8, -1, 100}) {
    EXPECT_EQ(viewer.TopicUrl(context), QUrl::fromLocalFile(dir.filePath("index.html"))) << context;
  }
  EXPECT_EQ(THelpViewer().TopicUrl(4), QUrl(QStringLiteral("qrc:/help/topic4.html")));
}

TEST_F(DialogsHelpViewer, ShowsTopicsAndContentsWithoutBlocking) {
  THelpViewer viewer(Base());
  viewer.ShowTopic(3);
  EXPECT_TRUE(viewer.isVisible()) << "ShowTopic returned, so it did not block";
  EXPECT_FALSE(viewer.isModal());
  EXPECT_TRUE(viewer.isWindow());
  EXPECT_TRUE(Shown(viewer).contains(QStringLiteral("Раздел 3")));

  viewer.ShowContents();
  EXPECT_TRUE(Shown(viewer).contains(QStringLiteral("Содержание")));

  auto* back = viewer.findChild<QPushButton*>(QStringLiteral("btBack"));
  auto* forward = viewer.findChild<QPushButton*>(QStringLiteral("btForward"));
  ASSERT_TRUE(back && forward);
  // History now holds topic 3 behind the contents page and nothing ahead, so only Back is enabled.
  EXPECT_TRUE(back->isEnabled());
  EXPECT_FALSE(forward->isEnabled());
  QTest::mouseClick(back, Qt::LeftButton);
  EXPECT_TRUE(Shown(viewer).contains(QStringLiteral("Раздел 3")));
  EXPECT_TRUE(forward->isEnabled());

  QTest::mouseClick(viewer.findChild<QPushButton*>(QStringLiteral("btContents")), Qt::LeftButton);
  EXPECT_EQ(viewer.Source(), viewer.ContentsUrl());
}

// With a screen reader the page is read as a text: the keys move a caret line by line from the
// start of the page, and Tab selects each link in turn and tells the selection, so that the link
// is read (the caret alone moves there unseen).
TEST_F(DialogsHelpViewer, KeysReadThePageByLineAndLink) {
  // Overwrites the plain topic 2 page with two lines and a line of two links for the keyboard
  // test.
  Write("topic2.html",
        "<p>Первая строка</p><p>Вторая строка</p><p><a href=\"topic3.html\">Рекорды</a> и "
        "<a href=\"topic4.html\">Звуки</a></p>");
  tav::testing::AccessibilityRecorder recorder;
  THelpViewer viewer(Base());
  viewer.ShowTopic(2);
  auto* browser = viewer.findChild<QTextBrowser*>();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&viewer));
  EXPECT_TRUE(browser->hasFocus()) << "the keys go to the page at once";
  EXPECT_EQ(browser->textCursor().position(), 0);

  QTest::keyClick(browser, Qt::Key_Down);
  EXPECT_EQ(browser->textCursor().block().text(), QStringLiteral("Вторая строка"));
  EXPECT_FALSE(recorder.Of(browser, QAccessible::TextCaretMoved).empty());

  for (const QString& link : {QStringLiteral("Рекорды"), QStringLiteral("Звуки")}) {
    // Clearing before each Tab makes the count of one selection event belong to that press alone.
    recorder.events.clear();
    QTest::keyClick(browser, Qt::Key_Tab);
    EXPECT_EQ(browser->textCursor().selectedText(), link);
    EXPECT_EQ(recorder.Of(browser, QAccessible::TextSelectionChanged).size(), 1u)
        << link.toStdString();
  }
  // The last Tab left "Звуки" selected, so Enter should open topic 4.
  QTest::keyClick(browser, Qt::Key_Return);
  EXPECT_EQ(viewer.Source(), viewer.TopicUrl(4)) << "Enter follows the link";
}

TEST_F(DialogsHelpViewer, AMissingDocumentShowsANoticeInTheWindow) {
  THelpViewer viewer(Base());
  viewer.ShowTopic(5);
  // The notice is the translated kNotFoundText, shown in the same window, which stays open.
  EXPECT_EQ(Shown(viewer).trimmed(), THelpViewer::tr(THelpViewer::kNotFoundText));
  EXPECT_TRUE(viewer.isVisible());

  // The viewer still works after the miss.
  viewer.ShowTopic(7);
  EXPECT_TRUE(Shown(viewer).contains(QStringLiteral("Раздел 7")));

  // A base folder that does not exist fails the same way, even for the contents page.
  THelpViewer nowhere(QUrl::fromLocalFile(dir.filePath("no-such-folder") + QLatin1Char('/')));
  nowhere.ShowContents();
  EXPECT_EQ(Shown(nowhere).trimmed(), THelpViewer::tr(THelpViewer::kNotFoundText));
}

TEST(DialogsHelpDocuments, EveryContextHasItsTopic) {
  THelpViewer viewer;
  viewer.ShowContents();
  EXPECT_NE(Shown(viewer).trimmed(), THelpViewer::tr(THelpViewer::kNotFoundText)) << "contents";
  for (int context : {1, 2, 3, 4, 5, 7}) {
    viewer.ShowTopic(context);
    EXPECT_NE(Shown(viewer).trimmed(), THelpViewer::tr(THelpViewer::kNotFoundText)) << context;
  }
}

}  // namespace
