#pragma once

// Kind 249: the lightweight connections (no dorazad, UDP only) on which the sender has local federates.
// Irregular layout: after the fixed part three parallel arrays of N elements (UDP address, its family, UDP port;
// 22 bytes an element) and two text lists (names, owner hosts).

#include <QOR/assistant/assistantMsgTable.h>
#include <QOR/assistant/connectionAndConfiguration.h>

// clang-format off
inline constexpr DtAssistantField theAssistantLightweightInfoFields[] = {
    {"LightweightMemoryPeriod", DtAssistantWire::U16, 16, 0, nullptr},
    {"LightweightConnCount", DtAssistantWire::U16, 18, 0, nullptr},
    {"LightweightNamesSize", DtAssistantWire::U16, 20, 0, nullptr},
    {"OwnerHostSize", DtAssistantWire::U16, 22, 0, nullptr},
};
// clang-format on
inline constexpr DtAssistantMsgLayout theAssistantLightweightInfoLayout = {"DtAssistantLightweightInfoMsg", 24,
                                                                           theAssistantLightweightInfoFields, 4};

// The fixed part; the arrays and the lists follow it.
struct DtNetAssistantLightweightInfoMsg {
  DtNetAssistantMsgHeader header;
  QORRti::DtNetU16 lightweightMemoryPeriod;
  QORRti::DtNetU16 lightweightConnCount;
  QORRti::DtNetU16 lightweightNamesSize;
  QORRti::DtNetU16 ownerHostSize;
};
static_assert(sizeof(DtNetAssistantLightweightInfoMsg) == theAssistantLightweightInfoLayout.minSize,
              "the net struct is the fixed part");

class DtAssistantLightweightInfoMsg : public DtAssistantTableMsg {
  DT_ASSISTANT_TABLE_MSG(DtAssistantLightweightInfoMsg, DtAssistantLightweightInfoMsgKind,
                         theAssistantLightweightInfoLayout)

  // Rewrites every element and both lists from every connection of the record; with none, the lists are left as
  // they are. More than 65535 connections, a list longer than 65534 characters or a text containing ";" is
  // refused (DtException), the message left as it was.
  virtual void setLightweightConns(DtRtiConnectionAndConfiguration const& record);
  // Adds every connection to the record, with the given address as its UDP interface.
  virtual void getLightweightConns(DtRtiConnectionAndConfiguration& record,
                                   QORRti::DtInetAddr const& interfaceAddr) const;
  virtual unsigned int lightweightMemoryPeriod() const { return static_cast<unsigned int>(fieldValue(0)); }
  // Seconds; a longer period than 65535 is sent as 65535, with a warning (issue 35).
  virtual void setLightweightMemoryPeriod(unsigned int seconds);
  virtual DtNetAssistantLightweightInfoMsg* netAssistantLightweightInfoMsg() {
    return reinterpret_cast<DtNetAssistantLightweightInfoMsg*>(netRep());
  }
  virtual DtNetAssistantLightweightInfoMsg const* netAssistantLightweightInfoMsg() const {
    return reinterpret_cast<DtNetAssistantLightweightInfoMsg const*>(netRep());
  }
  // The count and size fields alone: no bytes move. Values beyond 16 bits are refused (DtException).
  virtual void setLightweightConnCount(unsigned int n) { setFieldValue(1, n); }
  virtual unsigned int lightweightConnCount() const { return static_cast<unsigned int>(fieldValue(1)); }
  virtual void setLightweightNamesSize(unsigned int n) { setFieldValue(2, n); }
  virtual unsigned int lightweightNamesSize() const { return static_cast<unsigned int>(fieldValue(2)); }
  virtual void setOwnerHostSize(unsigned int n) { setFieldValue(3, n); }
  virtual unsigned int ownerHostSize() const { return static_cast<unsigned int>(fieldValue(3)); }

#define DT_ASSISTANT_LIGHTWEIGHT_PTR(name, region)               \
  virtual char const* name() const { return regionPtr(region); } \
  virtual char* name() { return const_cast<char*>(regionPtr(region)); }
  DT_ASSISTANT_LIGHTWEIGHT_PTR(lightweightUdpAddrsPtr, 0)
  DT_ASSISTANT_LIGHTWEIGHT_PTR(addressFamiliesPtr, 1)
  DT_ASSISTANT_LIGHTWEIGHT_PTR(lightweightPortsPtr, 2)
  DT_ASSISTANT_LIGHTWEIGHT_PTR(lightweightNamesPtr, 3)
  DT_ASSISTANT_LIGHTWEIGHT_PTR(ownerHostsPtr, 4)
#undef DT_ASSISTANT_LIGHTWEIGHT_PTR

  // The elements and lists that the count and sizes describe lie before the trailer.
  bool wellFormed(QORRti::DtString& why) const override;
  // Prints nothing: the connections show where the receiver files them.
  void printData() const override {}

 private:
  // Offset of region r: 0-2 the arrays, 3-4 the lists, 5 their end.
  unsigned long regionOffset(int r) const;
  char const* regionPtr(int r) const;
};
