// golden_compare ACTUAL.png GOLDEN.png: the golden comparison of the test folders, for
// screenshots taken outside a test process (the browser test). Prints nothing and exits 0 on a
// match; else prints why (and writes ACTUAL.png.diff.png) and exits 1; 2 on a bad command line.

#include <iostream>
#include <string>

#include "support/golden_compare.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: golden_compare ACTUAL.png GOLDEN.png\n";
    return 2;
  }
  const std::string why = lumora::test::compare_with_golden(argv[1], argv[2]);
  if (why.empty()) return 0;
  std::cout << why << "\n";
  return 1;
}
