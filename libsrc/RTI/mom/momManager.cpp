#include "momManager.h"

DtMomMgr::DtMomMgr(DtFederateMgr* federateMgr) : myFederateMgr(federateMgr) {}

DtMomMgr::~DtMomMgr() = default;

void DtMomMgr::resetObjectCounts() {
  myRegistered.store(0, std::memory_order_relaxed);
  myDeleted.store(0, std::memory_order_relaxed);
  myDiscovered.store(0, std::memory_order_relaxed);
  myRemoved.store(0, std::memory_order_relaxed);
}

std::uint64_t DtMomMgr::millisSince(double start, double now) {
  if (start < 0.0 || now <= start) return 0;
  return static_cast<std::uint64_t>((now - start) * 1000.0);
}

std::uint64_t DtMomMgr::deltaGrantedTime(double now) const {
  std::lock_guard<std::mutex> lock(myTimeMutex);
  return millisSince(myGrantedStartTime, now);
}

std::uint64_t DtMomMgr::deltaAdvancingTime(double now) const {
  std::lock_guard<std::mutex> lock(myTimeMutex);
  return millisSince(myAdvancingStartTime, now);
}

void DtMomMgr::switchToGrantedTime() {
  double const t = now();
  std::lock_guard<std::mutex> lock(myTimeMutex);
  myAdvancingMillis += millisSince(myAdvancingStartTime, t);
  myGrantedStartTime = t;
  myAdvancingStartTime = -1.0;
}

void DtMomMgr::switchToAdvancingTime() {
  double const t = now();
  std::lock_guard<std::mutex> lock(myTimeMutex);
  myGrantedMillis += millisSince(myGrantedStartTime, t);
  myAdvancingStartTime = t;
  myGrantedStartTime = -1.0;
}

void DtMomMgr::resetTimeTrack(bool clearTotals) {
  double const t = now();
  std::lock_guard<std::mutex> lock(myTimeMutex);
  if (clearTotals) {
    myGrantedMillis = 0;
    myAdvancingMillis = 0;
  } else {
    myGrantedMillis += millisSince(myGrantedStartTime, t);
    myAdvancingMillis += millisSince(myAdvancingStartTime, t);
  }
  myGrantedStartTime = -1.0;
  myAdvancingStartTime = -1.0;
}

std::uint64_t DtMomMgr::grantedTime() const {
  double const t = now();
  std::lock_guard<std::mutex> lock(myTimeMutex);
  return myGrantedMillis + millisSince(myGrantedStartTime, t);
}

std::uint64_t DtMomMgr::advancingTime() const {
  double const t = now();
  std::lock_guard<std::mutex> lock(myTimeMutex);
  return myAdvancingMillis + millisSince(myAdvancingStartTime, t);
}

void DtMomMgr::resetGrantedTime() {
  double const t = now();
  std::lock_guard<std::mutex> lock(myTimeMutex);
  if (myGrantedStartTime >= 0.0) myGrantedStartTime = t;
  myGrantedMillis = 0;
}

void DtMomMgr::resetAdvancingTime() {
  double const t = now();
  std::lock_guard<std::mutex> lock(myTimeMutex);
  if (myAdvancingStartTime >= 0.0) myAdvancingStartTime = t;
  myAdvancingMillis = 0;
}
