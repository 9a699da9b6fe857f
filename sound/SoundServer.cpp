/*
 * Tells, without loading any audio library, whether a sound server is likely to answer. Candidates
 * lists addresses: the entries of PULSE_SERVER when it is set, otherwise the user's runtime socket
 * followed by the system socket. Answers returns true at the first candidate that is not a socket
 * path or whose Unix socket accepts a connection.
 */
#include "SoundServer.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <sstream>
#include <utility>

namespace tav {

namespace {

constexpr const char* kSystemSocket = "/var/run/pulse/native";

bool IsLocal(const std::string& server) {
  return !server.empty() && server.front() == '/';
}

// "{machine}unix:/path" and "unix:/path" are the socket /path; other entries stay as they are.
std::string Normalised(std::string server) {
  if (!server.empty() && server.front() == '{') {
    const std::size_t close = server.find('}');
    // An opening brace with no closing one empties the entry, which Candidates then drops.
    server = close == std::string::npos ? std::string() : server.substr(close + 1);
  }
  if (server.starts_with("unix:")) server.erase(0, 5);
  return server;
}

}  // namespace

TSoundServerProbe::TSoundServerProbe(Environment environment)
    : environment_(std::move(environment)) {
  if (!environment_) {
    environment_ = [](const char* name) -> std::optional<std::string> {
      const char* value = std::getenv(name);
      if (!value) return std::nullopt;
      return std::string(value);
    };
  }
}

std::vector<std::string> TSoundServerProbe::Candidates() const {
  std::vector<std::string> servers;
  if (const auto named = environment_("PULSE_SERVER"); named && !named->empty()) {
    std::istringstream entries(*named);
    for (std::string entry; entries >> entry;) {
      if (std::string server = Normalised(entry); !server.empty()) servers.push_back(server);
    }
    // A set PULSE_SERVER is the whole list: the local sockets are not tried after it, even when no
    // entry survives normalising.
    return servers;
  }
  if (const auto runtime = environment_("PULSE_RUNTIME_PATH"); runtime && !runtime->empty()) {
    servers.push_back(*runtime + "/native");
  } else if (const auto xdg = environment_("XDG_RUNTIME_DIR"); xdg && !xdg->empty()) {
    servers.push_back(*xdg + "/pulse/native");
  }
  servers.push_back(kSystemSocket);
  return servers;
}

bool TSoundServerProbe::Answers() const {
  for (const std::string& server : Candidates()) {
    // Entries that are not socket paths, such as host names, count as answering without a check.
    if (!IsLocal(server) || SocketAnswers(server)) return true;
  }
  return false;
}

bool TSoundServerProbe::SocketAnswers(const std::string& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // A path with no room left for its terminating zero in sun_path cannot be addressed and counts
  // as silent.
  if (path.size() >= sizeof address.sun_path) return false;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  const bool answers = connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  close(fd);
  return answers;
}

}  // namespace tav
