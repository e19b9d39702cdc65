#pragma once

#include <vector>

#include "messageFilter.h"

class DtDorAzadTrackingFilter;

// dorazad-only messages go to the dorazad's connection alone; federate-only messages never reach it.
class DtFedexMsgFilter : public DtMessageFilter {
 public:
  enum DtFedexMsgDest { FedexMsgToDorAzad = 0, FedexMsgToFederate = 1 };
  explicit DtFedexMsgFilter(DtDorAzadTrackingFilter const* monitor);
  void doFilter(DtTcpMsgSocket* source, DtSocketMap const& all, DtSocketMap& destinations, char* msg,
                unsigned long length) override;
  // Files the kind as dorazad-only or federate-only; another destination files nothing.
  virtual void setMsgDestination(DtFedexMsgDest dest, DtRtiMsgKind kind);
  void setMonitor(DtDorAzadTrackingFilter const* monitor) { myMonitor = monitor; }

 private:
  DtDorAzadTrackingFilter const* myMonitor;
  std::vector<bool> myDorAzadOnly;
  std::vector<bool> myFederateOnly;
};

// Applies what a connecting component announces in its connect confirmation to its connection.
class DtConnectConfirmFilter : public DtMessageFilter {
 public:
  explicit DtConnectConfirmFilter(DtRtiMsgForwarder* forwarder);
  void doFilter(DtTcpMsgSocket* source, DtSocketMap const& all, DtSocketMap& destinations, char* msg,
                unsigned long length) override;
  // Gives the connection's record the process the confirmation names and switches the socket's compression and
  // bundling as it asks.
  virtual void handleConnectConfirmMsg(DtTcpMsgSocket* source, char const* msg, unsigned long length);

 private:
  DtRtiMsgForwarder* myForwarder;
};
