#pragma once

// The RTI protocol messages, described once.
//
// DT_RTI_MSG_CLASSES lists every message class:
//   ROOT(Name, TableBase, kind, flags, Extra)   class DtNameMsg with its own layout DT_LAYOUT_Name
//   CHILD(Name, Parent, kind, flags, Extra)     class DtNameMsg derived from DtParentMsg, same layout
//   HAND(kind, Name)                            class DtNameMsg written by hand, created for the kind
//   ALSO(kind, Name)                            a further kind the factory creates DtNameMsg for
// flags: DtMsgConstrained, DtMsgDuringSave, DtMsgTimed (or DtMsgPlain). Extra: PLAIN, or EXTRA when the class
// has hand-written members (the macro DT_MEMBERS_Name, declared in rtiMsgExtras.h, defined beside it).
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
//   NAMES(getter, setter, pointer, count field, total field, label)  NUL-terminated names back to back
//   U32S(getter, setter, pointer, count field, label)          32-bit values
//   ITEMS(pointer, count field, element size, label)           fixed-size records (hand-written access)
//   BYTES(pointer, size field, label)                          opaque bytes
//   FIXED(pointer, bytes)                                      a fixed run of zero bytes
//   REST(pointer, label)                                       everything up to the end
// A null label leaves the row out of the generic printer. Sizes and counts read from received bytes are
// checked against the message length before the message is handed out (DtRtiTableMsg::wellFormed).

// clang-format off
#define DT_RTI_MSG_CLASSES(ROOT, CHILD, HAND, ALSO)                                   \
  /* updates and interactions (valueMsgs.h: the layout follows the process-wide switches) */ \
  HAND(0, InteractionRo)                                                              \
  ALSO(23, InteractionRo)                                                             \
  HAND(45, InteractionTso)                                                            \
  ALSO(48, InteractionTso)                                                            \
  HAND(1, UpdateRo)                                                                   \
  ALSO(24, UpdateRo)                                                                  \
  HAND(46, UpdateTso)                                                                 \
  ALSO(49, UpdateTso)                                                                 \
  /* liveness */                                                                      \
  ROOT(Alive, DtRtiTableMsg, 32, DtMsgPlain, PLAIN)                                   \
  /* federation executions */                                                         \
  ROOT(Create, DtRtiTableMsg, 3, DtMsgPlain, EXTRA)                                   \
  ROOT(CreateResponse, DtRtiTableMsg, 4, DtMsgPlain, EXTRA)                           \
  ROOT(Destroy, DtRtiTableMsg, 8, DtMsgPlain, PLAIN)                                  \
  ROOT(DestroyResponse, DtRtiTableMsg, 9, DtMsgPlain, PLAIN)                          \
  ROOT(DesignatedFederate, DtRtiTableMsg, 69, DtMsgPlain, PLAIN)                      \
  ROOT(ListFederations, DtRtiTableMsg, 125, DtMsgPlain, EXTRA)                        \
  ROOT(ReportFederations, DtRtiTableMsg, 126, DtMsgPlain, EXTRA)                      \
  /* joining */                                                                       \
  ROOT(Join, DtRtiTableMsg, 5, DtMsgPlain, EXTRA)                                     \
  ROOT(JoinResponse, DtRtiTableMsg, 6, DtMsgPlain, EXTRA)                             \
  ROOT(JoinConfirm, DtRtiTableMsg, 31, DtMsgPlain, PLAIN)                             \
  /* connections */                                                                   \
  ROOT(Connect, DtRtiTableMsg, 73, DtMsgPlain, EXTRA)                                 \
  CHILD(Disconnect, Connect, 74, DtMsgPlain, PLAIN)                                   \
  CHILD(DeleteSocket, Connect, 116, DtMsgPlain, PLAIN)                                \
  ROOT(ConnectConfirm, DtRtiTableMsg, 111, DtMsgPlain, PLAIN)                         \
  ROOT(Reconnect, DtRtiTableMsg, 95, DtMsgPlain, EXTRA)                               \
  ROOT(QueueFull, DtRtiTableMsg, 122, DtMsgPlain, EXTRA)                              \
  ROOT(SmEnrollment, DtRtiTableMsg, 97, DtMsgPlain, PLAIN)                            \
  ROOT(MacAddr, DtRtiTableMsg, 121, DtMsgPlain, PLAIN)                                \
  ROOT(ConnectToForwarder, DtRtiTableMsg, 137, DtMsgPlain, PLAIN)                     \
  /* dorazad control and discovery */                                                 \
  ROOT(DorAzadConnect, DtRtiTableMsg, 87, DtMsgPlain, PLAIN)                          \
  CHILD(DorAzadDisconnect, Disconnect, 86, DtMsgPlain, PLAIN)                         \
  ROOT(DorAzadHandshake, DtRtiTableMsg, 85, DtMsgPlain, PLAIN)                        \
  ROOT(DorAzadShutdownForwarder, DtRtiTableMsg, 120, DtMsgPlain, PLAIN)               \
  ROOT(MulticastDiscovery, DtRtiTableMsg, 92, DtMsgPlain, PLAIN)                      \
  ROOT(McastConfigure, DtRtiTableMsg, 96, DtMsgPlain, PLAIN)                          \
  /* forwarders */                                                                    \
  ROOT(ForwarderPing, DtRtiTableMsg, 88, DtMsgPlain, EXTRA)                           \
  ROOT(ForwarderCounter, DtRtiTableMsg, 89, DtMsgPlain, PLAIN)                        \
  ROOT(ForwarderResign, DtRtiTableMsg, 90, DtMsgPlain, PLAIN)                         \
  ROOT(ForwarderConnectionLost, DtRtiTableMsg, 91, DtMsgPlain, PLAIN)                 \
  ROOT(ForwarderNodeInfo, DtRtiTableMsg, 119, DtMsgPlain, EXTRA)                      \
  ROOT(ForwarderPort, DtRtiTableMsg, 133, DtMsgPlain, PLAIN)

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
  X(SIZE, 88, 88)                                                                     \
  X(NAME64, fullFedExName, setFullFedExName, 24, "FullFedExName:")

#define DT_LAYOUT_DestroyResponse(X)                                                  \
  X(SIZE, 92, 92)                                                                     \
  X(NAME64, fullFedExName, setFullFedExName, 24, "FullFedExName:")                    \
  X(FIELD, U32, responseFlag, setResponseFlag, 88, "ResponseFlag:")

#define DT_LAYOUT_DesignatedFederate(X)                                               \
  X(SIZE, 28, 28)                                                                     \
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
  X(SIZE, 32, 32)                                                                     \
  X(FIELD, U32, sourceID, setSourceID, 24, "SourceID:")                               \
  X(FIELD, U32, errorCode, setErrorCode, 28, "ErrorCode:")

#define DT_LAYOUT_Connect(X)                                                          \
  X(SIZE, 28, 28)                                                                     \
  X(FIELD, U32, connectionHandle, setConnectionHandle, 24, "Connection Handle:")

#define DT_LAYOUT_ConnectConfirm(X)                                                   \
  X(SIZE, 51, 51)                                                                     \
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
  X(SIZE, 58, 58)                                                                     \
  X(FIELD, U32, connectionHandle, setConnectionHandle, 24, "Connection Handle:")      \
  X(BOOL, fullyCompliant, setFullyCompliantByte, 28, nullptr)                         \
  X(ADDR, rootForwarderAddr, setRootForwarderAddr, 32, 48, "Root Forwarder Addr:")    \
  X(FIELD, U32, addressFamily, setAddressFamily, 48, nullptr)                         \
  X(FIELD, U32, hostNameSize, setHostNameSize, 52, nullptr)                           \
  X(FIELD, U16, rootForwarderPort, setRootForwarderPort, 56, "Root Forwarder Port:")  \
  X(STR, hostName, setHostName, hostNamePtr, hostNameSize, "Host Name:")

#define DT_LAYOUT_DorAzadHandshake(X)                                                 \
  X(SIZE, 40, 40)                                                                     \
  X(FIELD, U32, srcConnectionHandle, setSrcConnectionHandle, 24, "Source Connection Handle:") \
  X(FIELD, U32, destConnectionHandle, setDestConnectionHandle, 28, "Dest Connection Handle:") \
  X(FIELD, U16, handshakeStatus, setHandshakeStatus, 32, "Handshake Status:")         \
  X(FIELD, U16, fullyCompliantField, setFullyCompliantField, 34, nullptr)             \
  X(FIELD, U32, sourceHostNameSize, setSourceHostNameSize, 36, nullptr)               \
  X(STR, sourceHostName, setSourceHostName, sourceHostNamePtr, sourceHostNameSize, "Source Host Name:")

#define DT_LAYOUT_DorAzadShutdownForwarder(X) X(SIZE, 24, 24)

#define DT_LAYOUT_MulticastDiscovery(X)                                               \
  X(SIZE, 52, 52)                                                                     \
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
  X(SIZE, 54, 54)                                                                     \
  X(FIELD, U32, countStatus, setCounterStatus, 24, "Counter Status: ")                \
  X(FIELD, U32, count, setCount, 28, "Count: ")                                       \
  X(ADDR, destination, setDestination, 32, 48, "Destination: ")                       \
  X(FIELD, U32, addressFamily, setAddressFamily, 48, nullptr)                         \
  X(FIELD, U16, port, setPort, 52, "Port: ")

#define DT_LAYOUT_ForwarderResign(X)                                                  \
  X(SIZE, 30, 30)                                                                     \
  X(FIELD, U32, destination, setDestination, 24, "Destination: ")                     \
  X(FIELD, U16, resignStatus, setResignStatus, 28, "Resign Status: ")

#define DT_LAYOUT_ForwarderConnectionLost(X)                                          \
  X(SIZE, 28, 28)                                                                     \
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
// clang-format on
