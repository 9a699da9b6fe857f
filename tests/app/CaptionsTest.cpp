// The captions and the size hints as the window system holds them, read from a real X server,
// not from Qt: the platform layer may decorate a window's title on its way there, and window
// managers decide from the hints which buttons a frame gets.
#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QTimer>
#include <QWindow>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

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

  // A property made of 32-bit values, as far as the window has it; empty if it has none.
  std::vector<uint32_t> Values(WId window, const char* property) {
    const xcb_get_property_cookie_t cookie =
        xcb_get_property(connection_, 0, static_cast<xcb_window_t>(window), Atom(property),
                         XCB_GET_PROPERTY_TYPE_ANY, 0, 64);
    std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(connection_, cookie, nullptr), &std::free);
    if (!reply || reply->format != 32) return {};
    const auto* values = static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
    return {values, values + xcb_get_property_value_length(reply.get()) / 4};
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
    WhenShown(open, window, [&](QWidget* w) { caption = x.NetWmName(w->winId()); });
    return caption;
  }

  // Opens a window with `open`, which may run it modally, hands it to `read` once it is on the
  // screen (`window` finds it), and closes it again.
  void WhenShown(const std::function<void()>& open, const std::function<QWidget*()>& window,
                 const std::function<void(QWidget*)>& readIt) {
    bool read = false;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
      QWidget* w = window();
      if (read || !w || !w->isVisible() || !w->windowHandle() || !w->windowHandle()->isExposed())
        return;
      read = true;
      readIt(w);
      w->close();
    });
    poll.start();
    open();
    EXPECT_TRUE(QTest::qWaitFor([&] { return read; }, 5000)) << "the window never showed";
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

// The windows that cannot grow say so the two ways window managers read: a minimum size equal to
// the maximum in WM_NORMAL_HINTS (openbox, mutter, KWin and xfwm take maximising away for it) and
// no maximise function or button in _MOTIF_WM_HINTS. (Openbox 3.6 still draws an inert maximise
// button wherever the minimise button stands between it and the title, whatever the hints.)
TEST_F(CaptionsTest, TheWindowsThatCannotGrowOfferNoMaximising) {
  ASSERT_EQ(QGuiApplication::platformName(), "xcb") << "runs on an X server (xvfb-run)";
  ASSERT_TRUE(x.Connected());
  ui::SetUpApplication();
  TForm1& f = Open();
  const auto modal = [] { return QApplication::activeModalWidget(); };
  const auto check = [this](QWidget* w) {
    // WM_SIZE_HINTS: flags, 4 obsolete values, then minimum and maximum width and height.
    constexpr uint32_t kMinSize = 1u << 4;
    constexpr uint32_t kMaxSize = 1u << 5;
    const std::vector<uint32_t> size = x.Values(w->winId(), "WM_NORMAL_HINTS");
    ASSERT_GE(size.size(), 9u);
    EXPECT_EQ(size[0] & (kMinSize | kMaxSize), kMinSize | kMaxSize);
    EXPECT_EQ(size[5], size[7]) << "minimum and maximum width";
    EXPECT_EQ(size[6], size[8]) << "minimum and maximum height";
    // _MOTIF_WM_HINTS: flags, functions, decorations; "all" in either would include maximising.
    constexpr uint32_t kFunctions = 1u << 0;
    constexpr uint32_t kDecorations = 1u << 1;
    constexpr uint32_t kAll = 1u << 0;
    constexpr uint32_t kMaximiseFunction = 1u << 4;
    constexpr uint32_t kMaximiseButton = 1u << 6;
    const std::vector<uint32_t> motif = x.Values(w->winId(), "_MOTIF_WM_HINTS");
    ASSERT_GE(motif.size(), 3u);
    ASSERT_EQ(motif[0] & (kFunctions | kDecorations), kFunctions | kDecorations);
    EXPECT_EQ(motif[1] & (kAll | kMaximiseFunction), 0u) << "functions " << motif[1];
    EXPECT_EQ(motif[2] & (kAll | kMaximiseButton), 0u) << "decorations " << motif[2];
  };
  {
    SCOPED_TRACE("main window");
    check(&f);
  }
  const struct {
    const char* window;
    std::function<void()> open;
  } cases[] = {
      {"About", [&f] { f.nAbout->trigger(); }},
      {"score table", [&f] { f.nScores->trigger(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.window);
    WhenShown(c.open, modal, check);
  }
}

}  // namespace
}  // namespace tav
