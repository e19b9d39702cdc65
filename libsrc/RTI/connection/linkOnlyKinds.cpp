/*
 * Sorts message kinds into those taken by datagram and those taken from the TCP link alone. One
 * table of 256 flags, filled during static initialization and constant afterwards, serves the
 * single query, the raw table access and the filter. The filter asks the table first and does its
 * counting, formatting and warning for refused kinds alone, so ordinary data costs one look-up.
 */
#include "linkOnlyKinds.h"

#include <QOR/qzutil/qzInetAddr.h>
#include <QOR/qzutil/qzPrint.h>

#include <array>

#include "rtiMsg.h"
#include "rtiMsgKinds.h"

namespace {

// Starts with all flags false and sets the listed ones, so a kind that is not listed passes by
// datagram. A new control kind must be added here to be held to the link. The kind is used as an
// index without a check, so each listed value has to be below 256.
std::array<bool, 256> makeTable() {
  std::array<bool, 256> t{};
  for (unsigned kind :
       {// Federation management: create, join, resign, destroy, names, listings, object models.
        DtCreateMsgKind, DtCreateResponseMsgKind, DtJoinMsgKind, DtJoinResponseMsgKind, DtResignMsgKind,
        DtDestroyMsgKind, DtDestroyResponseMsgKind, DtJoinConfirmMsgKind, DtDesignatedFederateMsgKind,
        DtReserveNameMsgKind, DtNameReservedMsgKind, DtReserveMultiNameMsgKind, DtMultiNameReservedMsgKind,
        DtReleaseMultiNameMsgKind, DtListFederationsMsgKind, DtReportFederationsMsgKind, DtResignDirectiveMsgKind,
        DtResignRespMsgKind, DtTransferRidParamsMsgKind, DtFomModuleRequestMsgKind, DtFomModuleDistributionMsgKind,
        DtFomModuleDistExecMsgKind, DtNewFomClassesMsgKind,
        // Synchronization points.
        DtSyncPointMsgKind, DtSyncPointQueryMsgKind,
        // Time management: regulation, constraint, requests and the bounds.
        DtTimeRegMsgKind, DtRegulationRequestMsgKind, DtRegulationResponseMsgKind, DtEnableRegulationMsgKind,
        DtRegulationEnabledMsgKind, DtEnableConstrainedMsgKind, DtConstrainedEnabledMsgKind,
        DtTimeAdvanceRequestMsgKind, DtNextEventRequestMsgKind, DtLbtsMsgKind, DtNerLbtsMsgKind, DtDisableMsgKind,
        DtSyncConstrainedMsgKind, DtConstrainedSyncMsgKind, DtResumeConstrainedMsgKind,
        // Save and restore.
        DtSaveRequestMsgKind, DtSaveInitiateMsgKind, DtSaveCompleteMsgKind, DtSaveFinishedMsgKind,
        DtRestoreRequestMsgKind, DtRestoreReplyMsgKind, DtRestoreMsgKind, DtRestoreCompleteMsgKind, DtRestoreEndMsgKind,
        DtSaveRequestTsoMsgKind, DtSaveTimeMsgKind, DtSaveTimeAdvanceMsgKind, DtSaveResponseMsgKind,
        DtRestoreBegunMsgKind, DtRestoreInitiateMsgKind, DtSaveBegunMsgKind, DtQuerySaveStatusMsgKind,
        DtSaveStatusMsgKind, DtQueryRestoreStatusMsgKind, DtRestoreStatusMsgKind, DtSaveInitiateConstrainedMsgKind,
        DtInitiatedSaveMsgKind, DtAbortSaveMsgKind, DtAbortRestoreMsgKind,
        // Connections, the dorazad's orders and what forwarders make.
        DtConnectMsgKind, DtDisconnectMsgKind, DtDorAzadHandshakeMsgKind, DtDorAzadDisconnectMsgKind,
        DtDorAzadConnectMsgKind, DtForwarderResignMsgKind, DtForwarderConnectionLostMsgKind, DtReconnectMsgKind,
        DtConnectConfirmMsgKind, DtDeleteSocketMsgKind, DtForwarderNodeInfoMsgKind, DtDorAzadShutdownForwarderMsgKind,
        DtMacAddrMsgKind, DtQueueFullMsgKind, DtForwarderPortMsgKind, DtConnectToForwarderMsgKind,
        // Network tests, which the dorazad starts and stops.
        DtEnableDisableNetworkTestingMsgKind, DtChangeLatencyTestModeMsgKind})
    t[kind] = true;
  return t;
}

// A call made from another file's static initializer may run before this table is filled and would
// then find no kind marked.
std::array<bool, 256> const theTable = makeTable();

}  // namespace

// The range test comes first and guards the index: a kind of 256 or more is reported as not
// link-only.
bool DtIsLinkOnlyKind(unsigned kind) { return kind < 256 && theTable[kind]; }

// The pointer stays valid for the rest of the program. No range is checked on this path, so the
// caller must keep its index below 256.
bool const* DtLinkOnlyKinds() { return theTable.data(); }

bool DtLinkOnlyKindFilter::admit(unsigned kind, QORRti::DtInetEndpoint const& source, char const* who) {
  if (!DtIsLinkOnlyKind(kind)) return true;
  // Counted before the warning is considered, so dropped() includes the messages that are dropped
  // silently.
  ++myDropped;
  std::string const from = std::string(source.address().toDtString().c_str()) + ":" + std::to_string(source.port());
  // emplace reports true just for a pair not seen before, which gives one warning per source and
  // kind. The size test stands in front of it, so a full set takes no more pairs and later sources
  // are dropped without a warning.
  if (myNamed.size() < theMaxNamed && myNamed.emplace(from, kind).second) {
    QORRti::DtWarn << who << ": dropped a " << DtRtiMsg::kindToString(static_cast<DtRtiMsgKind>(kind))
                   << " message that came by datagram from " << from
                   << ": through the dorazad this kind is taken from the TCP link alone; further ones of this kind "
                      "from there are dropped without notice.\n";
  }
  return false;
}
