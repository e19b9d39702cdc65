// What each RID parameter does, in a line or two, for the generated reference. The generator refuses to write the
// reference when a row of the parameter table has no line here or a line here names no row, so a parameter added
// to the table cannot go undocumented.

#include "ridParamMeanings.h"

namespace QorRidDoc {

// Gives the table that maps a parameter's exact name to its text. The key is the whole string with
// its RTI_ prefix and is case-sensitive, so "RTI_tcpPort" is found and "RTI_TcpPort" is not. The
// caller gets a const reference to one shared map, not a copy. It can search with find() or at()
// but not with operator[], which needs a map it may insert into. find() returns end() for an
// unknown name, while at() throws std::out_of_range. Older names such as RTI_asynchronousIO are
// not keys here; they are looked up through memberMeanings().
std::map<std::string, std::string> const& meanings() {
  // Being a function-local static, the map is built on the first call and reused afterwards. It is
  // therefore ready even when another file's static initializer calls in early, and concurrent
  // first calls wait for one construction. The map sorts by key in byte order, so the grouping and
  // order of the entries below do not survive: RTI_IOPeriod comes first when iterating, ahead of
  // RTI_addressDelay, because capitals sort before small letters. A name entered twice leaves just
  // one entry, with no compiler error, so search for a name before adding it. Group order in any
  // output has to come from elsewhere.
  static std::map<std::string, std::string> const theMeanings = {
      // Services
      {"RTI_timeMgmt", "Time management services. Without the dorazad it is turned off."},
      {"RTI_dataDistMgmt", "Data distribution management (regions). Without the dorazad it is turned off."},
      {"RTI_enableUpdateRateReduction", "Honour the update rates that subscribers ask for (the FDD's update rates)."},
      {"RTI_momServiceAvailable",
       "The management object model: each federate's `HLAmanager` objects, reports and "
       "the interactions a managing federate sends."},
      {"RTI_momExceptionLogging", "Non-zero logs the exceptions that the management object model reports."},
      {"RTI_momFederateUpdateInterval",
       "Seconds between periodic updates of each federate's `HLAfederate` MOM "
       "object; 0 for none."},
      {"RTI_enableSaveRestoreWhenUsingDorazad", "Federation save and restore through the dorazad."},
      {"RTI_saveRestoreTimeout",
       "Seconds the dorazad waits for the federates of a save or restore before it gives up."},
      {"RTI_saveRestoreDirectory", "Directory of the federation save files."},
      {"RTI_saveTransientMessages",
       "Also save messages that were received but not yet delivered when a save "
       "starts."},
      {"RTI_enableCheckVersion", "Version check between components. Read by no component yet."},
      {"RTI_receiveTolerance", "Tolerance applied by the update-rate filter to received updates."},
      {"RTI_ridConsistencyChecking",
       "Compare each joining federate's RID with the federation's; off without the "
       "dorazad."},
      {"RTI_throwExceptionOnConcurrentAccess",
       "Throw when two threads call the RTI ambassador at once, instead of "
       "serializing them."},
      {"RTI_throwExceptionCallNotAllowedFromWithinCallback",
       "Throw `CallNotAllowedFromWithinCallback` for services "
       "that the standard forbids inside a callback."},
      {"RTI_nextEventRequestAndRetractServiceEnabled", "The next-event request and retract services."},
      {"RTI_testConnectionThreshold",
       "Unanswered connection tests after which a reliable connection is given up; "
       "0 for never."},
      // Service Implementation
      {"RTI_automaticNameReserveEnabled",
       "Reserve an object instance name automatically when a federate "
       "registers an object under a name it did not reserve."},
      {"RTI_catchFedAmbExceptions",
       "Catch exceptions that leave the federate ambassador's callbacks, with a warning (always in processing model "
       "3)."},
      {"RTI_checkFlag", "Extra error checking of service arguments."},
      {"RTI_defaultTimeImplementation", "Logical time implementation used when the federate names none."},
      {"RTI_defaultFedFile",
       "Object model file with which a federate joins, without the dorazad, a federation it did not create itself."},
      {"RTI_enableFomBackwardsCompatibility",
       "Accept older object model files; turned off while "
       "`RTI_extend13and1516interop` is on."},
      {"RTI_enableHlaObjectNamePrefix",
       "Reserve object instance names that begin with \"HLA\" for the RTI, as the "
       "standard asks."},
      {"RTI_flushTimeoutInterval", "Seconds to wait for queued messages to leave when a connection closes."},
      {"RTI_resignResponseEnabled",
       "A resigning federate waits for the dorazad to confirm its resignation; off "
       "without the dorazad."},
      {"RTI_reuseReleasedObjectHandles", "Hand out the handles of deleted object instances again."},
      {"RTI_sendDiscoveredClass", "Updates carry the class under which the object is discovered."},
      {"RTI_singleCallbackPerTick", "Deliver at most one pass of callbacks per evoke call."},
      {"RTI_useRandomNumberForFedHandle", "The federate's connection id is drawn at random instead of its process id."},
      {"RTI_processUnknownUpdatesForDiscovery",
       "Discover an object from an update of an instance not yet known; "
       "turned off when messages are reliable through the dorazad."},
      // Fault Tolerance
      {"RTI_enableFederateHeartbeat",
       "Federates send heartbeats so that the dorazad notices one that died; off "
       "without the dorazad."},
      {"RTI_federateHeartbeatInterval", "Seconds between heartbeats."},
      {"RTI_federateTimeoutInterval", "Seconds without a heartbeat after which a federate is taken for dead."},
      {"RTI_reconnectEnabled",
       "Reconnect to the dorazad after a lost connection; off without the dorazad or "
       "without reliable messages."},
      {"RTI_federateReconnectPause",
       "Seconds a federate waits before it reconnects; kept above "
       "`RTI_dorAzadReconnectPause`."},
      {"RTI_dorAzadReconnectPause", "Seconds the dorazad waits for a lost federate to come back."},
      {"RTI_deleteOrphans", "Delete the objects of a federate that is lost or resigned without deleting them."},
      // Message Throttling
      {"RTI_enableMessageThrottling",
       "Pace outgoing messages by `RTI_transmitDelay`, `RTI_transmitRate` and "
       "`RTI_autoProvideDelay`."},
      {"RTI_transmitDelay", "Seconds between outgoing messages while throttling."},
      {"RTI_transmitRate", "Outgoing messages per second while throttling; 0 for no limit."},
      {"RTI_allProvideUpdateRequestsDelayed", "Delay every provide-update request, not only automatic ones."},
      {"RTI_autoProvideDelay",
       "Seconds by which automatic provide-update requests are delayed; negative for "
       "none."},
      {"RTI_discoveryMsgBundlingDelay", "Seconds for which discovery messages are collected into bundles."},
      // Advance Connection
      {"RTI_responseInterval", "Seconds between connection tests of a reliable connection."},
      {"RTI_internalMsgReliableWhenUsingDorazad",
       "Through the dorazad, the RTI's own messages travel reliably "
       "(TCP through the hubrelay)."},
      {"RTI_internalMsgSmartForwardingWhenUsingDorazad",
       "Through the dorazad, the RTI's own messages go only to "
       "the federates that need them; needs reliable messages."},
      {"RTI_smartForwardingLevel",
       "How selectively the hubrelay forwards federation data (0 to everyone); off "
       "without the dorazad."},
      {"RTI_fomDataTransportTypeControl",
       "Transport of object and interaction data: 0 as the FDD says, 1 all best "
       "effort, 2 all reliable (2 becomes 1 without the dorazad)."},
      {"RTI_maxForwarderQueue",
       "Messages the hubrelay queues for one federate that does not read before it "
       "drops it; -1 for no message limit (64 MiB still bound each queue)."},
      {"RTI_maxNumFederates",
       "Most federates in one federation; with `RTI_maxObjectsPerFederate` it must fit "
       "the 32 bits of an object handle."},
      {"RTI_distributedUdpForwarderMode", "How hubrelays carry best-effort data between sites."},
      // HLA
      {"RTI_extend13and1516interop", "Federates of the HLA 1.3 and IEEE 1516 generations join one federation."},
      {"RTI_strictFomChecking", "Refuse object model files that break the standard's rules instead of warning."},
      {"RTI_strictHLA1516eAttributeOwnershipUnavailableCallback",
       "Answer ownership requests for unavailable "
       "attributes exactly as IEEE 1516-2010 says."},
      {"RTI_preferRidToFedSwitchTable",
       "The advisory and reporting switches below override the object model "
       "file's switch table."},
      {"RTI_autoProvideSwitch", "Switch: the RTI asks owners for updates when an object is discovered."},
      {"RTI_conveyRegionDesignatorSwitch", "Switch: callbacks carry the sent region set."},
      {"RTI_conveyProducingFederateSwitch", "Switch: callbacks carry the producing federate."},
      {"RTI_attributeScopeAdvisorySwitch", "Switch: attribute scope advisories."},
      {"RTI_attributeRelevanceAdvisorySwitch", "Switch: attribute relevance advisories."},
      {"RTI_objectClassRelevanceAdvisorySwitch", "Switch: object class relevance advisories."},
      {"RTI_interactionRelevanceAdvisorySwitch", "Switch: interaction relevance advisories."},
      {"RTI_serviceReportingSwitch", "Switch: MOM service reporting."},
      {"RTI_exceptionReportingSwitch", "Switch: MOM exception reporting."},
      {"RTI_delaySubscriptionEvaluationSwitch",
       "Switch: subscriptions are evaluated when data arrives rather "
       "than when they change."},
      // Diagnostic Output
      {"RTI_notifyLevel",
       "How much the RTI prints: 0 fatal, 1 warnings, 2 information, 3 verbose, 4 debug "
       "(above 4 becomes 4)."},
      {"RTI_detachNotifyLevelFromStdOut",
       "Messages of this level and above (0 fatal to 4 debug) go to the federate's log file only, not to the console; "
       "5 keeps every level on the console."},
      {"RTI_logFileDirectory", "Directory of the log files."},
      {"RTI_logFileName", "Federate log file; empty for none."},
      {"RTI_dorAzadLogFileName", "Log file of the dorazad. Read by no component yet."},
      {"RTI_hubrelayLogFileName", "Log file of the hubrelay; empty for none."},
      {"RTI_lrcMinidumperLevel", "1 or 2: the federate prints its call stack when it crashes; 0 not."},
      {"RTI_reuseLogFile", "Write to the named log file itself instead of a new, numbered one each run."},
      {"RTI_enableWarningsForDisabledServices", "Warn when a federate calls a service that its RID turned off."},
      {"RTI_throwExceptionForDisabledService", "Throw when a federate calls a service that its RID turned off."},
      {"RTI_dumpRid", "Print the RID parameters in force at start."},
      {"RTI_dumpFed", "Print the object model in force at start."},
      // Processing Model
      {"RTI_IOPeriod",
       "Seconds a network thread of the asynchronous processing models waits for work before it looks again."},
      {"RTI_tickWaitPeriod",
       "Above 0: the longest any wait of the federate's thread lasts, whatever it asked "
       "for."},
      {"RTI_maxIOCount", "Most packets one pass of a network thread handles (1000 when 0)."},
      {"RTI_maxIOQueue", "Most messages waiting to be sent before a federate's send waits for room."},
      {"RTI_IOQueueIndicator",
       "Send queue length that a federate reports as its queue indicator; kept at or below `RTI_maxIOQueue`."},
      {"RTI_processingModel",
       "0 synchronous (all work inside evoke calls), 1 asynchronous I/O, 2 also asynchronous "
       "message processing, 3 also asynchronous callbacks. Forced to 0 in the hubrelay."},
      {"RTI_tickFavorsNetwork",
       "In the asynchronous models, an evoke call yields the processor to the network "
       "thread."},
      // Steward
      {"RTI_enableLRCNetworkStatisticsMonitoring",
       "The federate counts what it sends and receives and reports it "
       "to an observing assistant."},
      {"RTI_enableNetworkTesting", "The federate takes part in latency tests between federates."},
      // Network
      {"RTI_tcpNoDelay", "Send TCP segments at once (`TCP_NODELAY`)."},
      {"RTI_tcpBufferSize", "Largest reliable message in bytes; larger values are refused at the call."},
      {"RTI_mcastTtl", "Time to live of multicast datagrams (0 keeps them on this host)."},
      {"RTI_socketReceiveBufferSize", "Socket receive buffer in bytes; at least twice `RTI_maxUdpPacketSize`."},
      {"RTI_socketSendBufferSize", "Socket send buffer in bytes; at least twice `RTI_maxUdpPacketSize`."},
      {"RTI_bestEffortSendRetries", "Times a best-effort send is tried again when the socket is full."},
      {"RTI_bestEffortSendRetryWaitUsec", "Microseconds between those tries."},
      {"RTI_enableBestEffortSendRetry", "Try best-effort sends again when the socket is full."},
      {"RTI_maxUdpPacketSize", "Largest datagram in bytes; best-effort values must fit it less 64 bytes."},
      {"RTI_networkInterfaceAddr", "Interface address for multicast (UDP) traffic; 0.0.0.0 for the default."},
      {"RTI_tcpNetworkInterfaceAddr", "Interface address for TCP connections; 0.0.0.0 for any."},
      {"RTI_use32BitsForValueSize",
       "Value lengths travel in 32 bits, so values and module texts above 64 KiB "
       "pass; must be alike in every member of a federation."},
      {"RTI_useBusyWaitForTickMinMax", "Evoke calls with a minimum and maximum time spin instead of sleeping."},
      {"RTI_peerForwarderReconnectNumberOfTries", "Times a hubrelay tries to reconnect to a lost peer hubrelay."},
      {"RTI_peerForwarderReconnectDelay", "Seconds between those tries."},
      // Management Object Model
      {"RTI_momEvokeCallbackObserverEnabled", "The MOM reports callbacks delivered through evoke calls."},
      {"RTI_momVerboseLevel", "Detail of MOM diagnostics: 0 plain, 1 with handle names, 2 with hex dumps."},
      // Bundling
      {"RTI_enablePacketBundling", "Collect small messages into larger packets."},
      {"RTI_packetBundlingSize", "Above 0: the bundle size for both TCP and UDP, in bytes."},
      {"RTI_tcpPacketBundlingSize", "Largest TCP bundle in bytes."},
      {"RTI_udpPacketBundlingSize", "Largest UDP bundle in bytes."},
      {"RTI_waitIOPeriodForBundling", "Hold a bundle until the next I/O pass instead of sending it at once."},
      {"RTI_tcpCompressionLevel", "zlib level of TCP compression."},
      {"RTI_enableTcpCompression", "Compress reliable traffic with zlib."},
      {"RTI_udpCompressionLevel", "zlib level of UDP compression."},
      {"RTI_enableUdpCompression", "Compress best-effort traffic with zlib."},
      // Data Distribution Management
      {"RTI_addressDelay", "Seconds a region's multicast channel is kept after it is no longer used."},
      {"RTI_conveyOnlyAvailableDimensions", "Region messages carry only the dimensions available to the class."},
      {"RTI_ddmFixedGridFilename", "File that describes the fixed grid; needed when `RTI_ddmFixedGrid` is 1."},
      {"RTI_ddmFixedGrid",
       "Regions are mapped to multicast channels through a fixed grid instead of region by "
       "region."},
      {"RTI_dualTransmitFirstInteractionRegions",
       "A new interaction region set is announced twice, so that a lost announcement does not leave receivers "
       "unmatched."},
      {"RTI_implicitDdmParamsFile",
       "Parameter file of the implicit-DDM plug-ins (origin, ranges per object class, extent limits), looked "
       "for as given, then under RTI_CONFIG; empty: plugins/implicitDdmParams.wix."},
      {"RTI_maxChannelAddr",
       "Highest multicast address for region channels; \"UseDefaultChannelAddr\" for "
       "239.255.255.255 (IPv4) or ff12::3:ffff (IPv6)."},
      {"RTI_minChannelAddr",
       "Lowest multicast address for region channels; \"UseDefaultChannelAddr\" for "
       "224.0.1.0 (IPv4) or ff12::3:1 (IPv6)."},
      // FOM
      {"RTI_crcCheckFedFile",
       "Check that every member's object model file has the same checksum; off without "
       "the dorazad."},
      {"RTI_distributeFedFileAsynchronously",
       "Distribute the object model without holding up the join; turned off with `RTI_distributeFedFile`. Read by no "
       "component yet."},
      {"RTI_distributeFedFile",
       "The dorazad distributes the federation's object model to joining federates; "
       "needs the dorazad and reliable messages."},
      {"RTI_fullFedFileDistribution",
       "Distribute the whole object model text instead of the modules a federate "
       "lacks."},
      {"RTI_fomModuleMerging",
       "Merge the FOM modules of creating and joining federates; needs "
       "`RTI_distributeFedFile` through the dorazad."},
      {"RTI_fomModuleSorting", "Sort FOM modules so that each comes after the modules it uses."},
      {"RTI_momModuleExtensionFileName",
       "A FOM module that extends the standard MIM; emptied when `RTI_fomModuleMerging` is 0. Read by no component "
       "yet."},
      {"RTI_preferLocalFomModules",
       "Keep the FOM module files that the dorazad handed the federate at its join; otherwise they are removed after "
       "it."},
      // Communications Configuration
      {"RTI_destAddrString", "Multicast group of the federation's best-effort traffic."},
      {"RTI_forceFullCompliance",
       "1 sets every parameter of the full-compliance list below to its compliant "
       "value."},
      {"RTI_tcpForwarderAddr", "Address of the hubrelay (or dorazad) that federates connect to."},
      {"RTI_udpPort", "UDP port of the federation's multicast traffic."},
      {"RTI_tcpPort", "TCP port on which the hubrelay takes federates' connections."},
      {"RTI_useDorAzad",
       "1 runs the federation through the dorazad and its hubrelay; 0 federates alone over "
       "multicast (no time management, DDM, save and restore)."},
      {"RTI_configureConnectionWithRid",
       "Take the connection settings from the RID rather than asking the "
       "local assistant; on when `RTI_ASSISTANT_DISABLE` is set."},
      // Forwarder
      {"RTI_distributedForwarderPort", "TCP port on which a hubrelay takes other hubrelays' connections."},
      {"RTI_enableFedexMsgRouting",
       "The hubrelay routes each federation's messages only to that federation's "
       "members."},
      {"RTI_enableTcpSmartForwarding", "Smart forwarding of reliable data in the hubrelay. Read by no component yet."},
      {"RTI_enableUdpSmartForwarding",
       "Smart forwarding of best-effort data in the hubrelay. Read by no component yet."},
      {"RTI_forwarderRoutesFile", "Routes file that names the hubrelays of a network and how they link."},
      {"RTI_forwardingDelay",
       "With smart forwarding, seconds for which a new object's updates (or those of one whose ownership changed) go "
       "to every federate before only to the subscribers."},
      {"RTI_routeToAllByDefault",
       "With smart forwarding, a newly registered object's updates go to every federate, instead of to all only until "
       "`RTI_forwardingDelay` has passed."},
      // Name Reservation
      {"RTI_enableNameReservation", "Object instance name reservation services."},
      {"RTI_strictNameReservation", "Registering an object under a name requires that name's reservation."},
      // Shared Memory
      {"RTI_enableSharedMemoryExecEventLog", "Event log of the shared-memory queue manager. Read by no component yet."},
      {"RTI_sharedMemExecLogFileName", "Log file of the shared-memory queue manager."},
      {"RTI_sharedMemoryMgrMaxWait", "Seconds the shared-memory queue manager waits for work in one pass."},
      {"RTI_sharedMemoryMode",
       "Federates of this host exchange messages through shared memory (the queue "
       "manager `shmqueued1516` or `shmqueued`); 1 shared memory only, all best effort."},
      {"RTI_sharedMemoryName", "Name of the shared-memory queue."},
      {"RTI_sharedMemoryQueueLength", "Messages the shared-memory queue holds."},
      // Multicast Discovery
      {"RTI_execMcastDiscoveryDelay",
       "Seconds a responder (dorazad or hubrelay) listens for another responder before it answers discovery requests."},
      {"RTI_lrcMcastDiscoveryDelay", "Seconds a federate waits for an answer to each discovery request."},
      {"RTI_mcastDiscoveryAddrString", "Multicast group on which federates look for the hubrelay."},
      {"RTI_mcastDiscoveryEnabled",
       "Federates find the hubrelay's address by multicast instead of "
       "`RTI_tcpForwarderAddr`; off without the dorazad."},
      {"RTI_mcastDiscoveryPort", "UDP port of multicast discovery."},
      {"RTI_mcastDiscoveryTries", "Discovery requests a federate sends before it gives up."},
  };
  // The reference stays valid until static objects are destroyed at program exit, so callers may
  // keep it, or pointers to its strings, without copying. Nothing changes the map after
  // construction, so iterators stay valid and several threads may read it at once. Adjacent
  // literals in an entry are joined with nothing between them, which is why each broken piece ends
  // in a space: "when a save " and "starts." become "when a save starts." Without that space the
  // words would run together. Backticks are ordinary characters in the stored text and reach the
  // caller unchanged, while \" is stored as a plain quote.
  return theMeanings;
}

// Holds a second, separate set of names with the same lookup rules as meanings(). No key occurs in
// both maps, so a search in one says nothing about the other, and code that wants every text has
// to consult both. Most entries describe an older name by its effect on a parameter documented in
// meanings(): a non-zero RTI_asynchronousProcessMessage, for example, is described as setting
// RTI_processingModel to 2, and the meaning of 2 is found only in that parameter's own text. When
// such a target is renamed or its values change, the sentences here have to be changed too.
std::map<std::string, std::string> const& memberMeanings() {
  static std::map<std::string, std::string> const theMeanings = {
      {"RTI_maxObjectsPerFederate",
       "Most objects one federate registers (at most 16777215); with "
       "`RTI_maxNumFederates` it must fit the 32 bits of an object handle."},
      {"RTI_transmitLaggardLBTS", "Time bounds for lagging federates. Read by no component yet."},
      {"RTI_enableBigMessage", "Older name: non-zero sets `RTI_use32BitsForValueSize` 1."},
      {"RTI_asynchronousIO", "Older name: non-zero sets `RTI_processingModel` 1."},
      {"RTI_asynchronousProcessMessage", "Older name: non-zero sets `RTI_processingModel` 2."},
      {"RTI_asynchronousCallbacks", "Older name: non-zero sets `RTI_processingModel` 3."},
      {"RTI_mcastDevAddrString", "Older name of `RTI_networkInterfaceAddr`, used when that is 0.0.0.0."},
  };
  // As in meanings(), this is a reference to a map that lives until program exit and is never
  // modified after construction. Iteration follows the sorted keys, not the order written above:
  // the three RTI_asynchronous names come first, as Callbacks, IO, ProcessMessage, although their
  // processing models are 3, 1 and 2. Code that needs them by model number has to order them
  // itself. The values are free text, so the compiler cannot tell when a parameter name inside a
  // sentence no longer exists; after a rename, search the texts of both maps as well as the keys.
  return theMeanings;
}

}  // namespace QorRidDoc
