#include <QOR/qzutil/qzVersion.h>

#include <cstdio>

int main() {
  std::printf("QOR RTI self-check, libcorekit %s\n", QORRti::DtVersionString());
  return 0;
}
