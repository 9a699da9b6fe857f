// The captions as the window system holds them, read from a real X server, not from Qt: the
// platform layer may decorate a window's title on its way there.
#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QTimer>
#include <QWindow>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>

#include "AbBox.h"
#include "AppSetup.h"
#include "Dlg.h"
#include "HelpViewer.h"
#include "MainWindowFixture.h"
#include "QStringPrinter.h"

namespace tav {
namespace {

// A connection of its own to the X server, as a window manager or a task bar has.
class XServer {
 public:
  XServer() : connection_(xcb_connect(nullptr, nullptr)) {}
  ~XServer() { xcb_disconnect(connection_); }
  XServer(const XServer&) = delete;
  XServer& operator=(const XServer&) = delete;

  bool Connected() const { return xcb_connection_has_error(connection_) == 0; }

  // The window's _NET_WM_NAME, the caption that window managers show; nullopt if it has none.
  std::optional<QString> NetWmName(WId window) {
    const xcb_atom_t name = Atom("_NET_WM_NAME");
    const xcb_atom_t utf8 = Atom("UTF8_STRING");
    const xcb_get_property_cookie_t cookie =
        xcb_get_property(connection_, 0, static_cast<xcb_window_t>(window), name, utf8, 0, 1024);
    std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(connection_, cookie, nullptr), &std::free);
    if (!reply || reply->type != utf8) return std::nullopt;
    return QString::fromUtf8(static_cast<const char*>(xcb_get_property_value(reply.get())),
                             xcb_get_property_value_length(reply.get()));
  }

 private:
  xcb_atom_t Atom(const char* atomName) {
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection_, 0, static_cast<uint16_t>(std::strlen(atomName)), atomName);
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(connection_, cookie, nullptr), &std::free);
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
  }

  xcb_connection_t* connection_;
};

class CaptionsTest : public testing::MainWindowFixture {
 protected:
  XServer x;

  // Opens a window with `open`, which may run it modally, and reads its caption once the window
  // is on the screen; `window` finds it. Closes it again.
  std::optional<QString> CaptionOf(const std::function<void()>& open,
                                   const std::function<QWidget*()>& window) {
    std::optional<QString> caption;
    bool read = false;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
      QWidget* w = window();
      if (read || !w || !w->isVisible() || !w->windowHandle() || !w->windowHandle()->isExposed())
        return;
      read = true;
      caption = x.NetWmName(w->winId());
      w->close();
    });
    poll.start();
    open();
    EXPECT_TRUE(QTest::qWaitFor([&] { return read; }, 5000)) << "the window never showed";
    return caption;
  }
};

// Each caption exactly as the window gives it: the platform adds no application name to any.
TEST_F(CaptionsTest, EveryWindowShowsExactlyItsOwnCaption) {
  ASSERT_EQ(QGuiApplication::platformName(), "xcb") << "runs on an X server (xvfb-run)";
  ASSERT_TRUE(x.Connected());
  ui::SetUpApplication();
  ui::ErrorBox() = programErrorBox;
  TForm1& f = Open();
  EXPECT_EQ(x.NetWmName(f.winId()), std::optional<QString>("Tavlora")) << "main window";

  const auto modal = [] { return QApplication::activeModalWidget(); };

  struct Case {
    const char* window;
    std::function<void()> open;
    std::function<QWidget*()> find;
    QString caption;
  };
  const Case cases[] = {
      {"About", [&f] { f.nAbout->trigger(); }, modal, "О программе"},
      {"score table", [&f] { f.nScores->trigger(); }, modal, "Рекордные результаты"},
      {"clear question", [&f] { f.SureDlg->exec(); }, modal, "Tavlora"},
      {"sounds", [&f] { f.nSounds->trigger(); }, modal, "Звуки"},
      {"piece style", [&f] { f.nPiecesView->trigger(); }, modal, "Вид фигур"},
      {"help", [&f] { f.nGameHelp->trigger(); }, [&f] { return f.HelpViewer.get(); },
       "Tavlora — справка"},
      {"error box", [&f] { ui::ErrorBox()(&f, QStringLiteral("Ошибка")); }, modal, "Tavlora"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.window);
    EXPECT_EQ(CaptionOf(c.open, c.find), std::optional<QString>(c.caption));
  }
}

}  // namespace
}  // namespace tav
