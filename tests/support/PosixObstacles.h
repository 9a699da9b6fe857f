#pragma once

// Obstacles that hold for root too, who runs the tests: a file size limit stands for a full disk,
// and a thread that gives up root's power to pass over permission bits meets a read-only folder
// as anyone else would.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <functional>
#include <memory>
#include <string>

#ifdef __linux__
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace tav::testing {

// Lets no file of this process grow past `bytes` (100: the score file is larger), as a full disk
// would. The signal that the limit raises is ignored, so the write fails with EFBIG instead.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes = 100) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    oldHandler_ = signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved_;
    small.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &small);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    signal(SIGXFSZ, oldHandler_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit saved_{};
  sighandler_t oldHandler_ = SIG_DFL;
};

#ifdef __linux__
// While it lives, the calling thread obeys permission bits even as root: the capabilities that
// pass over them leave its effective set (they stay permitted, so they come back afterwards).
// For anyone else it changes nothing.
class PermissionBitsHold {
 public:
  PermissionBitsHold() {
    if (syscall(SYS_capget, &header_, saved_) != 0) return;
    __user_cap_data_struct reduced[2] = {saved_[0], saved_[1]};
    reduced[0].effective &=
        ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER));
    active_ = syscall(SYS_capset, &header_, reduced) == 0;
  }
  ~PermissionBitsHold() {
    if (active_) syscall(SYS_capset, &header_, saved_);
  }
  PermissionBitsHold(const PermissionBitsHold&) = delete;
  PermissionBitsHold& operator=(const PermissionBitsHold&) = delete;

  // False when the thread could not give the capabilities up (then root passes over the bits).
  bool Holds() const { return active_ || geteuid() != 0; }

 private:
  __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct saved_[2]{};
  bool active_ = false;
};

// Gives the file or folder at `path` the mode `mode` and this thread permission bits that hold
// even for root. The function returned takes both away again, giving the path `restored`.
inline std::function<void()> ModeThatHolds(const std::string& path, mode_t mode,
                                           mode_t restored) {
  EXPECT_EQ(chmod(path.c_str(), mode), 0) << path;
  auto hold = std::make_shared<PermissionBitsHold>();
  EXPECT_TRUE(hold->Holds());
  return [hold, path, restored]() mutable {
    hold.reset();
    chmod(path.c_str(), restored);
  };
}
#endif

}  // namespace tav::testing

#include <grp.h>
#include <sys/wait.h>

#include <functional>
#include <string>
#include <vector>

namespace tav::testing {

// An ordinary account, as root makes it up for a test: no entry in the account database is
// needed, only the numbers.
struct Account {
  uid_t uid;
  gid_t gid;
  std::vector<gid_t> groups;  // supplementary groups
};

// Runs `work` in a child process that has dropped root for `account`, so that permission bits,
// owners and sticky folders hold for it as for any player, and returns what `work` returned (or
// what went wrong). `work` must not use test assertions: the child's are lost.
inline std::string AsAccount(const Account& account, const std::function<std::string()>& work) {
  int channel[2];
  if (pipe(channel) != 0) return "no pipe";
  const pid_t child = fork();
  if (child < 0) return "no fork";
  if (child == 0) {
    close(channel[0]);
    std::string result;
    if (setgroups(account.groups.size(), account.groups.data()) != 0 ||
        setresgid(account.gid, account.gid, account.gid) != 0 ||
        setresuid(account.uid, account.uid, account.uid) != 0) {
      result = "could not become the account";
    } else {
      try {
        result = work();
      } catch (const std::exception& e) {
        result = std::string("exception: ") + e.what();
      }
    }
    for (std::size_t at = 0; at < result.size();) {
      const ssize_t written = write(channel[1], result.data() + at, result.size() - at);
      if (written <= 0) break;
      at += static_cast<std::size_t>(written);
    }
    _exit(0);
  }
  close(channel[1]);
  std::string result;
  char buffer[4096];
  for (ssize_t got; (got = read(channel[0], buffer, sizeof buffer)) > 0;)
    result.append(buffer, got);
  close(channel[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (!WIFEXITED(status)) return "the child died";
  return result;
}

}  // namespace tav::testing
