// Single-instance lock: a listening socket in the abstract namespace, named
// after the lock name, the user and the display. Binding it is the lock; it dies with the
// process. A second copy connects to it to ask the first to come forward.
#include <errno.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/internal.h"

namespace plat {

namespace {

int lockSocket = -1;

bool MakeAddress(const std::string& name, sockaddr_un& addr, socklen_t& len) {
  std::memset(&addr, 0, sizeof addr);
  addr.sun_family = AF_UNIX;
  // One copy per user and display, as one desktop session would have it.
  const char* display = std::getenv("DISPLAY");
  const std::string key = "kestravolden:" + std::to_string(getuid()) + ":" +
                          (display ? display : "") + ":" + name;
  // abstract namespace: leading NUL, no file on disk
  if (key.size() + 1 > sizeof addr.sun_path) return false;
  std::memcpy(addr.sun_path + 1, key.data(), key.size());
  len = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + key.size());
  return true;
}

void AskOtherCopyForward(const sockaddr_un& addr, socklen_t len) {
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return;
  if (connect(fd, reinterpret_cast<const sockaddr*>(&addr), len) == 0) {
    const char front = 'F';
    (void)!write(fd, &front, 1);
  }
  close(fd);
}

}  // namespace

bool AcquireInstanceLock(const std::string& name) {
  if (detail::State().headless) return true;
  sockaddr_un addr;
  socklen_t len;
  if (!MakeAddress(name, addr, len)) {
    std::fprintf(stderr, "platform: instance lock name too long\n");
    return true;
  }
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) {
    std::fprintf(stderr, "platform: no instance lock: %s\n", std::strerror(errno));
    return true;
  }
  if (bind(fd, reinterpret_cast<const sockaddr*>(&addr), len) != 0) {
    const int err = errno;
    close(fd);
    if (err == EADDRINUSE) {
      AskOtherCopyForward(addr, len);
      return false;
    }
    std::fprintf(stderr, "platform: no instance lock: %s\n", std::strerror(err));
    return true;
  }
  listen(fd, 4);
  lockSocket = fd;
  return true;
}

void ReleaseInstanceLock() {
  // Ownership is given up, but the socket stays bound until the process
  // ends, so a copy started while this one shuts down is still refused.
}

namespace detail {

void ServeInstanceRequests() {
  if (lockSocket < 0) return;
  for (;;) {
    const int fd = accept4(lockSocket, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (fd < 0) return;
    char c = 0;
    // The request byte may still be on its way; one short wait is enough.
    for (int tries = 0; tries < 20 && read(fd, &c, 1) < 0 && errno == EAGAIN; ++tries)
      usleep(1000);
    close(fd);
    if (c == 'F') RaiseMainWindow();
  }
}

}  // namespace detail
}  // namespace plat
