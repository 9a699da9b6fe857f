#pragma once

#include <QIcon>
#include <QProxyStyle>
#include <QString>
#include <QStringList>

namespace tav::ui {

class TSettingsFile;

// Sets up the application object, once it exists, as the program runs: its names and version,
// its style, and the guard that keeps windows of fixed size alive when they are maximised. The
// application title is the application name. No display name is set: Qt
// would add it to the caption of every window whose caption does not end in it.
void SetUpApplication();

// On Wayland, has Qt draw the program's own window frame (decoration/TitleFrame.h) around its
// windows, unless the user chose a frame or none (QT_WAYLAND_DECORATION,
// QT_WAYLAND_DISABLE_WINDOWDECORATION): the first of `moduleFolders` that holds the frame's
// plugin becomes one of Qt's library paths. Call once the application object exists and before
// the first window shows. Nothing changes on other window systems, nor where the plugin is
// missing, and Qt never reads the plugin there.
void UseOwnWindowFrame(const QStringList& moduleFolders);

// Installs the interface language before any window is made: the one the player chose in the menu,
// as `settings` keep it, else the desktop's. Returns the language in use.
QString UseStartLanguage(TSettingsFile& settings);

// The platform's own style, except for the arrows of the toolbar and menu bar extension buttons.
// The base style reads them from Qt's own PNG files leaving the image format to be guessed, which
// loads every image format plugin, and every menu bar asks for one when it is created. This style
// reads the same files as PNG.
//
// With a screen reader listening, the keys also stop on menu items that are closed, as they do on
// Windows, so that a blind player hears them read as unavailable rather than nothing at all:
// while a game runs, every item under «Сложность» is closed.
class TProgramStyle final : public QProxyStyle {
 public:
  QIcon standardIcon(StandardPixmap which, const QStyleOption* option = nullptr,
                     const QWidget* widget = nullptr) const override;
  int styleHint(StyleHint hint, const QStyleOption* option = nullptr,
                const QWidget* widget = nullptr,
                QStyleHintReturn* returnData = nullptr) const override;
};

}  // namespace tav::ui
