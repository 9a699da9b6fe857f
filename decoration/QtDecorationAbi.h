#pragma once

// The two classes of Qt's Wayland client library that a window decoration plugin builds on, as
// Qt 6.4 declares them. Qt keeps them out of its public headers, and Debian 12 ships none of its
// Wayland client's private headers, so they are declared here: member for member, virtual for
// virtual, in Qt's order, which is what the library's code relies on. They hold for Qt 6.4 only:
// with any other version the build leaves the frame out, and the package depends on that version
// of the library.
//
// Not run through moc: their meta-objects are the library's own.

#include <QtWaylandClient/qtwaylandclientglobal.h>

#include <QEventPoint>
#include <QMargins>
#include <QObject>
#include <QPointF>
#include <QStringList>

class QImage;
class QPaintDevice;
class QWindow;

namespace QtWaylandClient {

class QWaylandWindow;
class QWaylandInputDevice;

class Q_WAYLANDCLIENT_EXPORT QWaylandAbstractDecoration : public QObject {
  Q_OBJECT

 public:
  enum MarginsType { Full, ShadowsExcluded, ShadowsOnly };

  QWaylandAbstractDecoration();
  ~QWaylandAbstractDecoration() override;

  void setWaylandWindow(QWaylandWindow* window);
  QWaylandWindow* waylandWindow() const;
  void update();
  bool isDirty() const;

  virtual QMargins margins(MarginsType marginsType = Full) const = 0;

  QWindow* window() const;
  const QImage& contentImage();

  virtual bool handleMouse(QWaylandInputDevice* inputDevice, const QPointF& local,
                           const QPointF& global, Qt::MouseButtons b,
                           Qt::KeyboardModifiers mods) = 0;
  virtual bool handleTouch(QWaylandInputDevice* inputDevice, const QPointF& local,
                           const QPointF& global, QEventPoint::State state,
                           Qt::KeyboardModifiers mods) = 0;

 protected:
  virtual void paint(QPaintDevice* device) = 0;

  void setMouseButtons(Qt::MouseButtons mb);
  void startResize(QWaylandInputDevice* inputDevice, Qt::Edges edges, Qt::MouseButtons buttons);
  void startMove(QWaylandInputDevice* inputDevice, Qt::MouseButtons buttons);
  void showWindowMenu(QWaylandInputDevice* inputDevice);
  bool isLeftClicked(Qt::MouseButtons newMouseButtonState);
  bool isRightClicked(Qt::MouseButtons newMouseButtonState);
  bool isLeftReleased(Qt::MouseButtons newMouseButtonState);
};

class Q_WAYLANDCLIENT_EXPORT QWaylandDecorationPlugin : public QObject {
  Q_OBJECT

 public:
  explicit QWaylandDecorationPlugin(QObject* parent = nullptr);
  ~QWaylandDecorationPlugin() override;

  virtual QWaylandAbstractDecoration* create(const QString& key, const QStringList& paramList) = 0;
};

}  // namespace QtWaylandClient

// The interface name under which Qt looks for decoration plugins.
#define TAVLORA_DECORATION_IID \
  "org.qt-project.Qt.WaylandClient.QWaylandDecorationFactoryInterface.5.4"
