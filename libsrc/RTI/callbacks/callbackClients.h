#pragma once

#include <cstdint>
#include <string>

// What the callback queue and the printers reach of the federate they serve, through an interface declared here
// and implemented by the federate manager: the callback layer names no manager above it.

class DtConnectionMgr;
class DtFomClassMgr;
class DtObjectClassInfo;
class DtObjectMgr;

// The time callbacks whose way to the federate the time manager follows.
enum class DtTimeCallback { regulationEnabled, constrainedEnabled, grant };

// What a look-up of an object finds: no object manager, an object not known here, or a known one.
enum class DtObjectLookup { noObjects, unknown, known };

class DtCallbackOwner {
 public:
  // The joined federation's handle, which a captured callback is stamped with.
  virtual unsigned long fedExHandle() const = 0;
  // The connection manager, whose time factory copies a captured callback's time.
  virtual DtConnectionMgr* connectMgr() const = 0;
  virtual DtFomClassMgr* fom() const = 0;
  // The object manager, null until the join made it: the printers' object callbacks wait for it.
  virtual DtObjectMgr* objMgr() const = 0;
  // A known object's name (null when it has none) and actual class, by which the printers name it and its
  // attributes.
  virtual DtObjectLookup knownObject(std::uint64_t object, char const*& name,
                                     DtObjectClassInfo*& actualClass) const = 0;
  // Takes the notice that the federate was removed, for the connection loss that tells of it.
  virtual bool takeRemovalNotice() = 0;
  virtual std::string const& forcedResignation() const = 0;
  // A time callback captured for the federate's thread reached the federate there.
  virtual void timeCallbackDelivered(DtTimeCallback which) = 0;

 protected:
  ~DtCallbackOwner() = default;
};
