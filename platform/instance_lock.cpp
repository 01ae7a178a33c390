// Single-instance lock: a file in a directory only our user can enter, held
// with flock() until the process ends. Beside it, a datagram socket where a
// second copy asks the first to come forward.
//
// The directory is $XDG_RUNTIME_DIR, else (unset, or not ours)
// ${TMPDIR:-/tmp}/kestravolden-<euid>. It must be a real directory of ours
// closed to everyone else, or another user could take our lock or reach our
// socket; when neither is, there is no lock and the game runs without one.
// Requests are read a few at a time without waiting, and only ours
// (SCM_CREDENTIALS) count.
#include <errno.h>
#include <fcntl.h>
#include <pthread.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/internal.h"

namespace plat {

namespace {

// Never closed: the lock lasts until the process ends.
int lockFile = -1;
int requestSocket = -1;

// A forked child (SDL shows each error box in one) would otherwise keep the
// lock and the socket when the game dies, and every new copy would yield to it.
void DropLockInChild() {
  if (lockFile >= 0) close(lockFile);
  if (requestSocket >= 0) close(requestSocket);
  lockFile = requestSocket = -1;
}

// "what: reason" for the call that failed with `err`.
std::string Failure(const std::string& what, int err) { return what + ": " + std::strerror(err); }

std::string FileStem(const std::string& key) {
  std::uint64_t hash = 0xcbf29ce484222325ull;  // 64-bit FNV-1a
  for (const unsigned char c : key) {
    hash ^= c;
    hash *= 0x100000001b3ull;
  }
  char stem[40];
  std::snprintf(stem, sizeof stem, "kestravolden-%016llx", static_cast<unsigned long long>(hash));
  return stem;
}

// `dir` opened when it is a directory of ours that nobody else can write;
// otherwise -1 and why.
int OpenOwnDirectory(const std::string& dir, std::string& why) {
  const int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) {
    const int err = errno;
    struct stat st;
    if ((err == ENOTDIR || err == ELOOP) && lstat(dir.c_str(), &st) == 0)
      why = dir + (S_ISLNK(st.st_mode) ? " is a symbolic link" : " is not a directory");
    else
      why = Failure(dir, err);
    return -1;
  }
  struct stat st;
  if (fstat(fd, &st) != 0)
    why = Failure(dir, errno);
  else if (!S_ISDIR(st.st_mode))
    why = dir + " is not a directory";
  else if (st.st_uid != geteuid())
    why = dir + " belongs to another user";
  else if (st.st_mode & 077)
    why = dir + " is open to group or others";
  else
    return fd;
  close(fd);
  return -1;
}

bool MakeAddress(const std::string& path, sockaddr_un& addr) {
  std::memset(&addr, 0, sizeof addr);
  addr.sun_family = AF_UNIX;
  if (path.size() + 1 > sizeof addr.sun_path) return false;
  std::memcpy(addr.sun_path, path.data(), path.size());
  return true;
}

// The first copy's request socket, bound at `path` in the directory `dirFd`.
int BindRequestSocket(int dirFd, const std::string& name, const std::string& path,
                      std::string& why) {
  sockaddr_un addr;
  if (!MakeAddress(path, addr)) {
    why = "socket path too long: " + path;
    return -1;
  }
  const int fd = socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) {
    why = Failure("socket", errno);
    return -1;
  }
  const int on = 1;
  // We hold the lock, so a socket file left there is a dead copy's.
  if (setsockopt(fd, SOL_SOCKET, SO_PASSCRED, &on, sizeof on) != 0 ||
      (unlinkat(dirFd, name.c_str(), 0) != 0 && errno != ENOENT) ||
      bind(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) != 0) {
    why = Failure(path, errno);
    close(fd);
    return -1;
  }
  return fd;
}

// Asks the copy holding the lock to come forward. It may not have bound its
// socket yet, or its queue may be full: retried for about half a second.
// False, and why, when the request could not be delivered.
bool AskFirstCopyForward(const std::string& path, std::string& why) {
  sockaddr_un addr;
  if (!MakeAddress(path, addr)) {
    why = "socket path too long: " + path;
    return false;
  }
  const int fd = socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) {
    why = Failure("socket", errno);
    return false;
  }
  int err = 0;
  for (int tries = 0; tries < 50; ++tries) {
    if (sendto(fd, "F", 1, 0, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) == 1) {
      close(fd);
      return true;
    }
    err = errno;
    if (err != ENOENT && err != ECONNREFUSED && err != EAGAIN) break;
    usleep(10000);
  }
  close(fd);
  why = Failure(path, err);
  return false;
}

}  // namespace

InstanceClaim ClaimInstance(std::string dir, const std::string& key) {
  InstanceClaim claim;
  // "link/" would follow the link past O_NOFOLLOW.
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  const int dirFd = OpenOwnDirectory(dir, claim.error);
  if (dirFd < 0) return claim;

  const std::string stem = FileStem(key);
  const std::string lockName = stem + ".lock";
  const std::string socketName = stem + ".sock";
  const std::string socketPath = dir + "/" + socketName;
  const std::string lockPath = dir + "/" + lockName;
  const int fd = openat(dirFd, lockName.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) {
    claim.error = Failure(lockPath, errno);
  } else if (flock(fd, LOCK_EX | LOCK_NB) == 0) {
    claim.lockFd = fd;
    claim.requestFd = BindRequestSocket(dirFd, socketName, socketPath, claim.error);
  } else if (errno == EWOULDBLOCK) {
    close(fd);
    claim.otherCopy = true;
    claim.asked = AskFirstCopyForward(socketPath, claim.error);
  } else {
    claim.error = Failure(lockPath, errno);
    close(fd);
  }
  close(dirFd);
  return claim;
}

int TakeInstanceRequests(int requestFd) {
  int forward = 0;
  for (int i = 0; i < kInstanceRequestsPerPass; ++i) {
    char data[2];
    iovec iov{data, sizeof data};
    // Room for the credentials alone: any descriptors sent along are dropped.
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(ucred))];
    msghdr msg{};
    msg.msg_iov = &iov;
    msg.msg_iovlen = 1;
    msg.msg_control = control;
    msg.msg_controllen = sizeof control;
    const ssize_t n = recvmsg(requestFd, &msg, MSG_DONTWAIT | MSG_CMSG_CLOEXEC);
    if (n < 0) break;
    if (n != 1 || data[0] != 'F') continue;
    for (cmsghdr* c = CMSG_FIRSTHDR(&msg); c; c = CMSG_NXTHDR(&msg, c)) {
      if (c->cmsg_level != SOL_SOCKET || c->cmsg_type != SCM_CREDENTIALS) continue;
      ucred sender;
      std::memcpy(&sender, CMSG_DATA(c), sizeof sender);
      // The kernel gives the sender's real uid.
      if (sender.uid == getuid()) ++forward;
    }
  }
  return forward;
}

namespace {

// Our user's directory under ${TMPDIR:-/tmp}, made when missing.
std::string TemporaryLockDirectory() {
  const char* tmp = std::getenv("TMPDIR");
  const std::string dir =
      std::string(tmp && *tmp ? tmp : "/tmp") + "/kestravolden-" + std::to_string(geteuid());
  // One already there is checked like any other: it may not be ours.
  mkdir(dir.c_str(), 0700);
  return dir;
}

}  // namespace

InstanceStart AcquireInstanceLock(const std::string& name) {
  if (detail::State().headless) return InstanceStart::kRun;
  // One copy per display, as one desktop session would have it; the user is
  // the directory's.
  const char* display = std::getenv("DISPLAY");
  const std::string key = std::string(display ? display : "") + "\n" + name;
  InstanceClaim claim;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime && *runtime) claim = ClaimInstance(runtime, key);
  // No runtime directory, or one that is not ours (sudo keeps the user's).
  if (!(runtime && *runtime) || (claim.lockFd < 0 && !claim.otherCopy)) {
    const std::string refused = claim.error;
    claim = ClaimInstance(TemporaryLockDirectory(), key);
    if (claim.lockFd < 0 && !claim.otherCopy && !refused.empty())
      claim.error = refused + "; " + claim.error;
  }
  if (claim.otherCopy && claim.asked) return InstanceStart::kOtherCopyAsked;
  if (claim.otherCopy) {
    // A player who starts the game and sees nothing must be told why.
    std::fprintf(stderr,
                 "platform: another copy of the game holds the lock but could not be reached: %s\n",
                 claim.error.c_str());
    return InstanceStart::kOtherCopyUnreachable;
  }
  if (claim.lockFd < 0) {
    std::fprintf(stderr, "platform: no instance lock: %s\n", claim.error.c_str());
    return InstanceStart::kRun;
  }
  if (claim.requestFd < 0)
    std::fprintf(stderr, "platform: a second copy cannot bring this one forward: %s\n",
                 claim.error.c_str());
  lockFile = claim.lockFd;
  requestSocket = claim.requestFd;
  if (pthread_atfork(nullptr, nullptr, DropLockInChild) != 0)
    std::fprintf(stderr, "platform: an error box's process would keep the instance lock\n");
  return InstanceStart::kRun;
}

void ReleaseInstanceLock() {
  // Ownership is given up, but the file stays locked until the process
  // ends, so a copy started while this one shuts down is still refused.
}

namespace detail {

void ServeInstanceRequests() {
  if (requestSocket < 0) return;
  if (TakeInstanceRequests(requestSocket) > 0) RaiseMainWindow();
}

}  // namespace detail
}  // namespace plat
