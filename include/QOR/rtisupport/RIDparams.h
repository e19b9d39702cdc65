/*
 * Declares a store of typed settings in which the descriptions, the live values and the lists
 * worked out from them are kept apart. One table header is included repeatedly under different
 * meanings of RID_ROW, so a row yields a name constant, the accessors its kind calls for and a row
 * number, and these cannot drift apart. Int, float and string settings each have a record class
 * and a map from name to record, and a record points at its value instead of holding it. A few
 * further settings are plain members bound in Lisp with no record. Derived address, filter and
 * module lists are held next to the raw settings.
 */
#pragma once

// The RID parameters: every RTI_ setting with its default, range and group, bound in a Lisp
// environment, loaded from the RID file, checked, derived into lists and written back as RID text.

#include <QOR/qzutil/qzFilename.h>
#include <QOR/qzutil/qzInetAddr.h>
#include <QOR/qzutil/qzString.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace QORRti {
// A forward declaration is enough because the class holds it only through a unique_ptr. Code that
// can destroy that pointer, the destructor above all, must be compiled where the full type is
// known.
class DtWixEnvironment;
}
// Declared in the global namespace, unlike the environment class above; the same rule about the
// complete type applies to its unique_ptr.
class DtFixedGridConfiguration;

// One multicast filter definition of a RID file.
class DtDMFilterStruct {
 public:
  // myInclusive has no initialiser in the class, so the constructor's definition has to give it
  // its first value.
  DtDMFilterStruct();
  // The declared copy operations and destructor suppress the implicit move, so a vector of these
  // copies its elements, strings included, when it grows.
  DtDMFilterStruct(DtDMFilterStruct const& other);
  DtDMFilterStruct& operator=(DtDMFilterStruct const& other);
  ~DtDMFilterStruct();

  QORRti::DtString myClassName;
  QORRti::DtInetAddr myMulticastAddr;
  QORRti::DtInetAddr myNetworkInterfaceAddr;
  bool myInclusive;
};

// One subscription of a class at a named update rate.
class DtUpdateRateSubscriptionStruct {
 public:
  // As with the filter definition, the flag gets its first value only from the constructor.
  DtUpdateRateSubscriptionStruct();
  DtUpdateRateSubscriptionStruct(DtUpdateRateSubscriptionStruct const& other);
  DtUpdateRateSubscriptionStruct& operator=(DtUpdateRateSubscriptionStruct const& other);
  ~DtUpdateRateSubscriptionStruct();

  QORRti::DtString myClassName;
  // A rate is referred to by name here; the numbers are kept separately, in the name-to-float map
  // that updateRates() returns.
  QORRti::DtString myRateName;
  bool myInclusive;
};

// Each set owns its environment, its records and the native variables behind them. Sets are
// independent of one another except for the static members, which the whole process shares.
class DtRIDParameters {
 public:
  // The numbers are fixed on purpose: the latency-test report also uses this type and refuses a
  // block with a processing model it does not know, so renumbering would change what peers
  // understand.
  enum DtAsynchronousIOModeEnum {
    DtSynchronous = 0,
    DtAsynchronousIO = 1,
    DtAsynchronousProcessMessage = 2,
    DtAsynchronousCallbacks = 3
  };
  // Kept as an integer setting that is read by name, so the numeric values are part of what a RID
  // file can say and must stay as they are.
  enum DtInconsistentRidReaction { DtIgnoreInconsistentRid = 0, DtWarnInconsistentRid = 1, DtAdoptFederationRid = 2 };

  // Holds only the description of a setting, never its value, and offers no setters. It has no
  // virtual functions, so records are handled as their concrete types, as the three maps do, and
  // not deleted through a pointer to this base.
  class DtRidParameter {
   public:
    DtRidParameter(QORRti::DtString const& label, QORRti::DtString const& name, QORRti::DtString const& toolTip,
                   QORRti::DtString const& parentLabel, bool editable, QORRti::DtString rangeString);
    QORRti::DtString const& label() const { return myLabel; }
    QORRti::DtString const& name() const { return myName; }
    QORRti::DtString const& toolTip() const { return myToolTip; }
    QORRti::DtString const& parentLabel() const { return myParentLabel; }
    bool isEditable() const { return myEditable; }
    // The range is kept as text. Nothing in the record compares a value with it; enforcing a range
    // is the business of the checks in the enclosing class.
    QORRti::DtString const& rangeString() const { return myRangeString; }

   private:
    QORRti::DtString myLabel;
    QORRti::DtString myName;
    QORRti::DtString myToolTip;
    QORRti::DtString myParentLabel;
    bool myEditable;
    QORRti::DtString myRangeString;
  };

  // The record does not own its native variable: the set frees it with destroyStoredVar.
  class DtIntRidParameter : public DtRidParameter {
   public:
    // The default comes before the pointer to the variable here and in the string record, but
    // after it in the float record.
    DtIntRidParameter(QORRti::DtString const& label, QORRti::DtString const& name, QORRti::DtString const& toolTip,
                      QORRti::DtString const& parentLabel, int defaultVal, int* value, bool editable,
                      QORRti::DtString rangeString);
    int defaultVal() const { return myDefault; }
    // Reads through the pointer, so it must be non-null and must not be used after
    // destroyStoredVar().
    int currVal() const { return *myValue; }
    int* valuePtr() const { return myValue; }
    // Writes straight to the native variable without looking at the editable flag or the range.
    // The default is untouched: with a default of 5, setCurrVal(8) makes currVal() return 8 while
    // defaultVal() still returns 5.
    void setCurrVal(int value) { *myValue = value; }
    void destroyStoredVar();

   private:
    int myDefault;
    // Copying a record copies this pointer and not the integer, so both copies then name one
    // variable. It may be freed through only one of them, and a set that copies another needs
    // variables of its own.
    int* myValue;
  };

  // Works like the integer record, with a float behind the pointer.
  class DtFloatRidParameter : public DtRidParameter {
   public:
    // Note the order: the pointer comes first and the default second, the reverse of the other two
    // records.
    DtFloatRidParameter(QORRti::DtString const& label, QORRti::DtString const& name, QORRti::DtString const& toolTip,
                        QORRti::DtString const& parentLabel, float* value, float defaultVal, bool editable,
                        QORRti::DtString rangeString);
    float defaultVal() const { return myDefault; }
    float currVal() const { return *myValue; }
    float* valuePtr() const { return myValue; }
    void setCurrVal(float value) { *myValue = value; }
    void destroyStoredVar();

   private:
    float myDefault;
    float* myValue;
  };

  // Keeps two strings apart: the default lives inside the record, the current value behind the
  // pointer.
  class DtStringRidParameter : public DtRidParameter {
   public:
    DtStringRidParameter(QORRti::DtString const& label, QORRti::DtString const& name, QORRti::DtString const& toolTip,
                         QORRti::DtString const& parentLabel, QORRti::DtString const& defaultVal,
                         QORRti::DtString* value, bool editable, QORRti::DtString rangeString);
    QORRti::DtString const& defaultVal() const { return myDefault; }
    // Returns a reference to the live string and not a copy. It shows later changes and dangles
    // once the variable is destroyed, so copy the text if it has to outlast either.
    QORRti::DtString const& currVal() const { return *myValue; }
    QORRti::DtString* valuePtr() const { return myValue; }
    void setCurrVal(QORRti::DtString const& value) { *myValue = value; }
    void destroyStoredVar();

   private:
    QORRti::DtString myDefault;
    QORRti::DtString* myValue;
  };

  // The records have no default constructor, so operator[] does not compile on these maps; use
  // find() and insert(). Iterators of a std::map stay valid when other entries are added or
  // removed, which is what makes it possible to keep a position.
  typedef std::map<QORRti::DtString, DtIntRidParameter> DtIntRidMap;
  typedef std::map<QORRti::DtString, DtFloatRidParameter> DtFloatRidMap;
  typedef std::map<QORRti::DtString, DtStringRidParameter> DtStringRidMap;
  // The class is still incomplete at this point, so this only names the map type; the map itself
  // can be used once the class has ended. It stores whole parameter sets by value.
  typedef std::map<QORRti::DtString, DtRIDParameters> DtPreconfiguredRidMap;
  // Pairs compare by address first and then by port, so in a set the same address with two ports
  // makes two entries, while an exact repeat is dropped.
  typedef std::pair<QORRti::DtInetAddr, int> DtAddrAndPort;

  // Group names.
  static QORRti::DtString const theOptionalServicesGroupName;
  static QORRti::DtString const theServiceImplGroupName;
  static QORRti::DtString const theFaultToleranceGroupName;
  static QORRti::DtString const theMessageThrottlingGroupName;
  static QORRti::DtString const theAdvanceConnectionGroupName;
  static QORRti::DtString const theHlaGroupName;
  static QORRti::DtString const theDiagnosticGroupName;
  static QORRti::DtString const theAsynchGroupName;
  static QORRti::DtString const theAssistantGroupName;
  static QORRti::DtString const theAdvancedNetworkingGroupName;
  static QORRti::DtString const theMomGroupName;
  static QORRti::DtString const theBundlingGroupName;
  static QORRti::DtString const theDdmGroupName;
  static QORRti::DtString const theFomGroupName;
  static QORRti::DtString const theCommunicationsGroupName;
  static QORRti::DtString const theForwarderGroupName;
  static QORRti::DtString const theNameReservationGroupName;
  static QORRti::DtString const theSharedMemoryGroupName;
  static QORRti::DtString const theMulticastDiscoveryGroupName;
  static QORRti::DtString const theAdvisoriesGroupName;
  static QORRti::DtString const theRtiScopeGroupName;
  static QORRti::DtString const theSaveRestoreGroupName;

  // RID names of the table rows and of the variables bound to plain members.
#define RID_ROW(T, C, R, L, D, E, G, P, K, GET, SET) static QORRti::DtString const C;
#include <QOR/rtisupport/RIDparamsTable.h>
#undef RID_ROW
  // These seven names have no table row and are written by hand. Each goes with one of the seven
  // plain members near the end of the class, so adding such a setting means adding a constant, a
  // member and a binding together.
  static QORRti::DtString const theMaxObjectsPerFederateRidName;
  static QORRti::DtString const theTransmitLaggardLBTSRidName;
  static QORRti::DtString const theEnableBigMessageRidName;
  static QORRti::DtString const theAsynchronousIORidName;
  static QORRti::DtString const theAsynchronousProcessMessageRidName;
  static QORRti::DtString const theAsynchronousCallbacksRidName;
  static QORRti::DtString const theMcastDevAddrStringRidName;

  // Address defaults.
  static QORRti::DtString const theDefaultIpv4DestAddr;
  static QORRti::DtString const theDefaultIpv6DestAddr;
  static QORRti::DtString const theDefaultIpv4MinChannelAddr;
  static QORRti::DtString const theDefaultIpv4MaxChannelAddr;
  static QORRti::DtString const theDefaultIpv6MinChannelAddr;
  static QORRti::DtString const theDefaultIpv6MaxChannelAddr;
  static QORRti::DtString const theUseTheDefaultChannelAddrStr;
  static QORRti::DtString const theStandardPreconfiguredRidName;
  static QORRti::DtString const theStandardWithLoggingPreconfiguredRidName;
  static QORRti::DtString const theHighEntityCountPreconfiguredRidName;

  // Values of the full-compliance group.
  static int const theCompliantUseDorAzad;
  // The values of this group are given only where the constants are defined, so other files can
  // read them but cannot use them as case labels or array sizes.
  static int const theCompliantInternalMsgReliableWhenUsingDorazad;
  static int const theCompliantFomDataTransportTypeControl;
  static int const theCompliantTimeMgmt;
  static int const theCompliantDataDistMgmt;
  static int const theCompliantMomServiceAvailable;
  static int const theCompliantMomFederateUpdateInterval;
  static int const theCompliantStrictFomChecking;
  static int const theCompliantCheckFlag;
  static int const theCompliantEnableHlaObjectNamePrefix;
  static int const theCompliantSendDiscoveredClass;
  static int const theCompliantExtend13and1516interop;
  static int const theCompliantProcessUnknownUpdatesForDiscovery;
  static int const theCompliantEnableNameReservation;
  static int const theCompliantEnableSaveRestoreWhenUsingDorazad;
  static int const theCompliantFomModuleMerging;
  static int const theCompliantFomModuleSorting;
  static int const theCompliantDistributeFedFile;
  static int const theCompliantPreferRidToFedSwitchTable;
  static int const theCompliantEnableUpdateRateReduction;
  static int const theCompliantThrowExceptionCallNotAllowedFromWithinCallback;
  static int const theCompliantUse32BitsForValueSize;
  static int const theCompliantDualTransmitFirstInteractionRegions;
  static int const theCompliantStrictHLA1516eAttributeOwnershipUnavailableCallback;
  static int const theCompliantNextEventRequestAndRetractServiceEnabled;

  // A limit for the whole process, not to be confused with myMaxObjectsPerFederate, which is a
  // setting of each single set.
  static int const theMaxObjectsPerFederateLimit;
  static int const theMaxNumFederatesLimit;

  DtRIDParameters();
  explicit DtRIDParameters(QORRti::DtFilename const& file);
  DtRIDParameters(int notifyLevel, std::vector<QORRti::DtString> const* args, bool forwarderMode);
  // The argument's type decides its meaning: a DtString is evaluated as Lisp text, a DtFilename
  // names a file to load. Wrap a literal in the type that is meant.
  explicit DtRIDParameters(QORRti::DtString const& lispText);
  // A member-by-member copy is impossible because of the unique_ptr members, and would be wrong
  // for the records, whose raw pointers would then be shared and freed twice. The copy needs
  // native variables and an environment of its own.
  DtRIDParameters(DtRIDParameters const& other);
  // Assignment would have to release the target's variables before taking over new values. Use
  // copyRidParameters() to bring settings into a set that already exists.
  DtRIDParameters& operator=(DtRIDParameters const&) = delete;
  virtual ~DtRIDParameters();

  // Writer, comparison and text application.
  virtual QORRti::DtString compareRIDParameters(DtRIDParameters* other) const;
  virtual void compareRIDParameters(DtRIDParameters* other, std::map<QORRti::DtString, int>& ints,
                                    std::map<QORRti::DtString, float>& floats,
                                    std::map<QORRti::DtString, QORRti::DtString>& strings) const;
  virtual QORRti::DtString ridsToConsistencyCheck();
  virtual void toLispString(QORRti::DtString& out, bool withHeader) const;
  // Const, so what the text says is handed back in the three maps and this set keeps its settings;
  // applySpecifiedRidParameters() is the call that changes them.
  virtual bool ridMapFromLispString(QORRti::DtString const& text, std::map<QORRti::DtString, int>& ints,
                                    std::map<QORRti::DtString, float>& floats,
                                    std::map<QORRti::DtString, QORRti::DtString>& strings) const;
  // Evaluates text from another component in the restricted mode: no commands, environment
  // changes, file loads or exits.
  virtual void applySpecifiedRidParameters(QORRti::DtString const& lispText);

  // Generic typed access.
  virtual bool getParameter(QORRti::DtString const& name, QORRti::DtString& value,
                            DtStringRidMap::const_iterator& position) const;
  virtual bool getParameter(QORRti::DtString const& name, QORRti::DtString& value) const;
  // The position is an iterator into this set's own map. It must not be carried over to another
  // set, nor used after the parameter it points to has been destroyed.
  virtual bool getParameter(QORRti::DtString const& name, int& value, DtIntRidMap::const_iterator& position) const;
  // The overload follows the exact type of the variable passed as value, since a non-const
  // reference allows no conversion. A bool or double variable does not compile, so read into an
  // int or float first.
  virtual bool getParameter(QORRti::DtString const& name, int& value) const;
  virtual bool getParameter(QORRti::DtString const& name, float& value, DtFloatRidMap::const_iterator& position) const;
  virtual bool getParameter(QORRti::DtString const& name, float& value) const;
  virtual void accessorError(char const* name) const;
  virtual void mutatorError(char const* name) const;
  // The native variable behind a new parameter stays the property of the set, which frees it;
  // callers must not delete a pointer they get from here.
  virtual int* createRidParameter(QORRti::DtString const& label, QORRti::DtString const& name,
                                  QORRti::DtString const& toolTip, QORRti::DtString const& parentLabel, int defaultVal,
                                  bool editable, QORRti::DtString const& rangeString);
  virtual QORRti::DtString* createRidParameter(QORRti::DtString const& label, QORRti::DtString const& name,
                                               QORRti::DtString const& toolTip, QORRti::DtString const& parentLabel,
                                               QORRti::DtString const& defaultVal, bool editable,
                                               QORRti::DtString const& rangeString);
  // The type of the default selects the kind of setting. Write 1.0f for a float: a plain 1 creates
  // an integer parameter, and 1.0 is a double that converts equally well to int and float, which
  // makes the call ambiguous.
  virtual float* createRidParameter(QORRti::DtString const& label, QORRti::DtString const& name,
                                    QORRti::DtString const& toolTip, QORRti::DtString const& parentLabel,
                                    float defaultVal, bool editable, QORRti::DtString const& rangeString);

  // The same care with literals applies here: 5 picks the integer overload, 5.0f the float one,
  // and 5.0 does not compile. The name has to belong to a parameter of that kind, which the three
  // is...Parameter() queries can tell beforehand.
  bool setParameter(QORRti::DtString const& name, int value);
  bool setParameter(QORRti::DtString const& name, float value);
  bool setParameter(QORRti::DtString const& name, QORRti::DtString const& value);
  bool isIntParameter(QORRti::DtString const& name) const;
  bool isFloatParameter(QORRti::DtString const& name) const;
  bool isStringParameter(QORRti::DtString const& name) const;
  // These are the live maps, not snapshots. Const protects the entries but not the values, because
  // valuePtr() on a const record still returns a writable pointer.
  DtIntRidMap const& intRidParameters() const { return myIntParameters; }
  DtFloatRidMap const& floatRidParameters() const { return myFloatParameters; }
  DtStringRidMap const& stringRidParameters() const { return myStringParameters; }
  // Ownership stays with the set, so the pointer is good only as long as the set exists.
  QORRti::DtWixEnvironment* wixEnvironment() { return myEnvironment.get(); }
  QORRti::DtWixEnvironment const* wixEnvironment() const { return myEnvironment.get(); }
  void printParameters() const;

  // Named accessors generated from the table.
#define RID_ACC_INT(GET, SET) \
  int GET() const;            \
  void SET(int value);
// A yes/no setting is shown to callers as bool, while there is no bool record or bool map: such a
// setting has to be held as one of the three stored types.
#define RID_ACC_BOOL(GET, SET) \
  bool GET() const;            \
  void SET(bool value);
#define RID_ACC_FLOAT(GET, SET) \
  float GET() const;            \
  void SET(float value);
// The getter returns its own copy, which stays usable after the setting changes, unlike the
// reference that a string record's currVal() returns.
#define RID_ACC_STR(GET, SET)   \
  QORRti::DtString GET() const; \
  void SET(char const* value);
// For rows without generated accessors: expands to nothing, so their GET and SET columns are
// ignored here.
#define RID_ACC_NONE(GET, SET)
// The kind column K is pasted onto RID_ACC_ to choose the macro. A row with kind BOOL, getter foo
// and setter setFoo becomes "bool foo() const; void setFoo(bool value);". A kind with no macro
// above fails to compile.
#define RID_ROW(T, C, R, L, D, E, G, P, K, GET, SET) RID_ACC_##K(GET, SET)
#include <QOR/rtisupport/RIDparamsTable.h>
#undef RID_ROW
#undef RID_ACC_INT
#undef RID_ACC_BOOL
#undef RID_ACC_FLOAT
#undef RID_ACC_STR
#undef RID_ACC_NONE

  // Addresses, enumerations and the routes file.
  QORRti::DtInetAddr destAddr() const;
  QORRti::DtInetAddr udpNetworkInterfaceAddr() const;
  QORRti::DtInetAddr tcpNetworkInterfaceAddr() const;
  QORRti::DtInetAddr tcpForwarderAddr() const;
  QORRti::DtInetAddr mcastDiscoveryAddr() const;
  QORRti::DtInetAddr minChannel() const;
  QORRti::DtInetAddr maxChannel() const;
  QORRti::DtString udpNetworkInterfaceAddrString() const;
  QORRti::DtString tcpNetworkInterfaceAddrString() const;
  QORRti::DtString tcpForwarderAddrString() const;
  void setUdpNetworkInterfaceAddr(QORRti::DtString const& address);
  void setTcpNetworkInterfaceAddr(QORRti::DtString const& address);
  void setTcpForwarderAddr(QORRti::DtString const& address);
  DtAsynchronousIOModeEnum processingModel() const;
  void setProcessingModel(DtAsynchronousIOModeEnum mode);
  DtInconsistentRidReaction ridConsistencyChecking() const;
  void setRidConsistencyChecking(DtInconsistentRidReaction reaction);
  QORRti::DtFilename forwarderRoutesFile() const;
  void setForwarderRoutesFile(QORRti::DtFilename const& file);

  // Variables bound in Lisp without a record.
  int maxObjectsPerFederate() const { return myMaxObjectsPerFederate; }
  // Stores the number as given; it is not held against maxObjectsPerFederateLimit() here.
  void setMaxObjectsPerFederate(int value) { myMaxObjectsPerFederate = value; }
  int transmitLaggardLBTS() const { return myTransmitLaggardLBTS; }
  void setTransmitLaggardLBTS(int value) { myTransmitLaggardLBTS = value; }
  // This value and the four after it have a getter but no setter, so they change through the Lisp
  // variables bound to them. Having no record, they do not appear in the three maps either.
  int enableBigMessage() const { return myEnableBigMessage; }
  int asynchronousIO() const { return myAsynchronousIO; }
  int asynchronousProcessMessage() const { return myAsynchronousProcessMessage; }
  int asynchronousCallbacks() const { return myAsynchronousCallbacks; }
  QORRti::DtString mcastDevAddrString() const { return myMcastDevAddrString; }

  // The limits are static so that they can be asked for before any parameter set exists.
  static int maxObjectsPerFederateLimit();
  static int maxNumFederatesLimit();
  static int numBitsInObjectInstanceHandle();

  // File identity and creation arguments.
  QORRti::DtFilename ridName() const { return myRidName; }
  bool isPreconfiguredRid() const { return myPreconfigured; }
  QORRti::DtString getRidConfigurationName() const { return myConfigurationName; }
  QORRti::DtFilename getFullPathToRidFile() const { return myFullPath; }
  std::string const& getCreationFileName() const { return myCreationFileName; }
  bool isCreationFileOverriden() const { return myCreationFileOverridden; }
  QORRti::DtString const& getCreationLispExprs() const { return myCreationLispExprs; }
  bool useRoutesFile() const { return myUseRoutesFile; }
  void setUseRoutesFile(bool use) { myUseRoutesFile = use; }
  int ridSearchStatus() const { return mySearchStatus; }

  // Full compliance.
  void populateRidGroups();
  // Const: it reports the compliant values in the caller's map and leaves the settings alone,
  // whereas forceParametersToCompliance() changes them.
  void fullyCompliantParameters(std::map<QORRti::DtString, int>& parameters) const;
  bool requiredComplianceParameter(QORRti::DtString const& name) const;
  // The return type has no room for "not in the group", so ask requiredComplianceParameter()
  // first.
  int compliantSettingForParameter(QORRti::DtString const& name) const;
  void forceParametersToCompliance();
  // The values to return to must be taken while they are still in place. If a setting is 0 and its
  // compliant value is 1, saving first keeps 0 for the revert; saving after the force would keep 1
  // and the original would be lost.
  void saveOriginalCompliantSettings();
  void revertComplianceParametersToOriginalSettings();
  bool isFullyCompliant() const;

  // Checks.
  void sanityCheckRIDParameters();
  void sanityCheckReliableConnRIDParameters();
  void sanityCheckAddressFamily();
  void sanityCheckTcpAddressFamily();
  void sanityCheckUdpAddressFamily();
  // The verify functions are const, while the sanity checks are not because they may correct a
  // setting, such as an address of the wrong family.
  void verifyPortsAreUnique() const;
  void verifyIpAddresses() const;
  // A buffer size below its range is refused for its default, one above what a connection takes brought down to
  // that, each with a warning naming it: such a size would let messages through that the peers then drop.
  void clampSizesToRange();
  void verifyIpAddress(QORRti::DtString const& text, QORRti::DtString const& name) const;

  // Derived settings.
  std::vector<QORRti::DtInetAddr> const& destinationAddrs() const { return myDestinationAddrs; }
  std::set<DtAddrAndPort> const& forwarderGroupAddrs() const { return myForwarderGroupAddrs; }
  std::vector<DtDMFilterStruct> const& objectMulticastDefinitions() const { return myObjectMulticastDefs; }
  std::vector<DtDMFilterStruct> const& interactionMulticastDefinitions() const { return myInteractionMulticastDefs; }
  std::vector<QORRti::DtString> const& createFomModules() const { return myCreateFomModules; }
  std::vector<QORRti::DtString> const& joinFomModules() const { return myJoinFomModules; }
  std::map<QORRti::DtString, float> const& updateRates() const { return myUpdateRates; }
  std::vector<DtUpdateRateSubscriptionStruct> const& updateRateSubscriptions() const {
    return myUpdateRateSubscriptions;
  }
  // Null while no grid has been configured, so test before use. The set keeps ownership.
  DtFixedGridConfiguration* fixedGridConfiguration() const { return myFixedGrid.get(); }
  // There is no separate switch: the answer comes from the derived list, so it is false until the
  // destination addresses have been worked out.
  bool useGroupSocket() const { return !myDestinationAddrs.empty(); }
  // One definition of either kind is enough: no object filters and one interaction filter still
  // give true.
  bool useDMFiltering() const { return !myObjectMulticastDefs.empty() || !myInteractionMulticastDefs.empty(); }
  int forwarderGroupSize() { return static_cast<int>(myForwarderGroupAddrs.size()); }
  // Empties the whole set, so forwarderGroupSize() returns 0 until the groups are built again.
  void clearAncillaryForwarderGroupAddrs() { myForwarderGroupAddrs.clear(); }
  QORRti::DtFilename saveRestoreDirectoryPath();
  bool buildDdmGrid(QORRti::DtFilename const& file);

  // Overrides and preconfigured sets.
  static void overrideRidParameters(std::map<std::string, std::string> const& overrides);
  void applyParameterOverrides();
  static DtPreconfiguredRidMap& preconfiguredRids();
  static DtRIDParameters const* preconfiguredRid(QORRti::DtString const& name);
  void makeLogDirectory() const;

  // Stands in for the deleted assignment operator.
  void copyRidParameters(DtRIDParameters const& other);
  // The creation arguments' expressions, applied again over settings an assistant answered.
  void extractRidExpressions(std::vector<QORRti::DtString> const& args);
  void applyAmbassadorCreationArguments();
  // Forgets the creation expressions and that they were applied, so that the next extract and apply run them
  // afresh (over settings that replaced theirs).
  void clearCreationExpressions();

 protected:
  void registerParameters();
  // The record's destructor does not free the native variable, so that has to happen before the
  // entry is erased. Positions kept for this name are invalid afterwards.
  void destroyRidParameter(QORRti::DtString const& name);
  void destroyAllRidParameters();
  void loadLispExpressions();
  void initializeParameters(bool forwarderMode, QORRti::DtString const& lispText, QORRti::DtFilename const& file);
  QORRti::DtFilename findLispFile();
  void loadLispFile(QORRti::DtFilename const& file);
  bool extractRidFileName(QORRti::DtString const& argument);
  void checkUseDorAzad(bool forwarderMode);
  // The derived lists hold values of their own and not views of the settings, so the matching step
  // has to run after the settings it reads are final.
  void initializeDestAddrs();
  void initializeForwarderGroups();
  void initializeUpdateRates();
  void buildDmFilterList(bool objects);
  void buildFomModulesList();
  void initializeFixedGrid();
  void setPreconfiguration(QORRti::DtString const& name);

 private:
  struct DtCacheSlot;
  // Numbers the table rows from 0 in table order. Rows A, B and C give ARow = 0, BRow = 1 and CRow
  // = 2, and theRowCount becomes 3, the size of an array with one slot per row.
  enum DtRow : int {
#define RID_ROW(T, C, R, L, D, E, G, P, K, GET, SET) C##Row,
#include <QOR/rtisupport/RIDparamsTable.h>
#undef RID_ROW
    // Must stay last, or it no longer equals the number of rows.
    theRowCount
  };
  // Pairs the value that compliance demands with the one to put back on a revert. Both are
  // integers, so only integer settings can be in the group.
  struct DtComplianceValue {
    int myCompliant;
    int mySaved;
  };

  // Many plain members below have no initialiser, so every constructor depends on a common step to
  // give them defined values.
  void initMembers();
  void releaseAll();
  // When an exception leaves a constructor the destructor does not run, and the native variables
  // hang on raw pointers that free nothing by themselves. Construction steps are therefore passed
  // in as a callable, with releaseAll() as the counterpart that frees them.
  template <typename Steps>
  void buildOrRelease(Steps const& steps);
  void loadParameters(bool forwarderMode, QORRti::DtString const& lispText, QORRti::DtFilename const& file);
  // A kept position can only refer to an entry that exists, so the parameters must be registered
  // first, and a copied set needs positions into its own maps.
  void fillAccessorCaches();
  // The enumerations read their integer by name on every call, with no kept position.
  int uncachedInt(QORRti::DtString const& name) const;
  bool evaluateCreationExpressions();
  bool needsReliableConnections() const;
  void applyLoopbackRule();
  void mixWarning(QORRti::DtString const& subject, QORRti::DtString const& text, int family,
                  QORRti::DtString const& action) const;
  // True when the address is of another family than the expected one; the mix is warned about unless the address
  // is the any-address, which is reset without a word.
  bool otherFamilyToReset(QORRti::DtInetAddr const& address, QORRti::DtString const& subject,
                          QORRti::DtString const& text, int family, QORRti::DtString const& action) const;
  void resetUdpInterfaceToFamily(int family);

  // Declared first and so destroyed last of the members, after the maps and the cache below it.
  std::unique_ptr<QORRti::DtWixEnvironment> myEnvironment;
  DtIntRidMap myIntParameters;
  DtFloatRidMap myFloatParameters;
  DtStringRidMap myStringParameters;
  std::map<QORRti::DtString, DtComplianceValue> myComplianceGroup;
  // Declared after the maps and so destroyed before them, which keeps it from outliving the
  // entries it may refer to.
  std::unique_ptr<DtCacheSlot[]> myCache;

  QORRti::DtFilename myRidName;
  bool myPreconfigured;
  QORRti::DtString myConfigurationName;
  QORRti::DtFilename myFullPath;
  int mySearchStatus;
  QORRti::DtString myCreationLispExprs;
  // Belongs to myCreationLispExprs: the text and this flag have to be reset together, or new
  // expressions would count as already applied.
  bool myCreationExprsApplied;
  std::string myCreationFileName;
  bool myCreationFileOverridden;
  bool myUseRoutesFile;
  std::unique_ptr<DtFixedGridConfiguration> myFixedGrid;
  std::vector<QORRti::DtInetAddr> myDestinationAddrs;
  std::set<DtAddrAndPort> myForwarderGroupAddrs;
  std::vector<DtDMFilterStruct> myObjectMulticastDefs;
  std::vector<DtDMFilterStruct> myInteractionMulticastDefs;
  std::vector<QORRti::DtString> myCreateFomModules;
  std::vector<QORRti::DtString> myJoinFomModules;
  std::map<QORRti::DtString, float> myUpdateRates;
  std::vector<DtUpdateRateSubscriptionStruct> myUpdateRateSubscriptions;

  // From here on the members are the variables bound in this set's Lisp environment. A copy of the
  // set must bind its own members, otherwise evaluating text in one would change the other.
  int myMaxObjectsPerFederate;
  int myTransmitLaggardLBTS;
  int myEnableBigMessage;
  int myAsynchronousIO;
  int myAsynchronousProcessMessage;
  int myAsynchronousCallbacks;
  QORRti::DtString myMcastDevAddrString;

  // One map for the whole process. applyParameterOverrides() brings its entries into a particular
  // set, so recording an override does not by itself alter a set that is already built.
  static std::map<QORRti::DtString, QORRti::DtString> theOverrideParameters;
};

// Records overrides that every LRC parameter set built afterwards in this process applies.
extern "C" void DtOverrideRidParameters(std::map<std::string, std::string> const& overrides);
