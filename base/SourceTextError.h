#pragma once

#include <stdexcept>

namespace tav {

// An error of code without Qt whose what() is a fixed source text of the program, marked for
// translation under the context "ErrorBox" where it is written; the window that shows it looks it
// up. Every other exception that reaches the player already carries its text in the interface's
// language, and is shown as it is: each text is translated once.
class SourceTextError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace tav
