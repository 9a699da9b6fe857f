#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tav {

// Whether a desktop sound server (PulseAudio, or PipeWire in its place) answers, found out
// without any audio library: the places a PulseAudio client looks for its server, tried with a
// plain connect(). So a program can leave its sound libraries unloaded where nobody would hear
// them.
class TSoundServerProbe {
 public:
  // The environment to read: a variable's value, or nullopt when it is not set.
  using Environment = std::function<std::optional<std::string>(const char* name)>;

  // Reads the process's environment unless told otherwise.
  explicit TSoundServerProbe(Environment environment = {});

  // The servers to try, in order, as the client library would: each entry of PULSE_SERVER when
  // it is set, else the user's socket (PULSE_RUNTIME_PATH, else XDG_RUNTIME_DIR/pulse) and the
  // system-wide one. A local socket is a path; anything else (a network address) is given as
  // it stands.
  std::vector<std::string> Candidates() const;

  // True when one of the candidates answers: a local socket that accepts a connection, or any
  // network address, which only the library can try.
  bool Answers() const;

  // A local socket accepts a connection now.
  static bool SocketAnswers(const std::string& path);

 private:
  Environment environment_;
};

}  // namespace tav
