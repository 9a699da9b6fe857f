#pragma once

// Small shared pieces of the window layer: fonts, help contexts and the application title.

#include <QCoreApplication>
#include <QEvent>
#include <QFont>
#include <QLabel>
#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QVariant>
#include <QWidget>
#include <exception>
#include <functional>
#include <utility>

#include "ScreenFit.h"
#include "SourceTextError.h"

namespace tav::ui {

inline const QString kAppTitle = QStringLiteral("Tavlora");

// The frame of the program's dialog windows: a title bar with the system menu and a close box,
// and neither a minimise nor a maximise box.
inline constexpr Qt::WindowFlags kDialogFlags = Qt::Dialog | Qt::CustomizeWindowHint |
                                                Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                                Qt::WindowCloseButtonHint;

// The layouts were made for a narrow sans-serif dialog font and a monospace font of given pixel
// heights; the condensed cut of the sans-serif keeps captions inside their boxes.
inline QFont SansFont(int pixelSize, bool bold = false) {
  QFont f(QStringLiteral("DejaVu Sans"));
  f.setStyleHint(QFont::SansSerif);
  f.setStretch(QFont::SemiCondensed);
  f.setPixelSize(pixelSize);
  f.setBold(bold);
  return f;
}

inline QFont MonoFont(int pixelSize, bool bold = false) {
  QFont f(QStringLiteral("DejaVu Sans Mono"));
  f.setStyleHint(QFont::Monospace);
  f.setPixelSize(pixelSize);
  f.setBold(bold);
  return f;
}

// Shows a number on a display, which is read aloud with its caption: "Время: 12".
inline void ShowNumber(QLabel* display, const QString& caption, int value) {
  display->setText(QString::number(value));
  display->setAccessibleName(caption + QStringLiteral(": ") + display->text());
}

// Makes a dialog modal to the window that opens it and that window's family only (not to the
// whole program), so the help viewer, a window of its own, stays usable while it is open.
// It takes the keyboard whenever it opens.
inline void MakeModalToOpener(QWidget* dialog) {
  if (dialog->parentWidget()) dialog->setWindowModality(Qt::WindowModal);
  TakeKeyboardWhenShown(dialog);
}

// Help context numbers live on widgets and actions as a property; 0 means "ask the container".
inline constexpr char kHelpContextProperty[] = "helpContext";

inline void SetHelpContext(QObject* object, int context) {
  object->setProperty(kHelpContextProperty, context);
}

inline int HelpContextOf(const QObject* object) {
  return object ? object->property(kHelpContextProperty).toInt() : 0;
}

// The window that a box about `concerned` opens over: its window while that shows, else the
// nearest shown window it was opened from. A window that is going away (the score window saying,
// as it hides, what it could not save) would leave the box in a corner of the screen.
inline QWidget* ShownWindowOf(QWidget* concerned) {
  for (QWidget* window = concerned ? concerned->window() : nullptr; window;
       window = window->parentWidget() ? window->parentWidget()->window() : nullptr)
    if (window->isVisible()) return window;
  return concerned;
}

// Shows an error in the standard error box, over the window it concerns. Tests replace it to
// record the message instead of blocking on a modal box.
inline std::function<void(QWidget*, const QString&)>& ErrorBox() {
  static std::function<void(QWidget*, const QString&)> show = [](QWidget* parent,
                                                                 const QString& message) {
    QMessageBox::critical(ShownWindowOf(parent), kAppTitle, message);
  };
  return show;
}

// Shows a notice that needs no more than the player's attention (the program goes on as it is) in
// the standard warning box, over the window it concerns. Tests replace it to record the message
// instead of blocking on a modal box.
inline std::function<void(QWidget*, const QString&)>& WarningBox() {
  static std::function<void(QWidget*, const QString&)> show = [](QWidget* parent,
                                                                 const QString& message) {
    QMessageBox::warning(ShownWindowOf(parent), kAppTitle, message);
  };
  return show;
}

// Runs one operation of a handler. An exception stops the operation where it stands and is shown
// in the standard error box titled with the application title; the program keeps running.
// Returns false when the operation failed.
template <class Operation>
bool RunGuarded(QWidget* parent, Operation&& operation) {
  try {
    operation();
    return true;
  } catch (const SourceTextError& e) {
    // A fixed text of code without Qt: looked up here, where it is shown.
    ErrorBox()(parent, QCoreApplication::translate("ErrorBox", e.what()));
  } catch (const std::exception& e) {
    // Composed in the interface's language where it was thrown.
    ErrorBox()(parent, QString::fromUtf8(e.what()));
  } catch (...) {
    ErrorBox()(parent, QCoreApplication::translate("ErrorBox", "Неизвестная ошибка"));
  }
  return false;
}

// Runs `then` once, as soon as `window` has been painted for the first time and its picture
// handed to the window system: work that the first picture need not wait for goes there.
inline void AfterFirstPaint(QWidget* window, std::function<void()> then) {
  class Watcher final : public QObject {
   public:
    Watcher(QWidget* window, std::function<void()> then) : QObject(window), then_(std::move(then)) {
      window->installEventFilter(this);
    }

   protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
      if (event->type() == QEvent::Paint) {
        watched->removeEventFilter(this);
        // The picture is handed over when the paint returns; the zero timer comes after that.
        QTimer::singleShot(0, watched, [then = std::move(then_)] { then(); });
        deleteLater();
      }
      return false;
    }

   private:
    std::function<void()> then_;
  };
  new Watcher(window, std::move(then));
}

}  // namespace tav::ui
