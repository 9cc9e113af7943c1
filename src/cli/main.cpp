#include <cstdio>

int main() {
  std::fputs("virelo-cli: not ready\n", stderr);
  return 2;
}
