// The single-instance lock against real holders of its name: only a copy of
// our own user makes us yield (and is asked forward); a name held by another
// user, listening or not, does not stop us.
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstddef>
#include <cstring>
#include <ostream>
#include <string>

#include "platform/platform.h"

namespace {

constexpr uid_t kNobody = 65534;

std::string UniqueKey() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  return "kestravolden-test:" + std::to_string(getpid()) + ":" + info->name();
}

// A process that holds `key` as `uid` until the test ends it.
class Holder {
 public:
  enum Kind { Listening, BoundOnly };

  Holder(const std::string& key, uid_t uid, Kind kind) {
    int ready[2], hold[2];
    if (pipe(ready) != 0 || pipe(hold) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      close(ready[0]);
      close(hold[1]);
      char ok = 'n';
      if (setuid(uid) == 0) {
        const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        std::memcpy(addr.sun_path + 1, key.data(), key.size());
        const auto len = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + key.size());
        if (bind(fd, reinterpret_cast<sockaddr*>(&addr), len) == 0 &&
            (kind != Listening || listen(fd, 4) == 0))
          ok = 'y';
      }
      (void)!write(ready[1], &ok, 1);
      char c;
      (void)!read(hold[0], &c, 1);  // until the test closes its end
      _exit(0);
    }
    close(ready[1]);
    close(hold[0]);
    holdFd_ = hold[1];
    char ok = 'n';
    ready_ = read(ready[0], &ok, 1) == 1 && ok == 'y';
    close(ready[0]);
  }
  ~Holder() {
    if (pid_ <= 0) return;
    close(holdFd_);
    waitpid(pid_, nullptr, 0);
  }
  bool ready() const { return ready_; }

 private:
  pid_t pid_ = -1;
  int holdFd_ = -1;
  bool ready_ = false;
};

// Another copy of ours claiming `key` in its own process.
enum class Copy { Yielded, Ran, Failed };
Copy ClaimInAnotherProcess(const std::string& key) {
  const pid_t pid = fork();
  if (pid == 0) {
    const plat::InstanceClaim claim = plat::ClaimInstanceName(key);
    _exit(claim.otherCopy ? 0 : claim.fd >= 0 ? 1 : 2);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  if (!WIFEXITED(status)) return Copy::Failed;
  return WEXITSTATUS(status) == 0 ? Copy::Yielded : WEXITSTATUS(status) == 1 ? Copy::Ran : Copy::Failed;
}

// The request byte a yielding copy left on the first copy's socket.
char RequestOn(int lockFd) {
  pollfd p{lockFd, POLLIN, 0};
  if (poll(&p, 1, 2000) != 1) return 0;
  const int fd = accept(lockFd, nullptr, nullptr);
  if (fd < 0) return 0;
  char c = 0;
  p = {fd, POLLIN, 0};
  if (poll(&p, 1, 2000) == 1) (void)!read(fd, &c, 1);
  close(fd);
  return c;
}

TEST(InstanceLock, ASameUserCopyYieldsAndAsksTheFirstForward) {
  const std::string key = UniqueKey();
  const plat::InstanceClaim first = plat::ClaimInstanceName(key);
  ASSERT_GE(first.fd, 0) << first.error;
  EXPECT_FALSE(first.otherCopy);
  EXPECT_EQ(ClaimInAnotherProcess(key), Copy::Yielded);
  EXPECT_EQ(RequestOn(first.fd), 'F');
  close(first.fd);
  // Once the first copy is gone, the next one runs.
  EXPECT_EQ(ClaimInAnotherProcess(key), Copy::Ran);
}

struct Stranger {
  const char* name;
  Holder::Kind kind;
};

void PrintTo(const Stranger& s, std::ostream* os) { *os << s.name; }

class HeldByAnotherUser : public ::testing::TestWithParam<Stranger> {};

TEST_P(HeldByAnotherUser, OurCopyRunsAndOurSecondCopyStillYields) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to hold the name as another user";
  const std::string key = UniqueKey();
  Holder stranger(key, kNobody, GetParam().kind);
  ASSERT_TRUE(stranger.ready());

  const plat::InstanceClaim first = plat::ClaimInstanceName(key);
  ASSERT_GE(first.fd, 0) << first.error;
  EXPECT_FALSE(first.otherCopy);
  // Our copies pass the stranger's name over in the same way.
  EXPECT_EQ(ClaimInAnotherProcess(key), Copy::Yielded);
  EXPECT_EQ(RequestOn(first.fd), 'F');
  close(first.fd);
}

INSTANTIATE_TEST_SUITE_P(Holders, HeldByAnotherUser,
                         ::testing::Values(Stranger{"Listening", Holder::Listening},
                                           Stranger{"BoundNotListening", Holder::BoundOnly}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
