#pragma once

// Owns one MOM object instance and its state record, and sends the instance's registration and updates.
// The MOM manager creates the publishers after the join, ticks them after every tick of the LRC and forwards
// the engine's changes and the attribute-value requests to them; all run on the thread that ticks the LRC,
// from the federate manager's post-tick. The engine's class counts they read are written by the receive
// thread only under the service-call lock, which the post-tick holds as well.

#include <QOR/qzutil/qzClock.h>

#include <cstdint>
#include <memory>

class DtAttributeHandleSet;
class DtConnectionMgr;
class DtFomClassMgr;
class DtMomSR;
class DtObjectMgr;
class DtRegion;
class DtRtiObject;

class DtMomPublisher {
 public:
  DtMomPublisher(DtConnectionMgr* connection, DtFomClassMgr* fom, DtObjectMgr* objects);
  DtMomPublisher(DtMomPublisher const&) = delete;
  DtMomPublisher& operator=(DtMomPublisher const&) = delete;
  // Takes the object out of the object manager's lists and deletes it with the state record.
  virtual ~DtMomPublisher();

  virtual bool isObject(unsigned long objectHandle) const;
  virtual bool isClass(unsigned long classHandle) const;
  // Nothing without a state record.
  virtual void sendRegister();
  virtual void resendRegister();
  virtual void forceUpdate();
  virtual void forceUpdate(DtAttributeHandleSet const& set);
  // The federate's MOM region when data distribution management is on; not owned.
  virtual void setRegion(DtRegion* region) { myRegion = region; }
  virtual DtRegion* region() const { return myRegion; }
  // The object's record in the MOM manager's save; 0 (nothing written) without object.
  virtual std::uint32_t encodedLength() const;
  virtual void encode(char* buffer) const;
  // Restores the object into the object manager's lists; on failure object and state record are gone.
  virtual bool decode(char const* buffer);
  virtual void tick() = 0;

  DtRtiObject* object() const { return momObject.get(); }
  DtMomSR* record() const { return stateRecord.get(); }

 protected:
  // Subclasses drop their own reference to the state record here.
  virtual void stateRecordDropped() {}

  DtConnectionMgr* connectionMgr;
  DtFomClassMgr* fomClassMgr;
  DtObjectMgr* objectMgr;
  std::unique_ptr<DtRtiObject> momObject;
  std::unique_ptr<DtMomSR> stateRecord;
  QORRti::DtClock clock;

 private:
  DtRegion* myRegion = nullptr;
};
