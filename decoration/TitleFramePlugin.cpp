// The plugin through which Qt's Wayland client finds the program's window frame.

#include "QtDecorationAbi.h"
#include "TitleFrame.h"

namespace tav::ui {

class TTitleFramePlugin final : public QtWaylandClient::QWaylandDecorationPlugin {
  Q_OBJECT
  Q_PLUGIN_METADATA(IID TAVLORA_DECORATION_IID FILE "TitleFrame.json")

 public:
  QtWaylandClient::QWaylandAbstractDecoration* create(const QString& key,
                                                      const QStringList& paramList) override {
    Q_UNUSED(paramList);
    return key == QLatin1String(kTitleFrameKey) ? new TTitleFrame : nullptr;
  }
};

}  // namespace tav::ui

#include "TitleFramePlugin.moc"
