#pragma once

// Switches assistive technology on for the test process, as a screen reader does when it comes
// up, and records what the program tells it. Needs Qt's private platform headers (the platform's
// accessibility switch has no public setter); link Qt6::GuiPrivate.

#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <QAccessible>
#include <QString>
#include <vector>

namespace tav::testing {

class AccessibilityRecorder {
 public:
  struct Event {
    QObject* object;
    int child;
    QAccessible::Event type;
    QString name;  // the name of the object or child when the event was sent
  };

  AccessibilityRecorder() {
    Current() = this;
    QAccessible::installUpdateHandler(&Record);
    Platform()->setActive(true);
  }
  ~AccessibilityRecorder() {
    Platform()->setActive(false);
    QAccessible::installUpdateHandler(nullptr);
    Current() = nullptr;
  }
  AccessibilityRecorder(const AccessibilityRecorder&) = delete;
  AccessibilityRecorder& operator=(const AccessibilityRecorder&) = delete;

  // The events of `type` about `object`, in the order they came.
  std::vector<Event> Of(const QObject* object, QAccessible::Event type) const {
    std::vector<Event> found;
    for (const Event& e : events)
      if (e.object == object && e.type == type) found.push_back(e);
    return found;
  }

  std::vector<Event> events;

 private:
  static QPlatformAccessibility* Platform() {
    return QGuiApplicationPrivate::platformIntegration()->accessibility();
  }
  static AccessibilityRecorder*& Current() {
    static AccessibilityRecorder* current = nullptr;
    return current;
  }
  static void Record(QAccessibleEvent* event) {
    if (!Current()) return;
    QAccessibleInterface* iface = event->accessibleInterface();
    Current()->events.push_back({event->object(), event->child(), event->type(),
                                 iface ? iface->text(QAccessible::Name) : QString()});
  }
};

}  // namespace tav::testing
