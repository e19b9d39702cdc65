// Reconciliation of dependent parameters, and the validation of ports and addresses.

#include <QOR/qzutil/qzPrint.h>
#include <QOR/rtisupport/popupHelper.h>
#include <QOR/rtisupport/rtiSupport.h>
#include <QOR/rtisupport/tcpMsgSocket.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>

#include "RIDparamsPrivate.h"

using QORRti::DtInetAddr;
using QORRti::DtString;

namespace {

// Any value other than 6 maps to IPv4, so this expects the 4 or 6 that an address's family()
// yields.
QORRti::DtInetUtils::DtInetAddrFamily familyOf(int family) {
  return family == 6 ? QORRti::DtInetUtils::DtInetAddrIPv6 : QORRti::DtInetUtils::DtInetAddrIPv4;
}

// Gives the wildcard address of the family as text, because the interface setters used below take
// strings.
DtString anyText(int family) { return DtInetAddr::inaddrAny(familyOf(family)).toDtString(false); }

// The map records the first name to claim each port, so the caller has to pass the same map for
// every port it wants compared. A second claim on a number ends in the popup: with udpPort()
// recorded at 4000, a mcastDiscoveryPort() of 4000 reports "Invalid assignment of 4000 to both
// udpPort() and mcastDiscoveryPort()".
void checkPortWithName(unsigned int port, DtString name, std::map<unsigned int, DtString>& ports) {
  auto found = ports.find(port);
  if (found == ports.end()) {
    ports.emplace(port, name);
    return;
  }
  DtString message("Invalid assignment of ");
  message += DtString(port);
  message += " to both ";
  message += found->second;
  message += " and ";
  message += name;
  message += ".\nEach port must have a unique value. Please check your RID file.";
  DT_RID_POPUP_THROW(1, message, QORRti::DtWarn);
}

// Tells which parameters a rule changed; nothing when it changed none.
void popupParameterList(char const* intro, DtString const& list, QORRti::DtOutputStream& stream) {
  if (list.isEmpty()) return;
  DtString message(intro);
  message += list;
  // Closes the "<" that ends each caller's intro; an intro without it would leave the bracket
  // unbalanced.
  message += ">";
  DtRidPopup(message, stream);
}

// An unsigned number in decimal, "0x" hexadecimal or leading-zero octal; 0 when there are no digits.
unsigned long portFromText(char const* text) {
  // strtoul sets errno on overflow but does not clear it on success, so a value left by an earlier
  // call would make a good number look bad.
  errno = 0;
  char* end = nullptr;
  // Base 0 lets the prefix choose the radix: "6005" and "0x1775" both give 6005, while "010" gives
  // 8.
  unsigned long value = std::strtoul(text, &end, 0);
  // Overflow gives 0 just as missing digits do. The callers accept nothing below 1, so 0 makes
  // them keep the port they already have.
  if (end == text || errno != 0) return 0;
  return value;
}

}  // namespace

// Walks a table of rows, reading and writing each size through its accessors, so another size
// needs only another row. A size of 14999 is replaced by the row's standard, not raised to 15000;
// exactly 15000 is kept.
void DtRIDParameters::clampSizesToRange() {
  // The least of each is its row's "{ min:15000 }"; a value below it is refused for the row's default. Lost data
  // otherwise: an RTI_tcpBufferSize of 0 turns off a federate's check of the reliable messages it sends, so one
  // larger than its hubrelay takes is sent and dropped there; a socket buffer smaller than a datagram drops the
  // datagram. RTI_tcpBufferSize is brought down to the largest message a connection takes, since the receiving
  // side drops anything larger (issue 86).
  constexpr int theLeastBuffer = 15000;
  // A most of 0 means the row has no upper bound, which is why the loop tests it before comparing.
  struct Row {
    DtString const& name;
    int (DtRIDParameters::*get)() const;
    void (DtRIDParameters::*set)(int);
    int standard;
    long most;
  };
  Row const rows[] = {
      {theTcpBufferSizeRidName, &DtRIDParameters::tcpBufferSize, &DtRIDParameters::setTcpBufferSize, 500000,
       static_cast<long>(DtTcpMsgSocket::theMaxIncomingMsgSize)},
      {theSocketReceiveBufferSizeRidName, &DtRIDParameters::socketReceiveBufferSize,
       &DtRIDParameters::setSocketReceiveBufferSize, 2000000, 0},
      {theSocketSendBufferSizeRidName, &DtRIDParameters::socketSendBufferSize,
       &DtRIDParameters::setSocketSendBufferSize, 2000000, 0},
  };
  for (Row const& row : rows) {
    long const value = (this->*row.get)();
    if (value < theLeastBuffer) {
      QORRti::DtWarn << row.name << " " << value << " is below its least, " << theLeastBuffer << ": refused; "
                     << row.standard << " is used.\n";
      (this->*row.set)(row.standard);
    } else if (row.most > 0 && value > row.most) {
      QORRti::DtWarn << row.name << " " << value << " is above the largest message a connection takes, " << row.most
                     << "; " << row.most << " is used.\n";
      (this->*row.set)(static_cast<int>(row.most));
    }
  }
}

// Decides whether the TCP addresses matter at all: dorazad must be on and something must travel
// reliably, either the internal messages or the FOM data (any control value but 1). After the
// shared-memory rule has set these to 0 and 1, the result is false and the TCP checks are skipped.
bool DtRIDParameters::needsReliableConnections() const {
  return useDorAzad() && (internalMsgReliableWhenUsingDorazad() != 0 || fomDataTransportTypeControl() != 1);
}

// Only logs. The action text announces what the caller does next, so the two must be kept in step.
void DtRIDParameters::mixWarning(DtString const& subject, DtString const& text, int family,
                                 DtString const& action) const {
  QORRti::DtWarn << "Cannot mix IPv4 and IPv6 addresses. " << subject << text << " but expected an "
                 << (family == 6 ? "IPv6" : "IPv4") << " address." << std::endl
                 << action << std::endl;
}

bool DtRIDParameters::otherFamilyToReset(DtInetAddr const& address, DtString const& subject, DtString const& text,
                                         int family, DtString const& action) const {
  if (address.family() == family) return false;
  if (!address.isAnyAddr()) mixWarning(subject, text, family, action);
  return true;
}

// The TCP check calls this with the forwarder's family and the UDP check with the destination's,
// so the last call decides. The two agree only because sanityCheckAddressFamily aligns the
// destination with the forwarder in between.
void DtRIDParameters::resetUdpInterfaceToFamily(int family) {
  if (otherFamilyToReset(udpNetworkInterfaceAddr(), "RTI_networkInterfaceAddr is ", udpNetworkInterfaceAddrString(),
                         family, "Resetting RTI_networkInterfaceAddr to default."))
    setUdpNetworkInterfaceAddr(anyText(family));
}

// Acts only when the forwarder is on loopback and the TCP interface is not. After it has run, the
// interface is loopback too, so a second call does nothing; sanityCheckRIDParameters can reach it
// twice.
void DtRIDParameters::applyLoopbackRule() {
  if (!tcpForwarderAddr().isLoopback() || tcpNetworkInterfaceAddr().isLoopback()) return;
  // Replacing a wildcard discards no specific choice, so only a concrete interface address earns
  // the warning.
  if (!tcpNetworkInterfaceAddr().isAnyAddr()) {
    QORRti::DtWarn << "Use of loopback for RTI_tcpForwarderAddr = " << tcpForwarderAddrString()
                   << ", will override RTI_tcpNetworkInterfaceAddr = " << tcpNetworkInterfaceAddrString()
                   << " to match now it is also " << tcpForwarderAddrString() << std::endl;
  }
  setTcpNetworkInterfaceAddr(tcpForwarderAddrString());
}

// The rules run in a fixed order, and later ones read what earlier ones wrote. For example,
// shared-memory mode clears reliable internal messages, which turns off FED file distribution,
// which with dorazad on turns off FOM module merging, which empties the module lists. Moving a
// rule can break such a chain.
void DtRIDParameters::sanityCheckRIDParameters() {
  // 1. Shared memory only.
  if (useSharedMem() == 1) {
    // Tested before the setters run, because afterwards both conditions would be false and the
    // message would never appear.
    if (internalMsgReliableWhenUsingDorazad() != 0 || fomDataTransportTypeControl() != 1)
      QORRti::DtInfo << "Shared memory only mode: All messages will be sent using best effort transport type.\n";
    setInternalMsgReliableWhenUsingDorazad(0);
    setInternalMsgSmartForwardingWhenUsingDorazad(0);
    setFomDataTransportTypeControl(1);
  }
  // 2. No dorazad.
  if (!useDorAzad()) {
    DtString list;
    // Only 2 is brought down to 1; other values are left for the later rules.
    if (fomDataTransportTypeControl() == 2) {
      setFomDataTransportTypeControl(1);
      list += "RTI_fomDataTransportTypeControl ";
    }
    if (ridConsistencyChecking() != 0) {
      setRidConsistencyChecking(DtIgnoreInconsistentRid);
      list += "RTI_ridConsistencyChecking ";
    }
    if (reconnectEnabled()) {
      setReconnectEnabled(false);
      list += "RTI_reconnectEnabled ";
    }
    if (smartForwardingLevel() != 0) {
      setSmartForwardingLevel(0);
      list += "RTI_smartForwardingLevel ";
    }
    // These two are switched off without an entry in the list, so the popup does not name them.
    if (timeMgmt() != 0) setTimeMgmt(0);
    if (dataDistMgmt() != 0) setDataDistMgmt(0);
    if (distributeFedFile() != 0) {
      QORRti::DtVerbose << "Disabling RTI_distributeFedFile; RTI_useDorazad must be enabled\n";
      setDistributeFedFile(0);
      setDistributeFedFileAsynchronously(0);
    }
    if (crcCheckFedFile()) {
      setCrcCheckFedFile(false);
      list += "RTI_crcCheckFedFile ";
    }
    if (mcastDiscoveryEnabled()) {
      setMcastDiscoveryEnabled(false);
      list += "RTI_mcastDiscoveryEnabled ";
    }
    if (enableFederateHeartbeat()) {
      setEnableFederateHeartbeat(false);
      list += "RTI_enableFederateHeartbeat ";
    }
    if (resignResponseEnabled()) {
      setResignResponseEnabled(false);
      list += "RTI_resignResponseEnabled ";
    }
    popupParameterList(
        "The dorazad was found to be disabled and as a result the following RID parameters have been changed from "
        "enabled to disabled:\n<",
        list, QORRti::DtDebug);
  }
  // 3. IO queue.
  if (ioQueueIndicator() > 0 && ioQueueIndicator() > maxIOQueue()) {
    QORRti::DtInfo(
        "IO queue indicator %d must be less than equal max IO queue %d; setting IO queue indicator equal to max IO "
        "queue.\n",
        ioQueueIndicator(), maxIOQueue());
    // Only a positive indicator above the maximum gets here; zero and negative values are kept as
    // they are.
    setIOQueueIndicator(maxIOQueue());
  }
  // 4. Heartbeats.
  if (enableFederateHeartbeat()) {
    // Heartbeats and timeouts are only useful together, so if one is off the other is set to -1.0.
    // An interval of 0 with a timeout of 30 sets the timeout to -1.0; an interval of 5 with a
    // timeout of 0 sets the interval to -1.0. Each test needs the opposite sign in the other
    // value, so at most one of them acts.
    if (federateHeartbeatInterval() <= 0.0f && federateTimeoutInterval() > 0.0f) {
      QORRti::DtInfo << "Heartbeat interval <= 0, setting timeout interval to -1.0 so no timeouts.\n";
      setFederateTimeoutInterval(-1.0f);
    }
    if (federateTimeoutInterval() <= 0.0f && federateHeartbeatInterval() > 0.0f) {
      QORRti::DtInfo << "Timeout interval <= 0, setting heartbeat interval to -1.0 so no heartbeats/\n";
      setFederateHeartbeatInterval(-1.0f);
    }
  }
  // 5.-9. Reliable internal messages, FED distribution and FOM modules.
  if (internalMsgReliableWhenUsingDorazad() == 0 && internalMsgSmartForwardingWhenUsingDorazad() != 0) {
    QORRti::DtInfo << "Disabling RTI_internalMsgSmartForwardingWhenUsingDorazad; "
                      "RTI_internalMsgReliableWhenUsingDorazad must be enabled\n";
    setInternalMsgSmartForwardingWhenUsingDorazad(0);
  }
  // Has to precede the merging rule, which reads distributeFedFile() to decide whether merging can
  // stay on.
  if (internalMsgReliableWhenUsingDorazad() == 0 && distributeFedFile() != 0) {
    QORRti::DtInfo << "Disabling RTI_distributeFedFile; RTI_internalMsgReliableWhenUsingDorazad must be enabled\n";
    setDistributeFedFile(0);
    setDistributeFedFileAsynchronously(0);
  }
  // Applies only with dorazad on: without it, distribution is already 0 from the second rule, yet
  // merging keeps its setting.
  if (fomModuleMerging() != 0 && useDorAzad() && distributeFedFile() == 0) {
    QORRti::DtInfo << "Disabling RTI_fomModuleMerging; RTI_distributeFedFile must be enabled" << std::endl;
    setFomModuleMerging(0);
  }
  if (fomModuleMerging() == 0 &&
      (!myCreateFomModules.empty() || !myJoinFomModules.empty() || !momModuleExtensionFileName().isEmpty())) {
    // With merging off, the create, join and MOM extension modules are dropped together, so none
    // of the three stays configured on its own.
    myCreateFomModules.clear();
    myJoinFomModules.clear();
    setMomModuleExtensionFileName("");
  }
  // Only when all object-model data travels on the reliable connection do registrations always arrive before the
  // first updates; best-effort updates take another path and may overtake the registration, and dropping them
  // would lose the first values of every new object (issue 35).
  if (internalMsgReliableWhenUsingDorazad() != 0 && useDorAzad() && fomDataTransportTypeControl() == 2 &&
      processUnknownUpdatesForDiscovery() != 0) {
    setProcessUnknownUpdatesForDiscovery(0);
    QORRti::DtVerbose
        << "RTI_processUnknownUpdatesForDiscovery enabled with RTI_internalMsgReliableWhenUsingDorazad.  \n";
    QORRti::DtVerbose << "There are no unknown updates in reliable mode, so mode has been disabled.\n";
  }
  // 10. Objects per federate.
  if (myMaxObjectsPerFederate != 8388607) {
    // A value above the limit is cut to the limit, whereas zero or a negative one goes back to the
    // default of 8388607. This must be settled before the handle-bits rule, which counts the bits
    // of the result.
    if (myMaxObjectsPerFederate > theMaxObjectsPerFederateLimit) {
      QORRti::DtWarn("WARNING: Max. objects per federate (RTI_maxObjectsPerFederate) is limited to: %d",
                     theMaxObjectsPerFederateLimit);
      myMaxObjectsPerFederate = theMaxObjectsPerFederateLimit;
    } else if (myMaxObjectsPerFederate <= 0) {
      myMaxObjectsPerFederate = 8388607;
      QORRti::DtWarn(
          "WARNING: Max. objects per federate (RTI_maxObjectsPerFederate) must be greater than 0.\nReseting value to "
          "default value of %d\n",
          8388607);
    }
    // Logged after either correction, so it shows the value in force and not the one configured.
    QORRti::DtInfo(
        "Max. objects per federate (RTI_maxObjectsPerFederate) set to %d.  Ensure that this setting is federation "
        "wide.\n",
        myMaxObjectsPerFederate);
  }
  // 11. Federates.
  if (maxNumFederates() > theMaxNumFederatesLimit) {
    QORRti::DtWarn << "WARNING: Maximum number of federates exceeded limit; resetting to " << theMaxNumFederatesLimit;
    // Capped before the handle-bits rule, so that rule measures the reduced count.
    setMaxNumFederates(theMaxNumFederatesLimit);
  }
  // 12. Handle bits: federates and objects per federate share one handle.
  {
    int federates = maxNumFederates();
    unsigned int bitsF = DtBitsRequiredToRepresent(static_cast<unsigned long>(static_cast<long>(federates)));
    unsigned int bitsO =
        DtBitsRequiredToRepresent(static_cast<unsigned long>(static_cast<long>(myMaxObjectsPerFederate)));
    unsigned int handleBits = static_cast<unsigned int>(numBitsInObjectInstanceHandle());
    // When the two widths do not fit, the number of federates gives way and the objects per
    // federate stay as set.
    if (handleBits < bitsF + bitsO) {
      QORRti::DtWarn(
          "WARNING: The number of bits required to represent Max number of federates (RTI_maxNumFederates) %d (%d "
          "bits) and Max number of objects per federate (RTI_maxObjectsPerFederate) %d (%d bits) is too large\n",
          federates, static_cast<int>(bitsF), myMaxObjectsPerFederate, static_cast<int>(bitsO));
      // The federates get the bits that the objects leave. With a 32-bit handle and 8388607
      // objects (23 bits), 9 bits remain and the reset value is 2^9 - 1 = 511, the largest number
      // that 9 bits can hold.
      double exponent = static_cast<double>(handleBits) - static_cast<double>(bitsO);
      int reset = static_cast<int>(std::pow(2.0, exponent) - 1.0);
      setMaxNumFederates(reset);
      QORRti::DtWarn("The Max number of federates (RTI_maxNumFederates) was reset to %d (%d bits)\n", reset,
                     static_cast<int>(DtBitsRequiredToRepresent(static_cast<unsigned long>(static_cast<long>(reset)))));
    }
  }
  // 13. Reconnection needs reliable messaging.
  if (fomDataTransportTypeControl() == 1 && internalMsgReliableWhenUsingDorazad() == 0 && reconnectEnabled()) {
    QORRti::DtInfo << "Disabling RTI_reconnectEnabled; Reliable messaging must be enabled\n";
    // Done before the pause rule, so the pauses are left alone when reconnection has just been
    // turned off.
    setReconnectEnabled(false);
  }
  // 14. Reconnect pauses.
  if (reconnectEnabled() && federateReconnectPause() <= dorAzadReconnectPause()) {
    QORRti::DtInfo << "The Federate Reconnect Pause must be greater than the dorAzad Reconnect Pause.\n";
    // Read once before the setters run, since both new pauses are derived from the old value.
    int federatePause = federateReconnectPause();
    // The dorAzad pause is lowered when there is room below the federate pause: 10 and 10 become
    // 10 and 9. With a federate pause of 1 there is none, so dorAzad gets 1 and the federate pause
    // rises to 2.
    if (federatePause > 1) {
      QORRti::DtInfo("  Setting dorAzadReconnect to %d\n", federatePause - 1);
      setDorAzadReconnectPause(federatePause - 1);
    } else {
      QORRti::DtInfo("  Setting federate Reconnect to %d\n", federatePause + 1);
      QORRti::DtInfo("  Setting dorAzadReconnect to %d\n", federatePause);
      setDorAzadReconnectPause(federatePause);
      setFederateReconnectPause(federatePause + 1);
    }
  }
  // 15. Interoperability.
  if (extend13and1516interop() != 0 && enableFomBackwardsCompatibility()) {
    setEnableFomBackwardsCompatibility(false);
    QORRti::DtInfo << "Setting RTI_enableFomBackwardsCompatibility to zero.\n";
    QORRti::DtInfo << "It is not compatible with 13 / 1516 interoperability.\n";
  }
  // 16. Socket buffers.
  if (socketSendBufferSize() < 2 * maxUdpPacketSize()) {
    QORRti::DtInfo << "You should set a more appropriate socketSendBufferSize. i.e. > twice the size of your max packet"
                   << std::endl;
    // The buffer is only ever raised, to exactly twice the packet size: with packets of 9000, a
    // buffer of 15000 becomes 18000 and one of 20000 stays.
    setSocketSendBufferSize(2 * maxUdpPacketSize());
  }
  if (socketReceiveBufferSize() < 2 * maxUdpPacketSize()) {
    QORRti::DtInfo
        << "You should set a more appropriate socketReceiveBufferSize. i.e. > twice the size of your max packet"
        << std::endl;
    setSocketReceiveBufferSize(2 * maxUdpPacketSize());
  }
  // 17. and 18. Deprecated names.
  if (myEnableBigMessage != 0) {
    QORRti::DtInfo << "RTI_enableBigMessage is deprecated - use RTI_use32BitsForValueSize instead\n";
    setUse32BitsForValueSize(1);
  }
  if (myAsynchronousIO != 0 || myAsynchronousProcessMessage != 0 || myAsynchronousCallbacks != 0) {
    // If several of the old switches are set, the first match wins: callbacks, then message
    // processing, then IO. Only that one is named and decides the processing model.
    if (myAsynchronousCallbacks != 0) {
      QORRti::DtInfo << "RTI_asynchronousCallbacks is deprecated - ";
      setProcessingModel(DtAsynchronousCallbacks);
    } else if (myAsynchronousProcessMessage != 0) {
      QORRti::DtInfo << "RTI_asynchronousProcessMessage is deprecated - ";
      setProcessingModel(DtAsynchronousProcessMessage);
    } else {
      QORRti::DtInfo << "RTI_asynchronousIO is deprecated - ";
      setProcessingModel(DtAsynchronousIO);
    }
    // Finishes the sentence that the chosen branch began with "is deprecated - ", so a new branch
    // must log such a beginning as well.
    QORRti::DtInfo << "Please use RTI_processingModel to specify the synchronous/asynchronous processing model\n";
  }
  // 19. Full compliance.
  if (forceFullCompliance() != 0) {
    // Under this configuration name, the two parameters skipped in the loop may differ from their
    // compliant values without being reported.
    bool highEntityCount = myConfigurationName == theHighEntityCountPreconfiguredRidName.c_str();
    DtString list;
    for (auto const& m : myComplianceGroup) {
      if (highEntityCount &&
          (m.first == theDataDistMgmtRidName.c_str() || m.first == theSendDiscoveredClassRidName.c_str()))
        continue;
      int value = 0;
      // A parameter that cannot be read as an int counts as a mismatch. The loop only collects
      // names for the popup; it corrects nothing.
      if (!getParameter(m.first, value) || value != m.second.myCompliant) {
        list += m.first;
        list += " ";
      }
    }
    popupParameterList(
        "Full compliance has been enabled but the following full compliance parameters do not have their required "
        "settings:\n<",
        list, QORRti::DtWarn);
    // Runs here even when no reliable connections are needed, unlike the call in
    // sanityCheckReliableConnRIDParameters.
    applyLoopbackRule();
  }
  // Both checks come last because they depend on transport settings that the rules above may
  // change. This one goes first, since it can fill the UDP interface from the deprecated name and
  // the family check must see that address.
  sanityCheckReliableConnRIDParameters();
  sanityCheckAddressFamily();
}

void DtRIDParameters::sanityCheckReliableConnRIDParameters() {
  if (myMcastDevAddrString != "0.0.0.0") {
    QORRti::DtInfo << "RTI_mcastDevAddrString is deprecated - use RTI_networkInterfaceAddr instead" << std::endl;
    // The current name wins: the old value is taken over only while RTI_networkInterfaceAddr is
    // still the IPv4 wildcard.
    if (udpNetworkInterfaceAddrString() == "0.0.0.0") {
      QORRti::DtInfo << "Setting RTI_networkInterfaceAddr to value specified by RTI_mcastDevAddrString" << std::endl;
      setUdpNetworkInterfaceAddr(myMcastDevAddrString);
    } else {
      QORRti::DtWarn << "Ignoring RTI_mcastDevAddrString ( " << myMcastDevAddrString
                     << " ), RTI_networkInterfaceAddr ( " << udpNetworkInterfaceAddrString() << " ) is already set "
                     << std::endl;
    }
  }
  if (needsReliableConnections()) {
    applyLoopbackRule();
    sanityCheckTcpAddressFamily();
  }
}

void DtRIDParameters::sanityCheckAddressFamily() {
  bool tcpChecked = false;
  // If TCP is in use, the forwarder's family sets the standard for the destination too; otherwise
  // the destination's own family stands and the forwarder is not consulted.
  if (needsReliableConnections()) {
    sanityCheckTcpAddressFamily();
    tcpChecked = true;
  }
  // Skipped only when dorazad is on, internal messages are reliable and the FOM data control is 2;
  // the destination, channel and filter addresses are then left as configured.
  if (!useDorAzad() || internalMsgReliableWhenUsingDorazad() == 0 || fomDataTransportTypeControl() != 2) {
    if (tcpChecked) {
      int forwarderFamily = tcpForwarderAddr().family();
      // Must happen before the UDP check, which measures everything against the destination's
      // family. A destination left in the other family would make that check turn the UDP
      // interface away from the forwarder's family again.
      if (destAddr().family() != forwarderFamily) {
        DtString const& defaultAddr = forwarderFamily == 6 ? theDefaultIpv6DestAddr : theDefaultIpv4DestAddr;
        DtString action("Resetting destination address to default: ");
        action += defaultAddr;
        mixWarning("Destination address is ", destAddrString(), forwarderFamily, action);
        setDestAddrString(defaultAddr.c_str());
      }
    }
    sanityCheckUdpAddressFamily();
  }
}

// The forwarder's address is the fixed point here: it is never changed, and every other address
// gives way to its family. A second run finds nothing more to correct.
void DtRIDParameters::sanityCheckTcpAddressFamily() {
  int family = tcpForwarderAddr().family();
  if (otherFamilyToReset(tcpNetworkInterfaceAddr(), "RTI_tcpNetworkInterfaceAddr is ", tcpNetworkInterfaceAddrString(),
                         family, "Resetting RTI_tcpNetworkInterfaceAddr to default."))
    setParameter(theTcpNetworkInterfaceAddrRidName, anyText(family));
  resetUdpInterfaceToFamily(family);
  // A discovery address of the wrong family turns discovery off and is itself left unchanged; no
  // default address is substituted.
  if (mcastDiscoveryEnabled() && mcastDiscoveryAddr().family() != family) {
    mixWarning("RTI_mcastDiscoveryAddrString is ", mcastDiscoveryAddrString(), family,
               "Disabling multicast discovery.");
    setMcastDiscoveryEnabled(false);
  }
  if (!myForwarderGroupAddrs.empty()) {
    for (auto it = myForwarderGroupAddrs.begin(); it != myForwarderGroupAddrs.end();) {
      if (it->first.family() != family) {
        mixWarning("Forwarder group address is ", it->first.toDtString(false), family, "Removing this address.");
        // erase returns the next element, so the iterator is advanced only in the other branch;
        // doing both would skip an entry.
        it = myForwarderGroupAddrs.erase(it);
      } else {
        ++it;
      }
    }
  }
}

// Takes the destination address as the standard for the UDP interface, channel range, multicast
// filters and additional destinations, so the destination must be final before this is called.
void DtRIDParameters::sanityCheckUdpAddressFamily() {
  DtInetAddr dest = destAddr();
  int family = dest.family();
  resetUdpInterfaceToFamily(family);
  if (dataDistMgmt() != 0) {
    // Read after the family reset above, which may have replaced a loopback interface with the
    // wildcard. On loopback both ends of the channel range become the destination address, leaving
    // a range of one address.
    if (udpNetworkInterfaceAddr().isLoopback()) {
      DtString destText = dest.toDtString(false);
      setMinChannelAddr(destText.c_str());
      setMaxChannelAddr(destText.c_str());
    } else {
      struct {
        bool isMin;
        char const* subject;
        DtString const* ipv4;
        DtString const* ipv6;
      } const channels[] = {
          {true, "RTI_minChannelAddr is ", &theDefaultIpv4MinChannelAddr, &theDefaultIpv6MinChannelAddr},
          {false, "RTI_maxChannelAddr is ", &theDefaultIpv4MaxChannelAddr, &theDefaultIpv6MaxChannelAddr},
      };
      for (auto const& c : channels) {
        DtString text = c.isMin ? minChannelAddr() : maxChannelAddr();
        DtString const& defaultText = family == 4 ? *c.ipv4 : *c.ipv6;
        bool reset = false;
        // The placeholder text is tested before the value is parsed as an address, and it is
        // replaced by the family's default without a warning.
        if (text == theUseTheDefaultChannelAddrStr.c_str()) {
          reset = true;
        } else {
          DtInetAddr channel(text, DtString());
          // A wildcard of the other family is kept here, unlike in otherFamilyToReset, where it
          // leads to a silent reset.
          if (channel.family() != family && !channel.isAnyAddr()) {
            mixWarning(c.subject, text, family, "Setting to default value for expected address family.");
            reset = true;
          }
        }
        if (reset) {
          if (c.isMin) {
            setMinChannelAddr(defaultText.c_str());
          } else {
            setMaxChannelAddr(defaultText.c_str());
          }
        }
      }
    }
  }
  // Points at the member lists themselves, so clearing through the table empties the parameter's
  // own list.
  struct {
    std::vector<DtDMFilterStruct>* list;
    char const* subject;
    char const* deviceSubject;
    char const* disable;
  } const filters[] = {
      {&myObjectMulticastDefs, "Object DM multicast filter address is ",
       "Device address of object DM multicast filter address is ", "Disabling all DM object multicast filtering."},
      {&myInteractionMulticastDefs, "Interaction DM multicast filter address is ",
       "Device address of interaction multicast address is ", "Disabling all DM interaction multicast filtering."},
  };
  for (auto const& f : filters) {
    for (DtDMFilterStruct& definition : *f.list) {
      if (definition.myMulticastAddr.family() != family) {
        mixWarning(f.subject, definition.myMulticastAddr.toDtString(false), family, f.disable);
        // One filter address of the wrong family discards the whole list, including entries
        // already accepted. The break has to follow at once, because clear() invalidates both the
        // loop's iterators and the definition reference.
        f.list->clear();
        break;
      }
      // A wrong device address is milder: only this entry's interface goes back to the wildcard,
      // and the filter stays.
      if (otherFamilyToReset(definition.myNetworkInterfaceAddr, f.deviceSubject,
                             definition.myNetworkInterfaceAddr.toDtString(false), family,
                             "Resetting device address to default."))
        definition.myNetworkInterfaceAddr = DtInetAddr::inaddrAny(familyOf(family));
    }
  }
  for (auto it = myDestinationAddrs.begin(); it != myDestinationAddrs.end();) {
    if (it->family() != family) {
      mixWarning("Additional destination address is ", it->toDtString(false), family, "Removing this address.");
      // Only the mismatching destination is removed; erase supplies the next iterator, so it is
      // not advanced as well.
      it = myDestinationAddrs.erase(it);
    } else {
      ++it;
    }
  }
}

namespace {

// Every port parameter lies from 1 to 65535: a port is 16 bits, a larger number would be cut to another port,
// and 0 or less names none (issue 72).
void verifyPortRanges(DtRIDParameters const& p) {
  // All four ports are checked whether or not they are in use, so a discovery port of 0 is refused
  // even with multicast discovery off.
  struct Port {
    DtString const& name;
    int value;
  } const ports[] = {{DtRIDParameters::theUdpPortRidName, p.udpPort()},
                     {DtRIDParameters::theTcpPortRidName, p.tcpPort()},
                     {DtRIDParameters::theDistributedForwarderPortRidName, p.distributedForwarderPort()},
                     {DtRIDParameters::theMcastDiscoveryPortRidName, p.mcastDiscoveryPort()}};
  for (Port const& port : ports) {
    if (port.value >= 1 && port.value <= 65535) continue;
    DtString message(port.name);
    message += " is ";
    message += DtString(static_cast<long>(port.value));
    message += ", not a port: it must lie from 1 to 65535. Please check your RID file.";
    DT_RID_POPUP_THROW(1, message, QORRti::DtWarn);
  }
}

}  // namespace

// The map lives for one call and collects each port in turn, so a conflict message names the
// earlier claimant first.
void DtRIDParameters::verifyPortsAreUnique() const {
  // Before their uniqueness: a number past 16 bits would otherwise be taken as another port.
  verifyPortRanges(*this);
  std::map<unsigned int, DtString> ports;
  if (configureConnectionWithRid()) {
    checkPortWithName(static_cast<unsigned int>(udpPort()), "udpPort()", ports);
    // UDP and TCP have separate port spaces, so both may use the same number, and passing the
    // equal one would be refused as a duplicate. The number is still guarded through the udpPort()
    // entry: discovery on that port is reported against udpPort().
    if (tcpPort() != udpPort()) checkPortWithName(static_cast<unsigned int>(tcpPort()), "tcpPort()", ports);
    if (mcastDiscoveryEnabled())
      checkPortWithName(static_cast<unsigned int>(mcastDiscoveryPort()), "mcastDiscoveryPort()", ports);
  }
  // The variable's presence alone skips the assistant ports; its value is not looked at.
  if (DtRidGetEnv("RTI_ASSISTANT_DISABLE") == nullptr) {
    unsigned int port = 6003;
    if (char const* text = DtRidGetEnv("RTI_ASSISTANT_PORT")) {
      QORRti::DtDebug << "Found environment variable RTI_ASSISTANT_PORT = " << text << std::endl;
      unsigned long value = portFromText(text);
      // Text that gives no port leaves 6003 in place: "abc" yields 0 and "70000" is too large, so
      // both fall back to it.
      if (value >= 1 && value <= 65535) port = static_cast<unsigned int>(value);
    }
    checkPortWithName(port, "RTI_ASSISTANT_PORT", ports);
    if (char const* text = DtRidGetEnv("RTI_ASSISTANT_CLIENT_PORT")) {
      QORRti::DtDebug << "Found environment variable RTI_ASSISTANT_CLIENT_PORT = " << text << std::endl;
      unsigned long value = portFromText(text);
      if (value >= 1 && value <= 65534) port = static_cast<unsigned int>(value);
      checkPortWithName(port, "RTI_ASSISTANT_CLIENT_PORT", ports);
    }
  }
}

void DtRIDParameters::verifyIpAddresses() const {
  if (!tcpNetworkInterfaceAddr().isAnyAddr())
    verifyIpAddress(tcpNetworkInterfaceAddrString(), theTcpNetworkInterfaceAddrRidName);
  if (!udpNetworkInterfaceAddr().isAnyAddr())
    verifyIpAddress(udpNetworkInterfaceAddrString(), theUdpNetworkInterfaceAddrRidName);
  if (configureConnectionWithRid()) verifyIpAddress(destAddrString(), theDestAddrStringRidName);
  if (useDorAzad()) verifyIpAddress(tcpForwarderAddrString(), theTcpForwarderAddrRidName);
  if (mcastDiscoveryEnabled()) verifyIpAddress(mcastDiscoveryAddrString(), theMcastDiscoveryAddrStringRidName);
}

void DtRIDParameters::verifyIpAddress(DtString const& text, DtString const& name) const {
  DtInetAddr address(text, DtString());
  // Only IPv4 addresses ordered below the one built from 0x01000000 are refused, which includes
  // 0.0.0.0. An IPv6 address returns before the comparison is made.
  if (!address.isIPv4() || !(address < DtInetAddr(0x01000000u, 0u))) return;
  DtString message;
  // Without a parameter name the text reads "A configured IP address (...) is invalid."
  if (name.isEmpty()) {
    message = "A configured";
  } else {
    message = "The ";
    message += name;
  }
  message += " IP address (";
  message += text;
  message += ") is invalid.";
  DT_RID_POPUP_THROW(1, message, QORRti::DtWarn);
}
