/*
 * Keeps one local MOM object for the federation and sends its attribute values through a state
 * record. The constructor builds the pair; the small update methods turn an event into a set of
 * attribute handles and pass it to forceUpdate. While the own federate subscribes to the current
 * FDD, forceUpdate queues those sets and tick drives the rebuild: startPull asks for absent
 * modules, pullSettled polls for them, and finishRebuild merges the held ones, stores the text and
 * drains the queue. Without a state record these steps do nothing.
 */
#include "federationPub.h"

#include <QOR/omtReader/omtTree.h>
#include <QOR/omtReader/xmlEvolvedFileReader.h>
#include <QOR/omtReader/xmlEvolvedFileWriter.h>
#include <QOR/omtReader/xmlFileReader.h>
#include <QOR/qzutil/qzExceptions.h>
#include <QOR/qzutil/qzFilename.h>
#include <QOR/qzutil/qzInetAddr.h>
#include <QOR/qzutil/qzPrint.h>
#include <QOR/rtisupport/RIDparams.h>
#include <QOR/rtisupport/bitMask.h>
#include <RTI/Exception.h>
#include <RTI/LogicalTime.h>
#include <libxml/tree.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "DtToWString.h"
#include "connectMgr.h"
#include "fedTimeFactory.h"
#include "federationSR.h"
#include "fileDistributor.h"
#include "fomClassMgr.h"
#include "managerHost.h"
#include "momInspector.h"
#include "objectClassInfo.h"
#include "objectMgr.h"
#include "rtiMsgs.h"
#include "rtiObject.h"
#include "virERASupport.h"

namespace {

char const* const theFederationClass = "HLAmanager.HLAfederation";
// Matched exactly, with no path stripped, both when startPull drops the MIM from the modules to
// ask for and when readFiles chooses where to read a module from.
char const* const theMimName = "HLAstandardMIM.xml";

// Requests, distributor lookups and comparisons with the federate's own modules all use this form,
// so both sides of a match must go through it.
QORRti::DtString baseName(QORRti::DtString const& name) {
  return QORRti::DtFilename::stripPath(QORRti::DtFilename(name.c_str()));
}

// The federate manager's module names are its narrow names widened byte by byte.
QORRti::DtString narrow(std::wstring const& text) {
  // Keeping the low eight bits undoes the widening for values up to 0xFF: the wide character 0xE9
  // comes back as the byte 0xE9.
  std::string out;
  for (wchar_t c : text) out += static_cast<char>(static_cast<unsigned char>(c & 0xff));
  return QORRti::DtString(out.c_str());
}

// Frees the parsed document at the end of each turn of the loop in readFiles, on its early returns
// too. Must not be copied, since both copies would free the same document.
struct DocGuard {
  xmlDoc* doc = nullptr;
  ~DocGuard() {
    if (doc) xmlFreeDoc(doc);
  }
};

}  // namespace

DtMomFederationPublisher::DtMomFederationPublisher(DtConnectionMgr* connection, DtFomClassMgr* fom,
                                                   DtObjectMgr* objects, DtMomInspector* inspector)
    : DtMomPublisher(connection, fom, objects), myInspector(inspector) {
  if (!fomClassMgr) return;
  DtObjectClassInfo* cls = nullptr;
  // A class missing from the FOM arrives as an exception; it is turned into null so that both
  // forms of absence take the same inert path, with federationSR left null.
  try {
    cls = fomClassMgr->classByName(theFederationClass);
  } catch (QORApi::NameNotFound const&) {
    cls = nullptr;
  }
  if (!cls) {
#if defined(QOR_LRC_13)
    QORRti::DtVerbose("Unable to create Manager.Federation: name not found in FOM\n");
#else
    QORRti::DtVerbose("Unable to create HLAmanager.HLAfederation: name not found in FOM\n");
#endif
    return;
  }
  if (!objectMgr) return;
  momObject.reset(DtRtiObject::createDiscoveredObject(0, "HLA_Federation", cls, cls, DtUpdateMomFederation));
  DtRIDParameters* rid = connectionMgr ? connectionMgr->params() : nullptr;
  int const bits = rid ? rid->maxNumFederates() : DtRIDParameters::maxNumFederatesLimit();
  // The mask is never sized below one bit: a configured maximum of 0 gives 1.
  DtBitMask everyone(static_cast<unsigned int>(bits > 0 ? bits : 1));
  everyone.reset(true);
  momObject->overrideDestinations(everyone);
  auto record = std::make_unique<DtMomFederationSR>(fomClassMgr, inspector, momObject.get());
  // A typed view of the record that stateRecord owns. It is taken before the move, which leaves
  // the local pointer null, and stateRecordDropped clears it again.
  federationSR = record.get();
  stateRecord = std::move(record);
  objectMgr->addAllObj(momObject.get());
  // Covers only the record's attributes; designate hands the remaining ones of the class to the
  // LRC.
  momObject->giveToRti(stateRecord->fullAttributes());
  // Primes the comparison in updateAutoProvide, so that its first call sends nothing unless the
  // switch has moved since construction.
  lastAutoProvide = federationSR->getAutoProvide();
  DtManagerHost* federate = inspector ? inspector->fedMgr() : nullptr;
  DtConnectionMgr* cm = federate ? federate->connectMgr() : nullptr;
  // Without a logical time factory the save times stay null, and updateLastSave and updateNextSave
  // then send nothing.
  if (DtLogicalTimeFactory* factory = cm ? cm->logicalTimeFactory(0) : nullptr) {
    for (auto& time : saveTimes) time = factory->makeInitial();
  }
}

// Defined here because the header only declares DtOMTTree and LogicalTime, while deleting the
// unique_ptr members needs the complete types.
DtMomFederationPublisher::~DtMomFederationPublisher() = default;

void DtMomFederationPublisher::forceUpdate(DtAttributeHandleSet const& set) {
  if (!stateRecord) return;
  // Only handles are queued, not values, so a set held back here carries the values current when
  // finishRebuild sends it.
  if (mySubscribedToCurrentFdd && (needFomUpdateFromDorazad || myFomPullInProgress)) {
    pendingUpdates.push_back(set);
    return;
  }
  // The current FDD with the MIM exceeds the 16-bit value form: an update that cannot be sent is reported
  // and dropped, and the MOM goes on.
  try {
    stateRecord->forceUpdate(set);
  } catch (QORRti::DtException const& e) {
    QORRti::DtWarn("An update of HLAmanager.HLAfederation was not sent: %s\n", e.message());
  }
}

void DtMomFederationPublisher::designate() {
  if (!stateRecord || !momObject || !momObject->actualClass() || !objectMgr) return;
  // What the class has beyond the record: with class attributes 1, 2, 3 and 9 and a record
  // covering 1, 2 and 3, only 9 is left to hand over.
  DtAttributeHandleSet const extra =
      momObject->actualClass()->allAttrs().removeSetIntersection(stateRecord->fullAttributes());
  if (extra.isEmpty()) return;
  momObject->giveToLrc(extra);
  objectMgr->addLrcManagedObj(momObject.get());
}

void DtMomFederationPublisher::updateAutoProvide() {
  if (!federationSR) return;
  bool const now = federationSR->getAutoProvide();
  if (now == lastAutoProvide) return;
  lastAutoProvide = now;
  updateElements(DtMomAutoProvideElement, DtMomNoElement);
}

void DtMomFederationPublisher::updateLastSave() {
  // The constructor's loop fills all three times from one factory, so the first stands for them
  // all. Without it the save name is held back along with the time.
  if (!saveTimes[0]) return;
  updateElements(DtMomLastSaveTimeElement, DtMomLastSaveNameElement);
}

void DtMomFederationPublisher::updateNextSave() {
  if (!saveTimes[0]) return;
  updateElements(DtMomNextSaveTimeElement, DtMomNextSaveNameElement);
}

void DtMomFederationPublisher::updateFederatesInFederation() {
  updateElements(DtMomFederatesInFederationElement, DtMomNoElement);
}

void DtMomFederationPublisher::updateElements(int first, int second) {
  if (!federationSR) return;
  DtAttributeHandleSet set;
  for (int element : {first, second}) {
    if (element == DtMomNoElement) continue;
    // A zero handle means the element is not bound and is skipped: where the FOM has the save name
    // but lacks the save time, the set holds the name alone.
    if (unsigned long const h = federationSR->attribute(static_cast<DtMomElement>(element))) set.add(h);
  }
  forceUpdate(set);
}

void DtMomFederationPublisher::setFomsInFederation(std::vector<QORRti::DtString> const& modules) {
  if (!federationSR) return;
  // Only the lengths are compared: with three modules known, another list of three is ignored and
  // a list of four replaces it.
  if (federationSR->fomModulesInFederation().size() >= modules.size()) return;
  federationSR->setFomModulesInFederation(modules);
  // Follows the subscription at this moment; without one, a later rebuild stores the text but does
  // not send it by itself. The rebuild is asked for separately, through
  // setNeedFomUpdateFromDorazad.
  currentFddChanged = mySubscribedToCurrentFdd;
}

void DtMomFederationPublisher::setSubscribedToCurrentFdd(bool subscribed) {
  mySubscribedToCurrentFdd = subscribed;
  // Marks a rebuild as due on unsubscribing as well. The tick leaves the mark alone until there is
  // a subscription, so a new subscriber gets a freshly built FDD.
  setNeedFomUpdateFromDorazad(true);
}

bool DtMomFederationPublisher::hasCurrentFdd(DtAttributeHandleSet const& set) const {
  bool found = false;
  for (unsigned long i = 0; i < set.size(); ++i) found = isAttributeHandleCurrentFdd(set.getHandle(i)) || found;
  return found;
}

// A FOM whose federation class lacks the attribute has no current FDD to subscribe to: false, not an exception
// out of the subscription being handled.
bool DtMomFederationPublisher::isAttributeHandleCurrentFdd(unsigned long attributeHandle) const {
  if (!momObject || !fomClassMgr) return false;
  try {
    return attributeHandle ==
           fomClassMgr->attrHandle("HLAcurrentFDD", static_cast<unsigned long>(momObject->actualClassHandle()), false);
  } catch (QORApi::NameNotFound const&) {
    return false;
  }
}

// ---- current FDD -----------------------------------------------------------------------------------------------

// The rebuild does not wait inside the tick for the modules: a tick that waited would hold the service-call lock,
// and in processing models 2 and 3 the receive thread could then not file the module's blocks, so the module
// would be lost and the FDD built without it. The request goes out here and later ticks pick the modules up.
void DtMomFederationPublisher::tick() {
  if (!stateRecord) return;
  // Starting comes before the settling test, so a pull with nothing to wait for finishes in the
  // same tick. Finishing does not look at the subscription: a pull begun before an unsubscribe
  // still ends and releases the queued updates.
  if (needFomUpdateFromDorazad && mySubscribedToCurrentFdd && !myFomPullInProgress) startPull();
  if (myFomPullInProgress && pullSettled()) finishRebuild();
}

void DtMomFederationPublisher::startPull() {
  // Cleared at the start, not at the end, so that a need raised during this pull survives and
  // starts another one.
  needFomUpdateFromDorazad = false;
  myFomPullInProgress = true;
  myAwaitedModules.clear();
  // A copy, so that dropping the MIM, which is never requested, leaves the record's list whole.
  std::vector<QORRti::DtString> wanted = federationSR->fomModulesInFederation();
  if (!wanted.empty() && wanted.front() == theMimName) wanted.erase(wanted.begin());
  DtSynchronousFileDistributor* distributor = fomClassMgr->distributor();
  DtManagerHost* federate = myInspector ? myInspector->fedMgr() : nullptr;
  // Returns with nothing awaited, which pullSettled takes as settled; the rebuild then goes on
  // with the modules already held.
  if (!distributor || !connectionMgr || !federate) return;
  for (QORRti::DtString const& module : wanted) {
    QORRti::DtString const name = baseName(module);
    if (name.isEmpty() || distributor->fedFileReady(name)) continue;
    // Designators that differ only in their path share a base name and are asked for once.
    if (std::find(myAwaitedModules.begin(), myAwaitedModules.end(), name) != myAwaitedModules.end()) continue;
    // A request carries both names with one-byte sizes.
    if (name.length() > 254 || distributor->federationName().length() > 254) continue;
    auto* request = static_cast<DtFomModuleRequestMsg*>(connectionMgr->create(DtFomModuleRequestMsgKind));
    if (!request) continue;
    request->setFedEx(static_cast<int>(federate->fedExHandle()));
    request->setFederateHandle(distributor->fedHandle());
    request->set(distributor->fedHandle(), 0, distributor->federationName(), std::vector<QORRti::DtString>{name});
    connectionMgr->sendAndDelete(request, QORRti::DtReliable,
                                 QORRti::DtInetAddr::inaddrAny(QORRti::DtInetUtils::DtInetAddrIPv4));
    // Only modules really asked for are awaited. One skipped above cannot hold the pull open;
    // readFiles finds out later whether it is at hand.
    myAwaitedModules.push_back(name);
  }
  double const interval = connectionMgr->params() ? connectionMgr->params()->responseInterval() : 3.0;
  myPullDeadline = clock.absRealTime() + interval;
}

bool DtMomFederationPublisher::pullSettled() {
  DtSynchronousFileDistributor* distributor = fomClassMgr->distributor();
  std::size_t const before = myAwaitedModules.size();
  if (distributor) {
    // Arrivals are taken off before the deadline is tested, so a module that came in between two
    // ticks counts even if the deadline has passed meanwhile.
    myAwaitedModules.erase(std::remove_if(myAwaitedModules.begin(), myAwaitedModules.end(),
                                          [&](QORRti::DtString const& n) { return distributor->fedFileReady(n); }),
                           myAwaitedModules.end());
  } else {
    myAwaitedModules.clear();
  }
  if (myAwaitedModules.empty()) return true;
  double const now = clock.absRealTime();
  double const interval = connectionMgr && connectionMgr->params() ? connectionMgr->params()->responseInterval() : 3.0;
  // Every module that arrives gives the others as long again.
  if (myAwaitedModules.size() < before) myPullDeadline = now + interval;
  // With an interval of 3.0, two modules asked for at 10.0 have until 13.0; one arriving at 12.0
  // moves the end to 15.0, and a tick at 15.0 gives up on the other.
  if (now < myPullDeadline) return false;
  for (QORRti::DtString const& name : myAwaitedModules) QORRti::DtWarn("Timed out waiting for file %s\n", name.c_str());
  myAwaitedModules.clear();
  // A timeout also counts as settled, so the queued updates are not held for ever.
  return true;
}

void DtMomFederationPublisher::finishRebuild() {
  // Must come first: forceUpdate would otherwise queue again the very sets that are to go out
  // below.
  myFomPullInProgress = false;
  // A null tree leaves the FDD text stored earlier in place.
  if (std::unique_ptr<QORRti::DtOMTTree> tree = readFiles(federationSR->fomModulesInFederation())) {
    QORRti::DtXMLEvolvedFileWriter writer(tree.get());
    federationSR->setCurrentFdd(writer.writeString());
  }
  // The merged tree ended with the if above, so the module trees outlive it. This also drops the
  // trees of a reading that broke off halfway.
  myModuleTrees.clear();
  if (currentFddChanged) {
    currentFddChanged = false;
    DtAttributeHandleSet set;
    if (unsigned long const h = federationSR->attribute(DtMomCurrentFddElement)) set.add(h);
    forceUpdate(set);
  }
  std::vector<DtAttributeHandleSet> pending;
  // Swapped out because forceUpdate may append to pendingUpdates during the loop, when another
  // rebuild has become due; those sets then wait for that one.
  pending.swap(pendingUpdates);
  for (DtAttributeHandleSet const& set : pending) forceUpdate(set);
}

// Looks in the distributor first, then among the federate's own modules. The bytes are borrowed,
// not copied, and size is written only when a module is found.
char const* DtMomFederationPublisher::heldModule(QORRti::DtString const& designator, unsigned int& size) const {
  QORRti::DtString const name = baseName(designator);
  if (DtSynchronousFileDistributor* distributor = fomClassMgr ? fomClassMgr->distributor() : nullptr) {
    if (char const* bytes = distributor->fedFileBuff(name)) {
      size = distributor->fileSize(name);
      return bytes;
    }
  }
  DtManagerHost* federate = myInspector ? myInspector->fedMgr() : nullptr;
  if (!federate) return nullptr;
  std::vector<std::wstring> const& names = federate->fomModuleNames();
  std::wstring const wanted = QORRti::DtToWString(name);
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (QORRti::DtToWString(baseName(narrow(names[i]))) != wanted) continue;
    char const* bytes = federate->fomModuleData(static_cast<unsigned>(i));
    if (!bytes) continue;
    // No length comes with this source, so the text has to end in a zero byte.
    size = static_cast<unsigned int>(std::strlen(bytes));
    return bytes;
  }
  return nullptr;
}

// Merges in list order and adds each module's tree to myModuleTrees, which the caller must clear
// once it is done with the result. An empty list gives an empty tree, not null.
std::unique_ptr<QORRti::DtOMTTree> DtMomFederationPublisher::readFiles(std::vector<QORRti::DtString> const& modules) {
  auto tree = std::make_unique<QORRti::DtOMTTree>();
  tree->setHlaVersion(QORRti::DtHlaVersion1516e);
  QORRti::DtXMLEvolvedFileReader reader(nullptr);
  QORRti::DtString error;
  for (QORRti::DtString const& module : modules) {
    DocGuard guard;
    QORRti::DtFedReadStatus status = QORRti::DtFedReadNoFile;
    if (module == theMimName) {
      status = QORRti::DtXMLFileReader::openFile(DtVirERASupport::getStandardMimPath().c_str(), &guard.doc, error);
      // The installation puts the MIM under the data directory, not beside the programs: read from there alone,
      // an installed federate would never get a current FDD. The copy the library carries stands in.
      if (status != QORRti::DtFedReadOk)
        status = QORRti::DtXMLFileReader::openStream(reinterpret_cast<char const*>(HLAstandardMIM_xml),
                                                     static_cast<int>(HLAstandardMIM_xml_len), &guard.doc, error);
    } else {
      // Only the modules held in memory: the designators come from other federates' join responses, and opening
      // one as a path would read whatever file of this host a peer names.
      unsigned int size = 0;
      // An absent or empty module leaves the status at DtFedReadNoFile, which ends the whole
      // reading below.
      char const* bytes = heldModule(module, size);
      if (bytes && size > 0)
        status = QORRti::DtXMLFileReader::openStream(bytes, static_cast<int>(size), &guard.doc, error);
    }
    // One unreadable module gives up the entire result, unlike one that throws while being
    // processed, which is merely left out.
    if (status != QORRti::DtFedReadOk || !guard.doc) return nullptr;
    xmlNode* root = xmlDocGetRootElement(guard.doc);
    if (!root || !QORRti::DtXMLFileReader::isEvolvedFormat(root)) return nullptr;
    try {
      std::unique_ptr<QORRti::DtOMTTree> part(reader.processObjectModel(root));
      if (part) {
        tree->merge(part.get());
        myModuleTrees.push_back(std::move(part));
      }
    } catch (...) {
      // The module is left out of the merged FDD.
    }
  }
  return tree;
}
