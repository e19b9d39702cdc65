// A whole program's life with Java-backed times, ended the ordinary way: the factory starts the machine, a
// second thread uses times and ends, and the process exits with the sanitizers' checks at exit.

#include <RTI/LogicalTimeFactory.h>

#include <cstdio>
#include <thread>

#include "javaSanitizerHooks.h"

int main() {
  auto factory = rti1516::LogicalTimeFactoryFactory::makeLogicalTimeFactory(L"HLAfloat64Time");
  if (!factory) return 2;
  auto time = factory->makeLogicalTime();
  time->setFinal();
  bool same = false;
  std::thread([&] {
    auto interval = factory->makeLogicalTimeInterval();
    interval->setEpsilon();
    same = *time == *time && interval->isEpsilon();
  }).join();
  std::printf("javaTimeExit %s\n", same && time->isFinal() ? "ok" : "wrong");
  return same ? 0 : 3;
}
