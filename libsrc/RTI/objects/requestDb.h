#pragma once

// The owner side's memory of ownership negotiations for one object instance: which federates asked for
// which attributes, which wait for a confirmed divestiture, which are skipped in strict mode, which requests
// were cancelled and which federates are to be told that attributes are unavailable. It sends nothing; it
// answers who is served first (the lowest federate handle) and with what.

#include <cstdint>
#include <map>

#include "attributeHandleSet.h"
#include "fedHandleSet.h"

class DtRequestDatabase {
 public:
  DtRequestDatabase() = default;
  DtRequestDatabase(DtRequestDatabase const&) = delete;
  DtRequestDatabase& operator=(DtRequestDatabase const&) = delete;
  virtual ~DtRequestDatabase() = default;

  virtual void clearAll();
  virtual void addRemoteRequest(DtAttributeHandleSet const& set, std::uint64_t federate);
  virtual void removeRemoteRequest(DtAttributeHandleSet const& set, std::uint64_t federate);
  virtual void removeRemoteRequest(DtAttributeHandleSet const& set);
  virtual void addPendingConfirm(DtAttributeHandleSet const& set, std::uint64_t federate);
  virtual void removePendingConfirm(DtAttributeHandleSet const& set, std::uint64_t federate);
  virtual void addSkipPendingConfirm(DtAttributeHandleSet const& set, std::uint64_t federate);
  virtual void removeSkipPendingConfirm(DtAttributeHandleSet const& set, std::uint64_t federate);
  virtual void removePendingSkipConfirm(DtAttributeHandleSet const& set);
  virtual void removePendingConfirm(DtAttributeHandleSet const& set);
  virtual void cancelRemoteRequest(DtAttributeHandleSet const& set, std::uint64_t federate);
  virtual void cancelAllRemoteRequest(DtAttributeHandleSet const& set);
  virtual void removeCanceledRequests(DtAttributeHandleSet const& set);
  virtual bool isRequestCanceled(std::uint64_t attribute) const;
  virtual DtAttributeHandleSet canceledRequestSet() const { return myCanceled; }
  // The federate served first and its attributes in out; 0 when none of the set is requested.
  virtual std::uint64_t releaseRequested(DtAttributeHandleSet const& set, DtAttributeHandleSet* out, bool move);
  virtual std::uint64_t releaseConfirm(DtAttributeHandleSet const& set, DtAttributeHandleSet* out);
  virtual std::uint64_t pendingRemoteRequest(std::uint64_t attribute) const;
  virtual std::uint64_t pendingConfirm(std::uint64_t attribute) const;
  virtual DtAttributeHandleSet requestedByFed(std::uint64_t federate, bool includeConfirmations) const;
  virtual DtAttributeHandleSet remoteRequestByFed(std::uint64_t federate) const;
  virtual DtAttributeHandleSet pendingConfirmByFed(std::uint64_t federate) const;
  virtual unsigned long requestCount() const { return myRequested.size(); }
  virtual DtAttributeHandleSet const& requestedAttributes() const { return myRequested; }
  virtual unsigned long confirmCount() const { return myConfirmSet.size(); }
  virtual DtAttributeHandleSet const& pendingConfirmAttributes() const { return myConfirmSet; }
  virtual DtAttributeHandleSet const& pendingSkipConfirmAttributes() const { return mySkipSet; }
  virtual void markPendingRequestsUnavailable(DtAttributeHandleSet const& set, std::uint64_t federate);
  // The lowest federate to be told and its attributes in out (erased here); 0, out untouched, when none.
  virtual std::uint64_t unavailablePendingRequests(DtAttributeHandleSet* out);
  virtual DtAttributeHandleSet pendingSkipConfirmByFed(std::uint64_t federate) const;
  virtual std::uint64_t pendingSkipConfirm(std::uint64_t attribute) const;
  void moveRemoteRequestToPendingList(DtAttributeHandleSet const& set);

 private:
  using FedMap = std::map<std::uint64_t, DtFederateHandleSet>;
  static void addTo(FedMap& map, DtAttributeHandleSet& keys, DtAttributeHandleSet const& set, std::uint64_t federate);
  static void removeFrom(FedMap& map, DtAttributeHandleSet& keys, DtAttributeHandleSet const& set,
                         std::uint64_t federate);
  static void removeAll(FedMap& map, DtAttributeHandleSet& keys, DtAttributeHandleSet const& set);
  static std::uint64_t firstOf(FedMap const& map, std::uint64_t attribute);
  static DtAttributeHandleSet byFed(FedMap const& map, std::uint64_t federate);
  std::uint64_t releaseTo(DtAttributeHandleSet const& from, DtAttributeHandleSet const& set, FedMap const& map,
                          DtAttributeHandleSet* out);

  DtAttributeHandleSet myRequested;
  DtAttributeHandleSet myCanceled;
  FedMap myRequestMap;
  FedMap myConfirmMap;
  DtAttributeHandleSet myConfirmSet;
  FedMap mySkipMap;
  DtAttributeHandleSet mySkipSet;
  std::map<std::uint64_t, DtAttributeHandleSet> myUnavailable;
};
