/*
 * Builds the parameter list of the federate request message and stores its federation name. The
 * connection parameters go in first, then the handle, the name's count and the name's characters.
 * Pointers to the parameters are kept as fields, so addAllParameters has to run before
 * setFederationName uses them.
 */
#include <QOR/assistant/assistantFederateReqMsg.h>

void DtAssistantConnectionBlock::addTo(DtAssistantTemplateMsg& msg) {
  msg.addParameter(tcpAddressFamily = new DtAssistantU32Param(TcpAddressFamilyName));
  msg.addParameter(udpAddressFamily = new DtAssistantU32Param(UdpAddressFamilyName));
  // An address parameter is built on its family parameter, so the families must be created first;
  // both UDP addresses share one.
  msg.addParameter(tcpAddress = new DtAssistantAddrParam(TcpAddressName, tcpAddressFamily));
  msg.addParameter(udpAddress = new DtAssistantAddrParam(UdpAddressName, udpAddressFamily));
  msg.addParameter(udpIfAddress = new DtAssistantAddrParam(UdpIfAddressName, udpAddressFamily));
  msg.addParameter(udpPort = new DtAssistantU16Param(UdpPortName));
  msg.addParameter(tcpPort = new DtAssistantU16Param(TcpPortName));
  msg.addParameter(forwarderPort = new DtAssistantU16Param(ForwarderPortName));
  msg.addParameter(useDorazad = new DtAssistantU8Param(UseDorazadName));
  msg.addParameter(pad1 = new DtAssistantU8Param(Pad1Name));
}

void DtAssistantFederateReqMsg::addAllParameters() {
  myBlock.addTo(*this);
  addParameter(myHandle = new DtAssistantU32Param(FederateHandleName));
  addParameter(myNameSize = new DtAssistantCountParam(FederationNameSizeName));
  addParameter(myName = new DtAssistantCharArrayParam(FederationNameName, myNameSize));
}

DtAssistantFederateReqMsg::~DtAssistantFederateReqMsg() = default;

void DtAssistantFederateReqMsg::setFederationName(char const* text, unsigned int n, DtResizeArrayFlag resize) {
  if (n == 0 || !text) {
    setText(*myName, QORRti::DtString(), resize);
    return;
  }
  // The count includes a closing NUL: "abc" with n 3 gives 4, while "abc\0" with n 4 stays 4.
  unsigned long stored = n + (text[n - 1] == '\0' ? 0 : 1);
  if (resize == 1) resizeCount(*myNameSize, stored);
  myName->setParams(text, n);
}
