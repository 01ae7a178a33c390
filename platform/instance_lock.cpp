// Single-instance lock: a listening socket in the abstract namespace, named
// after the lock name, the user and the display. Binding it is the lock; it dies with the
// process. A second copy connects to it to ask the first to come forward.
//
// Any local process can bind an abstract name, so a name held is only our
// first copy when the socket's owner is our own user (SO_PEERCRED). A name
// held by anyone else is passed over for the next of a few spare names, which
// every copy of ours tries in the same order.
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

constexpr int kSpareNames = 8;

int lockSocket = -1;

bool MakeAddress(const std::string& key, sockaddr_un& addr, socklen_t& len) {
  std::memset(&addr, 0, sizeof addr);
  addr.sun_family = AF_UNIX;
  // abstract namespace: leading NUL, no file on disk
  if (key.size() + 1 > sizeof addr.sun_path) return false;
  std::memcpy(addr.sun_path + 1, key.data(), key.size());
  len = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + key.size());
  return true;
}

enum class Holder { Ours, Foreign };

// Who holds the bound name: our own user's copy, which is asked forward, or
// anyone else. A holder that does not answer is not ours: our copy listens
// right after binding, so a refusal is retried briefly first.
Holder AskHolderForward(const sockaddr_un& addr, socklen_t len) {
  for (int tries = 0; tries < 5; ++tries) {
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) return Holder::Foreign;
    if (connect(fd, reinterpret_cast<const sockaddr*>(&addr), len) == 0) {
      ucred peer{};
      socklen_t size = sizeof peer;
      const bool ours = getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 &&
                        peer.uid == geteuid();
      if (ours) {
        const char front = 'F';
        (void)!write(fd, &front, 1);
      }
      close(fd);
      return ours ? Holder::Ours : Holder::Foreign;
    }
    const int err = errno;
    close(fd);
    if (err != ECONNREFUSED && err != EAGAIN) return Holder::Foreign;
    usleep(10000);
  }
  return Holder::Foreign;
}

}  // namespace

InstanceClaim ClaimInstanceName(const std::string& key) {
  InstanceClaim claim;
  for (int spare = 0; spare < kSpareNames; ++spare) {
    sockaddr_un addr;
    socklen_t len;
    if (!MakeAddress(spare ? key + "#" + std::to_string(spare) : key, addr, len)) {
      claim.error = "instance lock name too long";
      return claim;
    }
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) {
      claim.error = std::strerror(errno);
      return claim;
    }
    if (bind(fd, reinterpret_cast<const sockaddr*>(&addr), len) == 0) {
      // A deep queue: a full one would make our own copy look like a stranger's.
      if (listen(fd, SOMAXCONN) != 0) {
        claim.error = std::strerror(errno);
        close(fd);
        return claim;
      }
      claim.fd = fd;
      return claim;
    }
    const int err = errno;
    close(fd);
    if (err != EADDRINUSE) {
      claim.error = std::strerror(err);
      return claim;
    }
    if (AskHolderForward(addr, len) == Holder::Ours) {
      claim.otherCopy = true;
      return claim;
    }
  }
  claim.error = "every instance lock name is held by another user";
  return claim;
}

bool AcquireInstanceLock(const std::string& name) {
  if (detail::State().headless) return true;
  // One copy per user and display, as one desktop session would have it.
  const char* display = std::getenv("DISPLAY");
  const std::string key = "kestravolden:" + std::to_string(getuid()) + ":" +
                          (display ? display : "") + ":" + name;
  const InstanceClaim claim = ClaimInstanceName(key);
  if (claim.otherCopy) return false;
  if (claim.fd < 0) {
    std::fprintf(stderr, "platform: no instance lock: %s\n", claim.error.c_str());
    return true;
  }
  lockSocket = claim.fd;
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
