#include "AppSetup.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QStyleOption>
#include <array>

#include "FramePlugin.h"
#include "ImageList.h"
#include "Language.h"
#include "MaximiseGuard.h"
#include "Settings.h"
#include "Version.h"

namespace tav::ui {

namespace {

// The extension arrows as Qt's common style ships them, at each size it has. Should a later Qt
// name them otherwise, the buttons go without an arrow: a fixed-size window never shows them.
QIcon ExtensionArrow(bool horizontal, bool rightToLeft) {
  static constexpr std::array<int, 3> kHorizontalSizes{8, 16, 32};
  static constexpr std::array<int, 3> kVerticalSizes{5, 10, 20};
  const QString stem = QStringLiteral(":/qt-project.org/styles/commonstyle/images/toolbar-ext-") +
                       (horizontal ? (rightToLeft ? QStringLiteral("h-rtl-") : QStringLiteral("h-"))
                                   : QStringLiteral("v-"));
  // Every menu bar has such a button, hidden unless its menus overflow: its pictures are read
  // when it first shows, not while the window opens.
  return DeferredIcon([stem, horizontal] {
    QIcon icon;
    for (const int size : horizontal ? kHorizontalSizes : kVerticalSizes)
      icon.addPixmap(LoadPicture(stem + QString::number(size) + QStringLiteral(".png")));
    return icon;
  });
}

}  // namespace

void SetUpApplication() {
  QApplication::setApplicationName(QStringLiteral("Tavlora"));
  QApplication::setOrganizationName(QStringLiteral("Vestrel Co"));
  QApplication::setApplicationVersion(QLatin1String(kVersionText));
  // Lets desktops match the window to its menu entry.
  QGuiApplication::setDesktopFileName(QStringLiteral("co.vestrel.Tavlora"));
  QApplication::setStyle(new TProgramStyle);  // the application owns it
  new TMaximiseGuard(QCoreApplication::instance());
}

void UseOwnWindowFrame(const QStringList& moduleFolders) {
  if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) return;
  if (qEnvironmentVariableIsSet("QT_WAYLAND_DECORATION") ||
      qEnvironmentVariableIsSet("QT_WAYLAND_DISABLE_WINDOWDECORATION"))
    return;
  for (const QString& folder : moduleFolders) {
    if (!QFileInfo::exists(QDir(folder).filePath(QLatin1String(kTitleFramePlugin)))) continue;
    QCoreApplication::addLibraryPath(folder);
    // Read by Qt's Wayland client as it gives each window its frame.
    qputenv("QT_WAYLAND_DECORATION", kTitleFrameKey);
    return;
  }
}

QString UseStartLanguage(TSettingsFile& settings) {
  const QString chosen = settings.Load().Language;
  if (chosen.isEmpty()) return i18n::UseDesktopLanguage();
  i18n::UseLanguage(chosen);
  return i18n::CurrentLanguage();
}

QIcon TProgramStyle::standardIcon(StandardPixmap which, const QStyleOption* option,
                                  const QWidget* widget) const {
  if (which == SP_ToolBarHorizontalExtensionButton || which == SP_ToolBarVerticalExtensionButton) {
    const bool rightToLeft =
        option ? option->direction == Qt::RightToLeft : QGuiApplication::isRightToLeft();
    return ExtensionArrow(which == SP_ToolBarHorizontalExtensionButton, rightToLeft);
  }
  return QProxyStyle::standardIcon(which, option, widget);
}

int TProgramStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                             QStyleHintReturn* returnData) const {
  if (hint == SH_Menu_AllowActiveAndDisabled && QAccessible::isActive()) return 1;
  return QProxyStyle::styleHint(hint, option, widget, returnData);
}

}  // namespace tav::ui
