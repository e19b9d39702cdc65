#pragma once

#include <RTI.hh>

class DtRtiAmbassadorBaseImplementor;
namespace QORHla13 {
class DtRtiAmbObserverList;
}

// The plain functions liblrc13 exports beside its ambassador.

// The implementor held in the ambassador's private data cell (null before its creator returned).
DtRtiAmbassadorBaseImplementor* DtRtiPrivateDataImplementor(RTI::RTIambassador* ambassador);
// The observers that implementor tells of every service the federate calls (the MOM's is "MOM Observer");
// null when the ambassador has no implementor.
QORHla13::DtRtiAmbObserverList* DtRtiPrivateDataObservers(RTI::RTIambassador* ambassador);
// The descriptor a federate can poll before calling tick: with which non-zero the reliable connection's, with 0 the
// best-effort connection's, -1 when that connection does not exist; with the asynchronous connection manager's
// threads running, the one that signals received work. RTIinternalError without a connection manager.
int DtReadFileDescriptor(RTI::RTIambassador* ambassador, unsigned int which);
int DtReadFileDescriptor(RTI::RTIambassador* ambassador);
int RtReadFileDescriptor(RTI::RTIambassador* ambassador);
// Sets the process-wide notify level; the ambassador is not used and may be null.
void setRtiNotifyLevel(RTI::RTIambassador* ambassador, int level);
