#pragma once

#include <QUrl>
#include <QWidget>

class QEvent;
class QPushButton;
class QTextBrowser;

// The help window: a contents page and one topic page per help context, shown side by side with
// the game. It is never modal and knows nothing of the game, so opening it leaves the clock alone.
// A document that cannot be found shows a plain line in its place instead of an error box. Esc
// closes it. Made without a parent, it belongs to no other window: the program's modal windows,
// which block only the windows they were opened from, leave it usable.
class THelpViewer : public QWidget {
  Q_OBJECT

 public:
  // Shown in place of a missing page, through tr().
  static constexpr const char* kNotFoundText = QT_TR_NOOP("Справка не найдена");

  // baseUrl is the folder of the help documents: "index.html" is the contents and
  // "topic<N>.html" the topic of context N. It must end with a slash. The default is the built-in
  // help in the interface language, which follows the language when it changes: the page on
  // display comes again in the new one.
  explicit THelpViewer(const QUrl& baseUrl = BuiltInHelp(), QWidget* parent = nullptr);

  static QUrl BuiltInHelp();

  // Both show the window (restoring and raising it if need be) and return at once.
  void ShowContents();
  // Contexts without a topic of their own (0, 6, anything unknown) show the contents.
  void ShowTopic(int context);

  QUrl ContentsUrl() const;
  QUrl TopicUrl(int context) const;
  // The document on display.
  QUrl Source() const;

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void Present(const QUrl& url);
  // Words the window's texts in the interface language; again whenever the language changes.
  void RetranslateUi();
  void FollowLanguage();
  // Colours the pages' headings, notes and table heads after the window's palette, so that they
  // read in light and dark themes alike; again whenever the palette changes.
  void FollowPalette();

  QUrl baseUrl_;
  // Shows the built-in help, which comes in each language.
  bool builtIn_ = false;
  QTextBrowser* browser_ = nullptr;
  QPushButton* backButton_ = nullptr;
  QPushButton* forwardButton_ = nullptr;
  QPushButton* contentsButton_ = nullptr;
};
