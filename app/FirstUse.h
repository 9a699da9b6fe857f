#pragma once

#include <functional>
#include <memory>
#include <utility>

namespace tav::ui {

// An object made the first time it is used, by the function given at construction, and owned
// here from then on. The main window keeps its other windows in these, so that a window the
// player never opens costs nothing.
template <typename T>
class TFirstUse {
 public:
  explicit TFirstUse(std::function<std::unique_ptr<T>()> make) : make_(std::move(make)) {}
  TFirstUse(const TFirstUse&) = delete;
  TFirstUse& operator=(const TFirstUse&) = delete;

  // The object, made now if this is its first use.
  T* get() {
    if (!made_) made_ = make_();
    return made_.get();
  }
  T* operator->() { return get(); }
  T& operator*() { return *get(); }

  // The object if it has been made, else null; never makes it.
  T* IfMade() const { return made_.get(); }

 private:
  std::function<std::unique_ptr<T>()> make_;
  std::unique_ptr<T> made_;
};

}  // namespace tav::ui
