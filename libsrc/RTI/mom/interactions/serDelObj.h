#pragma once

#include "lrcGeneration.h"

// HLAdeleteObjectInstance: a managing federate makes a federate delete an object instance, at a time stamp when one
// came. The tag views the received set. A time stamp is held as it came; one that does not decode makes the
// performer delete in receive order.

#include <RTI/VariableLengthData.h>

#include "mInteraction.h"
#include "momHeldTime.h"

namespace QOR_API_NAMESPACE {
class LogicalTime;
}  // namespace QOR_API_NAMESPACE

class DtMomInterCbMgr;

class DtDeleteObjectInstanceInteraction : public DtMomInteraction {
 public:
  static char const* const theInteractionName;
  using Callback = void (*)(DtDeleteObjectInstanceInteraction const&, void*);

  DtDeleteObjectInstanceInteraction();
  DtDeleteObjectInstanceInteraction(DtDeleteObjectInstanceInteraction const& other);
  DtDeleteObjectInstanceInteraction& operator=(DtDeleteObjectInstanceInteraction const& other);
  ~DtDeleteObjectInstanceInteraction() override;

  static DtMomInteraction* create();
  // Nothing when the manager's FOM lacks the class.
  static void addCallback(DtMomInterCbMgr* manager, Callback func, void* usr);
  // QORApi::NameNotFound when the manager's FOM lacks the class.
  static void removeCallback(DtMomInterCbMgr* manager, Callback func, void* usr);

  DtPhvps* phvps() override;
  bool setFromPhvps(DtPhvps const& set) override;

  virtual unsigned long instance() const { return myInstance; }
  virtual void setInstance(unsigned long value) {
    myInstance = value;
    myInstanceReceived = true;
  }
  virtual QORApi::VariableLengthData const& tag() const { return myTag; }
  virtual QORApi::VariableLengthData& tag() { return myTag; }
  virtual void setTag(QORApi::VariableLengthData const& value) {
    myTag = value;
    myTagReceived = true;
  }
  // False when none is held or the held bytes are no time of the caller's type.
  virtual bool getFedtime(QORApi::LogicalTime& value) const;
  virtual void setFedtime(QORApi::LogicalTime const& value);
  virtual bool fedTimeReceived() const { return myTimeReceived; }

  virtual void encodeInstance(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter);
  virtual void decodeInstance(DtMomInteraction* target, DtPhvps const& set, int index);
  virtual void encodeTag(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter);
  virtual void decodeTag(DtMomInteraction* target, DtPhvps const& set, int index);
  virtual void encodeFedtime(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter);
  virtual void decodeFedtime(DtMomInteraction* target, DtPhvps const& set, int index);

 private:
  unsigned long myInstance = 0;
  QORApi::VariableLengthData myTag;
  // Received as soon as one came, whatever its bytes.
  DtMomHeldTime myHeldTime;
  bool myInstanceReceived = false;
  bool myTagReceived = false;
  bool myTimeReceived = false;
  char const* myInstanceName = "HLAobjectInstance";
  char const* myTagName = "HLAtag";
  char const* myTimeName = "HLAtimeStamp";
};
