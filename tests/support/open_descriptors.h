#pragma once
// How many file descriptors the test process holds: a test that runs many transfers or opens
// many files checks that this stays bounded.

#include <dirent.h>

namespace lumora::test {

inline int open_descriptors() {
  int n = 0;
  if (DIR* d = ::opendir("/proc/self/fd")) {
    while (::readdir(d)) ++n;
    ::closedir(d);
  }
  return n;
}

}  // namespace lumora::test
