#pragma once

// What a synchronization point message (kind 19) says, shared by the federates and the dorazad.
enum DtSyncMsgType : unsigned int {
  DtSyncRegister = 0,                // federate to dorazad
  DtSyncAchieved = 1,                // federate to dorazad, achieved successfully
  DtSyncAchievedUnsuccessfully = 2,  // federate to dorazad
  DtSyncSynchronized = 3,            // dorazad to the federation
  DtSyncAnnouncePt = 4,              // dorazad to the federation
  DtSyncRegSucceeded = 5,            // dorazad to the federation, for the registering federate
  DtSyncRegFailed = 6,               // dorazad to the federation, for the registering federate
};

// The status of a registration; federates always send 0.
enum DtSyncPointStatus : unsigned int {
  DtSyncSucceeded = 0,
  DtSyncFailLabelNotUnique = 1,
  DtSyncFailMemberNotJoined = 2,
  DtSyncFailResignDuringSync = 3,
  DtSyncFailRtiInternal = 4,
  DtSyncFailTimeNotHonored = 5,
};
