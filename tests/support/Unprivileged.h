#pragma once

#include <unistd.h>

namespace testing_support {

// While alive, file permissions are checked as an ordinary user, so that tests of "permission
// denied" mean something when the suite runs as root (root reads and writes past any mode). As
// any other user it changes nothing. Active() is false when root could not step down.
class AsOrdinaryUser {
 public:
  static constexpr uid_t kNobody = 65534;

  AsOrdinaryUser() {
    if (::geteuid() != 0) return;
    stepped_ = ::setegid(kNobody) == 0 && ::seteuid(kNobody) == 0;
    if (!stepped_) Restore();
  }
  AsOrdinaryUser(const AsOrdinaryUser&) = delete;
  AsOrdinaryUser& operator=(const AsOrdinaryUser&) = delete;
  ~AsOrdinaryUser() {
    if (stepped_) Restore();
  }

  [[nodiscard]] bool Active() const { return stepped_ || ::geteuid() != 0; }

 private:
  static void Restore() {
    (void)::seteuid(0);
    (void)::setegid(0);
  }
  bool stepped_ = false;
};

}  // namespace testing_support
