// The MOM interaction factory over the standard MIM and over a MIM that lacks some classes: which classes it
// maps, the count and the lines of those it cannot map, and the objects it makes for received interactions.
#include <QOR/rtisupport/bitMask.h>
#include <RTI/Exception.h>
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "captureNotify.h"
#include "interactionClassInfo.h"
#include "momFactory.h"
#include "momInterCbMgr.h"
#include "momReceivedFixture.h"
#include "repServInv.h"
#include "reqMimData.h"
#include "reqPub.h"
#include "reqSyncPoints.h"
#include "serModLook.h"
#include "serResign.h"
#include "setTiming.h"

namespace {

using momtest::MomReceived;

// Ends in a dot, so a match at position 0 means a class below HLAmanager and not one whose name
// merely starts that way.
std::string const theManager = "HLAinteractionRoot.HLAmanager.";

// The classes the factory makes objects for under their own name, and how many handles it maps at all.
struct Mapped {
  // Filled only when the made object reports the same name as its handle; any other made object
  // shows up in handles alone.
  std::set<std::string> named;
  unsigned long handles = 0;
};

// Asks the factory for an object for each interaction handle of the FOM and sorts the answers. The
// FOM has to be the one the factory was built over, because a handle is only meaningful within its
// own FOM.
Mapped mappedBy(DtMomInteractionFactory const& factory, DtFomClassMgr& fom) {
  Mapped out;
  for (unsigned long h = 0; h < fom.numInteractions(); ++h) {
    // The caller owns what create() returns; a null result means the handle is not mapped.
    std::unique_ptr<DtMomInteraction> made(factory.create(h));
    if (!made) continue;
    ++out.handles;
    char const* name = fom.interactionName(h);
    // The null test comes first because building a std::string from a null pointer is undefined.
    if (name && std::string(name) == made->name()) out.named.insert(name);
  }
  return out;
}

// Counts overlapping matches too, since the search resumes one character after the last hit: "aa"
// in "aaa" gives 2.
std::size_t countOf(std::string const& text, std::string const& what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

TEST_F(MomReceived, TheFactoryMapsTheMimClasses) {
  // Has to exist before the factory, whose constructor already does the mapping and writes the
  // lines checked below.
  CaptureNotify verbose(QORRti::DtVerbose, 5);
  DtMomInteractionFactory factory(fom.get());
  EXPECT_EQ(0u, factory.badMappingCount());
  EXPECT_EQ(0u, countOf(verbose.all(), "\" is missing from FOM\n")) << verbose.all();

  Mapped const mapped = mappedBy(factory, *fom);
  EXPECT_EQ(53u, mapped.named.size());
  // Equal to the named count, so no handle yields an object that carries another class's name.
  EXPECT_EQ(53u, mapped.handles);
  for (std::string const& name : mapped.named) {
    EXPECT_EQ(0u, name.find(theManager)) << name;
    EXPECT_EQ(std::string::npos, name.find(".HLAreport.")) << name;
    // Received MOM interactions reach every federate, whatever it subscribes.
    DtBitMask const destinations = fom->interactionByName(name.c_str())->getDestinations(false);
    // As many bits set as the mask is long means that every bit is set.
    EXPECT_EQ(destinations.length(), destinations.numSet()) << name;
  }

  std::unique_ptr<DtMomInteraction> resign(
      factory.create(fom->interactionHandle(DtResignFederationExecutionInteraction::theInteractionName, true)));
  EXPECT_NE(nullptr, dynamic_cast<DtResignFederationExecutionInteraction*>(resign.get()));
  EXPECT_EQ(nullptr,
            factory.create(fom->interactionHandle(DtReportServiceInvocationInteraction::theInteractionName, true)));
  std::unique_ptr<DtMomInteraction> mimData(
      factory.create(fom->interactionHandle(DtRequestMimDataInteraction::theInteractionName, true)));
  EXPECT_NE(nullptr, dynamic_cast<DtRequestMimDataInteraction*>(mimData.get()));

  // Running it again counts afresh.
  factory.populateMom();
  EXPECT_EQ(0u, factory.badMappingCount());
  EXPECT_EQ(53u, mappedBy(factory, *fom).named.size());
}

TEST_F(MomReceived, AFomLackingClassesCountsThem) {
  std::string const trimmed = omtest::ownData("momTrimmedMim.xml");
  std::unique_ptr<DtFomClassMgr> lacking =
      momtest::readFom(rid.get(), {QORRti::DtString(trimmed.c_str())}, QORRti::DtString(trimmed.c_str()));
  ASSERT_NE(nullptr, lacking);
  // Checks the premise of the test: the trimmed file really lacks this class.
  ASSERT_EQ(nullptr, lacking->interactionByName(DtSetTimingInteraction::theInteractionName));

  CaptureNotify verbose(QORRti::DtVerbose, 5);
  DtMomInteractionFactory factory(lacking.get());
  // Three classes taken out.
  EXPECT_EQ(3u, factory.badMappingCount());
  // Three lines in all, and the loop below finds one for each of three different names, so no
  // other class was reported missing.
  EXPECT_EQ(3u, countOf(verbose.all(), "\" is missing from FOM\n")) << verbose.all();
  Mapped const mapped = mappedBy(factory, *lacking);
  for (char const* name : {DtSetTimingInteraction::theInteractionName, DtModifyLookaheadInteraction::theInteractionName,
                           DtRequestSyncPointsInteraction::theInteractionName}) {
    EXPECT_NE(std::string::npos, verbose.all().find("MOM class \"" + std::string(name) + "\" is missing from FOM\n"))
        << name;
    EXPECT_EQ(0u, mapped.named.count(name)) << name;
  }
  // The 53 classes of the full MIM less the three taken out.
  EXPECT_EQ(50u, mapped.named.size());
  EXPECT_EQ(0u, mapped.named.count(DtSetTimingInteraction::theInteractionName));
  EXPECT_EQ(1u, mapped.named.count(DtRequestPublicationsInteraction::theInteractionName));
}

// usr has to point to a long that lives as long as the callback is registered.
void timingSeen(DtSetTimingInteraction const& timing, void* usr) { *static_cast<long*>(usr) = timing.reportPeriod(); }

TEST_F(MomReceived, ACallbackOfAClassGetsTheDecodedInteraction) {
  DtMomInteractionFactory factory(fom.get());
  DtMomInterCbMgr manager(fom.get());
  long seen = 0;
  // The same manager, function and user pointer are given to removeCallback below to undo this.
  DtSetTimingInteraction::addCallback(&manager, &timingSeen, &seen);
  unsigned long const cls = fom->interactionHandle(DtSetTimingInteraction::theInteractionName, true);
  EXPECT_EQ(1u, manager.numCallbacks(cls));

  std::unique_ptr<DtMomInteraction> made(factory.create(cls));
  ASSERT_NE(nullptr, made);
  // The value is hexadecimal text for four bytes, most significant first: 0000000a is the 10 that
  // the callback must store. Decoding comes before processInteraction, which passes this same
  // object on to the callback.
  ASSERT_TRUE(decodeAny(*made, {{"HLAfederate", momtest::federate(2)}, {"HLAreportPeriod", "0000000a"}}));
  manager.processInteraction(*made);
  // Read straight after processInteraction with no tick between, so the callback has to run within
  // that call.
  EXPECT_EQ(10, seen);
  DtSetTimingInteraction::removeCallback(&manager, &timingSeen, &seen);
  EXPECT_EQ(0u, manager.numCallbacks(cls));
}

TEST_F(MomReceived, CallbacksOfAClassTheFomLacks) {
  std::string const trimmed = omtest::ownData("momTrimmedMim.xml");
  std::unique_ptr<DtFomClassMgr> lacking =
      momtest::readFom(rid.get(), {QORRti::DtString(trimmed.c_str())}, QORRti::DtString(trimmed.c_str()));
  ASSERT_NE(nullptr, lacking);
  DtMomInterCbMgr manager(lacking.get());
  long seen = 0;
  CaptureNotify warnings(QORRti::DtWarn, 5);
  DtSetTimingInteraction::addCallback(&manager, &timingSeen, &seen);
  // Adding a callback for a missing class neither throws nor warns, whereas removing it throws.
  EXPECT_EQ("", warnings.all());
  EXPECT_THROW(DtSetTimingInteraction::removeCallback(&manager, &timingSeen, &seen), rti1516e::NameNotFound);

  // Using the class over that FOM raises, but an empty set looks nothing up.
  DtSetTimingInteraction timing;
  timing.setHandleMapper(lacking.get());
  EXPECT_THROW(timing.phvps(), rti1516e::NameNotFound);
  // Declared before the set that holds its address, so it is destroyed after it.
  DtPhvps::Map values;
  DtPhvps set(&values);
  EXPECT_FALSE(timing.setFromPhvps(set));
  // The length is passed explicitly because the value begins with zero bytes and would be empty as
  // a C string. One entry is enough to make setFromPhvps look up the class and throw.
  set.add(1, "\0\0\0\1", 4);
  EXPECT_THROW(timing.setFromPhvps(set), rti1516e::NameNotFound);
}

}  // namespace
