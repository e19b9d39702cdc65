// Settings derived from the lists of a RID file and from the fixed-grid configuration file.

#include <QOR/qzutil/qzPrint.h>
#include <QOR/rtisupport/fixedGridConfiguration.h>
#include <QOR/rtisupport/hostInterfaces.h>
#include <QOR/rtisupport/popupHelper.h>
#include <QOR/rtisupport/rtiSupport.h>
#include <QOR/wix/dtlLists.h>
#include <QOR/wix/wixEnvironment.h>

#include <cstdio>

#include "RIDparamsPrivate.h"

using QORRti::DtFilename;
using QORRti::DtInetAddr;
using QORRti::DtlObjPtr;
using QORRti::DtString;

namespace {

// Turns list values and a grid file into the typed members of a parameter set. Each list builder
// looks its variable up in myEnvironment, takes the value apart with listOf or elements, checks
// the entries and stores those that pass; a bad entry is as a rule reported and skipped. A list
// variable that holds something other than a list throws instead. The environment must hold its
// final RID values before these methods run, as later changes are not picked up. The fixed grid
// comes from a file of its own, and a failure to load it switches the feature off.
bool isCons(DtlObjPtr const& x) { return !x.isNull() && x->tag() == QORRti::DtlConsTag; }
bool isString(DtlObjPtr const& x) { return !x.isNull() && x->tag() == QORRti::DtlStringTag; }
bool isNilObj(DtlObjPtr const& x) { return x.isNull() || x->tag() == QORRti::DtlNilTag; }
// Integer and floating Lisp numbers both count, so a rate may be written as 10 or as 10.5.
// numberOf relies on this test having passed.
bool isNumber(DtlObjPtr const& x) {
  return !x.isNull() && (x->tag() == QORRti::DtlFixnumTag || x->tag() == QORRti::DtlFlonumTag);
}

// The elements of a Lisp list; a value that is no list yields none, and a dotted tail is dropped.
std::vector<DtlObjPtr> elements(DtlObjPtr list) {
  // For the dotted list (a b . c) the result is a and b; nil gives an empty vector, which callers
  // use as "nothing to do".
  std::vector<DtlObjPtr> out;
  while (isCons(list)) {
    out.push_back(list->car());
    list = list->cdr();
  }
  return out;
}

// A short printed form of an entry for the diagnostics.
DtString describe(DtlObjPtr const& x) {
  if (x.isNull()) return DtString("(none)");
  // Numbers are printed into this fixed buffer; snprintf cuts a longer text short instead of
  // writing past the end.
  char text[64];
  switch (x->tag()) {
    case QORRti::DtlNilTag:
      return DtString("nil");
    case QORRti::DtlSymbolTag:
      return DtString(x->pname());
    case QORRti::DtlStringTag: {
      DtString s("\"");
      s += x->string();
      s += "\"";
      return s;
    }
    case QORRti::DtlFixnumTag:
      std::snprintf(text, sizeof text, "%d", x->fixnum());
      return DtString(text);
    case QORRti::DtlFlonumTag:
      std::snprintf(text, sizeof text, "%f", x->flonum());
      return DtString(text);
    case QORRti::DtlConsTag: {
      DtString s("(");
      bool first = true;
      // Nested lists recurse and keep their shape in the output. Since elements drops a dotted
      // tail, (1 . 2) is printed as (1).
      for (DtlObjPtr const& e : elements(x)) {
        if (!first) s += " ";
        s += describe(e);
        first = false;
      }
      s += ")";
      return s;
    }
    default:
      return DtString("#<object>");
  }
}

// The elements of the list that a list variable holds. A value that is neither a list nor nil fails the walk with
// the Lisp error of taking its head, which ends the load; the variable and the file follow the Lisp text so that
// the failure names its cause and place (issue 109).
std::vector<DtlObjPtr> listOf(DtlObjPtr const& value, char const* variable, DtFilename const& file,
                              char const* what = "") {
  // Nil counts as an empty list, so a variable left at nil is no error.
  if (isNilObj(value) || isCons(value)) return elements(value);
  try {
    // DtcCar is called only for the error it raises on this value, whose text starts the new
    // message. With the number 5 in destAddrStringList the added part reads ": destAddrStringList
    // is 5, not a list. Please check your RID file", then the file in parentheses if it is known,
    // then a full stop.
    QORRti::DtcCar(value);
  } catch (QORRti::DtException const& lispError) {
    DtString message(lispError.message());
    message += ": ";
    message += what;
    message += variable;
    message += " is ";
    message += describe(value);
    message += ", not a list. Please check your RID file";
    if (!DtString(file).isEmpty()) {
      message += " (";
      message += DtString(file);
      message += ")";
    }
    message += ".";
    throw QORRti::DtException(message.c_str(), __PRETTY_FUNCTION__, "RIDparams", __LINE__);
  }
  // Reached only if DtcCar accepted the value after all; the caller then sees an empty list.
  return {};
}

// The caller must have checked the value with isNumber: a null handle would be dereferenced here,
// and whatever is not a fixnum is read as a flonum.
double numberOf(DtlObjPtr const& x) {
  return x->tag() == QORRti::DtlFixnumTag ? static_cast<double>(x->fixnum()) : x->flonum();
}

}  // namespace

// Appends one address per string entry, in list order. The member is not cleared and repeats are
// not removed, so a second call would add the same addresses again.
void DtRIDParameters::initializeDestAddrs() {
  for (DtlObjPtr const& entry :
       listOf(myEnvironment->lookup(DtString("destAddrStringList")), "destAddrStringList", myFullPath)) {
    if (!isString(entry)) {
      QORRti::DtInfo << "RTI-addDestAddrString: Warning non-string address detected.\n"
                     << "Destination address registration will be ignored.\n";
      continue;
    }
    DtString text(entry->string());
    QORRti::DtVerbose << "Adding destination address: " << text << "\n";
    myDestinationAddrs.push_back(DtInetAddr(text, DtString()));
  }
}

// Collects the additional forwarders. Each is paired with the set's one TCP port, so two entries
// can differ by address alone.
void DtRIDParameters::initializeForwarderGroups() {
  DtInetAddr defaultInterface = DtDefaultInterfaceAddr();
  DtAddrAndPort primary(tcpForwarderAddr(), tcpPort());
  // Loopback is replaced by the default interface before anything is compared. If the main
  // forwarder is given as loopback and an entry gives the interface's own address, both now read
  // the same and the entry is found to be a duplicate; comparing the raw addresses would miss
  // that.
  if (primary.first.isLoopback()) primary.first = defaultInterface;
  for (DtlObjPtr const& entry : listOf(myEnvironment->lookup(DtString("forwarderGroupAddrStringList")),
                                       "forwarderGroupAddrStringList", myFullPath)) {
    if (!isString(entry)) {
      QORRti::DtInfo << "RTI-addForwarderGroupAddrString: Warning non-string address detected.\n"
                     << "Group Forwarder address registration will be ignored.\n";
      continue;
    }
    DtString text(entry->string());
    DtAddrAndPort pair(DtInetAddr(text, DtString()), tcpPort());
    if (pair.first.isLoopback()) pair.first = defaultInterface;
    // An entry equal to the main forwarder is dropped like a repeated one, so the set holds only
    // further forwarders.
    if (pair == primary || myForwarderGroupAddrs.count(pair) != 0) {
      QORRti::DtInfo << "Duplicate forwarder address: " << text << "\n";
      continue;
    }
    myForwarderGroupAddrs.insert(pair);
    QORRti::DtVerbose << "Adding forwarder address: " << text << "\n";
  }
}

// The flag picks the variable, the function name used in messages and the target vector together,
// so object and interaction mappings follow the same rules.
void DtRIDParameters::buildDmFilterList(bool objects) {
  char const* variable = objects ? "dmObjectMulticastAddrs" : "dmInteractionMulticastAddrs";
  char const* function = objects ? "RTI-addDMObjectMulticastAddr" : "RTI-addDMInteractionMulticastAddr";
  std::vector<DtDMFilterStruct>& target = objects ? myObjectMulticastDefs : myInteractionMulticastDefs;
  for (DtlObjPtr const& entry : listOf(myEnvironment->lookup(DtString(variable)), variable, myFullPath)) {
    // Unlike the wrong counts and types below, an entry that is not a list throws out of listOf
    // and ends the walk. A nil entry is skipped without a message.
    std::vector<DtlObjPtr> parts = listOf(entry, variable, myFullPath, "An entry of ");
    if (parts.empty()) continue;
    // The fourth part may be nil but must be present: ("A" "B" "inclusive" nil) passes, while the
    // same entry cut to three parts is ignored.
    if (parts.size() != 4) {
      QORRti::DtInfo << function << ": Wrong number of arguments (" << parts.size() << ")!\n"
                     << "Mapping will be ignored.\n";
      continue;
    }
    if (!isString(parts[0]) || !isString(parts[1]) || !isString(parts[2]) ||
        !(isNilObj(parts[3]) || isString(parts[3]))) {
      QORRti::DtInfo << function << ": Found non-string argument type!\n"
                     << "Mapping will be ignored.\n";
      continue;
    }
    DtString className(parts[0]->string());
    DtString address(parts[1]->string());
    DtString mode(parts[2]->string());
    bool hasInterface = isString(parts[3]);
    DtString interfaceText(hasInterface ? parts[3]->string() : "");
    QORRti::DtVerbose << "DM Filter Enabled for: [ " << className << " : " << address << " : " << mode;
    if (hasInterface) QORRti::DtVerbose << " : " << interfaceText;
    QORRti::DtVerbose << " ]\n";
    DtDMFilterStruct definition;
    definition.myClassName = className;
    definition.myMulticastAddr = DtInetAddr(address, DtString());
    // A nil interface and the all-zero text both select the IPv4 "any" address.
    if (hasInterface && interfaceText != "0.0.0.0") {
      definition.myNetworkInterfaceAddr = DtInetAddr(interfaceText, DtString());
    } else {
      definition.myNetworkInterfaceAddr = DtInetAddr::inaddrAny(QORRti::DtInetUtils::DtInetAddrIPv4);
    }
    // A true result of caseCompare is taken as a match. A mode that is neither of the two words
    // ends up exclusive, with a note in the output, and the mapping is still kept.
    definition.myInclusive = mode.caseCompare("inclusive");
    if (!definition.myInclusive && !mode.caseCompare("exclusive"))
      QORRti::DtInfo << " DM region not defined inclusive or exclusive, assuming exclusive ";
    target.push_back(definition);
  }
}

void DtRIDParameters::buildFomModulesList() {
  // Each row ties a Lisp variable to its message label and its member vector, so both lists share
  // one loop.
  struct {
    char const* variable;
    char const* label;
    std::vector<DtString>* list;
  } const lists[] = {
      {"createFomModulesList", "Adding create FOM module : ", &myCreateFomModules},
      {"joinFomModulesList", "Adding join FOM module : ", &myJoinFomModules},
  };
  for (auto const& l : lists) {
    for (DtlObjPtr const& entry : listOf(myEnvironment->lookup(DtString(l.variable)), l.variable, myFullPath)) {
      // A bad name costs only itself: the other modules are still added, in list order and with
      // repeats kept.
      if (!isString(entry)) {
        QORRti::DtWarn << "DtRIDParameters: Encountered bad fomModule name (" << describe(entry)
                       << ")\nin your rid file (" << myFullPath << ").\n"
                       << "Discarding..." << std::endl;
        continue;
      }
      DtString name(entry->string());
      QORRti::DtVerbose << l.label << name << "\n";
      l.list->push_back(name);
    }
  }
}

void DtRIDParameters::initializeUpdateRates() {
  // With the feature off neither list is looked up, so even a malformed one causes no message or
  // exception.
  if (!enableUpdateRateReduction()) return;
  bool ratesOk = true;
  bool subscriptionsOk = true;
  for (DtlObjPtr const& entry :
       listOf(myEnvironment->lookup(DtString("updateRateList")), "updateRateList", myFullPath)) {
    // With elements instead of listOf, an entry that is no list becomes an empty vector and is
    // reported as a syntax error rather than ending the load. Parts after the second are ignored.
    std::vector<DtlObjPtr> parts = elements(entry);
    if (parts.size() < 2 || !isString(parts[0]) || !isNumber(parts[1])) {
      QORRti::DtVerbose << "RTI-addUpdateRate: Syntax error.\n" << describe(entry) << "\n";
      ratesOk = false;
      continue;
    }
    DtString name(parts[0]->string());
    float rate = static_cast<float>(numberOf(parts[1]));
    // The negated comparison refuses NaN as well as zero and negative rates.
    if (!(rate > 0.0f)) {
      QORRti::DtVerbose << "RTI-addUpdateRate: Invalid rate " << rate << " for " << name
                        << ", must be greater than 0.0\n";
      ratesOk = false;
      continue;
    }
    // Names and rates must both be unique. The lookup by name cannot find an equal rate, hence the
    // walk over the entries. With fast = 10 stored, ("fast" 20) stops on the name and ("quick" 10)
    // stops on the rate; both are refused.
    auto found = myUpdateRates.end();
    for (auto it = myUpdateRates.begin(); it != myUpdateRates.end(); ++it) {
      if (it->first == name.c_str() || it->second == rate) {
        found = it;
        break;
      }
    }
    if (found == myUpdateRates.end()) {
      QORRti::DtVerbose << "Adding updateRate : " << name << " = " << rate << std::endl;
      myUpdateRates.emplace(name, rate);
    } else if (found->second != rate) {
      // A differing rate shows that the match was by name. The first definition stays in force.
      QORRti::DtVerbose << "RTI-addUpdateRate: Invalid rate " << name << " is a duplicate name\n";
      ratesOk = false;
    } else {
      QORRti::DtVerbose << "RTI-addUpdateRate: Invalid rate entry " << name << " duplicates " << found->first
                        << " with value " << rate << std::endl;
      ratesOk = false;
    }
  }
  for (DtlObjPtr const& entry :
       listOf(myEnvironment->lookup(DtString("updateRateSubscriptions")), "updateRateSubscriptions", myFullPath)) {
    std::vector<DtlObjPtr> parts = elements(entry);
    if (parts.size() != 3 || !isString(parts[0]) || !isString(parts[1]) || !isString(parts[2])) {
      QORRti::DtVerbose << "RTI-addUpdateRateSubscription: Syntax error.\n" << describe(entry) << "\n";
      subscriptionsOk = false;
      continue;
    }
    DtUpdateRateSubscriptionStruct subscription;
    subscription.myClassName = parts[0]->string();
    subscription.myRateName = parts[1]->string();
    // Only this exact text counts as inclusive; any other string means exclusive.
    subscription.myInclusive = DtString(parts[2]->string()) == "inclusive";
    // This lookup is why the rates are read first: a rate refused by the loop above is not in the
    // map, so the subscriptions that name it are discarded too.
    auto rate = myUpdateRates.find(subscription.myRateName);
    if (rate == myUpdateRates.end()) {
      QORRti::DtVerbose << "RTI-addUpdateRateSubscription: Rate of \"" << subscription.myRateName
                        << "\" not added by RTI-addUpdateRate.\n"
                        << "subscription rate for class \"" << subscription.myClassName << "\" discarded\n";
      subscriptionsOk = false;
      continue;
    }
    QORRti::DtVerbose << "Adding updateRateSubscription : " << subscription.myClassName << " "
                      << subscription.myRateName << (subscription.myInclusive ? " inclusive " : " exclusive ")
                      << rate->second << std::endl;
    myUpdateRateSubscriptions.push_back(subscription);
  }
  // One pop-up sums up both loops, as the details of each refusal went to the verbose output.
  // Entries that were accepted stay in use.
  if (!ratesOk || !subscriptionsOk) {
    DtString message("Problem occurred parsing update rates.");
    if (!ratesOk) message += "\nRate entry had problem with format/value/duplicate.";
    if (!subscriptionsOk) message += "\nSubscription entry had problem with format or bad rate.";
    DtRidPopup(message, QORRti::DtWarn);
  }
}

void DtRIDParameters::initializeFixedGrid() {
  // Below 1 the grid was not requested, and the early return also leaves the smart forwarding
  // level as it is.
  if (ddmFixedGrid() < 1) return;
  DtString name = ddmFixedGridFilename();
  if (name.isEmpty()) {
    setDdmFixedGrid(0);
    QORRti::DtWarn << "Disabling Fixed Grid DDM; Fixed Grid DDM was requested but no configuration file was "
                      "specified.\n";
  } else if (!buildDdmGrid(DtFilename(name))) {
    setDdmFixedGrid(0);
    QORRti::DtWarn << "Disabling Fixed Grid DDM; Fixed Grid DDM was requested but the RTI cannot load the "
                      "configuration file ("
                   << name << ").\n";
  } else if (QORRti::DtNotifyLevel > 3) {
    // Reached only after buildDdmGrid returned true, so myFixedGrid is set here.
    myFixedGrid->print();
  }
  if (smartForwardingLevel() != 0) {
    QORRti::DtWarn << "Disabling Smart Forwarding; Fixed Grid DDM is incompatible with Smart Forwarding.\n";
    setSmartForwardingLevel(0);
  }
}

// Leaves myFixedGrid set only when processFile succeeded. A false result and a DtException both
// clear it, so a partly filled grid is not kept.
bool DtRIDParameters::buildDdmGrid(DtFilename const& file) {
  myFixedGrid.reset(new DtFixedGridConfiguration());
  bool ok = false;
  try {
    ok = myFixedGrid->processFile(file);
  } catch (QORRti::DtException const&) {
    ok = false;
  }
  if (!ok) myFixedGrid.reset();
  return ok;
}

DtFilename DtRIDParameters::saveRestoreDirectoryPath() {
  DtString directory = saveRestoreDirectory();
  // An empty setting means the working folder: "/" would put every federate's save files in the root folder
  // (issue 5).
  if (directory.isEmpty()) directory = ".";
  // "saves" becomes "saves/" and an empty setting becomes "./", so a file name can be appended
  // directly.
  directory += "/";
  return DtFilename(directory);
}
