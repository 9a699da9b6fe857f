#pragma once

// How the program finds its window frame for Wayland (TitleFrame.h) without linking it: the
// plugin's key and its file below a Qt library path, as decoration/CMakeLists.txt builds it.

namespace tav::ui {

inline constexpr char kTitleFrameKey[] = "tavlora";
inline constexpr char kTitleFramePlugin[] = "wayland-decoration-client/tavlora_frame.so";

}  // namespace tav::ui
