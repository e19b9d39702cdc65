/*
 * Declares the processor that holds a dorazad's request until all those asked have granted it or
 * one has denied it. It owns one filter for the LAN chain and two for the out chain, which call
 * back into its public methods. Those methods share the set of local ids, the map of held requests
 * and the granted id, so a change to one of them must keep the others in step.
 */
#pragma once

#include <map>
#include <memory>
#include <set>
#include <vector>

#include "dorAzadConnectionFilter.h"
#include "processorFilter.h"

// Relays an dorazad's handshake through the forwarder network and answers it with one verdict, so that one
// dorazad serves the network: granted when no other forwarder and no other dorazad of this LAN objects.
class DtDorAzadHandshakeProcessor {
 public:
  // One request awaiting its verdict. It is answered and erased once both outstanding lists are
  // empty or a denial arrives.
  struct PendingRequest {
    // Starts as granted, so a request that meets no objection needs no further change before it is
    // answered.
    DtDorAzadHandshakeMsg::DtHandshakeStatus myStatus = DtDorAzadHandshakeMsg::HsResponseGranted;
    unsigned long mySourceHandle = 0;
    unsigned long myDestinationHandle = 0;
    // Where the verdict goes: this node's own address for a request from the LAN, else the
    // neighbour that relayed it.
    DtAddrPort myRequester;
    // Neighbours that have not granted yet, by address.
    std::vector<DtAddrPort> myOutstanding;
    // Local dorazads that have not granted yet, by connection handle.
    std::set<unsigned int> myOutstandingLocal;
  };
  using DtDorAzadHandshakeFilter = DtKindFilter<DtDorAzadHandshakeProcessor, DtDorAzadHandshakeMsg>;

  explicit DtDorAzadHandshakeProcessor(std::shared_ptr<DtForwarderNode> const& node);
  virtual ~DtDorAzadHandshakeProcessor();
  // Not copyable, because the node holds this object's address for its callbacks.
  DtDorAzadHandshakeProcessor(DtDorAzadHandshakeProcessor const&) = delete;
  DtDorAzadHandshakeProcessor& operator=(DtDorAzadHandshakeProcessor const&) = delete;

  virtual bool gotMsgToLanPort(DtAddrPort const& source, DtDorAzadHandshakeMsg const& msg);
  virtual bool gotMsgToOutPort(DtAddrPort const& source, DtDorAzadHandshakeMsg const& msg);
  virtual bool gotDorAzadConnect(DtAddrPort const& source, DtDorAzadConnectMsg const& msg);
  virtual bool gotDorAzadDisconnect(DtAddrPort const& source, DtDorAzadDisconnectMsg const& msg);
  virtual bool processExecHandshakeDestinations(DtAddrPort const& source, std::vector<DtAddrPort>& destinations);
  virtual bool ignoreExecHandshakeDestinations(DtAddrPort const& source, std::vector<DtAddrPort>& destinations);
  virtual bool ignoreExecConnectDestinations(DtAddrPort const& source, std::vector<DtAddrPort>& destinations);
  virtual bool isLocalGroupMember(DtAddrPort const& node) const;
  virtual DtAddrPort locateGroupPortal(DtAddrPort const& node) const;
  virtual DtAddrPort localNodeAddress() const;
  virtual int lostConnection(QORRti::DtString const& name, QORRti::DtString const& host, unsigned id,
                             DtForwarderPort::AddressPair const& addresses);
  virtual void sendResponseMsg(DtDorAzadHandshakeMsg::DtHandshakeStatus status, unsigned long sourceHandle, unsigned long destinationHandle,
                               QORRti::DtString const& host, bool fullyCompliant, DtAddrPort const* destination);
  virtual bool processInToOutMsg(DtAddrPort const& source, DtDorAzadHandshakeMsg const& msg);
  virtual bool processLanToOutMsg(DtAddrPort const& source, DtDorAzadHandshakeMsg const& msg);

  std::set<unsigned int> const& localDorAzadIds() const { return myLocalIds; }
  std::map<unsigned int, PendingRequest> const& pendingRequests() const { return myPending; }
  // False also while a local dorazad serves alone, granted without any other forwarder being
  // asked.
  bool grantedDorAzadKnown() const { return myGrantedKnown; }

 private:
  // Plain function for the ports' callback lists; the last argument carries the object to call.
  static int lostCb(QORRti::DtString const&, QORRti::DtString const&, unsigned, DtForwarderPort::AddressPair const&,
                    void*);
  void respond(DtDorAzadHandshakeMsg::DtHandshakeStatus status, DtDorAzadHandshakeMsg const& msg, DtAddrPort const& to);
  bool isComplete(PendingRequest const& p) const;
  // Keeps a relayed request until the outstanding destinations and the local dorazads answer.
  void holdRequest(unsigned int key, DtDorAzadHandshakeMsg const& msg, DtAddrPort const& source,
                   std::vector<DtAddrPort> const& outstanding);
  void removeLocalId(unsigned long handle);
  // An answer to a relayed request: from a neighbour (the LAN chain) or from a dorazad of this LAN.
  void takeAnswer(DtAddrPort const& source, DtDorAzadHandshakeMsg const& msg, bool fromLan);

  // Shared ownership keeps the node alive until the destructor has unregistered from it.
  std::shared_ptr<DtForwarderNode> myNode;
  std::unique_ptr<DtDorAzadHandshakeFilter> myLanFilter;
  std::unique_ptr<DtDorAzadHandshakeFilter> myOutFilter;
  std::unique_ptr<DtDorAzadConnectionFilter<DtDorAzadHandshakeProcessor>> myConnectionFilter;
  // Dorazads of this LAN that have asked and were not refused, whether granted or still waiting.
  // Entries go on denial or disconnect.
  std::set<unsigned int> myLocalIds;
  // Keyed by the source handle of the request, narrowed to unsigned int.
  std::map<unsigned int, PendingRequest> myPending;
  // Meaningful only while myGrantedKnown is true; both are set and cleared together.
  unsigned long myGrantedId = 0;
  bool myGrantedKnown = false;
};
