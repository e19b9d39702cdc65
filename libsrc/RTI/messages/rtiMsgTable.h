#pragma once

// The RTI protocol messages, described once.
//
// DT_RTI_MSG_CLASSES lists every message class:
//   ROOT(Name, Class, Record, net, TableBase, kind, flags, Extra)  class Class with its own layout DT_LAYOUT_Name,
//                                                  its bytes the wire record Record, read through net()
//   CHILD(Name, Class, Parent, Record, net, kind, flags, Extra)    class Class derived from the class Parent,
//                                                  same layout
// (the records are named per message and some are shared, so each row names its own).
//   HAND(kind, Class)                           class written by hand, created for the kind
//   ALSO(kind, Class)                           a further kind the factory creates Class for
// flags: DtMsgConstrained, DtMsgDuringSave, DtMsgTimed, DtMsgMomTable (or DtMsgPlain). Extra: PLAIN, or EXTRA when
// the class has hand-written members (the macro DT_MEMBERS_Name, declared in rtiMsgExtras.h, defined beside it),
// or BASE for such a class that is only a base: no clone, creators or callbacks, never built by itself.
//
// DT_LAYOUT_Name lists a layout's rows. Offsets count from the first header byte.
//   SIZE(minimum size, offset of the first variable area)
//   FIELD(wire, getter, setter, offset, label)   unsigned U8/U16/U32/U64; wider values keep their low bits
//   HANDLE(wire, getter, setter, offset, label)  as FIELD, but a value too wide for the field is refused
//   INT(getter, setter, offset, label)           signed 32 bits
//   BOOL(getter, setter, offset, label)          one byte 0/1
//   NAME64(getter, setter, offset, label)        64-byte NUL-padded name, at most 63 characters
//   ADDR(getter, setter, offset, family offset, label)  16-byte address and its 32-bit family
// Variable areas follow one another from the SIZE row's offset, in row order:
//   STR(getter, setter, pointer, size field, label)            counted string, size = length + 1
//   LABELZ(getter, setter, pointer, size field, label)         counted string read as an owned C text
//   LABEL(getter, setter, pointer, size field, label)          characters without NUL, size = length + 1
//   NAMES(getter, setter, pointer, count field, total field, label)  NUL-terminated names back to back
//   U32S(getter, setter, pointer, count field, label)          32-bit values
//   ITEMS(pointer, count field, element size, label)           fixed-size records (hand-written access)
//   BYTES(pointer, size field, label)                          opaque bytes
//   DEBUGBYTES(pointer, size field, label)                     opaque bytes dumped at the debug level only
//   FIXED(pointer, bytes)                                      a fixed run of zero bytes
//   REST(pointer, label)                                       everything up to the end
//   TIME(getter, setter, pointer, size field, field size, alignment, label)   an encoded logical time
//   TIMEI(...)                                                 as TIME; absent reads as the initial time
//   INTERVAL(...)                                              as TIME, for a time interval
//   TIMELOW(getter, setter, pointer, size field, field size, alignment, bits, label)  as TIME, the area's length
//                                                  from the low bits of the size field only
// SET(setters...) gives set(values...) applying the setters in order (the class's value setter).
// A null label leaves the row out of the generic printer. Sizes and counts read from received bytes are
// checked against the message length before the message is handed out (DtRtiTableMsg::wellFormed).

// clang-format off
#define DT_RTI_MSG_CLASSES(ROOT, CHILD, HAND, ALSO)                                   \
  /* updates and interactions (valueMsgs.h: the layout follows the process-wide switches) */ \
  HAND(0, DtInteractionRoMsg)                                                              \
  ALSO(23, DtInteractionRoMsg)                                                             \
  HAND(45, DtInteractionTsoMsg)                                                            \
  ALSO(48, DtInteractionTsoMsg)                                                            \
  HAND(1, DtUpdateRoMsg)                                                                   \
  ALSO(24, DtUpdateRoMsg)                                                                  \
  HAND(46, DtUpdateTsoMsg)                                                                 \
  ALSO(49, DtUpdateTsoMsg)                                                                 \
  /* liveness */                                                                      \
  ROOT(Alive, DtAliveMsg, DtNetAliveMsg, netAliveMsg, DtRtiTableMsg, 32, DtMsgMomTable, PLAIN)                                   \
  /* federation executions */                                                         \
  ROOT(Create, DtCreateMsg, DtNetCreateMsg, netCreateMsg, DtRtiTableMsg, 3, DtMsgPlain, EXTRA)                                   \
  ROOT(CreateResponse, DtCreateResponseMsg, DtNetCreateResponseMsg, netCreateResponseMsg, DtRtiTableMsg, 4, DtMsgPlain, EXTRA)                           \
  ROOT(Destroy, DtDestroyMsg, DtNetDestroyMsg, netDestroyMsg, DtRtiTableMsg, 8, DtMsgPlain, PLAIN)                                  \
  ROOT(DestroyResponse, DtDestroyResponseMsg, DtNetDestroyResponseMsg, netDestroyResponseMsg, DtRtiTableMsg, 9, DtMsgPlain, EXTRA)                          \
  ROOT(DesignatedFederate, DtDesignatedFederateMsg, DtNetDesignatedFederateMsg, netDesignatedFederateMsg, DtRtiTableMsg, 69, DtMsgPlain, PLAIN)                      \
  ROOT(ListFederations, DtListFederationsMsg, DtNetListFederationsMsg, netListFederationsMsg, DtRtiTableMsg, 125, DtMsgPlain, EXTRA)                        \
  ROOT(ReportFederations, DtReportFederationsMsg, DtNetReportFederationsMsg, netReportFederationsMsg, DtRtiTableMsg, 126, DtMsgPlain, EXTRA)                      \
  /* joining */                                                                       \
  ROOT(Join, DtJoinMsg, DtNetJoinMsg, netJoinMsg, DtRtiTableMsg, 5, DtMsgPlain, EXTRA)                                     \
  ROOT(JoinResponse, DtJoinResponseMsg, DtNetJoinResponseMsg, netJoinResponseMsg, DtRtiTableMsg, 6, DtMsgMomTable, EXTRA)                             \
  ROOT(JoinConfirm, DtJoinConfirmMsg, DtNetJoinConfirmMsg, netJoinConfirmMsg, DtRtiTableMsg, 31, DtMsgMomTable, EXTRA)                             \
  /* connections */                                                                   \
  ROOT(Connect, DtConnectMsg, DtNetDesignatedFederateMsg, netConnectMsg, DtRtiTableMsg, 73, DtMsgMomTable, EXTRA)                                 \
  CHILD(Disconnect, DtDisconnectMsg, DtConnectMsg, DtNetDesignatedFederateMsg, netConnectMsg, 74, DtMsgMomTable, PLAIN)                                   \
  CHILD(DeleteSocket, DtDeleteSocketMsg, DtConnectMsg, DtNetDesignatedFederateMsg, netConnectMsg, 116, DtMsgMomTable, PLAIN)                                \
  ROOT(ConnectConfirm, DtConnectConfirmMsg, DtNetConnectConfirmMsg, netConnectConfirmMsg, DtRtiTableMsg, 111, DtMsgMomTable, EXTRA)                         \
  ROOT(Reconnect, DtReconnectMsg, DtNetReconnectMsg, netReconnectMsg, DtRtiTableMsg, 95, DtMsgMomTable, EXTRA)                               \
  ROOT(QueueFull, DtQueueFullMsg, DtNetQueueFullMsg, netQueueFullMsg, DtRtiTableMsg, 122, DtMsgMomTable, EXTRA)                              \
  ROOT(SmEnrollment, DtSmEnrollmentMsg, DtSmRegisterMsg, netSmRegisterMsg, DtRtiTableMsg, 97, DtMsgPlain, EXTRA)                            \
  ROOT(MacAddr, DtMacAddrMsg, DtNetMacAddrMsg, netMacAddrMsg, DtRtiTableMsg, 121, DtMsgPlain, PLAIN)                                \
  ROOT(ConnectToForwarder, DtConnectToForwarderMsg, DtNetConnectToForwarderMsg, netConnectToForwarderMsg, DtRtiTableMsg, 137, DtMsgPlain, PLAIN)                     \
  /* dorazad control and discovery */                                                 \
  ROOT(DorAzadConnect, DtDorAzadConnectMsg, DtNetExecConnectMsg, netExecConnectMsg, DtRtiTableMsg, 87, DtMsgMomTable, EXTRA)                          \
  CHILD(DorAzadDisconnect, DtDorAzadDisconnectMsg, DtDisconnectMsg, DtNetDesignatedFederateMsg, netConnectMsg, 86, DtMsgMomTable, PLAIN)                         \
  ROOT(DorAzadHandshake, DtDorAzadHandshakeMsg, DtNetExecHandshakeMsg, netExecHandshakeMsg, DtRtiTableMsg, 85, DtMsgMomTable, EXTRA)                        \
  ROOT(DorAzadShutdownForwarder, DtDorAzadShutdownForwarderMsg, DtNetExecShutdownForwarderMsg, netExecShutdownForwarderMsg, DtRtiTableMsg, 120, DtMsgMomTable, EXTRA)               \
  ROOT(MulticastDiscovery, DtMulticastDiscoveryMsg, DtNetMulticastDiscoveryMsg, netMulticastDiscoveryMsg, DtRtiTableMsg, 92, DtMsgMomTable, EXTRA)                      \
  ROOT(McastConfigure, DtMcastConfigureMsg, DtNetMulticastConfigureMsg, netMulticastConfigMsg, DtRtiTableMsg, 96, DtMsgPlain, EXTRA)                          \
  /* forwarders */                                                                    \
  ROOT(ForwarderPing, DtForwarderPingMsg, DtNetForwarderPingMsg, netForwarderPingMsg, DtRtiTableMsg, 88, DtMsgMomTable, EXTRA)                           \
  ROOT(ForwarderCounter, DtForwarderCounterMsg, DtNetForwarderCounterMsg, netForwarderCounterMsg, DtRtiTableMsg, 89, DtMsgMomTable, EXTRA)                        \
  ROOT(ForwarderResign, DtForwarderResignMsg, DtNetForwarderResignMsg, netForwarderResignMsg, DtRtiTableMsg, 90, DtMsgMomTable, EXTRA)                         \
  ROOT(ForwarderConnectionLost, DtForwarderConnectionLostMsg, DtNetForwarderConnectionLostMsg, netForwarderConnectionLostMsg, DtRtiTableMsg, 91, DtMsgMomTable, EXTRA)                 \
  ROOT(ForwarderNodeInfo, DtForwarderNodeInfoMsg, DtNetForwarderNodeInfoMsg, netForwarderNodeInfoMsg, DtRtiTableMsg, 119, DtMsgPlain, EXTRA)                      \
  ROOT(ForwarderPort, DtForwarderPortMsg, DtNetForwarderPortMsg, netForwarderPortMsg, DtRtiTableMsg, 133, DtMsgPlain, EXTRA)                         \
  /* declarations */                                                                  \
  ROOT(PubInter, DtPubInterMsg, DtNetPubInterMsg, netPubInterMsg, DtRtiTableMsg, 10, DtMsgPlain, EXTRA)                                \
  ROOT(UnpubInter, DtUnpubInterMsg, DtNetPubInterMsg, netUnpubInterMsg, DtRtiTableMsg, 11, DtMsgPlain, EXTRA)                              \
  ROOT(SubInter, DtSubInterMsg, DtNetSubInterMsg, netSubInterMsg, DtRtiTableMsg, 12, DtMsgPlain, EXTRA)                                \
  ROOT(UnsubInter, DtUnsubInterMsg, DtNetSubInterMsg, netUnsubInterMsg, DtRtiTableMsg, 13, DtMsgPlain, EXTRA)                              \
  ROOT(SubObj, DtSubObjMsg, DtNetSubObjMsg, netSubObjMsg, DtRtiTableMsg, 14, DtMsgMomTable, EXTRA)                                  \
  ROOT(UnsubObj, DtUnsubObjMsg, DtNetUnpubObjMsg, netUnsubObjMsg, DtRtiTableMsg, 15, DtMsgMomTable, EXTRA)                                \
  ROOT(PubObj, DtPubObjMsg, DtNetPubObjMsg, netPubObjMsg, DtRtiTableMsg, 16, DtMsgPlain, EXTRA)                                  \
  ROOT(UnpubObj, DtUnpubObjMsg, DtNetUnpubObjMsg, netUnpubObjMsg, DtRtiTableMsg, 17, DtMsgPlain, EXTRA)                                \
  ROOT(AssocPubReg, DtAssocPubRegMsg, DtNetAssocPubRegMsg, netAssocPubRegMsg, DtRtiTableMsg, 27, DtMsgDuringSave, EXTRA)                        \
  ROOT(AssocSubReg, DtAssocSubRegMsg, DtNetAssocSubRegMsg, netAssocSubRegMsg, DtRtiTableMsg, 28, DtMsgDuringSave | DtMsgMomTable, EXTRA)                        \
  ROOT(QueryTransport, DtQueryTransportMsg, DtNetQueryTransportMsg, netQueryTransportMsg, DtRtiTableMsg, 127, DtMsgPlain, EXTRA)                         \
  ROOT(QueryInterTransport, DtQueryInterTransportMsg, DtNetQueryInterTransportMsg, netQueryInterTransportMsg, DtRtiTableMsg, 128, DtMsgPlain, EXTRA)                    \
  /* DDM regions */                                                                   \
  ROOT(NotifyReg, DtNotifyRegMsg, DtNetNotifyRegMsg, netNotifyRegMsg, DtRtiTableMsg, 25, DtMsgDuringSave, EXTRA)                               \
  ROOT(DeleteReg, DtDeleteRegMsg, DtNetDeleteRegMsg, netDeleteRegMsg, DtRtiTableMsg, 26, DtMsgDuringSave, EXTRA)                               \
  ROOT(ObjRegSet, DtObjRegSetMsg, DtNetObjRegSetMsg, netObjRegSetMsg, DtRtiTableMsg, 29, DtMsgDuringSave, EXTRA)                               \
  ROOT(InterRegSet, DtInterRegSetMsg, DtNetInterRegSetMsg, netIntRegSetMsg, DtRtiTableMsg, 30, DtMsgDuringSave, EXTRA)                             \
  ROOT(RegionRealization, DtRegionRealizationMsg, DtNetRegionReliazationMsg, netRegionRealizationMsg, DtRtiTableMsg, 84, DtMsgDuringSave, EXTRA)                       \
  /* object registration and discovery */                                             \
  ROOT(RegObj, DtRegObjMsg, DtNetRegObjMsg, netRegObjMsg, DtRtiTableMsg, 21, DtMsgPlain, EXTRA)                                  \
  ROOT(MultiRegObj, DtMultiRegObjMsg, DtNetMultiRegObjMsg, netMultiRegObjMsg, DtRtiTableMsg, 136, DtMsgPlain, EXTRA)                            \
  ROOT(DiscObj, DtDiscObjMsg, DtNetDiscObjMsg, netDiscObjMsg, DtRtiTableMsg, 71, DtMsgPlain, EXTRA)                                 \
  ROOT(ReqDiscObj, DtReqDiscObjMsg, DtNetDiscObjMsg, netReqDiscObjMsg, DtRtiTableMsg, 72, DtMsgPlain, EXTRA)                              \
  ROOT(Request, DtRequestMsg, DtNetRequestMsg, netRequestMsg, DtRtiTableMsg, 18, DtMsgMomTable, EXTRA)                                 \
  ROOT(LocDel, DtLocDelMsg, DtNetLocDelMsg, netLocDelMsg, DtRtiTableMsg, 22, DtMsgPlain, EXTRA)                                  \
  /* name reservation */                                                              \
  ROOT(ReserveName, DtReserveNameMsg, DtNetReserveNameMsg, netReserveNameMsg, DtRtiTableMsg, 77, DtMsgMomTable, EXTRA)                             \
  ROOT(NameReserved, DtNameReservedMsg, DtNetReserveNameMsg, netNameReservedMsg, DtRtiTableMsg, 78, DtMsgMomTable, EXTRA)                            \
  ROOT(ReserveMultiName, DtReserveMultiNameMsg, DtNetReserveMultiNameMsg, netReserveMultiNameMsg, DtRtiTableMsg, 130, DtMsgMomTable, EXTRA)                       \
  ROOT(MultiNameReserved, DtMultiNameReservedMsg, DtNetReserveMultiNameMsg, netMultiNameReservedMsg, DtRtiTableMsg, 131, DtMsgMomTable, EXTRA)                      \
  ROOT(ReleaseMultiName, DtReleaseMultiNameMsg, DtNetReleaseMultiNameMsg, netReleaseMultiNameMsg, DtRtiTableMsg, 132, DtMsgMomTable, EXTRA)                       \
  /* deletes */                                                                       \
  ROOT(DeleteRo, DtDeleteRoMsg, DtNetDeleteMsg, netDeleteRoMsg, DtDeleteMsg, 2, DtMsgConstrained, EXTRA)                           \
  ROOT(DeleteTso, DtDeleteTsoMsg, DtNetDeleteTsoMsg, netDeleteTsoMsg, DtDeleteMsg, 47, DtMsgConstrained | DtMsgTimed, EXTRA)            \
  /* ownership */                                                                     \
  ROOT(Ownership, DtOwnershipMsg, DtNetOwnershipMsg, netOwnershipMsg, DtRtiTableMsg, 20, DtMsgPlain, EXTRA)                               \
  /* time regulation, constraint and advance; DtTimeLookaheadMsg is a base only */     \
  ROOT(TimeLookahead, DtTimeLookaheadMsg, DtNetTimeLookaheadMsg, netTimeLookaheadMsg, DtRtiTableMsg, 255, DtMsgPlain, EXTRA)                          \
  CHILD(EnableRegulation, DtEnableRegulationMsg, DtTimeLookaheadMsg, DtNetTimeLookaheadMsg, netTimeLookaheadMsg, 50, DtMsgPlain, EXTRA)                       \
  CHILD(EnableConstrained, DtEnableConstrainedMsg, DtTimeLookaheadMsg, DtNetTimeLookaheadMsg, netTimeLookaheadMsg, 52, DtMsgPlain, EXTRA)                      \
  CHILD(ConstrainedSync, DtConstrainedSyncMsg, DtTimeLookaheadMsg, DtNetTimeLookaheadMsg, netTimeLookaheadMsg, 60, DtMsgPlain, EXTRA)                        \
  CHILD(TimeAdvanceRequest, DtTimeAdvanceRequestMsg, DtTimeLookaheadMsg, DtNetTimeLookaheadMsg, netTimeLookaheadMsg, 54, DtMsgPlain, EXTRA)                     \
  CHILD(NextEventRequest, DtNextEventRequestMsg, DtTimeLookaheadMsg, DtNetTimeLookaheadMsg, netTimeLookaheadMsg, 55, DtMsgPlain, PLAIN)                       \
  ROOT(RegulationEnabled, DtRegulationEnabledMsg, DtNetRegulationEnabled, netRegulationEnabledMsg, DtRtiTableMsg, 51, DtMsgPlain, EXTRA)                       \
  ROOT(ConstrainedEnabled, DtConstrainedEnabledMsg, DtNetConstrainedEnabled, netConstrainedEnabledMsg, DtRtiTableMsg, 53, DtMsgPlain, EXTRA)                      \
  ROOT(Disable, DtDisableMsg, DtNetDisable, netDisableMsg, DtRtiTableMsg, 58, DtMsgPlain, EXTRA)                                 \
  ROOT(SyncConstrained, DtSyncConstrainedMsg, DtNetSyncConstrainedMsg, netSyncConstrainedMsg, DtRtiTableMsg, 59, DtMsgPlain, PLAIN)                         \
  ROOT(Lbts, DtLbtsMsg, DtNetLbts, netLbtsMsg, DtRtiTableMsg, 56, DtMsgPlain, EXTRA)                                    \
  CHILD(ResumeConstrained, DtResumeConstrainedMsg, DtLbtsMsg, DtNetLbts, netLbtsMsg, 61, DtMsgPlain, PLAIN)                               \
  ROOT(NerLbts, DtNerLbtsMsg, DtNetNerLbts, netNerLbtsMsg, DtRtiTableMsg, 57, DtMsgPlain, EXTRA)                                 \
  ROOT(Retract, DtRetractMsg, DtNetRetractMsg, netRetractMsg, DtRtiTableMsg, 62, DtMsgPlain, EXTRA)                                 \
  /* DtTimeMsg, a message with one logical time, is a base only */                                  \
  ROOT(Time, DtTimeMsg, DtNetTimeMsg, netTimeMsg, DtRtiTableMsg, 255, DtMsgPlain, EXTRA)                                 \
  /* synchronization points */                                                        \
  ROOT(SyncPoint, DtSyncPointMsg, DtNetSyncMsg, netSyncMsg, DtRtiTableMsg, 19, DtMsgPlain, EXTRA)                               \
  ROOT(SyncPointQuery, DtSyncPointQueryMsg, DtNetSyncPointQueryMsg, netSyncPointQueryMsg, DtRtiTableMsg, 83, DtMsgPlain, EXTRA)                          \
  /* saves and restores; DtSaveMsg, DtSaveTsoMsg and DtNullMsg are bases only */                     \
  ROOT(Null, DtNullMsg, DtNetNullMsg, netNullMsg, DtRtiTableMsg, 255, DtMsgPlain, BASE)                                    \
  ROOT(Save, DtSaveMsg, DtNetSaveMsg, netSaveMsg, DtRtiTableMsg, 255, DtMsgDuringSave, EXTRA)                              \
  CHILD(SaveRequest, DtSaveRequestMsg, DtSaveMsg, DtNetSaveMsg, netSaveMsg, 33, DtMsgDuringSave, EXTRA)                                \
  CHILD(SaveInitiate, DtSaveInitiateMsg, DtSaveMsg, DtNetSaveMsg, netSaveMsg, 34, DtMsgDuringSave, PLAIN)                               \
  CHILD(SaveComplete, DtSaveCompleteMsg, DtSaveMsg, DtNetSaveMsg, netSaveMsg, 35, DtMsgDuringSave, EXTRA)                               \
  CHILD(SaveFinished, DtSaveFinishedMsg, DtSaveMsg, DtNetSaveMsg, netSaveMsg, 36, DtMsgDuringSave, EXTRA)                               \
  CHILD(SaveTso, DtSaveTsoMsg, DtSaveMsg, DtNetSaveMsg, netSaveMsg, 255, DtMsgDuringSave | DtMsgTimed, EXTRA)                \
  CHILD(SaveRequestTso, DtSaveRequestTsoMsg, DtSaveTsoMsg, DtNetSaveMsg, netSaveMsg, 63, DtMsgDuringSave | DtMsgTimed, PLAIN)                \
  CHILD(SaveTime, DtSaveTimeMsg, DtSaveMsg, DtNetSaveMsg, netSaveMsg, 64, DtMsgDuringSave | DtMsgMomTable, EXTRA)                                   \
  CHILD(SaveTimeAdvance, DtSaveTimeAdvanceMsg, DtNullMsg, DtNetNullMsg, netNullMsg, 65, DtMsgDuringSave, PLAIN)                            \
  ROOT(SaveResponse, DtSaveResponseMsg, DtNetSaveResponseMsg, netSaveResponseMsg, DtRtiTableMsg, 66, DtMsgPlain, EXTRA)                            \
  CHILD(SaveBegun, DtSaveBegunMsg, DtSaveMsg, DtNetSaveMsg, netSaveMsg, 70, DtMsgDuringSave, EXTRA)                                  \
  CHILD(SaveInitiateConstrained, DtSaveInitiateConstrainedMsg, DtSaveInitiateMsg, DtNetSaveMsg, netSaveMsg, 93, DtMsgDuringSave, PLAIN)            \
  CHILD(InitiatedSave, DtInitiatedSaveMsg, DtNullMsg, DtNetNullMsg, netNullMsg, 94, DtMsgDuringSave, PLAIN)                              \
  CHILD(AbortSave, DtAbortSaveMsg, DtSaveMsg, DtNetSaveMsg, netSaveMsg, 123, DtMsgDuringSave, EXTRA)                                 \
  CHILD(RestoreRequest, DtRestoreRequestMsg, DtSaveMsg, DtNetSaveMsg, netSaveMsg, 37, DtMsgDuringSave, PLAIN)                             \
  ROOT(RestoreReply, DtRestoreReplyMsg, DtNetRestoreReplyMsg, netRestoreReplyMsg, DtRtiTableMsg, 38, DtMsgPlain, EXTRA)                            \
  CHILD(Restore, DtRestoreMsg, DtSaveMsg, DtNetSaveMsg, netSaveMsg, 39, DtMsgDuringSave, PLAIN)                                    \
  CHILD(RestoreComplete, DtRestoreCompleteMsg, DtSaveCompleteMsg, DtNetSaveMsg, netSaveMsg, 40, DtMsgDuringSave, PLAIN)                    \
  CHILD(RestoreEnd, DtRestoreEndMsg, DtSaveMsg, DtNetSaveMsg, netSaveMsg, 41, DtMsgDuringSave, EXTRA)                                 \
  ROOT(RestoreBegun, DtRestoreBegunMsg, DtNetSaveResponseMsg, netRestoreBegunMsg, DtRtiTableMsg, 67, DtMsgPlain, EXTRA)                            \
  ROOT(RestoreInitiate, DtRestoreInitiateMsg, DtNetRestoreInitiateMsg, netRestoreInitiateMsg, DtRtiTableMsg, 68, DtMsgDuringSave, EXTRA)                    \
  ROOT(AbortRestore, DtAbortRestoreMsg, DtNetNullMsg, netNullMsg, DtRtiTableMsg, 124, DtMsgDuringSave, EXTRA)                      \
  ROOT(QuerySaveStatus, DtQuerySaveStatusMsg, DtNetNullMsg, netNullMsg, DtRtiTableMsg, 79, DtMsgDuringSave, EXTRA)                    \
  ROOT(SaveStatus, DtSaveStatusMsg, DtNetFederateStatusMsg, netSaveStatusMsg, DtRtiTableMsg, 80, DtMsgDuringSave | DtMsgMomTable, EXTRA)                         \
  ROOT(QueryRestoreStatus, DtQueryRestoreStatusMsg, DtNetNullMsg, netNullMsg, DtRtiTableMsg, 81, DtMsgDuringSave, EXTRA)                 \
  ROOT(RestoreStatus, DtRestoreStatusMsg, DtNetFederateStatusMsg, netRestoreStatusMsg, DtRtiTableMsg, 82, DtMsgDuringSave | DtMsgMomTable, EXTRA)                      \
  /* FOM, RID and network-map distribution */                                         \
  ROOT(RidTestRequest, DtRidTestRequestMsg, DtNetRidTestReqMsg, netRidTestReqMsg, DtRtiTableMsg, 104, DtMsgPlain, PLAIN)                         \
  ROOT(TransferRidParams, DtTransferRidParamsMsg, DtNetTransferRidParamsMsg, netTransferMsg, DtRtiTableMsg, 105, DtMsgPlain, EXTRA)                      \
  ROOT(NetworkMapReq, DtNetworkMapReqMsg, DtNetNetworkMapReqMsg, netNetworkMapReqMsg, DtRtiTableMsg, 106, DtMsgPlain, PLAIN)                          \
  ROOT(NetworkMapRsp, DtNetworkMapRspMsg, DtNetNetworkMapRspMsg, netNetworkMapRspMsg, DtRtiTableMsg, 107, DtMsgPlain, EXTRA)                          \
  ROOT(FomModuleRequest, DtFomModuleRequestMsg, DtNetFomModuleReqMsg, netFomModuleReqMsg, DtRtiTableMsg, 109, DtMsgPlain, EXTRA)                       \
  ROOT(FomModuleDistribution, DtFomModuleDistributionMsg, DtNetFedFileMsg, netFomModuleMsg, DtRtiTableMsg, 110, DtMsgPlain, EXTRA)                  \
  CHILD(FomModuleDistExec, DtFomModuleDistExecMsg, DtFomModuleDistributionMsg, DtNetFedFileMsg, netFomModuleMsg, 138, DtMsgPlain, EXTRA)             \
  HAND(134, DtNewFomClassesMsg)                                                            \
  /* resigning */                                                                     \
  ROOT(Resign, DtResignMsg, DtNetResignMsg, netResignMsg, DtRtiTableMsg, 7, DtMsgDuringSave | DtMsgMomTable, EXTRA)                              \
  ROOT(ResignDirective, DtResignDirectiveMsg, DtNetResignDirectiveMsg, netResignDirectiveMsg, DtRtiTableMsg, 129, DtMsgPlain, EXTRA)                        \
  HAND(135, DtResignRespMsg)                                                               \
  /* network testing */                                                               \
  ROOT(EnableDisableNetworkTesting, DtEnableDisableNetworkTestingMsg, DtNetEnableDisableNetworkTestingMsg, netEnableDisableNetworkTestingMsg, DtRtiTableMsg, 112, DtMsgDuringSave | DtMsgMomTable, EXTRA)       \
  ROOT(ChangeLatencyTestMode, DtChangeLatencyTestModeMsg, DtNetChangeLatencyTestModeMsg, netChangeLatencyTestModeMsg, DtRtiTableMsg, 113, DtMsgPlain, EXTRA)                  \
  ROOT(LatencyReport, DtLatencyReportMsg, DtNetLatencyReportMsg, netLatencyReportMsg, DtRtiTableMsg, 114, DtMsgPlain, EXTRA)                          \
  ROOT(TestMgrStatus, DtTestMgrStatusMsg, DtNetTestMgrStatusMsg, netTestMgrStatusMsg, DtRtiTableMsg, 115, DtMsgPlain, EXTRA)

#define DT_LAYOUT_Alive(X) X(SIZE, 24, 24)

#define DT_LAYOUT_Create(X)                                                           \
  X(SIZE, 44, 44)                                                                     \
  X(FIELD, U32, sourceID, setSourceID, 24, "Connection ID:")                          \
  X(FIELD, U16, fedFileType, setFedFileType, 28, nullptr)                             \
  X(FIELD, U16, fomModuleNameSize, setFomModuleNameSize, 30, nullptr)                 \
  X(FIELD, U8, fedExNameSize, setFedExNameSize, 32, nullptr)                          \
  X(FIELD, U8, timeImplNameSize, setTimeImplNameSize, 33, nullptr)                    \
  X(FIELD, U8, sizeOfMOMModuleName, setSizeOfMOMModuleName, 34, nullptr)              \
  X(FIELD, U8, numFomModuleNames, setNumFomModuleNames, 35, nullptr)                  \
  X(FIELD, U32, momModuleCrc, setMomModuleCrc, 36, nullptr)                           \
  X(FIELD, U8, numOfCrcs, setNumOfCrcs, 40, nullptr)                                  \
  X(U32S, getCRCsOfFedFiles, setCrcsOfFedFiles, crcsOfFomModulesPtr, numOfCrcs, nullptr) \
  X(STR, fullFedExName, setFullFedExName, fedExNamePtr, fedExNameSize, nullptr)       \
  X(STR, timeImplName, setTimeImplName, timeImplNamePtr, timeImplNameSize, nullptr)   \
  X(NAMES, getFomModuleNames, setFomModuleNames, fomModuleNamesPtr, numFomModuleNames, fomModuleNameSize, nullptr) \
  X(STR, MOMmoduleName, setMOMModuleName, momModuleNamePtr, sizeOfMOMModuleName, nullptr)

#define DT_LAYOUT_CreateResponse(X)                                                   \
  X(SIZE, 36, 36)                                                                     \
  X(FIELD, U32, destinationID, setDestinationID, 24, "Connection ID:")                \
  X(FIELD, U32, responseFlag, setResponseFlag, 28, "ResponseFlag:")                   \
  X(FIELD, U32, errorStringSize, setErrorStringSize, 32, nullptr)                     \
  X(STR, errorString, setErrorString, errorStringPtr, errorStringSize, nullptr)

#define DT_LAYOUT_Destroy(X)                                                          \
  X(SIZE, 88, 88) \
  X(SET, setFullFedExName)                                                                     \
  X(NAME64, fullFedExName, setFullFedExName, 24, "FullFedExName:")

#define DT_LAYOUT_DestroyResponse(X)                                                  \
  X(SIZE, 92, 92) \
  X(NAME64, fullFedExName, setFullFedExName, 24, "FullFedExName:")                    \
  X(FIELD, U32, responseFlag, setResponseFlag, 88, "ResponseFlag:")

#define DT_LAYOUT_DesignatedFederate(X)                                               \
  X(SIZE, 28, 28) \
  X(SET, setDesignatedFederate)                                                                     \
  X(FIELD, U32, designatedFederate, setDesignatedFederate, 24, "Designated Federate:")

#define DT_LAYOUT_ListFederations(X)                                                  \
  X(SIZE, 28, 28)                                                                     \
  X(FIELD, U32, destinationID, setDestinationID, 24, nullptr)

#define DT_LAYOUT_ReportFederations(X)                                                \
  X(SIZE, 33, 33)                                                                     \
  X(FIELD, U32, destinationID, setDestinationID, 24, nullptr)                         \
  X(FIELD, U16, federationNamesSize, setFederationNamesSize, 28, nullptr)             \
  X(FIELD, U16, timeImplementationNamesSize, setTimeImplementationNamesSize, 30, nullptr) \
  X(FIELD, U8, numFederations, setNumFederations, 32, nullptr)                        \
  X(NAMES, getFederationNames, setFederationNamesArea, federationNamesPtr, numFederations, federationNamesSize, nullptr) \
  X(NAMES, getTimeImplementationNames, setTimeImplementationNamesArea, timeImplementationNamesPtr, numFederations, timeImplementationNamesSize, nullptr)

#define DT_LAYOUT_Join(X)                                                             \
  X(SIZE, 70, 70)                                                                     \
  X(FIELD, U32, sourceID, setSourceID, 24, "SourceID")                                \
  X(ADDR, ipAddress, setIpAddress, 32, 28, "IP address")                              \
  X(INT, assistantCompId, setAssistantCompId, 48, nullptr)                            \
  X(FIELD, U16, requestID, setRequestID, 56, "Request ID")                            \
  X(FIELD, U16, fomModuleNameSize, setfomModuleNameSize, 58, nullptr)                 \
  X(FIELD, U16, federateHostNameSize, setFederateHostNameSize, 60, nullptr)           \
  X(FIELD, U8, federateNameSize, setFederateNameSize, 62, nullptr)                    \
  X(FIELD, U8, fedExNameSize, setFedExNameSize, 63, nullptr)                          \
  X(FIELD, U8, federateTypeSize, setFederateTypeSize, 64, nullptr)                    \
  X(FIELD, U8, numFomModuleNames, setNumFomModuleNames, 65, nullptr)                  \
  X(FIELD, U8, hlaVersion, setHlaVersion, 66, nullptr)                                \
  X(FIELD, U8, numOfCrcs, setNumOfCrcs, 68, nullptr)                                  \
  X(U32S, getCRCsOfFedFiles, setCrcsOfFedFiles, crcsOfFomModulesPtr, numOfCrcs, nullptr) \
  X(STR, fullFedExName, setFullFedExName, fedExNamePtr, fedExNameSize, "FullFedEx name") \
  X(STR, federateName, setFederateName, federateNamePtr, federateNameSize, "Federate name") \
  X(STR, federateHostName, setFederateHostName, federateHostNamePtr, federateHostNameSize, "Federate hostname") \
  X(STR, federateType, setFederateType, federateTypePtr, federateTypeSize, "Federate type") \
  X(NAMES, getFomModuleNames, setFomModuleNames, fomModuleNamesPtr, numFomModuleNames, fomModuleNameSize, "FomModules Names: ")

// The error string sits behind the FOM module names, the last area of the message.
#define DT_LAYOUT_JoinResponse(X)                                                     \
  X(SIZE, 72, 72)                                                                     \
  X(FIELD, U32, destinationID, setDestinationID, 24, "Destination ID:")               \
  X(FIELD, U32, fedexHandleToUse, setFedexHandleToUse, 28, "FedexHandleToUse:")       \
  X(FIELD, U32, federateHandleToUse, setFederateHandleToUse, 32, "FederateHandleToUse:") \
  X(FIELD, U32, crcOfFedFile, setCrcOfFedFile, 36, "CrcOfFedFile:")                   \
  X(FIELD, U16, errorValue, setErrorValue, 40, "ErrorValue:")                         \
  X(FIELD, U16, requestID, setRequestID, 42, "Request ID:")                           \
  X(FIELD, U8, fedExNameSize, setFedExNameSize, 48, nullptr)                          \
  X(FIELD, U8, timeImplNameSize, setTimeImplNameSize, 49, nullptr)                    \
  X(FIELD, U16, fomModuleNameSize, setfomModuleNameSize, 50, nullptr)                 \
  X(FIELD, U8, networkTestBits, setNetworkTestBits, 52, nullptr)                      \
  X(FIELD, U8, federateNameSize, setFederateNameSize, 53, nullptr)                    \
  X(FIELD, U16, numFomModuleNames, setNumFomModuleNames, 54, nullptr)                 \
  X(FIELD, U32, numFederates, setNumFederates, 56, nullptr)                           \
  X(FIELD, U32, federateNamesSize, setFederateNamesSize, 60, nullptr)                 \
  X(FIELD, U16, momModuleNameSize, setMomModuleNameSize, 66, nullptr)                 \
  X(FIELD, U32, errorStringSize, setErrorStringSize, 68, nullptr)                     \
  X(ITEMS, federateHandlesPtr, numFederates, 4, nullptr)                              \
  X(BYTES, federateNamesPtr, federateNamesSize, nullptr)                              \
  X(STR, fullFedExName, setFullFedExName, fedExNamePtr, fedExNameSize, "FullFedExName:") \
  X(STR, timeImplName, setTimeImplName, timeImplNamePtr, timeImplNameSize, "TimeImplName:") \
  X(STR, federateName, setFederateName, federateNamePtr, federateNameSize, nullptr)   \
  X(STR, momModuleName, setMomModuleName, momModuleNamePtr, momModuleNameSize, nullptr) \
  X(NAMES, getFomModuleNames, setfomModuleNames, fomModuleNamesPtr, numFomModuleNames, fomModuleNameSize, "FomModules Names: ") \
  X(STR, errorString, setErrorString, errorStringPtr, errorStringSize, "ErrorString:")

#define DT_LAYOUT_JoinConfirm(X)                                                      \
  X(SIZE, 32, 32) \
  X(SET, setSourceID, setErrorCode)                                                                     \
  X(FIELD, U32, sourceID, setSourceID, 24, "SourceID:")                               \
  X(FIELD, U32, errorCode, setErrorCode, 28, "ErrorCode:")

#define DT_LAYOUT_Connect(X)                                                          \
  X(SIZE, 28, 28)                                                                     \
  X(FIELD, U32, connectionHandle, setConnectionHandle, 24, "Connection Handle:")

#define DT_LAYOUT_ConnectConfirm(X)                                                   \
  X(SIZE, 51, 51) \
  X(SET, setOrigConnectionHandle, setFinalConnectionHandle)                                                                     \
  X(FIELD, U32, origConnectionHandle, setOrigConnectionHandle, 24, "Original Connection Handle:") \
  X(FIELD, U32, finalConnectionHandle, setFinalConnectionHandle, 28, "Final Connection Handle:") \
  X(INT, processId, setProcessId, 32, "Process ID:")                                  \
  X(FIELD, U32, tcpBundleSize, setTcpBundleSize, 36, "TCP Bundle Size:")              \
  X(FIELD, U32, udpBundleSize, setUdpBundleSize, 40, "UDP Bundle Size:")              \
  X(FIELD, U16, commandArgsSize, setCommandArgsSize, 44, nullptr)                     \
  X(FIELD, U16, processNameSize, setProcessNameSize, 46, nullptr)                     \
  X(BOOL, compressionEnabled, setCompressionEnabled, 48, "Compression Enabled:")      \
  X(FIELD, U8, compressionLevel, setCompressionLevel, 49, "Compression Level:")       \
  X(BOOL, bundlingEnabled, setBundlingEnabled, 50, "Bundling Enabled:")               \
  X(STR, processName, setProcessName, processNamePtr, processNameSize, "Process Name:") \
  X(STR, commandArgs, setCommandArgs, commandArgsPtr, commandArgsSize, nullptr)

// The federate handle lives in the body; the header's 16-bit field stays 0.
#define DT_LAYOUT_Reconnect(X)                                                        \
  X(SIZE, 42, 42)                                                                     \
  X(FIELD, U32, oldConnectionHandle, setOldConnectionHandle, 24, "Old connection Handle: ") \
  X(FIELD, U32, newConnectionHandle, setNewConnectionHandle, 28, "New connection Handle: ") \
  X(FIELD, U32, federateHandle, setFederateHandle, 32, "Federate Handle: ")           \
  X(FIELD, U16, reconnectStatus, setReconnectStatus, 40, nullptr)

#define DT_LAYOUT_QueueFull(X)                                                        \
  X(SIZE, 28, 28)                                                                     \
  X(FIELD, U32, connectionHandle, setConnectionHandle, 24, nullptr)

#define DT_LAYOUT_SmEnrollment(X)                                                     \
  X(SIZE, 28, 28)                                                                     \
  X(FIELD, U32, actionFlag, setActionFlag, 24, "Action:")

#define DT_LAYOUT_MacAddr(X)                                                          \
  X(SIZE, 33, 33)                                                                     \
  X(FIELD, U64, macAddr, setMacAddr, 24, "Mac Address")                               \
  X(BOOL, senderConnecting, setSenderConnecting, 32, nullptr)

#define DT_LAYOUT_ConnectToForwarder(X)                                               \
  X(SIZE, 77, 76)                                                                     \
  X(FIELD, U32, getNodeId, setNodeId, 24, "Forwarder ID")                             \
  X(ADDR, getInetAddr, setInetAddr, 32, 48, "Forwarder IP")                           \
  X(FIELD, U32, addressFamily, setAddressFamily, 48, nullptr)                         \
  X(INT, getPort, setPort, 52, nullptr)                                               \
  X(FIELD, U32, forwarderNameSize, setForwarderNameSize, 56, nullptr)                 \
  X(FIELD, U32, forwarderHostNameSize, setForwarderHostNameSize, 60, nullptr)         \
  X(STR, forwarderName, setForwarderName, forwarderNamePtr, forwarderNameSize, "Forwarder Name") \
  X(STR, forwarderHostName, setForwarderHostName, forwarderHostNamePtr, forwarderHostNameSize, "Forwarder HostName") \
  X(FIXED, trailerPtr, 1)

#define DT_LAYOUT_DorAzadConnect(X)                                                   \
  X(SIZE, 58, 58) \
  X(SET, setConnectionHandle, setRootForwarderAddr, setRootForwarderPort, setHostName, setFullyCompliant)                                                                     \
  X(FIELD, U32, connectionHandle, setConnectionHandle, 24, "Connection Handle:")      \
  X(FIELD, U32, fullyCompliant, setFullyCompliant, 28, nullptr)                       \
  X(ADDR, rootForwarderAddr, setRootForwarderAddr, 32, 48, "Root Forwarder Addr:")    \
  X(FIELD, U32, addressFamily, setAddressFamily, 48, nullptr)                         \
  X(FIELD, U32, hostNameSize, setHostNameSize, 52, nullptr)                           \
  X(FIELD, U16, rootForwarderPort, setRootForwarderPort, 56, "Root Forwarder Port:")  \
  X(STR, hostName, setHostName, hostNamePtr, hostNameSize, "Host Name:")

#define DT_LAYOUT_DorAzadHandshake(X)                                                 \
  X(SIZE, 40, 40) \
  X(SET, setSrcConnectionHandle, setDestConnectionHandle, setHandshakeStatus, setSourceHostName, setFullyCompliant)                                                                     \
  X(FIELD, U32, srcConnectionHandle, setSrcConnectionHandle, 24, "Source Connection Handle:") \
  X(FIELD, U32, destConnectionHandle, setDestConnectionHandle, 28, "Dest Connection Handle:") \
  X(FIELD, U16, handshakeStatus, setHandshakeStatus, 32, "Handshake Status:")         \
  X(FIELD, U16, fullyCompliant, setFullyCompliant, 34, nullptr)             \
  X(FIELD, U32, sourceHostNameSize, setSourceHostNameSize, 36, nullptr)               \
  X(STR, sourceHostName, setSourceHostName, sourceHostNamePtr, sourceHostNameSize, "Source Host Name:")

#define DT_LAYOUT_DorAzadShutdownForwarder(X) X(SIZE, 24, 24)

#define DT_LAYOUT_MulticastDiscovery(X)                                               \
  X(SIZE, 52, 52) \
  X(SET, setDiscoveryTarget, setDiscoveryStatus, setDiscoveryAddr, setDiscoveryId)                                                                     \
  X(ADDR, discoveryAddr, setDiscoveryAddr, 24, 40, "Discovery Addr:")                 \
  X(FIELD, U16, discoveryTarget, setDiscoveryTarget, 44, "Discovery Target:")         \
  X(FIELD, U16, discoveryStatus, setDiscoveryStatus, 46, "Discovery Status:")         \
  X(FIELD, U32, discoveryId, setDiscoveryId, 48, "Discovery Id:")

// One family field serves both addresses; only the multicast address writes it.
#define DT_LAYOUT_McastConfigure(X)                                                   \
  X(SIZE, 68, 68)                                                                     \
  X(ADDR, mcastAddr, setMcastAddr, 24, 56, "Multicast Addr:")                         \
  X(ADDR, interfaceAddr, setInterfaceAddrAndFamily, 40, 56, "Interface Addr:")        \
  X(FIELD, U32, sourceID, setSourceID, 60, "Source ID:")                              \
  X(FIELD, U32, configFlag, setConfigFlag, 64, "Config Flag:")

#define DT_LAYOUT_ForwarderPing(X)                                                    \
  X(SIZE, 30, 30)                                                                     \
  X(FIELD, U32, destination, setDestinationField, 24, "Destination: ")                \
  X(FIELD, U16, pingStatus, setPingStatus, 28, "Ping Status: ")

#define DT_LAYOUT_ForwarderCounter(X)                                                 \
  X(SIZE, 54, 54) \
  X(SET, setDestination, setPort, setCounterStatus, setCount)                                                                     \
  X(FIELD, U32, countStatus, setCounterStatus, 24, "Counter Status: ")                \
  X(FIELD, U32, count, setCount, 28, "Count: ")                                       \
  X(ADDR, destination, setDestination, 32, 48, "Destination: ")                       \
  X(FIELD, U32, addressFamily, setAddressFamily, 48, nullptr)                         \
  X(FIELD, U16, port, setPort, 52, "Port: ")

#define DT_LAYOUT_ForwarderResign(X)                                                  \
  X(SIZE, 30, 30) \
  X(SET, setDestination, setResignStatus)                                                                     \
  X(FIELD, U32, destination, setDestination, 24, "Destination: ")                     \
  X(FIELD, U16, resignStatus, setResignStatus, 28, "Resign Status: ")

#define DT_LAYOUT_ForwarderConnectionLost(X)                                          \
  X(SIZE, 28, 28) \
  X(SET, setSenderId, setLostId)                                                                     \
  X(FIELD, U16, senderId, setSenderId, 24, "Sender Id: ")                             \
  X(FIELD, U16, lostId, setLostId, 26, "Lost Id: ")

// Known nodes: N addresses (16 bytes), N ids (u32), N ports (u16), then their names and host names.
#define DT_LAYOUT_ForwarderNodeInfo(X)                                                \
  X(SIZE, 80, 80)                                                                     \
  X(FIELD, U32, getNodeId, setNodeId, 24, "Node Id: ")                                \
  X(FIELD, U32, nodeIdForRecipientToUse, setNodeIdForRecipientToUse, 28, "Node Id For Recipient: ") \
  X(ADDR, getInetAddr, setInetAddr, 32, 48, "Address: ")                              \
  X(FIELD, U32, addressFamily, setAddressFamily, 48, nullptr)                         \
  X(INT, getPort, setPort, 52, "Port: ")                                              \
  X(FIELD, U32, forwarderNameSize, setForwarderNameSize, 56, nullptr)                 \
  X(FIELD, U32, forwarderHostNameSize, setForwarderHostNameSize, 60, nullptr)         \
  X(FIELD, U32, numKnownForwarders, setNumKnownForwarder, 64, nullptr)                \
  X(FIELD, U32, knownFwNamesSize, setKnownFwNamesSize, 68, nullptr)                   \
  X(FIELD, U32, knownFwHostNamesSize, setKnownFwHostNamesSize, 72, nullptr)           \
  X(BOOL, hasExec, setHasExec, 76, "Has Exec: ")                                      \
  X(ITEMS, knownFwAddrsPtr, numKnownForwarders, 16, nullptr)                          \
  X(ITEMS, knownFwNodeIdsPtr, numKnownForwarders, 4, nullptr)                         \
  X(ITEMS, knownFwNodePortsPtr, numKnownForwarders, 2, nullptr)                       \
  X(BYTES, knownFwNamesPtr, knownFwNamesSize, nullptr)                                \
  X(BYTES, knownFwHostNamesPtr, knownFwHostNamesSize, nullptr)                        \
  X(STR, forwarderName, setForwarderName, forwarderNamePtr, forwarderNameSize, "Forwarder Name: ") \
  X(STR, forwarderHostName, setForwarderHostName, forwarderHostNamePtr, forwarderHostNameSize, "Forwarder Host Name: ")

#define DT_LAYOUT_ForwarderPort(X)                                                    \
  X(SIZE, 52, 52)                                                                     \
  X(ADDR, address, setAddress, 24, 40, "Address: ")                                   \
  X(FIELD, U32, listeningPort, setListeningPort, 44, "Listening Port: ")              \
  X(FIELD, U32, connectedPort, setConnectedPort, 48, "Connected Port: ")
// --- Declarations.
#define DT_LAYOUT_PubInter(X)                                                         \
  X(SIZE, 32, 32) \
  X(SET, setHandle)                                                                     \
  X(HANDLE, U32, handle, setHandle, 24, "Handle:")
#define DT_LAYOUT_UnpubInter DT_LAYOUT_PubInter

#define DT_LAYOUT_SubInter(X)                                                         \
  X(SIZE, 32, 32) \
  X(SET, setHandle, setPassive)                                                                     \
  X(HANDLE, U32, handle, setHandle, 24, "Handle:")                                    \
  X(BOOL, isPassive, setPassive, 28, "Passive:")

#define DT_LAYOUT_UnsubInter(X)                                                       \
  X(SIZE, 32, 32) \
  X(SET, setHandle, setForSmartForwarding)                                                                     \
  X(HANDLE, U32, handle, setHandle, 24, "Handle:")                                    \
  X(BOOL, isForSmartForwarding, setForSmartForwarding, 29, "ForSmartForwarding:")

#define DT_LAYOUT_SubObj(X)                                                           \
  X(SIZE, 76, 76) \
  X(SET, setObjectClassHandle, setIsPassive, setReplacement, setAttrHandles)                                                                     \
  X(HANDLE, U32, objectClassHandle, setObjectClassHandle, 24, "Class:")               \
  X(FIELD, U16, isPassive, setIsPassive, 28, "Passive:")                              \
  X(FIELD, U16, replacement, setReplacement, 30, "Replacement:")                      \
  X(ATTRS, attrHandles, setAttrHandles, 32, "Attributes:")

#define DT_LAYOUT_UnsubObj(X)                                                         \
  X(SIZE, 76, 76) \
  X(SET, setObjectClassHandle, setAttrHandles)                                                                     \
  X(HANDLE, U32, objectClassHandle, setObjectClassHandle, 24, "Class:")               \
  X(ATTRS, attrHandles, setAttrHandles, 32, "Attributes:")
#define DT_LAYOUT_PubObj DT_LAYOUT_UnsubObj
#define DT_LAYOUT_UnpubObj DT_LAYOUT_UnsubObj

// The name size is 0 for an empty name (setObjName), not 1.
#define DT_LAYOUT_AssocPubReg(X)                                                      \
  X(SIZE, 84, 84)                                                                     \
  X(FIELD, U32, regionSetHandle, setRegionSetHandle, 24, "RegionSet:")                \
  X(FIELD, U32, objectHandle, setObjectHandle, 28, "Object:")                         \
  X(HANDLE, U32, classHandle, setClassHandle, 32, "Class:")                           \
  X(FIELD, U16, isRemoveAssociation, setRemoveAssociation, 36, "RemoveAssociation:")  \
  X(FIELD, U16, nameFieldSize, setNameFieldSize, 38, nullptr)                         \
  X(ATTRS, attrHandles, setAttrHandles, 40, "Attributes:")                            \
  X(STR, objName, setObjNameArea, namePtr, nameFieldSize, "Name:")

#define DT_LAYOUT_AssocSubReg(X)                                                      \
  X(SIZE, 76, 76) \
  X(SET, setRegionSetHandle, setClassHandle, setAttrHandles)                                                                     \
  X(FIELD, U32, regionSetHandle, setRegionSetHandle, 24, "RegionSet:")                \
  X(HANDLE, U32, classHandle, setClassHandle, 28, "Class:")                           \
  X(ATTRS, attrHandles, setAttrHandles, 32, "Attributes:")

#define DT_LAYOUT_QueryTransport(X)                                                   \
  X(SIZE, 37, 37) \
  X(SET, setRecipientFederate, setQueryTransportMsgKind, setObjHandle, setHandle, setTransportationType, setSendingFederate)                                                                     \
  X(FIELD, U32, objHandle, setObjHandle, 24, "Object:")                               \
  X(FIELD, U8, tagFieldSize, setTagFieldSize, 28, nullptr)                            \
  X(FIELD, U8, queryTransportMsgKind, setQueryTransportMsgKind, 29, "QueryKind:")     \
  X(FIELD, U16, recipientFederate, setRecipientFederate, 30, "Recipient:")            \
  X(FIELD, U16, sendingFederate, setSendingFederate, 32, "Sender:")                   \
  X(FIELD, U16, handle, setHandle, 34, "Handle:")                                     \
  X(FIELD, U8, transportationType, setTransportationType, 36, "TransportType:")

#define DT_LAYOUT_QueryInterTransport(X)                                              \
  X(SIZE, 36, 36) \
  X(SET, setRecipientFederate, setHandle, setSendingFederate)                                                                     \
  X(FIELD, U8, tagFieldSize, setTagFieldSize, 28, nullptr)                            \
  X(FIELD, U16, recipientFederate, setRecipientFederate, 30, "Recipient:")            \
  X(FIELD, U16, sendingFederate, setSendingFederate, 32, "Sender:")                   \
  X(FIELD, U16, handle, setHandle, 34, "Handle:")

// --- DDM regions. A region notification carries n extents of d dimensions, 12 bytes each.
#define DT_LAYOUT_NotifyReg(X)                                                        \
  X(SIZE, 36, 36)                                                                     \
  X(FIELD, U32, regionHandle, setRegionHandle, 24, "Region:")                         \
  X(FIELD, U32, spaceHandle, setSpaceHandle, 28, "Space:")                            \
  X(FIELD, U16, numberExtents, setNumberExtents, 32, "NumberExtents:")                \
  X(FIELD, U16, numberDimensions, setNumberDimensions, 34, "NumberDimensions:")       \
  X(GRID, netExtents, numberExtents, numberDimensions, 12, nullptr)

#define DT_LAYOUT_DeleteReg(X)                                                        \
  X(SIZE, 28, 28) \
  X(SET, setRegionHandle)                                                                     \
  X(FIELD, U32, regionHandle, setRegionHandle, 24, "Region:")

#define DT_LAYOUT_ObjRegSet(X)                                                        \
  X(SIZE, 56, 56) \
  X(SET, setRegionSetType, setRegionSetHandle)                                                                     \
  X(ADDR, address, setAddress, 24, 40, "Address:")                                    \
  X(FIELD, U32, regionSetType, setRegionSetType, 44, "RegionSetType:")                \
  X(FIELD, U32, regionSetHandle, setRegionSetHandle, 48, "RegionSet:")                \
  X(FIELD, U32, numberRegions, setNumberRegions, 52, nullptr)                         \
  X(U32S, regions, setRegions, netRegions, numberRegions, "regionCount:")

#define DT_LAYOUT_InterRegSet(X)                                                      \
  X(SIZE, 60, 60) \
  X(SET, setRegionSetType, setRegionSetHandle, setClassHandle)                                                                     \
  X(FIELD, U32, regionSetType, setRegionSetType, 24, "RegionSetType:")                \
  X(FIELD, U32, regionSetHandle, setRegionSetHandle, 28, "RegionSet:")                \
  X(ADDR, address, setAddress, 32, 48, "Address:")                                    \
  X(HANDLE, U32, classHandle, setClassHandle, 52, "Class:")                           \
  X(FIELD, U32, numberRegions, setNumberRegions, 56, nullptr)                         \
  X(U32S, regions, setRegions, netRegions, numberRegions, "RegionCount:")

#define DT_LAYOUT_RegionRealization(X)                                                \
  X(SIZE, 36, 36)                                                                     \
  X(FIELD, U32, regionRealizationHandle, setRegionRealizationHandle, 24, "RegionRealization:") \
  X(FIELD, U32, regionHandle, setRegionHandle, 28, "Region:")                         \
  X(FIELD, U32, numberDimensions, setNumberDimensions, 32, nullptr)                   \
  X(U32S, dimensionHandleList, setDimensionHandleList, netDimensionHandles, numberDimensions, "    Extent:")

// --- Object registration and discovery.
#define DT_LAYOUT_RegObj(X)                                                           \
  X(SIZE, 80, 80)                                                                     \
  X(HANDLE, U32, classHandle, setClassHandle, 24, "Class:")                           \
  X(FIELD, U32, objHandle, setObjHandle, 28, "Object:")                               \
  X(FIELD, U8, nameFieldSize, setNameFieldSize, 32, nullptr)                          \
  X(ATTRS, attrHandles, setAttrHandles, 36, "Attributes:")                            \
  X(STR, objName, setObjNameArea, namePtr, nameFieldSize, "Name:")

// Object entries: u32 handle, u8 name size, the name and its NUL, zero bytes up to a multiple of 4.
#define DT_LAYOUT_MultiRegObj(X)                                                      \
  X(SIZE, 76, 76)                                                                     \
  X(HANDLE, U32, classHandle, setClassHandle, 24, "Class:")                           \
  X(FIELD, U32, objectCount, setObjectCount, 28, "ObjectCount:")                      \
  X(ATTRS, attrHandles, setAttrHandles, 32, "Attributes:")                            \
  X(REST, objectPointer, nullptr)

#define DT_LAYOUT_DiscObj(X)                                                          \
  X(SIZE, 40, 40)                                                                     \
  X(FIELD, U32, objHandleCount, setObjHandleCount, 24, nullptr)                       \
  X(HANDLE, U32, classHandle, setClassHandle, 28, "Class:")                           \
  X(FIELD, U32, ownerHandle, setOwnerHandle, 32, "Owner:")                            \
  X(FIELD, U32, removeDiscover, setRemoveDiscover, 36, "Remove:")                     \
  X(U32S, objHandleList, setObjHandleList, objHandlesPtr, objHandleCount, "Objects:")

#define DT_LAYOUT_ReqDiscObj(X)                                                       \
  X(SIZE, 40, 40) \
  X(SET, setObjHandle, setClassHandle)                                                                     \
  X(FIELD, U32, objHandle, setObjHandle, 24, "Object:")                               \
  X(HANDLE, U32, classHandle, setClassHandle, 28, "Class:")

// The id is an object handle for request types 0 and 2, a class handle for type 1.
#define DT_LAYOUT_Request(X)                                                          \
  X(SIZE, 80, 80)                                                                     \
  X(FIELD, U16, requestType, setRequestType, 24, nullptr)                             \
  X(FIELD, U16, tagSize, setTagSize, 26, nullptr)                                     \
  X(FIELD, U32, idField, setIdField, 28, nullptr)                                     \
  X(FIELD, U32, regionSet, setRegionSet, 32, "RegionSet:")                            \
  X(ATTRS, attrHandles, setAttrHandles, 36, "Attributes:")                            \
  X(TAG, tag, setTag, tagPtr, tagSize, 2, "Tag:")

#define DT_LAYOUT_LocDel(X)                                                           \
  X(SIZE, 28, 28) \
  X(SET, setObjHandle)                                                                     \
  X(FIELD, U32, objHandle, setObjHandle, 24, "Object:")

// --- Name reservation. A new single-name message ends with one zero byte behind the name.
#define DT_LAYOUT_ReserveName(X)                                                      \
  X(SIZE, 33, 32)                                                                     \
  X(FIELD, U32, requestingFederate, setRequestingFederate, 24, "RequestingFederate:") \
  X(FIELD, U16, result, setResult, 28, "Result:")                                     \
  X(FIELD, U16, nameSize, setNameSize, 30, nullptr)                                   \
  X(STR, objectName, setObjectName, namePtr, nameSize, "Name:")                       \
  X(FIXED, trailerPtr, 1)
#define DT_LAYOUT_NameReserved DT_LAYOUT_ReserveName

#define DT_LAYOUT_ReserveMultiName(X)                                                 \
  X(SIZE, 38, 38)                                                                     \
  X(FIELD, U32, requestingFederate, setRequestingFederate, 24, "RequestingFederate:") \
  X(FIELD, U32, objectNamesSize, setObjectNamesSize, 28, nullptr)                     \
  X(FIELD, U32, numNames, setNumNames, 32, nullptr)                                   \
  X(FIELD, U16, result, setResult, 36, "Result:")                                     \
  X(NAMES, getObjectNameList, setObjectNameList, objectNamesPtr, numNames, objectNamesSize, "Names:")
#define DT_LAYOUT_MultiNameReserved DT_LAYOUT_ReserveMultiName

#define DT_LAYOUT_ReleaseMultiName(X)                                                 \
  X(SIZE, 36, 36)                                                                     \
  X(FIELD, U16, objectNamesSize, setObjectNamesSize, 30, nullptr)                     \
  X(FIELD, U32, numNames, setNumNames, 32, nullptr)                                   \
  X(NAMES, getObjectNameList, setObjectNameList, objectNamesPtr, numNames, objectNamesSize, "Names:")

// --- Deletes: times and tags padded to an even length; the tag's accessors are DtDeleteMsg's.
#define DT_LAYOUT_DeleteRo(X)                                                         \
  X(SIZE, 32, 32) \
  X(SET, setId, setTag)                                                                     \
  X(FIELD, U32, id, setId, 24, "ID:")                                                 \
  X(FIELD, U16, tagSize, setTagSize, 30, nullptr)                                     \
  X(BASETAG, tagPtr, tagSize, 2, "Tag:")

#define DT_LAYOUT_DeleteTso(X)                                                        \
  X(SIZE, 36, 36)                                                                     \
  X(SET, setId, setOrderType, setTime, setTag, setSerialNumber)                       \
  X(FIELD, U32, id, setId, 24, "ID:")                                                 \
  X(FIELD, U32, serialNumber, setSerialNumber, 28, "SerialNumber:")                   \
  X(FIELD, U16, timeSize, setTimeSize, 32, nullptr)                                   \
  X(FIELD, U8, orderType, setOrderType, 34, "Order:")                                 \
  X(FIELD, U8, tagSize, setTagSize, 35, nullptr)                                      \
  X(TIME, time, setTime, timePtr, timeSize, timeFieldSize, 2, "Time:")                               \
  X(BASETAG, tagPtr, tagSize, 2, "Tag:")

// --- Ownership.
#define DT_LAYOUT_Ownership(X)                                                        \
  X(SIZE, 80, 80)                                                                     \
  X(FIELD, U32, objHandle, setObjHandle, 24, "Object:")                               \
  X(FIELD, U8, tagSize, setTagSize, 28, nullptr)                                      \
  X(FIELD, U8, ownerMsgKind, setOwnerMsgKind, 29, "OwnerMsgKind:")                    \
  X(FIELD, U16, recipientFederate, setRecipientFederate, 30, "Recipient:")            \
  X(HANDLE, U32, classHandle, setClassHandle, 32, "Class:")                           \
  X(ATTRS, attrHandles, setAttrHandles, 36, "Attributes:")                            \
  X(TAG, tag, setTag, tagPtr, tagSize, 1, "Tag:")

// --- Time management: times and intervals padded to an even length.
#define DT_LAYOUT_TimeLookahead(X)                                                    \
  X(SIZE, 36, 36)                                                                     \
  X(SET, setTime, setLookahead, setWaitingForEvent, setTimeAvailable, setNerCycle)    \
  X(FIELD, U32, nerCycle, setNerCycle, 24, "NerCycle:")                               \
  X(FIELD, U16, waitingForEvent, setWaitingForEvent, 28, "WaitingForEvent:")          \
  X(FIELD, U16, timeAvailable, setTimeAvailable, 30, "TimeAvailable:")                \
  X(FIELD, U16, timeSize, setTimeSize, 32, nullptr)                                   \
  X(FIELD, U16, lookaheadSize, setLookaheadSize, 34, nullptr)                         \
  X(TIME, time, setTime, timePtr, timeSize, timeFieldSize, 2, "Time:")                               \
  X(INTERVAL, lookahead, setLookahead, lookaheadPtr, lookaheadSize, lookaheadFieldSize, 2, "Lookahead:")

#define DT_LAYOUT_RegulationEnabled(X)                                                \
  X(SIZE, 32, 32)                                                                     \
  X(SET, setRequestingFederate, setTime)                                              \
  X(FIELD, U32, requestingFederate, setRequestingFederate, 24, "RequestingFederate:") \
  X(FIELD, U32, timeSize, setTimeSize, 28, nullptr)                                   \
  X(TIMELOW, time, setTime, timePtr, timeSize, timeFieldSize, 2, 8, "Time:")

#define DT_LAYOUT_ConstrainedEnabled(X)                                               \
  X(SIZE, 32, 32)                                                                     \
  X(SET, setRequestingFederate, setTime, setLbts)                                     \
  X(FIELD, U32, requestingFederate, setRequestingFederate, 24, "RequestingFederate:") \
  X(FIELD, U16, timeSize, setTimeSize, 28, nullptr)                                   \
  X(FIELD, U16, lbtsSize, setLbtsSize, 30, nullptr)                                   \
  X(TIME, time, setTime, timePtr, timeSize, timeFieldSize, 2, "Time:")                               \
  X(TIME, lbts, setLbts, lbtsPtr, lbtsSize, lbtsFieldSize, 2, "Lbts:")

#define DT_LAYOUT_Disable(X)                                                          \
  X(SIZE, 28, 28) \
  X(SET, setServiceType)                                                                     \
  X(FIELD, U32, serviceType, setServiceType, 24, "ServiceType:")

#define DT_LAYOUT_SyncConstrained(X) X(SIZE, 24, 24)

#define DT_LAYOUT_Lbts(X)                                                             \
  X(SIZE, 32, 32)                                                                     \
  X(SET, setLaggardFederate, setTime, setLagLbts)                                     \
  X(FIELD, U32, laggardFederate, setLaggardFederate, 24, "LaggardFederate:")          \
  X(FIELD, U16, timeSize, setTimeSize, 28, nullptr)                                   \
  X(FIELD, U16, lagLbtsSize, setLagLbtsSize, 30, nullptr)                             \
  X(TIME, time, setTime, timePtr, timeSize, timeFieldSize, 2, "Lbts:")                               \
  X(TIME, lagLbts, setLagLbts, lagLbtsPtr, lagLbtsSize, lagLbtsFieldSize, 2, "LagLbts:")

#define DT_LAYOUT_Time(X)                                                             \
  X(SIZE, 28, 28)                                                                     \
  X(SET, setTime)                                                                     \
  X(FIELD, U32, timeSize, setTimeSize, 24, nullptr)                                   \
  X(TIMELOW, time, setTime, timePtr, timeSize, timeFieldSize, 2, 16, "Time")

#define DT_LAYOUT_NerLbts(X)                                                          \
  X(SIZE, 40, 40)                                                                     \
  X(SET, setNerCycle, setLaggardFederate, setIsNerPending, setIsLagNerPending, setTime, setLagLbts) \
  X(FIELD, U32, nerCycle, setNerCycle, 24, "NerCycle:")                               \
  X(FIELD, U32, laggardFederate, setLaggardFederate, 28, "LaggardFederate:")          \
  X(FIELD, U16, isNerPending, setIsNerPending, 32, "NerPending:")                     \
  X(FIELD, U16, isLagNerPending, setIsLagNerPending, 34, "LagNerPending:")            \
  X(FIELD, U16, timeSize, setTimeSize, 36, nullptr)                                   \
  X(FIELD, U16, lagLbtsSize, setLagLbtsSize, 38, nullptr)                             \
  X(TIME, time, setTime, timePtr, timeSize, timeFieldSize, 2, "Lbts:")                               \
  X(TIME, lagLbts, setLagLbts, lagLbtsPtr, lagLbtsSize, lagLbtsFieldSize, 2, "LagLbts:")

// The serial number lives in the body, in place of the message object's.
#define DT_LAYOUT_Retract(X)                                                          \
  X(SIZE, 28, 28) \
  X(SET, setSerialNumber)                                                                     \
  X(FIELD, U32, serialNumber, setSerialNumber, 24, "SerialNumber:")

// --- Synchronization points: federate lists hold local federate numbers.
#define DT_LAYOUT_SyncPoint(X)                                                        \
  X(SIZE, 32, 32)                                                                     \
  X(FIELD, U16, federateId, setFederateId, 24, "FederateId:")                         \
  X(FIELD, U8, syncMsgKind, setSyncMsgKind, 26, "SyncMsgKind:")                       \
  X(FIELD, U8, syncPointStatus, setSyncPointStatus, 27, "Status:")                    \
  X(FIELD, U8, tagFieldSize, setTagFieldSize, 28, nullptr)                                      \
  X(FIELD, U8, nameFieldSize, setNameFieldSize, 29, nullptr)                                  \
  X(FIELD, U8, handleArraySize, setHandleArraySize, 30, nullptr)                      \
  X(FIELD, U8, unsuccessfulHandleArraySize, setUnsuccessfulHandleArraySize, 31, nullptr) \
  X(U32S, federateNumbers, setFederateNumbers, handleArray, handleArraySize, "Federates:") \
  X(U32S, unsuccessfulFederateNumbers, setUnsuccessfulFederateNumbers, unsuccessfulHandleArray, unsuccessfulHandleArraySize, "UnsuccessfulFederates:") \
  X(TAG, tag, setTag, tagPtr, tagFieldSize, 1, "Tag:")                                     \
  X(STR, syncPointName, setSyncPointNameArea, namePtr, nameFieldSize, "Label:")

#define DT_LAYOUT_SyncPointQuery(X)                                                   \
  X(SIZE, 32, 32) \
  X(SET, setQueryKind, setClassHandle, setSyncPointHandle, setSyncPointFederateHandle)                                                                     \
  X(FIELD, U16, queryKind, setQueryKind, 24, "QueryKind:")                            \
  X(FIELD, U16, classHandle, setClassHandle, 26, "Class:")                            \
  X(FIELD, U16, syncPointHandle, setSyncPointHandle, 28, "SyncPointHandle:")          \
  X(FIELD, U16, syncPointFederateHandle, setSyncPointFederateHandle, 30, "SyncPointFederateHandle:")

// --- Saves and restores.
#define DT_LAYOUT_Null(X) X(SIZE, 24, 24)

// The save body: the label with its NUL, then the time, without gaps.
#define DT_LAYOUT_Save(X)                                                             \
  X(SIZE, 32, 32)                                                                     \
  X(FIELD, U32, requestID, setRequestID, 24, "RequestID:")                            \
  X(FIELD, U8, result, setResult, 28, "Result:")                                      \
  X(FIELD, U8, timeSize, setTimeSize, 29, nullptr)                                    \
  X(FIELD, U16, labelSize, setLabelSize, 30, nullptr)                                 \
  X(LABELZ, label, setLabel, labelPtr, labelSize, "Label:")                          \
  X(TIMEI, time, setTime, timePtr, timeSize, timeFieldSize, 1, "Time:")

// The label travels without its NUL; its size field still counts one.
#define DT_LAYOUT_SaveResponse(X)                                                     \
  X(SIZE, 32, 32)                                                                     \
  X(FIELD, U16, requestID, setRequestID, 24, "RequestID:")                            \
  X(FIELD, U16, requestingFederate, setRequestingFederate, 26, "RequestingFederate:") \
  X(FIELD, U16, responseFlag, setResponseFlag, 28, "ResponseFlag:")                   \
  X(FIELD, U16, labelSize, setLabelSize, 30, nullptr)                                 \
  X(LABEL, label, setLabel, labelPtr, labelSize, "Label:")
#define DT_LAYOUT_RestoreBegun DT_LAYOUT_SaveResponse

#define DT_LAYOUT_RestoreReply(X)                                                     \
  X(SIZE, 32, 32)                                                                     \
  X(FIELD, U32, destinationID, setDestinationID, 24, "destinationID:")                \
  X(FIELD, U16, reply, setReply, 28, nullptr)                                         \
  X(FIELD, U16, labelSize, setLabelSize, 30, nullptr)                                 \
  X(LABEL, label, setLabel, labelPtr, labelSize, "label:")

#define DT_LAYOUT_RestoreInitiate(X)                                                  \
  X(SIZE, 28, 28) \
  X(SET, setOldHandle, setNewHandle)                                                                     \
  X(FIELD, U16, oldHandle, setOldHandle, 24, "OldHandle:")                            \
  X(FIELD, U16, newHandle, setNewHandle, 26, "NewHandle:")

#define DT_LAYOUT_AbortRestore(X) X(SIZE, 24, 24)
#define DT_LAYOUT_QuerySaveStatus(X) X(SIZE, 24, 24)
#define DT_LAYOUT_QueryRestoreStatus(X) X(SIZE, 24, 24)

// Status entries: u16 federate number, u16 post-restore number (0 for saves), u16 status.
#define DT_LAYOUT_SaveStatus(X)                                                       \
  X(SIZE, 28, 28)                                                                     \
  X(FIELD, U16, requestingFederate, setRequestingFederate, 24, "RequestingFederate:") \
  X(FIELD, U16, numberFederates, setNumberFederates, 26, "NumberOfFederates:")    \
  X(ITEMS, netStatusList, numberFederates, 6, nullptr)
#define DT_LAYOUT_RestoreStatus DT_LAYOUT_SaveStatus

// --- FOM, RID and network maps.
#define DT_LAYOUT_RidTestRequest(X)                                                   \
  X(SIZE, 28, 28) \
  X(SET, setDestinationID)                                                                     \
  X(FIELD, U32, destinationID, setDestinationID, 24, "Connection ID:")

// The RID text is always ended by the message's last byte, a zero.
#define DT_LAYOUT_TransferRidParams(X)                                                \
  X(SIZE, 29, 28)                                                                     \
  X(FIELD, U32, destinationID, setDestinationID, 24, "Destination: ")                 \
  X(REST, fileBufferPtr, nullptr)

#define DT_LAYOUT_NetworkMapReq(X)                                                    \
  X(SIZE, 32, 32) \
  X(SET, setSourceId, setRequestorId)                                                                     \
  X(FIELD, U32, sourceId, setSourceId, 24, "Source (current hop):")                   \
  X(FIELD, U32, requestorId, setRequestorId, 28, "Requestor:")

#define DT_LAYOUT_NetworkMapRsp(X)                                                    \
  X(SIZE, 36, 36)                                                                     \
  X(FIELD, U32, sourceId, setSourceId, 24, "Source (current hop):")                   \
  X(FIELD, U32, requestorId, setRequestorId, 28, "Requestor:")                        \
  X(FIELD, U32, payloadSize, setPayloadSize, 32, nullptr)                             \
  X(STR, payload, setPayloadArea, netMsgPayload, payloadSize, "XML Data:")

// 60 zero bytes always end a module request.
#define DT_LAYOUT_FomModuleRequest(X)                                                 \
  X(SIZE, 96, 36)                                                                     \
  X(FIELD, U32, sourceID, setSourceID, 24, "Source ID: ")                             \
  X(FIELD, U32, destinationID, setDestinationID, 28, "Dest ID: ")                     \
  X(FIELD, U8, numFomModuleNames, setNumFomModuleNames, 32, nullptr)                  \
  X(FIELD, U8, fedExNameSize, setFedExNameSize, 33, nullptr)                          \
  X(FIELD, U8, fomModuleNameSize, setFomModuleNameSize, 34, nullptr)                  \
  X(STR, fullFedExName, setFullFedExName, fedExNamePtr, fedExNameSize, "FullFedExName: ") \
  X(NAMES, getFomModuleNames, setFomModuleNames, fomModuleNamesPtr, numFomModuleNames, fomModuleNameSize, "FomModules Names: ") \
  X(FIXED, trailerPtr, 60)

#define DT_LAYOUT_FomModuleDistribution(X)                                            \
  X(SIZE, 42, 42)                                                                     \
  X(FIELD, U32, destination, setDestination, 24, "Destination: ")                     \
  X(FIELD, U32, sourceID, setSourceID, 28, "SourceID: ")                              \
  X(FIELD, U16, fomModuleNameLength, setFomModuleNameLength, 32, nullptr)             \
  X(FIELD, U16, fedExNameLength, setFedExNameLength, 34, nullptr)                     \
  X(FIELD, U16, blockSize, setBlockSize, 36, "CurBlockSize: ")                        \
  X(FIELD, U16, numFomModuleBlocks, setNumFomModuleBlocks, 38, "NumBlocks: ")         \
  X(FIELD, U16, seqNum, setSequenceNum, 40, "CurSeqNum: ")                            \
  X(STR, fomModuleName, setFomModuleName, fileNamePtr, fomModuleNameLength, "FomModuleName: ") \
  X(STR, fullFedExName, setFullFedExName, fedExNamePtr, fedExNameLength, "FedExName: ") \
  X(BYTES, fileBufferPtr, blockSize, nullptr)

// --- Resigning.
#define DT_LAYOUT_Resign(X)                                                           \
  X(SIZE, 32, 32)                                                                     \
  X(FIELD, U32, resignAction, setResignAction, 24, nullptr)                           \
  X(FIELD, U16, resignReason, setResignReason, 28, "ResignReason")                    \
  X(FIELD, U16, timeStampSize, setTimeStampSize, 30, nullptr)                         \
  X(TIME, timeStamp, setTimeStamp, timeStampPtr, timeStampSize, timeStampFieldSize, 2, "TimeStamp")

#define DT_LAYOUT_ResignDirective(X)                                                  \
  X(SIZE, 30, 30)                                                                     \
  X(FIELD, U32, resignDirective, setResignDirective, 24, "ResignDirective")           \
  X(FIELD, U16, sendingFederate, setSendingFederate, 28, "SendingFederate")

// --- Network testing.
#define DT_LAYOUT_EnableDisableNetworkTesting(X)                                      \
  X(SIZE, 25, 25)                                                                     \
  X(BOOL, networkTestingEnabled, setNetworkTestingEnabled, 24, "Testing Enabled:")

// Rows in the order the dump prints them.
#define DT_LAYOUT_ChangeLatencyTestMode(X)                                            \
  X(SIZE, 40, 40)                                                                     \
  X(FIELD, U16, initiator, setInitiator, 28, "Initiator")                             \
  X(BOOL, runTest, setRunTest, 24, "Run test")                                        \
  X(BOOL, continuousUpdate, setContinuousUpdate, 25, "Continuous")                    \
  X(BOOL, shouldHaltContinuous, setShouldHaltContinuous, 26, "Halt continuous")       \
  X(BOOL, observingResults, setObservingResults, 27, "Observing")                     \
  X(FIELD, U16, numInteractions, setNumInteractions, 30, "Number Interactions")       \
  X(FIELD, U32, interactionPeriod, setInteractionPeriod, 32, "Interaction Period")    \
  X(FIELD, U32, payloadBytes, setPayloadBytes, 36, "Number payload bytes")

// The encoded report is dumped at the debug level only.
#define DT_LAYOUT_LatencyReport(X)                                                    \
  X(SIZE, 28, 28)                                                                     \
  X(FIELD, U32, totalSize, setTotalSize, 24, "Totalsize")                             \
  X(DEBUGBYTES, payload, totalSize, "Encoded bytes")

#define DT_LAYOUT_TestMgrStatus(X)                                                    \
  X(SIZE, 36, 36)                                                                     \
  X(BOOL, testingEnabled, setTestingEnabled, 24, "Testing enabled")                   \
  X(BOOL, testCapable, setTestCapable, 25, "Testing capable")                         \
  X(BOOL, continuousTesting, setContinuousTesting, 26, "Continuously testing")        \
  X(BOOL, testInProgress, setTestInProgress, 27, "Test in progress")                  \
  X(FIELD, U32, numTestsInitiated, setNumTestsInitiated, 28, "Number of initiated tests") \
  X(FIELD, U32, numTestReports, setNumTestReports, 32, "Number of test reports")
// clang-format on
