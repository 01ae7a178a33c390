// The single-instance lock against real processes: a copy of our own user
// yields to the first and asks it forward; another local user can neither
// reach the lock nor make a request count; a lock directory that is not ours
// alone gives no lock and is left as it was.
#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace {

namespace fs = std::filesystem;

constexpr uid_t kNobody = 65534;
const char kKey[] = ":7\ngame";

// A fresh directory of ours (0700), removed with its contents at the end.
class TempDir {
 public:
  TempDir() {
    char path[] = "/tmp/kestravolden-test-XXXXXX";
    if (mkdtemp(path)) path_ = path;
  }
  ~TempDir() {
    std::error_code ignored;
    if (!path_.empty()) fs::remove_all(path_, ignored);
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// Every entry below `dir`, links not followed: type, mode, owner and size.
std::map<std::string, std::string> Snapshot(const std::string& dir) {
  std::map<std::string, std::string> out;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    struct stat st;
    if (lstat(it->path().c_str(), &st) != 0) continue;
    out[it->path().string()] = std::to_string(st.st_mode) + " " + std::to_string(st.st_uid) + " " +
                               std::to_string(S_ISREG(st.st_mode) ? st.st_size : 0);
  }
  return out;
}

// The file in `dir` whose name ends with `suffix`, or empty.
std::string FileIn(const std::string& dir, const std::string& suffix) {
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(dir, ec)) {
    const std::string name = entry.path().filename().string();
    if (name.size() > suffix.size() &&
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
      return entry.path().string();
  }
  return {};
}

sockaddr_un AddressOf(const std::string& path) {
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  std::strncpy(addr.sun_path, path.c_str(), sizeof addr.sun_path - 1);
  return addr;
}

std::string Outcome(long rc) { return rc >= 0 ? "ok" : std::strerror(errno); }

// Everything a child writes to its end of a pipe; the read end is closed.
std::string ReadToEnd(int fd) {
  std::string text;
  char buf[256];
  for (ssize_t n; (n = read(fd, buf, sizeof buf)) > 0;) text.append(buf, static_cast<size_t>(n));
  close(fd);
  return text;
}

// Runs `body` in a child process as another user (uid and gid 65534, no
// supplementary groups) and returns what it reported.
std::string AsStranger(const std::function<std::string()>& body) {
  int out[2];
  if (pipe(out) != 0) return "no pipe";
  const pid_t pid = fork();
  if (pid == 0) {
    close(out[0]);
    const std::string report =
        setgroups(0, nullptr) == 0 && setgid(kNobody) == 0 && setuid(kNobody) == 0
            ? body()
            : "could not become the stranger";
    (void)!write(out[1], report.data(), report.size());
    _exit(0);
  }
  close(out[1]);
  const std::string report = ReadToEnd(out[0]);
  waitpid(pid, nullptr, 0);
  return report;
}

// What becomes of another copy of ours started now. Unreachable: another
// copy holds the lock, but the request to come forward was not delivered.
enum class Copy { Yielded, Ran, RanWithoutRequests, Failed, Unreachable };

void PrintTo(Copy c, std::ostream* os) {
  static const char* const names[] = {"Yielded", "Ran", "RanWithoutRequests", "Failed",
                                      "Unreachable"};
  *os << names[static_cast<int>(c)];
}

// A child's exit status for what became of its claim, as WaitFor reads it.
int StatusOf(const plat::InstanceClaim& claim) {
  if (claim.otherCopy) return claim.asked ? 0 : 4;
  return claim.lockFd < 0 ? 3 : claim.requestFd < 0 ? 2 : 1;
}

// The claim in a child process; its reason goes to `reasonFd` when given.
pid_t StartClaim(const std::string& dir, const std::string& key, int reasonFd = -1) {
  const pid_t pid = fork();
  if (pid == 0) {
    const plat::InstanceClaim claim = plat::ClaimInstance(dir, key);
    if (reasonFd >= 0) (void)!write(reasonFd, claim.error.data(), claim.error.size());
    _exit(StatusOf(claim));
  }
  return pid;
}

Copy WaitFor(pid_t pid) {
  int status = 0;
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return Copy::Failed;
  switch (WEXITSTATUS(status)) {
    case 0:
      return Copy::Yielded;
    case 1:
      return Copy::Ran;
    case 2:
      return Copy::RanWithoutRequests;
    case 4:
      return Copy::Unreachable;
    default:
      return Copy::Failed;
  }
}

Copy ClaimInAnotherProcess(const std::string& dir, const std::string& key) {
  return WaitFor(StartClaim(dir, key));
}

// Requests to come forward that reach a first copy within two seconds.
int ForwardRequests(int requestFd) {
  pollfd p{requestFd, POLLIN, 0};
  if (poll(&p, 1, 2000) != 1) return 0;
  return plat::TakeInstanceRequests(requestFd);
}

// A first copy's claim in this process, let go at the end of the test.
struct FirstClaim : plat::InstanceClaim {
  FirstClaim(const std::string& dir, const std::string& key)
      : plat::InstanceClaim(plat::ClaimInstance(dir, key)) {}
  ~FirstClaim() {
    if (lockFd >= 0) close(lockFd);
    if (requestFd >= 0) close(requestFd);
  }
};

TEST(InstanceLock, ASameUserCopyYieldsAndAsksTheFirstForward) {
  TempDir dir;
  {
    FirstClaim first(dir.path(), kKey);
    ASSERT_GE(first.lockFd, 0) << first.error;
    ASSERT_GE(first.requestFd, 0) << first.error;
    EXPECT_FALSE(first.otherCopy);
    EXPECT_EQ(ClaimInAnotherProcess(dir.path(), kKey), Copy::Yielded);
    EXPECT_EQ(ForwardRequests(first.requestFd), 1);
    EXPECT_EQ(ClaimInAnotherProcess(dir.path(), ":7\nanother"), Copy::Ran);
  }
  // Once the first copy is gone the next runs, over the socket file it left.
  EXPECT_EQ(ClaimInAnotherProcess(dir.path(), kKey), Copy::Ran);
}

TEST(InstanceLock, ASecondCopyWaitsBrieflyForTheFirstToBind) {
  TempDir dir;
  FirstClaim first(dir.path(), kKey);
  ASSERT_GE(first.requestFd, 0) << first.error;
  // The first copy as it is between taking the lock and binding its socket.
  const std::string path = FileIn(dir.path(), ".sock");
  close(first.requestFd);
  first.requestFd = -1;
  ASSERT_EQ(unlink(path.c_str()), 0);

  const pid_t second = StartClaim(dir.path(), kKey);
  usleep(100000);
  const int fd = socket(AF_UNIX, SOCK_DGRAM, 0);
  const int on = 1;
  const sockaddr_un addr = AddressOf(path);
  ASSERT_EQ(setsockopt(fd, SOL_SOCKET, SO_PASSCRED, &on, sizeof on), 0);
  ASSERT_EQ(bind(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr), 0);
  EXPECT_EQ(WaitFor(second), Copy::Yielded);
  EXPECT_EQ(ForwardRequests(fd), 1);
  close(fd);
}

TEST(InstanceLock, ASocketPathTooLongStillHoldsTheLock) {
  TempDir base;
  std::string dir = base.path();
  while (dir.size() < sizeof(sockaddr_un::sun_path)) {
    dir += "/" + std::string(40, 'd');
    ASSERT_EQ(mkdir(dir.c_str(), 0700), 0);
  }
  FirstClaim first(dir, kKey);
  ASSERT_GE(first.lockFd, 0) << first.error;
  EXPECT_LT(first.requestFd, 0);
  EXPECT_EQ(first.error.rfind("socket path too long: " + dir + "/", 0), 0u) << first.error;
  // Nothing can carry a request there.
  EXPECT_EQ(ClaimInAnotherProcess(dir, kKey), Copy::Unreachable);
}

// Our own user's socket connected to the first copy's request socket.
int ConnectedSender(const std::string& dir) {
  const int fd = socket(AF_UNIX, SOCK_DGRAM | SOCK_NONBLOCK, 0);
  const sockaddr_un addr = AddressOf(FileIn(dir, ".sock"));
  if (connect(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

// Fills the first copy's request queue with bytes that are not requests;
// how many it took, or -1 when its socket cannot be reached.
int FillRequestQueue(const std::string& dir) {
  const int sender = ConnectedSender(dir);
  if (sender < 0) return -1;
  int queued = 0;
  while (queued < 10000 && send(sender, "x", 1, 0) == 1) ++queued;
  close(sender);
  return queued;
}

TEST(InstanceLock, APassReadsAFewRequestsWithoutWaiting) {
  TempDir dir;
  FirstClaim first(dir.path(), kKey);
  ASSERT_GE(first.requestFd, 0) << first.error;
  const int sender = ConnectedSender(dir.path());
  ASSERT_GE(sender, 0);
  // The queue filled by our own user: requests, and other bytes among them.
  const std::string others[] = {"x", "FF", "", "f"};
  std::vector<bool> forward;
  for (int i = 0; i < 64; ++i) {
    const std::string data = i % 3 == 2 ? others[(i / 3) % 4] : "F";
    if (send(sender, data.data(), data.size(), 0) < 0) break;
    forward.push_back(data == "F");
  }
  close(sender);
  ASSERT_GT(forward.size(), static_cast<size_t>(plat::kInstanceRequestsPerPass));

  alarm(10);  // a pass that waits for more would stop here
  const auto start = std::chrono::steady_clock::now();
  std::vector<int> got, want;
  for (size_t from = 0; from < forward.size(); from += plat::kInstanceRequestsPerPass) {
    const size_t to = std::min(forward.size(), from + plat::kInstanceRequestsPerPass);
    want.push_back(
        static_cast<int>(std::count(forward.begin() + from, forward.begin() + to, true)));
    got.push_back(plat::TakeInstanceRequests(first.requestFd));
  }
  want.push_back(0);
  got.push_back(plat::TakeInstanceRequests(first.requestFd));
  const auto took = std::chrono::steady_clock::now() - start;
  alarm(0);
  EXPECT_EQ(got, want);
  EXPECT_LT(took, std::chrono::milliseconds(500));
}

TEST(InstanceLock, ASecondCopyWaitsBrieflyForRoomInAFullQueue) {
  TempDir dir;
  FirstClaim first(dir.path(), kKey);
  ASSERT_GE(first.requestFd, 0) << first.error;
  const int queued = FillRequestQueue(dir.path());
  ASSERT_GE(queued, 0);

  const pid_t second = StartClaim(dir.path(), kKey);
  usleep(100000);
  int forward = 0;
  for (int pass = 0; pass <= queued / plat::kInstanceRequestsPerPass; ++pass)
    forward += plat::TakeInstanceRequests(first.requestFd);
  EXPECT_EQ(WaitFor(second), Copy::Yielded);
  EXPECT_EQ(forward + ForwardRequests(first.requestFd), 1);
}

// ---- a first copy that cannot be reached -----------------------------------

struct NoOneListening {
  const char* name;
  // Leaves the first copy, which holds the lock, unable to take a request.
  void (*make)(FirstClaim& first, const std::string& dir);
  int err;  // why the last send failed
};

void PrintTo(const NoOneListening& c, std::ostream* os) { *os << c.name; }

void CloseRequestSocket(FirstClaim& first) {
  close(first.requestFd);
  first.requestFd = -1;
}

const NoOneListening kNoOneListening[] = {
    {"SocketGone",
     [](FirstClaim& first, const std::string& dir) {
       const std::string path = FileIn(dir, ".sock");
       CloseRequestSocket(first);
       unlink(path.c_str());
     },
     ENOENT},
    // What a killed copy leaves, while something else still holds the lock.
    {"SocketOfADeadCopy", [](FirstClaim& first, const std::string&) { CloseRequestSocket(first); },
     ECONNREFUSED},
    // A copy stopped or hung: its queue fills and is never read.
    {"QueueFullAndNeverRead",
     [](FirstClaim&, const std::string& dir) { FillRequestQueue(dir); },
     EAGAIN},
};

class UnreachableFirstCopy : public ::testing::TestWithParam<NoOneListening> {};

// The second copy does not take the first's silence for a yes: it says it
// could not deliver the request, and why, after half a second of retries.
TEST_P(UnreachableFirstCopy, TheSecondKnowsItsRequestWasNotDelivered) {
  TempDir dir;
  FirstClaim first(dir.path(), kKey);
  ASSERT_GE(first.requestFd, 0) << first.error;
  const std::string socketPath = FileIn(dir.path(), ".sock");
  GetParam().make(first, dir.path());

  int reason[2];
  ASSERT_EQ(pipe(reason), 0);
  const auto start = std::chrono::steady_clock::now();
  const pid_t second = StartClaim(dir.path(), kKey, reason[1]);
  close(reason[1]);
  const std::string why = ReadToEnd(reason[0]);
  EXPECT_EQ(WaitFor(second), Copy::Unreachable);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
  EXPECT_EQ(why, socketPath + ": " + std::strerror(GetParam().err));
}

INSTANTIATE_TEST_SUITE_P(InstanceLock, UnreachableFirstCopy, ::testing::ValuesIn(kNoOneListening),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(InstanceLockStranger, ARequestFromAnotherUserDoesNotCount) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to act as another user";
  TempDir dir;
  FirstClaim first(dir.path(), kKey);
  ASSERT_GE(first.requestFd, 0) << first.error;
  // The request socket is out of the stranger's reach (next test), so it is
  // handed a socket of ours already connected to it.
  const int handed = ConnectedSender(dir.path());
  ASSERT_GE(handed, 0);
  const std::string report = AsStranger([&] {
    // Claiming to be root is refused by the kernel ...
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(ucred))] = {};
    char f = 'F';
    iovec iov{&f, 1};
    msghdr msg{};
    msg.msg_iov = &iov;
    msg.msg_iovlen = 1;
    msg.msg_control = control;
    msg.msg_controllen = sizeof control;
    cmsghdr* c = CMSG_FIRSTHDR(&msg);
    c->cmsg_level = SOL_SOCKET;
    c->cmsg_type = SCM_CREDENTIALS;
    c->cmsg_len = CMSG_LEN(sizeof(ucred));
    const ucred root{getpid(), 0, 0};
    std::memcpy(CMSG_DATA(c), &root, sizeof root);
    std::string r = "forged " + Outcome(sendmsg(handed, &msg, 0));
    // ... so it sends as itself.
    return r + ", plain " + Outcome(send(handed, "F", 1, 0));
  });
  EXPECT_EQ(report, std::string("forged ") + std::strerror(EPERM) + ", plain ok");
  pollfd p{first.requestFd, POLLIN, 0};
  ASSERT_EQ(poll(&p, 1, 2000), 1) << "the stranger's request did not arrive";
  EXPECT_EQ(plat::TakeInstanceRequests(first.requestFd), 0);
  // The same socket in our own hands does bring the first copy forward.
  ASSERT_EQ(send(handed, "F", 1, 0), 1);
  EXPECT_EQ(ForwardRequests(first.requestFd), 1);
  close(handed);
}

// ---- directories refused ---------------------------------------------------

struct Refusal {
  const char* name;
  // Makes what is to be refused in `base`; returns the directory to give.
  std::string (*make)(const std::string& base);
  const char* reason;
  bool asRoot;
};

void PrintTo(const Refusal& r, std::ostream* os) { *os << r.name; }

std::string OurDirectory(const std::string& base, const char* name, mode_t mode) {
  const std::string dir = base + "/" + name;
  mkdir(dir.c_str(), 0700);
  chmod(dir.c_str(), mode);
  if (FILE* f = std::fopen((dir + "/keep").c_str(), "w")) std::fclose(f);
  return dir;
}

const Refusal kRefusals[] = {
    {"AnotherUsers",
     [](const std::string& base) {
       const std::string dir = OurDirectory(base, "d", 0700);
       (void)!chown(dir.c_str(), kNobody, kNobody);
       return dir;
     },
     " belongs to another user", true},
    {"GroupWritable", [](const std::string& base) { return OurDirectory(base, "d", 0770); },
     " is open to group or others", false},
    {"OthersWritable", [](const std::string& base) { return OurDirectory(base, "d", 0703); },
     " is open to group or others", false},
    {"LikeTmp", [](const std::string& base) { return OurDirectory(base, "d", 01777); },
     " is open to group or others", false},
    // Others could reach a socket that a loose umask left open to them.
    {"OthersMayEnter", [](const std::string& base) { return OurDirectory(base, "d", 0701); },
     " is open to group or others", false},
    {"GroupMayRead", [](const std::string& base) { return OurDirectory(base, "d", 0750); },
     " is open to group or others", false},
    {"LinkToOurs",
     [](const std::string& base) {
       (void)!symlink(OurDirectory(base, "good", 0700).c_str(), (base + "/link").c_str());
       return base + "/link";
     },
     " is a symbolic link", false},
    {"LinkWithTrailingSlash",
     [](const std::string& base) {
       (void)!symlink(OurDirectory(base, "good", 0700).c_str(), (base + "/link").c_str());
       return base + "/link//";
     },
     " is a symbolic link", false},
    {"NotADirectory",
     [](const std::string& base) {
       const std::string file = base + "/file";
       if (FILE* f = std::fopen(file.c_str(), "w")) std::fputs("keep", f), std::fclose(f);
       return file;
     },
     " is not a directory", false},
    {"Missing", [](const std::string& base) { return base + "/none"; },
     ": No such file or directory", false},
};

class RefusedDirectory : public ::testing::TestWithParam<Refusal> {};

TEST_P(RefusedDirectory, GivesNoLockAndIsLeftAlone) {
  if (GetParam().asRoot && geteuid() != 0) GTEST_SKIP() << "needs root to give the directory away";
  TempDir base;
  std::string dir = GetParam().make(base.path());
  const auto before = Snapshot(base.path());

  const FirstClaim claim(dir, kKey);
  EXPECT_LT(claim.lockFd, 0);
  EXPECT_LT(claim.requestFd, 0);
  EXPECT_FALSE(claim.otherCopy);
  while (dir.back() == '/') dir.pop_back();
  EXPECT_EQ(claim.error, dir + GetParam().reason);
  EXPECT_EQ(Snapshot(base.path()), before);
}

INSTANTIATE_TEST_SUITE_P(Directories, RefusedDirectory, ::testing::ValuesIn(kRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the game's entry ------------------------------------------------------

// XDG_RUNTIME_DIR, TMPDIR and DISPLAY for a copy of the game; null: unset.
struct Env {
  const char* runtime;
  const char* tmp;
  const char* display;
};

void Apply(const Env& env) {
  const std::pair<const char*, const char*> vars[] = {
      {"XDG_RUNTIME_DIR", env.runtime}, {"TMPDIR", env.tmp}, {"DISPLAY", env.display}};
  for (const auto& [name, value] : vars) value ? setenv(name, value, 1) : unsetenv(name);
}

// A copy of the game taking the lock in a process of its own; what it said
// on stderr goes to `said`.
Copy AcquireInAnotherProcess(const Env& env, const char* name, bool headless = false,
                             std::string* said = nullptr) {
  int err[2];
  if (pipe(err) != 0) return Copy::Failed;
  const pid_t pid = fork();
  if (pid == 0) {
    close(err[0]);
    dup2(err[1], 2);
    Apply(env);
    if (headless) plat::StartHeadless({});
    switch (plat::AcquireInstanceLock(name)) {
      case plat::InstanceStart::kRun: _exit(1);
      case plat::InstanceStart::kOtherCopyAsked: _exit(0);
      case plat::InstanceStart::kOtherCopyUnreachable: _exit(4);
    }
    _exit(3);
  }
  close(err[1]);
  const std::string text = ReadToEnd(err[0]);
  if (said) *said = text;
  return WaitFor(pid);
}

// The first copy of the game: takes the lock through the game's entry in a
// process of its own, gives up ownership at once as a shutting-down copy
// does, and stays until the test ends.
class FirstCopy {
 public:
  FirstCopy(const Env& env, const char* name) {
    int up[2], down[2];
    if (pipe(up) != 0 || pipe(down) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      close(up[0]);
      close(down[1]);
      Apply(env);
      const bool ran = plat::AcquireInstanceLock(name) == plat::InstanceStart::kRun;
      plat::ReleaseInstanceLock();
      (void)!write(up[1], ran ? "y" : "n", 1);
      // Asked: how many requests to come forward reached us.
      for (char c; read(down[0], &c, 1) == 1;) {
        const char n = static_cast<char>('0' + ForwardRequests(OwnRequestSocket()));
        (void)!write(up[1], &n, 1);
      }
      _exit(0);
    }
    close(up[1]);
    close(down[0]);
    up_ = up[0];
    down_ = down[1];
    char c = 0;
    ran_ = read(up_, &c, 1) == 1 && c == 'y';
  }
  ~FirstCopy() {
    if (pid_ <= 0) return;
    close(down_);
    close(up_);
    waitpid(pid_, nullptr, 0);
  }
  bool ran() const { return ran_; }
  int ForwardRequestsReceived() {
    char c = 0;
    if (write(down_, "?", 1) != 1 || read(up_, &c, 1) != 1) return -1;
    return c - '0';
  }

 private:
  // The socket AcquireInstanceLock bound in this process: its only one.
  static int OwnRequestSocket() {
    for (int fd = 3; fd < 1024; ++fd) {
      sockaddr_un addr{};
      socklen_t len = sizeof addr;
      if (getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) == 0 &&
          addr.sun_family == AF_UNIX && addr.sun_path[0] != '\0')
        return fd;
    }
    return -1;
  }

  pid_t pid_ = -1;
  int up_ = -1, down_ = -1;
  bool ran_ = false;
};

enum class Runtime { Set, Unset, NotOurs };

std::string NameOf(Runtime r) {
  return r == Runtime::Set ? "Set" : r == Runtime::Unset ? "Unset" : "NotOurs";
}
void PrintTo(Runtime r, std::ostream* os) { *os << NameOf(r); }

class LockDirectory : public ::testing::TestWithParam<Runtime> {};

TEST_P(LockDirectory, IsOursAloneAndHoldsTheLockUntilTheFirstCopyEnds) {
  const Runtime given = GetParam();
  TempDir runtime, tmp;
  chmod(tmp.path().c_str(), 01777);  // as /tmp is
  if (given == Runtime::NotOurs) {
    // As under sudo, which keeps the user's XDG_RUNTIME_DIR.
    if (geteuid() != 0) GTEST_SKIP() << "needs root to give the directory away";
    ASSERT_EQ(chown(runtime.path().c_str(), kNobody, kNobody), 0);
  }
  const Env env{given == Runtime::Unset ? nullptr : runtime.path().c_str(), tmp.path().c_str(),
                ":7"};
  const std::string dir =
      given == Runtime::Set ? runtime.path() : tmp.path() + "/kestravolden-" + std::to_string(geteuid());

  FirstCopy first(env, "game");
  ASSERT_TRUE(first.ran());
  struct stat st;
  ASSERT_EQ(lstat(dir.c_str(), &st), 0);
  EXPECT_TRUE(S_ISDIR(st.st_mode));
  EXPECT_EQ(st.st_mode & 07777, 0700u);
  EXPECT_EQ(st.st_uid, geteuid());
  const std::string socketPath = FileIn(dir, ".sock");
  const std::string lockPath = FileIn(dir, ".lock");
  ASSERT_FALSE(socketPath.empty());
  ASSERT_FALSE(lockPath.empty());
  // Nothing made in the directory not used.
  if (given == Runtime::Set) {
    EXPECT_TRUE(Snapshot(tmp.path()).empty());
  } else if (given == Runtime::NotOurs) {
    EXPECT_TRUE(Snapshot(runtime.path()).empty());
  }

  if (geteuid() == 0) {
    const std::string report = AsStranger([&] {
      const sockaddr_un addr = AddressOf(socketPath);
      const auto* a = reinterpret_cast<const sockaddr*>(&addr);
      std::string r =
          "send " + Outcome(sendto(socket(AF_UNIX, SOCK_DGRAM, 0), "F", 1, 0, a, sizeof addr));
      r += ", connect " + Outcome(connect(socket(AF_UNIX, SOCK_STREAM, 0), a, sizeof addr));
      r += ", create " + Outcome(open((dir + "/x").c_str(), O_WRONLY | O_CREAT, 0600));
      r += ", open lock " + Outcome(open(lockPath.c_str(), O_RDONLY));
      DIR* listing = opendir(dir.c_str());
      r += ", list " + (listing ? "ok" : std::string(std::strerror(errno)));
      return r;
    });
    const std::string no = std::strerror(EACCES);
    EXPECT_EQ(report, "send " + no + ", connect " + no + ", create " + no + ", open lock " + no +
                          ", list " + no);
  }

  // The first copy has given up ownership, yet still holds the lock.
  EXPECT_EQ(AcquireInAnotherProcess(env, "game"), Copy::Yielded);
  EXPECT_EQ(first.ForwardRequestsReceived(), 1);
  // One copy per lock name and display; headless runs take no lock.
  EXPECT_EQ(AcquireInAnotherProcess(env, "another"), Copy::Ran);
  EXPECT_EQ(AcquireInAnotherProcess({env.runtime, env.tmp, ":8"}, "game"), Copy::Ran);
  EXPECT_EQ(AcquireInAnotherProcess(env, "game", true), Copy::Ran);
}

// The first copy's socket file removed: a second copy says, in one line,
// that it could not reach the copy holding the lock, and does not run.
TEST(InstanceLock, AGameCopyThatCannotReachTheFirstSaysSoAndDoesNotRun) {
  TempDir runtime, tmp;
  const Env env{runtime.path().c_str(), tmp.path().c_str(), ":7"};
  FirstCopy first(env, "game");
  ASSERT_TRUE(first.ran());
  const std::string socketPath = FileIn(runtime.path(), ".sock");
  ASSERT_EQ(unlink(socketPath.c_str()), 0);

  std::string said;
  EXPECT_EQ(AcquireInAnotherProcess(env, "game", false, &said), Copy::Unreachable);
  EXPECT_EQ(said, "platform: another copy of the game holds the lock but could not be reached: " +
                      socketPath + ": " + std::strerror(ENOENT) + "\n");
}

// A descriptor of another process: its link ("socket:[N]" for a socket) and
// the file it leads to.
struct OpenFile {
  std::string link;
  dev_t dev = 0;
  ino_t ino = 0;
};

std::vector<OpenFile> OpenFilesOf(pid_t pid) {
  std::vector<OpenFile> out;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator("/proc/" + std::to_string(pid) + "/fd", ec)) {
    OpenFile file;
    file.link = fs::read_symlink(entry.path(), ec).string();
    struct stat st;
    if (ec || stat(entry.path().c_str(), &st) != 0) continue;
    file.dev = st.st_dev;
    file.ino = st.st_ino;
    out.push_back(file);
  }
  return out;
}

// The link of a descriptor of the unix socket bound at `path`, or empty.
std::string SocketLink(const std::string& path) {
  std::ifstream table("/proc/net/unix");
  std::string line;
  while (std::getline(table, line)) {
    std::istringstream fields(line);
    std::string num, refs, protocol, flags, type, state, inode, bound;
    fields >> num >> refs >> protocol >> flags >> type >> state >> inode >> bound;
    if (fields && bound == path) return "socket:[" + inode + "]";
  }
  return {};
}

// SDL shows each error box in a process forked from the game. Such a child
// keeps neither the lock nor the request socket, so when the game is killed
// outright the next copy runs; while the game lives, the lock is still its.
TEST(InstanceLock, AForkedChildKeepsNeitherTheLockNorTheSocket) {
  TempDir runtime, tmp;
  const Env env{runtime.path().c_str(), tmp.path().c_str(), ":7"};
  int up[2];
  ASSERT_EQ(pipe(up), 0);
  const pid_t game = fork();
  if (game == 0) {
    close(up[0]);
    Apply(env);
    if (plat::AcquireInstanceLock("game") != plat::InstanceStart::kRun) _exit(1);
    if (fork() == 0) {
      // The box: says who it is once it runs.
      const pid_t self = getpid();
      (void)!write(up[1], &self, sizeof self);
      close(up[1]);
      for (;;) pause();
    }
    close(up[1]);
    for (;;) pause();
  }
  close(up[1]);
  pid_t box = 0;
  const bool told = read(up[0], &box, sizeof box) == sizeof box;
  close(up[0]);
  if (!told) {
    kill(game, SIGKILL);
    waitpid(game, nullptr, 0);
  }
  ASSERT_TRUE(told);
  const std::vector<OpenFile> held = OpenFilesOf(box);
  const std::string socketLink = SocketLink(FileIn(runtime.path(), ".sock"));
  struct stat lock;
  const bool lockThere = stat(FileIn(runtime.path(), ".lock").c_str(), &lock) == 0;
  const Copy whileAlive = AcquireInAnotherProcess(env, "game");
  kill(game, SIGKILL);
  waitpid(game, nullptr, 0);
  const Copy next = AcquireInAnotherProcess(env, "game");
  kill(box, SIGKILL);

  EXPECT_EQ(whileAlive, Copy::Yielded);
  EXPECT_EQ(next, Copy::Ran);
  ASSERT_TRUE(lockThere);
  ASSERT_FALSE(socketLink.empty());
  ASSERT_FALSE(held.empty());
  for (const OpenFile& file : held) {
    EXPECT_FALSE(file.dev == lock.st_dev && file.ino == lock.st_ino) << file.link;
    EXPECT_NE(file.link, socketLink);
  }
}

INSTANTIATE_TEST_SUITE_P(RuntimeDirectory, LockDirectory,
                         ::testing::Values(Runtime::Set, Runtime::Unset, Runtime::NotOurs),
                         [](const auto& info) { return NameOf(info.param); });

TEST(InstanceLockStranger, AFallbackDirectoryMadeByAnotherUserMeansNoLock) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to act as another user";
  TempDir tmp;
  chmod(tmp.path().c_str(), 01777);
  const std::string dir = tmp.path() + "/kestravolden-" + std::to_string(geteuid());
  const std::string made = AsStranger([&] { return Outcome(mkdir(dir.c_str(), 0777)); });
  ASSERT_EQ(made, "ok");
  const auto before = Snapshot(tmp.path());

  std::string said;
  EXPECT_EQ(AcquireInAnotherProcess({nullptr, tmp.path().c_str(), ":7"}, "game", false, &said),
            Copy::Ran);
  EXPECT_EQ(said, "platform: no instance lock: " + dir + " belongs to another user\n");
  EXPECT_EQ(Snapshot(tmp.path()), before);
}

}  // namespace
