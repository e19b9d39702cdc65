#pragma once

// Kind 247: one assistant asks another which of its local federates of an RTI connection carry a federation name
// and a federate handle (handle 0: every local federate of that federation; no name: every local federate).
// Parameter-based, between assistants only. The connection block (bytes 16-79) names the connection; the
// federate information response (kind 246) has the same block in the same place.

#include <QOR/assistant/assistantTemplateMsg.h>

// The ten parameters of the connection block and their accessors. TcpAddress is read with TcpAddressFamily;
// UdpAddress and UdpIfAddress share UdpAddressFamily, so the one set last decides how both are read.
class DtAssistantConnectionBlock {
 public:
  static constexpr char const* TcpAddressFamilyName = "TcpAddressFamily";
  static constexpr char const* UdpAddressFamilyName = "UdpAddressFamily";
  static constexpr char const* TcpAddressName = "TcpAddress";
  static constexpr char const* UdpAddressName = "UdpAddress";
  static constexpr char const* UdpIfAddressName = "UdpIfAddress";
  static constexpr char const* UdpPortName = "UdpPort";
  static constexpr char const* TcpPortName = "TcpPort";
  static constexpr char const* ForwarderPortName = "ForwarderPort";
  static constexpr char const* UseDorazadName = "UseDorazad";
  static constexpr char const* Pad1Name = "Pad1";

  // Adds the ten parameters to the message's chain (first, behind the header).
  void addTo(DtAssistantTemplateMsg& msg);

  DtAssistantU32Param* tcpAddressFamily = nullptr;
  DtAssistantU32Param* udpAddressFamily = nullptr;
  DtAssistantAddrParam* tcpAddress = nullptr;
  DtAssistantAddrParam* udpAddress = nullptr;
  DtAssistantAddrParam* udpIfAddress = nullptr;
  DtAssistantU16Param* udpPort = nullptr;
  DtAssistantU16Param* tcpPort = nullptr;
  DtAssistantU16Param* forwarderPort = nullptr;
  DtAssistantU8Param* useDorazad = nullptr;
  DtAssistantU8Param* pad1 = nullptr;
};

#define DT_ASSISTANT_CONNECTION_BLOCK_ACCESSORS(block)                                      \
  void setTcpAddressFamily(unsigned int f) { block.tcpAddressFamily->setParam(f); }         \
  unsigned int getTcpAddressFamily() const { return block.tcpAddressFamily->param(); }      \
  void setUdpAddressFamily(unsigned int f) { block.udpAddressFamily->setParam(f); }         \
  unsigned int getUdpAddressFamily() const { return block.udpAddressFamily->param(); }      \
  void setTcpAddress(QORRti::DtInetAddr const& a) { block.tcpAddress->setParamRef(a); }     \
  QORRti::DtInetAddr getTcpAddress() const { return block.tcpAddress->address(); }          \
  void getTcpAddress(QORRti::DtInetAddr& a) const { block.tcpAddress->getParam(a); }        \
  void setUdpAddress(QORRti::DtInetAddr const& a) { block.udpAddress->setParamRef(a); }     \
  QORRti::DtInetAddr getUdpAddress() const { return block.udpAddress->address(); }          \
  void getUdpAddress(QORRti::DtInetAddr& a) const { block.udpAddress->getParam(a); }        \
  void setUdpIfAddress(QORRti::DtInetAddr const& a) { block.udpIfAddress->setParamRef(a); } \
  QORRti::DtInetAddr getUdpIfAddress() const { return block.udpIfAddress->address(); }      \
  void getUdpIfAddress(QORRti::DtInetAddr& a) const { block.udpIfAddress->getParam(a); }    \
  void setUdpPort(unsigned short p) { block.udpPort->setParam(p); }                         \
  unsigned short getUdpPort() const { return block.udpPort->param(); }                      \
  void setTcpPort(unsigned short p) { block.tcpPort->setParam(p); }                         \
  unsigned short getTcpPort() const { return block.tcpPort->param(); }                      \
  void setForwarderPort(unsigned short p) { block.forwarderPort->setParam(p); }             \
  unsigned short getForwarderPort() const { return block.forwarderPort->param(); }          \
  void setUseDorazad(bool on) { block.useDorazad->setParam(on ? 1 : 0); }                   \
  bool getUseDorazad() const { return block.useDorazad->param() != 0; }                     \
  void setPad1(unsigned char v) { block.pad1->setParam(v); }                                \
  unsigned char getPad1() const { return block.pad1->param(); }

class DtAssistantFederateReqMsg : public DtAssistantTemplateMsg {
  DT_ASSISTANT_TEMPLATE_MSG(DtAssistantFederateReqMsg, DtAssistantFederateReqMsgKind)

  ~DtAssistantFederateReqMsg() override;

  static constexpr char const* FederateHandleName = "FederateHandle";
  static constexpr char const* FederationNameSizeName = "FederationNameSize";
  static constexpr char const* FederationNameName = "FederationName";

  DT_ASSISTANT_CONNECTION_BLOCK_ACCESSORS(myBlock)

  void setFederateHandle(unsigned int h) { myHandle->setParam(h); }
  unsigned int getFederateHandle() const { return myHandle->param(); }
  // The count alone: no bytes move.
  void setFederationNameSize(unsigned short n) { myNameSize->setParam(n); }
  unsigned short getFederationNameSize() const { return myNameSize->param(); }
  // The name field is sized by the name setters only.
  void reserveSpaceForFederationNameSize(unsigned int) {}
  // Resize flag 1 sizes the field to the name and its NUL; any other value writes only when the name fits.
  // A name longer than 65534 characters is refused (DtException).
  void setFederationName(QORRti::DtString const& name, DtResizeArrayFlag resize) { setText(*myName, name, resize); }
  // n bytes of text (a NUL is added when the last is not one); n = 0 is the empty name.
  void setFederationName(char const* text, unsigned int n, DtResizeArrayFlag resize);
  void getFederationName(QORRti::DtString& name) const { myName->getParams(name); }
  unsigned int getFederationName(char* out) const { return myName->getParams(out); }

 private:
  DtAssistantConnectionBlock myBlock;
  DtAssistantU32Param* myHandle = nullptr;
  DtAssistantCountParam* myNameSize = nullptr;
  DtAssistantCharArrayParam* myName = nullptr;
};
