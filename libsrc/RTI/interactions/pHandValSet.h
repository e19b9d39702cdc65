#pragma once

#include "lrcGeneration.h"

// The engine's view of one interaction's parameters: a thin, non-owning wrapper around a parameter map
// (typically the federate's, or the one about to be delivered) that addresses parameters by position and by
// engine handle and carries the interaction's channel, transport and order.

#include <RTI/Handle.h>
#include <RTI/VariableLengthData.h>

#include <map>

#include "wireOrder.h"

class DtInteractionClassInfo;

class DtPhvps {
 public:
  using Map = std::map<QORApi::ParameterHandle, QORApi::VariableLengthData>;
  using WireEntries = DtWireOrder<Map>::Entries;

  // A null map only earns a warning; no operation of such a set may be used.
  explicit DtPhvps(Map* parameters);
  // Prohibited: a set must always wrap a map (the process ends).
  DtPhvps();
  DtPhvps(DtPhvps const&) = delete;
  DtPhvps& operator=(DtPhvps const&) = delete;
  virtual ~DtPhvps();

  virtual unsigned int size() const;
  // Past the end: 0, 0 and null with length 0.
  virtual unsigned long getHandle(unsigned int position) const;
  virtual unsigned int getValueLength(unsigned int position) const;
  // Copies the whole value into the buffer, which holds at least getValueLength bytes. Past the end it writes
  // neither the buffer nor the length.
  virtual void getValue(unsigned int position, char* buffer, unsigned int& length) const;
  virtual char const* getValuePointer(unsigned int position, unsigned int& length) const;
  virtual unsigned long getTransportType() const { return myTransportType; }
  virtual unsigned long getOrderType() const { return myOrderType; }
  virtual void print(DtInteractionClassInfo const* interactionClass) const;
  // Inserts or replaces, copying the bytes.
  virtual void add(unsigned long handle, void const* bytes, unsigned int length);
  // Inserts or replaces, referring to the caller's bytes, which must outlive the use of the map.
  virtual void addPointer(unsigned long handle, void const* bytes, unsigned int length);
  virtual void remove(unsigned long handle);
  // Copies the other set's parameter at the position here and erases it there; the position then names the
  // other set's next parameter. Past the end nothing happens.
  virtual void moveFrom(DtPhvps& other, unsigned int& position);
  virtual void empty();
  virtual unsigned int start() const { return 0; }
  virtual bool valid(unsigned int position) const { return position < size(); }
  virtual unsigned int next(unsigned int position) const { return position + 1; }
  virtual Map::const_iterator getConstIterator(unsigned int position) const;
  virtual Map::iterator getIterator(unsigned int position);
  virtual void print() const;
  virtual Map* getImplementation() const { return myParameters; }
  virtual void setChannel(unsigned long channel) { myChannel = channel; }
  virtual unsigned long channel() const { return myChannel; }
  virtual void setTransportType(unsigned long type) { myTransportType = type; }
  virtual unsigned long transportType() const { return myTransportType; }
  virtual void setOrderType(unsigned long type) { myOrderType = type; }
  virtual unsigned long orderType() const { return myOrderType; }

  // The entries in the order they are sent, where the federate's set has one of its own (the HLA 1.3 set keeps
  // its order and may name a handle twice); the map then holds the same handles. Not owned; null: the map's order.
  void setWireOrder(WireEntries const* entries) { myWireOrder = entries; }
  WireEntries const* wireOrder() const { return myWireOrder; }

  static void setDefaultChannel(unsigned long channel) { theDefaultChannel = channel; }
  static unsigned long defaultChannel() { return theDefaultChannel; }

 private:
  unsigned long myChannel;
  Map* myParameters;
  unsigned long myTransportType;
  unsigned long myOrderType;
  WireEntries const* myWireOrder = nullptr;

  static unsigned long theDefaultChannel;
};
