#pragma once

// Obstacles that hold for root too, who runs the tests: a file size limit stands for a full disk,
// and a thread that gives up root's power to pass over permission bits meets a read-only folder
// as anyone else would.

#include <signal.h>
#include <sys/resource.h>

#ifdef __linux__
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace tav::testing {

// Lets no file of this process grow past 100 bytes, as a full disk would; the score file is
// larger. The signal that the limit raises is ignored, so the write fails with EFBIG instead.
class FileSizeLimit {
 public:
  FileSizeLimit() {
    getrlimit(RLIMIT_FSIZE, &saved_);
    oldHandler_ = signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved_;
    small.rlim_cur = 100;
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
#endif

}  // namespace tav::testing
