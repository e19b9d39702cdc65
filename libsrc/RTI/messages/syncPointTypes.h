#pragma once

// What a synchronization point message (kind 19) says, shared by the federates and the dorazad.
enum DtSyncMsgType : unsigned int {
  DtRegister = 0,                    // federate to dorazad
  DtAchieved = 1,                    // federate to dorazad, achieved successfully
  DtSyncAchievedUnsuccessfully = 2,  // federate to dorazad
  DtSynchronized = 3,                // dorazad to the federation
  DtAnnouncePt = 4,                  // dorazad to the federation
  DtSyncPointRegSucceeded = 5,       // dorazad to the federation, for the registering federate
  DtSyncPointRegFailed = 6,          // dorazad to the federation, for the registering federate
};

// The status of a registration; federates always send 0.
enum DtSyncPointStatus : unsigned int {
  DtSyncStatusSucceeded = 0,
  DtSyncStatusFailLabelNotUnique = 1,
  DtSyncStatusFailMemberNotJoined = 2,
  DtSyncStatusFailResignDuringSync = 3,
  DtSyncStatusFailRtiInternal = 4,
  DtSyncStatusFailTimeNotHonored = 5,
};

// What a MOM synchronization-point query (kind 83) asks the dorazad for.
enum DtSyncPointQueryKind : unsigned int {
  DtSyncPointQueryLabels = 0,  // the labels of every synchronization point
  DtSyncPointQueryStatus = 1,  // every federate's status at every synchronization point
};
