#pragma once

#include <QOR/qzutil/qzString.h>

// Enters the service call and leaves it on every path out of a service's bracket, exceptions of any kind
// included, so that the service-call lock of models 2 and 3 never stays taken. Entering may fail (no
// connection, and the late attempt to complete it failed too): then there is nothing to leave. One form for
// the implementor of every API generation.
template <class Implementor>
class DtServiceCall {
 public:
  DtServiceCall(Implementor& implementor, QORRti::DtString const& name)
      : myImplementor(implementor), myName(name), myLocked(implementor.enterServiceCall(name)) {}
  ~DtServiceCall() {
    try {
      myImplementor.exitServiceCall(myName);
    } catch (...) {
      // The connection went away inside the service (a forced resignation); there is no call left to leave.
    }
  }
  DtServiceCall(DtServiceCall const&) = delete;
  DtServiceCall& operator=(DtServiceCall const&) = delete;
  bool locked() const { return myLocked; }

 private:
  Implementor& myImplementor;
  QORRti::DtString const& myName;
  bool myLocked;
};
