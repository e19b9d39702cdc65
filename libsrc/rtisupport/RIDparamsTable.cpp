// The parameter table: constants, records, registration, typed access and the named accessors.

#include <QOR/qzutil/qzPrint.h>
#include <QOR/wix/wixEnvironment.h>

#include <cstdio>

#include "RIDparamsPrivate.h"

using QORRti::DtString;

// Builds the parameter table from one list of rows: RIDparamsTable.h is included several times,
// and RID_ROW is defined anew to turn each row into a name constant, a registration, a cache fill
// or an accessor pair. registerParameters creates a heap variable per row and gives its pointer
// both to a record in a typed map and to myEnvironment. Access by name searches the int, float or
// string map that the argument type selects. Named getters remember the record's position in
// myCache, so registration must come first, and fillAccessorCaches before several threads read.
DtString const DtRIDParameters::theOptionalServicesGroupName("Services");
DtString const DtRIDParameters::theServiceImplGroupName("Service Implementation");
DtString const DtRIDParameters::theFaultToleranceGroupName("Fault Tolerance");
DtString const DtRIDParameters::theMessageThrottlingGroupName("Message Throttling");
DtString const DtRIDParameters::theAdvanceConnectionGroupName("Advance Connection");
DtString const DtRIDParameters::theHlaGroupName("HLA");
DtString const DtRIDParameters::theDiagnosticGroupName("Diagnostic Output");
DtString const DtRIDParameters::theAsynchGroupName("Processing Model");
DtString const DtRIDParameters::theAssistantGroupName("Steward");
DtString const DtRIDParameters::theAdvancedNetworkingGroupName("Network");
DtString const DtRIDParameters::theMomGroupName("Management Object Model");
DtString const DtRIDParameters::theBundlingGroupName("Bundling");
DtString const DtRIDParameters::theDdmGroupName("Data Distribution Management");
DtString const DtRIDParameters::theFomGroupName("FOM");
DtString const DtRIDParameters::theCommunicationsGroupName("Communications Configuration");
DtString const DtRIDParameters::theForwarderGroupName("Forwarder");
DtString const DtRIDParameters::theNameReservationGroupName("Name Reservation");
DtString const DtRIDParameters::theSharedMemoryGroupName("Shared Memory");
DtString const DtRIDParameters::theMulticastDiscoveryGroupName("Multicast Discovery");
DtString const DtRIDParameters::theAdvisoriesGroupName("Advisories");
DtString const DtRIDParameters::theRtiScopeGroupName("RTIscope");
DtString const DtRIDParameters::theSaveRestoreGroupName("Save and Restore");

// Columns as used in this source: T is the value kind (Int, Float or String), C the name constant
// and the stem of the cache index, R the RID variable's text, L the label, D the default, E
// whether it is editable, G the range text, P the parent label, K the accessor kind, GET and SET
// the accessor names. Each inclusion needs its own RID_ROW, undefined again afterwards so that the
// next one can differ.
#define RID_ROW(T, C, R, L, D, E, G, P, K, GET, SET) DtString const DtRIDParameters::C(R);
#include <QOR/rtisupport/RIDparamsTable.h>
#undef RID_ROW
// These seven names have no table row here. registerParameters binds them straight to data members
// and makes no record for them.
DtString const DtRIDParameters::theMaxObjectsPerFederateRidName("RTI_maxObjectsPerFederate");
DtString const DtRIDParameters::theTransmitLaggardLBTSRidName("RTI_transmitLaggardLBTS");
DtString const DtRIDParameters::theEnableBigMessageRidName("RTI_enableBigMessage");
DtString const DtRIDParameters::theAsynchronousIORidName("RTI_asynchronousIO");
DtString const DtRIDParameters::theAsynchronousProcessMessageRidName("RTI_asynchronousProcessMessage");
DtString const DtRIDParameters::theAsynchronousCallbacksRidName("RTI_asynchronousCallbacks");
DtString const DtRIDParameters::theMcastDevAddrStringRidName("RTI_mcastDevAddrString");

DtString const DtRIDParameters::theDefaultIpv4DestAddr("229.7.7.7");
DtString const DtRIDParameters::theDefaultIpv6DestAddr("ff12::2:1");
DtString const DtRIDParameters::theDefaultIpv4MinChannelAddr("224.0.1.0");
DtString const DtRIDParameters::theDefaultIpv4MaxChannelAddr("239.255.255.255");
DtString const DtRIDParameters::theDefaultIpv6MinChannelAddr("ff12::3:1");
DtString const DtRIDParameters::theDefaultIpv6MaxChannelAddr("ff12::3:ffff");
DtString const DtRIDParameters::theUseTheDefaultChannelAddrStr("UseDefaultChannelAddr");
DtString const DtRIDParameters::theStandardPreconfiguredRidName("Standard");
DtString const DtRIDParameters::theStandardWithLoggingPreconfiguredRidName("Standard (with Logging)");
DtString const DtRIDParameters::theHighEntityCountPreconfiguredRidName("High Entity Count");

int const DtRIDParameters::theMaxObjectsPerFederateLimit = 16777215;
int const DtRIDParameters::theMaxNumFederatesLimit = 65535;

int DtRIDParameters::maxObjectsPerFederateLimit() { return theMaxObjectsPerFederateLimit; }
int DtRIDParameters::maxNumFederatesLimit() { return theMaxNumFederatesLimit; }
int DtRIDParameters::numBitsInObjectInstanceHandle() { return 32; }

// Records.

DtRIDParameters::DtRidParameter::DtRidParameter(DtString const& label, DtString const& name, DtString const& toolTip,
                                                DtString const& parentLabel, bool editable, DtString rangeString)
    : myLabel(label),
      myName(name),
      myToolTip(toolTip),
      myParentLabel(parentLabel),
      myEditable(editable),
      myRangeString(rangeString) {}

// The record only stores the pointer to a variable made elsewhere. Copies of a record share that
// variable, as when createRidParameter puts a temporary one into the map, so just one of them may
// release it.
DtRIDParameters::DtIntRidParameter::DtIntRidParameter(DtString const& label, DtString const& name,
                                                      DtString const& toolTip, DtString const& parentLabel,
                                                      int defaultVal, int* value, bool editable, DtString rangeString)
    : DtRidParameter(label, name, toolTip, parentLabel, editable, rangeString), myDefault(defaultVal), myValue(value) {}

// Release is an explicit step because records are copied. Clearing the pointer makes a second call
// harmless, as deleting null does nothing.
void DtRIDParameters::DtIntRidParameter::destroyStoredVar() {
  delete myValue;
  myValue = nullptr;
}

// The variable comes before the default here, the reverse of the int and string records; swapping
// the two is easy when one constructor call is modelled on another.
DtRIDParameters::DtFloatRidParameter::DtFloatRidParameter(DtString const& label, DtString const& name,
                                                          DtString const& toolTip, DtString const& parentLabel,
                                                          float* value, float defaultVal, bool editable,
                                                          DtString rangeString)
    : DtRidParameter(label, name, toolTip, parentLabel, editable, rangeString), myDefault(defaultVal), myValue(value) {}

void DtRIDParameters::DtFloatRidParameter::destroyStoredVar() {
  delete myValue;
  myValue = nullptr;
}

DtRIDParameters::DtStringRidParameter::DtStringRidParameter(DtString const& label, DtString const& name,
                                                            DtString const& toolTip, DtString const& parentLabel,
                                                            DtString const& defaultVal, DtString* value, bool editable,
                                                            DtString rangeString)
    : DtRidParameter(label, name, toolTip, parentLabel, editable, rangeString), myDefault(defaultVal), myValue(value) {}

void DtRIDParameters::DtStringRidParameter::destroyStoredVar() {
  if (myValue == nullptr) return;
  delete myValue;
  myValue = nullptr;
}

// Creation and registration. A name already in its table keeps its record and its variable, and the one the
// table holds is returned: a second variable, which the table cannot hold, would be leaked (copying a set makes
// one for every row the copy already has) or, released at once, returned dangling.

int* DtRIDParameters::createRidParameter(DtString const& label, DtString const& name, DtString const& toolTip,
                                         DtString const& parentLabel, int defaultVal, bool editable,
                                         DtString const& rangeString) {
  // On a repeated name the new label, default and range are ignored, and the current value is not
  // reset to the default.
  auto found = myIntParameters.find(name);
  if (found != myIntParameters.end()) return found->second.valuePtr();
  // The variable lives on the heap, apart from its record, so its address stays the same whatever
  // happens to the map. That matters because registerParameters hands this address to the
  // environment.
  int* value = new int(defaultVal);
  myIntParameters.emplace(
      name, DtIntRidParameter(label, name, toolTip, parentLabel, defaultVal, value, editable, rangeString));
  return value;
}

DtString* DtRIDParameters::createRidParameter(DtString const& label, DtString const& name, DtString const& toolTip,
                                              DtString const& parentLabel, DtString const& defaultVal, bool editable,
                                              DtString const& rangeString) {
  auto found = myStringParameters.find(name);
  if (found != myStringParameters.end()) return found->second.valuePtr();
  DtString* value = new DtString(defaultVal);
  // The record and the returned pointer refer to the same string, so ownership stays with the
  // record and the caller must not delete it.
  myStringParameters.emplace(
      name, DtStringRidParameter(label, name, toolTip, parentLabel, defaultVal, value, editable, rangeString));
  return value;
}

float* DtRIDParameters::createRidParameter(DtString const& label, DtString const& name, DtString const& toolTip,
                                           DtString const& parentLabel, float defaultVal, bool editable,
                                           DtString const& rangeString) {
  auto found = myFloatParameters.find(name);
  if (found != myFloatParameters.end()) return found->second.valuePtr();
  float* value = new float(defaultVal);
  // Here the variable is passed before the default, as the float record's constructor expects.
  myFloatParameters.emplace(
      name, DtFloatRidParameter(label, name, toolTip, parentLabel, value, defaultVal, editable, rangeString));
  return value;
}

namespace {
DtString const theForwarderToolTip("IP Address of the dorAzad or Hubrelay to connect to");
// Only the forwarder address has a tool tip; the other parameters get an empty one.
DtString toolTipFor(DtString const& name) { return name == "RTI_tcpForwarderAddr" ? theForwarderToolTip : DtString(); }

// The generic access by name, the same for the three value kinds.
template <typename Map, typename Value>
bool readParameter(Map const& parameters, DtString const& name, Value& value, typename Map::const_iterator& position) {
  // On a miss neither value nor position is touched. Callers build on this: a value preset to 0 is
  // still 0 afterwards.
  auto it = parameters.find(name);
  if (it == parameters.end()) return false;
  value = it->second.currVal();
  // The position is an iterator into this set's own map, so it is of no use to another set, not
  // even to a copy of this one.
  position = it;
  return true;
}

template <typename Map, typename Value>
bool writeParameter(Map& parameters, DtString const& name, Value const& value) {
  // Only existing records are written. An unknown name, or one held in the table of another kind,
  // gives false and creates nothing.
  auto it = parameters.find(name);
  if (it == parameters.end()) return false;
  // The record is changed in place, so cached positions still lead to it and the next getter call
  // reads the new value.
  it->second.setCurrVal(value);
  return true;
}
}  // namespace

void DtRIDParameters::registerParameters() {
  // One slot per table row, allocated on the first call only. A later call reuses the array and
  // marks the slots as not found, so that positions are looked up again.
  if (!myCache) myCache.reset(new DtCacheSlot[theRowCount]);
// The casts select the createRidParameter overload. A double literal such as 0.5 would otherwise
// be ambiguous between the int and the float version.
#define RID_DEFAULT_Int(D) static_cast<int>(D)
#define RID_DEFAULT_Float(D) static_cast<float>(D)
#define RID_DEFAULT_String(D) DtString(D)
// For an Int row this calls the int overload, registers the returned pointer under the text R and
// clears the slot named by C with "Row" appended. If the record exists already, the existing
// variable is registered, so record and environment share one variable either way.
#define RID_ROW(T, C, R, L, D, E, G, P, K, GET, SET)                                                \
  myEnvironment->registerVar(                                                                       \
      R, createRidParameter(DtString(L), C, toolTipFor(C), P, RID_DEFAULT_##T(D), E, DtString(G))); \
  myCache[C##Row].myFound = false;
#include <QOR/rtisupport/RIDparamsTable.h>
#undef RID_ROW
#undef RID_DEFAULT_Int
#undef RID_DEFAULT_Float
#undef RID_DEFAULT_String
  // These addresses lie inside this object, not on the heap. The environment must not use them
  // after the object is gone, and a copied set has to register its own members.
  myEnvironment->registerVar("RTI_maxObjectsPerFederate", &myMaxObjectsPerFederate);
  myEnvironment->registerVar("RTI_transmitLaggardLBTS", &myTransmitLaggardLBTS);
  myEnvironment->registerVar("RTI_enableBigMessage", &myEnableBigMessage);
  myEnvironment->registerVar("RTI_asynchronousIO", &myAsynchronousIO);
  myEnvironment->registerVar("RTI_asynchronousProcessMessage", &myAsynchronousProcessMessage);
  myEnvironment->registerVar("RTI_asynchronousCallbacks", &myAsynchronousCallbacks);
  myEnvironment->registerVar("RTI_mcastDevAddrString", &myMcastDevAddrString);
}

// Frees the variable only; the record stays in its map. The int, float and string maps are tried
// in that order and the first match ends the search. An unknown name is ignored.
void DtRIDParameters::destroyRidParameter(DtString const& name) {
  auto i = myIntParameters.find(name);
  if (i != myIntParameters.end()) {
    i->second.destroyStoredVar();
    return;
  }
  auto f = myFloatParameters.find(name);
  if (f != myFloatParameters.end()) {
    f->second.destroyStoredVar();
    return;
  }
  auto s = myStringParameters.find(name);
  if (s != myStringParameters.end()) s->second.destroyStoredVar();
}

// Frees the variables of all three maps. The environment was given the same pointers, so it must
// not touch those variables afterwards.
void DtRIDParameters::destroyAllRidParameters() {
  for (auto it = myFloatParameters.begin(); it != myFloatParameters.end();) {
    // The name is copied and the iterator moved on before the call, so the loop would hold even if
    // the record were erased by it.
    DtString name = it->first;
    ++it;
    destroyRidParameter(name);
  }
  for (auto it = myIntParameters.begin(); it != myIntParameters.end();) {
    DtString name = it->first;
    ++it;
    destroyRidParameter(name);
  }
  for (auto it = myStringParameters.begin(); it != myStringParameters.end();) {
    DtString name = it->first;
    ++it;
    destroyRidParameter(name);
  }
}

// Fills every named getter's position once construction is done, so that getters only read afterwards
// and a finished set can be read from several threads. Rows a derived set did not register stay empty.
void DtRIDParameters::fillAccessorCaches() {
// These helpers turn a row's kind into the matching slot field and scratch type; for T = Float
// they give myFloatPos and float.
#define RID_POS_Int myIntPos
#define RID_POS_Float myFloatPos
#define RID_POS_String myStringPos
#define RID_SCRATCH_Int int
#define RID_SCRATCH_Float float
#define RID_SCRATCH_String DtString
// Only the position is wanted, so the value read into scratch is thrown away. A slot that is
// already found is skipped, which makes repeated calls cheap.
#define RID_ROW(T, C, R, L, D, E, G, P, K, GET, SET)                                           \
  if (!myCache[C##Row].myFound) {                                                              \
    RID_SCRATCH_##T scratch{};                                                                 \
    if (getParameter(C, scratch, myCache[C##Row].RID_POS_##T)) myCache[C##Row].myFound = true; \
  }
#include <QOR/rtisupport/RIDparamsTable.h>
#undef RID_ROW
#undef RID_POS_Int
#undef RID_POS_Float
#undef RID_POS_String
#undef RID_SCRATCH_Int
#undef RID_SCRATCH_Float
#undef RID_SCRATCH_String
}

// Generic access.

bool DtRIDParameters::getParameter(DtString const& name, DtString& value,
                                   DtStringRidMap::const_iterator& position) const {
  return readParameter(myStringParameters, name, value, position);
}

bool DtRIDParameters::getParameter(DtString const& name, DtString& value) const {
  // Serves callers that need only the value: the position goes into a local iterator and is
  // dropped.
  DtStringRidMap::const_iterator scratch;
  return getParameter(name, value, scratch);
}

bool DtRIDParameters::getParameter(DtString const& name, int& value, DtIntRidMap::const_iterator& position) const {
  return readParameter(myIntParameters, name, value, position);
}

bool DtRIDParameters::getParameter(DtString const& name, int& value) const {
  DtIntRidMap::const_iterator scratch;
  return getParameter(name, value, scratch);
}

bool DtRIDParameters::getParameter(DtString const& name, float& value, DtFloatRidMap::const_iterator& position) const {
  return readParameter(myFloatParameters, name, value, position);
}

bool DtRIDParameters::getParameter(DtString const& name, float& value) const {
  DtFloatRidMap::const_iterator scratch;
  return getParameter(name, value, scratch);
}

// The overload, and with it the map, follows from the argument type alone. For a float parameter,
// passing 1 searches the int map and returns false, while passing 1.0f sets it.
bool DtRIDParameters::setParameter(DtString const& name, int value) {
  return writeParameter(myIntParameters, name, value);
}

bool DtRIDParameters::setParameter(DtString const& name, float value) {
  return writeParameter(myFloatParameters, name, value);
}

bool DtRIDParameters::setParameter(DtString const& name, DtString const& value) {
  return writeParameter(myStringParameters, name, value);
}

// These three tests ask which map holds the name. applyParameterOverrides uses them to choose the
// conversion; an unknown name gives false in all three.
bool DtRIDParameters::isIntParameter(DtString const& name) const { return myIntParameters.count(name) != 0; }
bool DtRIDParameters::isFloatParameter(DtString const& name) const { return myFloatParameters.count(name) != 0; }
bool DtRIDParameters::isStringParameter(DtString const& name) const { return myStringParameters.count(name) != 0; }

// Called by a getter whose parameter has no record. Should the call return, the getter goes on
// with an empty value: 0, false or an empty string.
void DtRIDParameters::accessorError(char const* name) const {
  QORRti::DtFatalError("Error accessing RID parameter %s\n", name);
}

void DtRIDParameters::mutatorError(char const* name) const {
  QORRti::DtFatalError("Error mutating RID parameter %s\n", name);
}

// Prints by kind, floats first, then ints and strings, under the labels instead of the RID names.
// Only parameters with a record appear, so the members that registerParameters binds directly are
// not listed.
void DtRIDParameters::printParameters() const {
  QORRti::DtInfo << "RID Settings:" << std::endl;
  for (auto const& p : myFloatParameters) {
    char text[64];
    // Formatting with %g here keeps the output independent of the stream's own float settings; 0.5
    // is printed as 0.5, not 0.500000.
    std::snprintf(text, sizeof text, "%g", static_cast<double>(p.second.currVal()));
    QORRti::DtInfo << p.second.label() << ": " << text << std::endl;
  }
  for (auto const& p : myIntParameters) QORRti::DtInfo << p.second.label() << ": " << p.second.currVal() << std::endl;
  for (auto const& p : myStringParameters)
    QORRti::DtInfo << p.second.label() << ": " << p.second.currVal() << std::endl;
}

// Named accessors. The first successful lookup keeps the record's position; later calls read through it.

#define RID_GETTER(RET, VT, POS, C, GET, CONV)      \
  RET DtRIDParameters::GET() const {                \
    VT result = VT();                               \
    DtCacheSlot& slot = myCache[C##Row];            \
    if (slot.myFound) {                             \
      result = slot.POS->second.currVal();          \
    } else if (getParameter(C, result, slot.POS)) { \
      slot.myFound = true;                          \
    } else {                                        \
      accessorError(C.c_str());                     \
    }                                               \
    return CONV(result);                            \
  }
// The setter goes through the map by name and leaves the cache alone. A parameter without a record
// ends in mutatorError, not in a silent loss of the value.
#define RID_SETTER(ARG, C, SET, CONV)                           \
  void DtRIDParameters::SET(ARG value) {                        \
    if (!setParameter(C, CONV(value))) mutatorError(C.c_str()); \
  }
#define RID_AS_IS(x) (x)
// Any value other than 0 reads as true, while writing true stores 1. A parameter set to 2 thus
// reads as true, and writing that result back turns it into 1.
#define RID_AS_BOOL(x) ((x) != 0)
#define RID_FROM_BOOL(x) ((x) ? 1 : 0)
// Builds the DtString that the string overload of setParameter takes, since string setters accept
// plain C text.
#define RID_FROM_CSTR(x) DtString(x)
#define RID_ACC_INT(C, GET, SET) RID_GETTER(int, int, myIntPos, C, GET, RID_AS_IS) RID_SETTER(int, C, SET, RID_AS_IS)
// Booleans are kept as ints, so a BOOL row must have the kind Int. The getter reads myIntPos, but
// fillAccessorCaches fills the field that belongs to T; with another kind the slot would be marked
// as found while myIntPos was never set. The FLOAT and STR accessors depend on Float and String in
// the same way.
#define RID_ACC_BOOL(C, GET, SET) \
  RID_GETTER(bool, int, myIntPos, C, GET, RID_AS_BOOL) RID_SETTER(bool, C, SET, RID_FROM_BOOL)
#define RID_ACC_FLOAT(C, GET, SET) \
  RID_GETTER(float, float, myFloatPos, C, GET, RID_AS_IS) RID_SETTER(float, C, SET, RID_AS_IS)
#define RID_ACC_STR(C, GET, SET) \
  RID_GETTER(DtString, DtString, myStringPos, C, GET, RID_AS_IS) RID_SETTER(char const*, C, SET, RID_FROM_CSTR)
// Expands to nothing: such a row is registered and can be reached by name, but gets no accessors
// here.
#define RID_ACC_NONE(C, GET, SET)
// K is joined to RID_ACC_ to choose the generator. A BOOL row becomes a const getter returning
// bool and a setter taking bool, and an INT row does the same with int.
#define RID_ROW(T, C, R, L, D, E, G, P, K, GET, SET) RID_ACC_##K(C, GET, SET)
#include <QOR/rtisupport/RIDparamsTable.h>
#undef RID_ROW
