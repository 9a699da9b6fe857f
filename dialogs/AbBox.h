#pragma once

#include <QDialog>
#include <QString>
#include <QUrl>
#include <functional>
#include <utility>

class QEvent;
class QFrame;
class QLabel;
class QPushButton;
class QShowEvent;

// The About window: the program's name, version and copyright, and the author's e-mail address,
// which looks like a link while the pointer is over it and starts a new mail message when pressed.
// Shown modally with exec(); the caller stops and restarts the game clock around it. Given a
// parent, it blocks that window only, not the help viewer.
class TAboutBox : public QDialog {
  Q_OBJECT

 public:
  // Hands a "mailto:" link to the desktop; the result is of no interest to the window.
  using UrlOpener = std::function<void(const QUrl&)>;

  inline static const QString kAuthorEmail = QStringLiteral("tavlora@vestrel.example");

  explicit TAboutBox(QWidget* parent = nullptr);

  // Replaces QDesktopServices::openUrl, so that a test can record the link instead of starting a
  // mail program. An empty opener makes the click do nothing.
  void SetUrlOpener(UrlOpener opener) { urlOpener_ = std::move(opener); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void BuildPanel();
  void BuildButton();
  QLabel* AddPanelLabel(const char* name, int left, int top);
  // Words every text in the interface language; again whenever the language changes.
  void RetranslateUi();

  // The link look: the label turns blue and underlined when the pointer comes over it, and only
  // the panel's free area turns it back; leaving it any other way keeps it blue.
  void CommentsMouseMove();
  void Panel1MouseMove();
  void CommentsClick();
  void SetCommentsLook(const QColor& color, bool underline);
  // The address with the keyboard's focus; true when the event was the address's.
  bool CommentsKeyEvent(QEvent* event);

  QFrame* panel1_ = nullptr;
  QLabel* programIcon_ = nullptr;
  QLabel* productName_ = nullptr;
  QLabel* version_ = nullptr;
  QLabel* copyright_ = nullptr;
  QLabel* comments_ = nullptr;
  QPushButton* okButton_ = nullptr;
  UrlOpener urlOpener_;
};
