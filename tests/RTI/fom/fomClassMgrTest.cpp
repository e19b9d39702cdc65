/*
 * Exercises DtFomClassMgr, the table that gives object classes, interaction classes, routing
 * spaces and dimensions their handles. A test fills a manager either by direct insertion calls or
 * by letting one of the readers parse a fixture into it, then looks records up by name and by
 * handle and compares the resulting lists. Handles are positions in sorted order, so a later
 * insertion may renumber earlier records; under the backwards compatibility switch they follow
 * insertion order with reserved gaps instead. Notices are part of the contract: CaptureNotify
 * objects collect the text written while they are in scope, and many tests compare it exactly. The
 * later tests hold a bulk read to the same outcome as one-by-one insertion.
 */
#include <QOR/wix/fedReader13.h>
#include <QOR/wix/fedReader1516.h>
#include <QOR/wix/fedReader1516e.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "captureNotify.h"
#include "fomClassMgr.h"
#include "objectModelTestUtil.h"

using omtest::whatOf;

namespace {
// The result of a name lookup that finds nothing. It is the largest 32-bit value, so where
// unsigned long has 64 bits it differs from an unsigned long -1 and has to be compared as this
// exact number.
unsigned long const theInvalid = 4294967295UL;

// Walks the handles from 0 upwards, so a name's index in the result is its handle. A handle
// without a class yields "-" instead of being skipped; otherwise the names behind a reserved slot
// would shift and the expected lists would no longer show handles.
std::vector<std::string> classNames(DtFomClassMgr& fom) {
  std::vector<std::string> out;
  for (unsigned long h = 0; h < fom.numClasses(); ++h) {
    DtObjectClassInfo* c = fom.classByHandle(h);
    out.push_back(c ? c->name().c_str() : "-");
  }
  return out;
}

// The interaction counterpart of classNames, with the same "-" for a handle that has no class
// behind it.
std::vector<std::string> interactionNames(DtFomClassMgr& fom) {
  std::vector<std::string> out;
  for (unsigned long h = 0; h < fom.numInteractions(); ++h) {
    DtInteractionClassInfo* c = fom.interactionByHandle(h);
    out.push_back(c ? c->name().c_str() : "-");
  }
  return out;
}

// The list includes inherited attributes, as the Truck check further down shows, so an index here
// is the attribute's handle within the class and not a count of what the class itself declares.
std::vector<std::string> attrNames(DtObjectClassInfo const& c) {
  std::vector<std::string> out;
  for (DtAttrInfo const& a : c.attrs()) out.push_back(a.name().c_str());
  return out;
}

// Asks by handle rather than iterating over the stored records, so the list shows the order that
// the handles give.
std::vector<std::string> dimNames(DtSpaceInfo const& s) {
  std::vector<std::string> out;
  for (unsigned long h = 0; h < s.dimensionCount(); ++h) out.push_back(s.dimName(h));
  return out;
}

// Returns the reader's own result code, 0 for success. The capture keeps expected warnings out of
// the test output and ends with the call, so a caller that wants to inspect text must set up its
// own capture.
unsigned int readInto(QORRti::DtFedReader& reader, std::string const& path, DtFomClassMgr& fom) {
  CaptureNotify quiet(QORRti::DtWarn, 1);
  return reader.readFed(path.c_str(), &fom, 0, false, false);
}
}  // namespace

// The root records can be reached through their own accessors although numClasses() is still 0:
// they exist before any class has been inserted under a handle.
TEST(FomClassMgr, FreshManagerHoldsTheDefaultSpacesAndDimension) {
  DtFomClassMgr fom;
  EXPECT_EQ(fom.numClasses(), 0u);
  ASSERT_EQ(fom.numSpaces(), 2u);
  EXPECT_EQ(fom.spaceHandle("hladefaultspace"), 0u);
  EXPECT_EQ(fom.spaceHandle("HlaGlobalSpace"), 1u);
  // Dimension names are matched with case, while the space names just above are found in a
  // different case. The same spelling change that works for a space therefore gives the invalid
  // handle for a dimension.
  EXPECT_EQ(fom.dimHandle("HLAdefaultDim", 0), 0u);
  EXPECT_EQ(fom.dimHandle("hladefaultdim", 0), theInvalid);
  EXPECT_EQ(fom.spaceByHandle(2), nullptr);
  DtObjectClassInfo* root = fom.objectRootClass();
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->name(), "HLAobjectRoot");
  EXPECT_EQ(fom.interactionRootClass()->name(), "HLAinteractionRoot");
}

// The root is added without attributes and the privilege is forced in when the first subclass
// arrives, not when the root itself is added. That leaves a caller the chance to declare it in
// between.
TEST(FomClassMgr, SortedInsertionRenumbersAndGivesTheRootItsPrivilege) {
  DtFomClassMgr fom;
  fom.setFomType(QORRti::DtFomType1516e);
  // Opened before the insertions because the notice about the missing privilege is written during
  // them. It stays open for the refused insertion below, whose text goes to the same stream.
  CaptureNotify info(QORRti::DtInfo, 2);
  ASSERT_TRUE(fom.addObjClass("HLAobjectRoot", nullptr));
  ASSERT_TRUE(fom.addObjClass("HLAobjectRoot.C", "HLAobjectRoot"));
  EXPECT_NE(info.text().find("ObjectRoot class missing privilegeToDeleteObject (or privilegeToDelete).\nForcing "
                             "insertion as (attribute HLAprivilegeToDeleteObject reliable timestamp)\n"),
            std::string::npos);
  ASSERT_TRUE(fom.addObjClass("HLAobjectRoot.B", "HLAobjectRoot"));
  // C was added first and had handle 1. Adding B puts it in front, so B takes 1 and C moves to 2.
  // A handle kept from before an insertion may thus name another class afterwards.
  EXPECT_EQ(classNames(fom), (std::vector<std::string>{"HLAobjectRoot", "HLAobjectRoot.B", "HLAobjectRoot.C"}));
  // A class can be found without the root's name, or with the root spelled as in the other
  // generation: "C" and "ObjectRoot.C" both reach HLAobjectRoot.C. A root name followed by a bare
  // dot finds nothing, and for this FOM type case matters, so "c" fails.
  EXPECT_EQ(fom.classHandle("C"), 2u);
  EXPECT_EQ(fom.classHandle("ObjectRoot.C"), 2u);
  EXPECT_EQ(fom.classHandle("ObjectRoot"), 0u);
  EXPECT_EQ(fom.classHandle("HLAobjectRoot."), theInvalid);
  EXPECT_EQ(fom.classHandle(""), theInvalid);
  EXPECT_EQ(fom.classHandle("c"), theInvalid);
  EXPECT_EQ(fom.classByHandle(2)->handle(), 2u);
  EXPECT_EQ(fom.classByHandle(0)->attrName(0), "HLAprivilegeToDeleteObject");
  EXPECT_FALSE(fom.addObjClass("HLAobjectRoot.D", "HLAobjectRoot.Nope"));
  EXPECT_NE(info.text().find("Cannot add class HLAobjectRoot.D: HLAobjectRoot.Nope is not a valid base class.\n"),
            std::string::npos);
  // A duplicate is reported as a warning, whereas an unknown parent is reported on the info
  // stream. Both return false, so the stream and the text are what tell the two refusals apart.
  CaptureNotify warn(QORRti::DtWarn, 1);
  EXPECT_FALSE(fom.addObjClass("HLAobjectRoot.B", "HLAobjectRoot"));
  EXPECT_EQ(warn.text(), "Warning: attempted to add duplicate object class HLAobjectRoot.B\n");
  EXPECT_EQ(fom.numClasses(), 3u);
}

// A root whose first attribute is not its generation's privilege to delete is given it first. Only a root whose
// first attribute is no privilege to delete at all is warned: one that declares it under another generation's
// name (the standard MIM's HLAprivilegeToDelete, a FED file's privilegeToDelete) is not.
TEST(FomClassMgr, RootFirstAttributeOtherThanThePrivilegeIsWarnedOf) {
  // The expected texts are compared whole, so the double space before "must" in this one, and the
  // one after "of" in the next, are significant.
  std::string const warn13 =
      "The attribute privilegeToDeleteObject (or privilegeToDelete)  must be first attribute in ObjectRoot.\nForcing "
      "insertion of \"privilegeToDeleteObject reliable timestamp\"\n";
  std::string const warn1516 =
      "HLAprivilegeToDeleteObject must be first attribute in HLAobjectRoot.\nForcing insertion of  "
      "\"HLAprivilegeToDeleteObject reliable timestamp\"\n";
  // One root and the first attribute given to it. An empty warning means that nothing may be
  // written on the warning stream; attrs is the complete list expected afterwards, in handle
  // order.
  struct Case {
    QORRti::DtFomType type;
    char const* root;
    char const* first;
    std::string warning;
    std::vector<std::string> attrs;
  };
  for (Case const& c : {
           Case{QORRti::DtFomType1516e, "HLAobjectRoot", "HLAprivilegeToDeleteObject", "",
                {"HLAprivilegeToDeleteObject"}},
           Case{QORRti::DtFomType1516e, "HLAobjectRoot", "HLAprivilegeToDelete", "",
                {"HLAprivilegeToDeleteObject", "HLAprivilegeToDelete"}},
           Case{QORRti::DtFomType1516e, "HLAobjectRoot", "privilegeToDelete", "",
                {"HLAprivilegeToDeleteObject", "privilegeToDelete"}},
           Case{QORRti::DtFomType1516e, "HLAobjectRoot", "speed", warn1516, {"HLAprivilegeToDeleteObject", "speed"}},
           Case{QORRti::DtFomType1516, "HLAobjectRoot", "speed", warn1516, {"HLAprivilegeToDeleteObject", "speed"}},
           Case{QORRti::DtFomType13, "ObjectRoot", "privilegeToDelete", "", {"privilegeToDelete"}},
           Case{QORRti::DtFomType13, "ObjectRoot", "HLAprivilegeToDeleteObject", "",
                {"privilegeToDeleteObject", "HLAprivilegeToDeleteObject"}},
           Case{QORRti::DtFomType13, "ObjectRoot", "speed", warn13, {"privilegeToDeleteObject", "speed"}},
       }) {
    // Names the attribute in a failure message, since the cases share the same assertions. "speed"
    // occurs for several FOM types, so the name alone does not identify the case.
    SCOPED_TRACE(c.first);
    DtFomClassMgr fom;
    fom.setFomType(c.type);
    ASSERT_TRUE(fom.addObjClass(c.root, nullptr));
    // Opened after the root has been added, so the text compared below comes from addAttribute
    // alone.
    CaptureNotify warn(QORRti::DtWarn, 1);
    // In the 1516e case with "speed", the call finds a root without a privilege, inserts
    // HLAprivilegeToDeleteObject as attribute 0 and puts "speed" at 1. In the 1.3 case with
    // "privilegeToDelete" the name is accepted as the privilege itself, so nothing is inserted and
    // the list keeps one entry.
    fom.addAttribute(c.root, c.first, QORRti::DtReliable, QORRti::DtTimeStamp, nullptr);
    EXPECT_EQ(warn.text(), c.warning);
    std::vector<std::string> attrs;
    for (auto const& a : fom.classByHandle(0)->attrs()) attrs.emplace_back(a.name().c_str());
    EXPECT_EQ(attrs, c.attrs);
  }
}

// Plain name order would put Manager between Ant and Zebra. The manager block is kept behind the
// other classes instead, so classes added after it are still placed in front of it.
TEST(FomClassMgr, HlaOneThreeMomBlockStaysAtTheEnd) {
  DtFomClassMgr fom;
  fom.setFomType(QORRti::DtFomType13);
  fom.addObjClass("ObjectRoot", nullptr);
  fom.addAttribute("ObjectRoot", "privilegeToDelete", QORRti::DtReliable, QORRti::DtTimeStamp, nullptr);
  fom.addObjClass("ObjectRoot.Manager", "ObjectRoot");
  fom.addObjClass("ObjectRoot.Manager.Federate", "ObjectRoot.Manager");
  fom.addObjClass("ObjectRoot.Zebra", "ObjectRoot");
  fom.addObjClass("ObjectRoot.Ant", "ObjectRoot");
  // Manager and Federate had handles 1 and 2. Zebra and Ant go in front of them, which leaves Ant
  // at 1, Zebra at 2, Manager at 3 and Federate at 4.
  EXPECT_EQ(classNames(fom), (std::vector<std::string>{"ObjectRoot", "ObjectRoot.Ant", "ObjectRoot.Zebra",
                                                       "ObjectRoot.Manager", "ObjectRoot.Manager.Federate"}));
  // For a 1.3 FOM class names are matched without regard to case, unlike the 1516e lookup of "c"
  // above. The root's name from the other generation is accepted here too.
  EXPECT_EQ(fom.classHandle("objectroot.manager.federate"), 4u);
  EXPECT_EQ(fom.classHandle("HLAobjectRoot.Zebra"), 2u);
}

// Lookups have two ways to fail. Without the last argument they return the invalid handle or a
// null name; with true they throw an exception whose type tells which part of the request was
// wrong.
TEST(FomClassMgr, LookupsOfUnknownNamesAndHandles) {
  DtFomClassMgr fom;
  fom.setFomType(QORRti::DtFomType1516e);
  fom.addObjClass("HLAobjectRoot", nullptr);
  fom.addInterClass("HLAinteractionRoot", nullptr, QORRti::DtReliable, QORRti::DtReceive, nullptr);
  EXPECT_EQ(fom.classHandle("Nope"), theInvalid);
  EXPECT_EQ(fom.classHandle(nullptr), theInvalid);
  // The expected text is the exception's name, two spaces and its message, so the trailing spaces
  // stand for an empty message and must not be trimmed.
  EXPECT_EQ(whatOf<rti1516e::NameNotFound>([&] { fom.classHandle("Nope", true); }),
            L"NameNotFound  ");
  EXPECT_EQ(whatOf<rti1516e::NameNotFound>([&] { fom.interactionHandle("Nope", true); }),
            L"NameNotFound  ");
  EXPECT_EQ(fom.className(99), nullptr);
  EXPECT_EQ(whatOf<rti1516e::ObjectClassNotDefined>([&] { fom.className(99, true); }), L"ObjectClassNotDefined  ");
  // The attribute comes first and the class second. Class 99 does not exist, so the lookup fails
  // on the class before the attribute name can matter.
  EXPECT_EQ(fom.attrHandle("x", 99), theInvalid);
  // 4000000000 fits into 32 bits but lies above the signed range. It has to be compared unsigned:
  // taken as a negative number it would pass a check against the upper end alone.
  EXPECT_EQ(whatOf<rti1516e::ObjectClassNotDefined>([&] { fom.attrName(0, 4000000000UL, true); }),
            L"ObjectClassNotDefined  ");
  // Class 0 exists here, so the complaint is about attribute 7 and the exception type changes from
  // the class to the attribute.
  EXPECT_EQ(whatOf<rti1516e::AttributeNotDefined>([&] { fom.attrName(7, 0, true); }), L"AttributeNotDefined  ");
  EXPECT_EQ(fom.interactionHandle("Nope"), theInvalid);
  EXPECT_EQ(whatOf<rti1516e::InteractionClassNotDefined>([&] { fom.interactionName(5, true); }),
            L"InteractionClassNotDefined  ");
  EXPECT_EQ(whatOf<rti1516e::InteractionClassNotDefined>([&] { fom.paramName(0, 5, true); }),
            L"InteractionClassNotDefined  ");
  EXPECT_EQ(whatOf<rti1516e::InteractionParameterNotDefined>([&] { fom.paramName(3, 0, true); }),
            L"InteractionParameterNotDefined  ");
  EXPECT_EQ(whatOf<rti1516e::RTIinternalError>([&] { fom.spaceName(9, true); }), L"RTIinternalError  ");
  EXPECT_EQ(whatOf<rti1516e::InvalidDimensionHandle>([&] { fom.dimName(9, 0, true); }), L"InvalidDimensionHandle  ");
  EXPECT_EQ(whatOf<rti1516e::InvalidDimensionHandle>([&] { fom.dimUpperBound(9, 0, true); }),
            L"InvalidDimensionHandle  ");
  // The queries for available dimensions throw without being asked to by a flag, so a caller has
  // to be ready for the exception.
  EXPECT_EQ(whatOf<rti1516e::ObjectClassNotKnown>([&] { fom.getAvailableDimensionsForClassAttribute(8, 0); }),
            L"ObjectClassNotKnown  ");
  EXPECT_EQ(whatOf<rti1516e::InvalidInteractionClassHandle>([&] { fom.getAvailableDimensionsForInteractionClass(8); }),
            L"InvalidInteractionClassHandle  ");
  // An unknown space name makes addInterClass throw, even though the parent is valid. An unknown
  // parent or a duplicate gives false instead, so checking the return value does not cover this
  // failure.
  EXPECT_EQ(whatOf<rti1516e::NameNotFound>([&] {
              fom.addInterClass("HLAinteractionRoot.X", "HLAinteractionRoot", QORRti::DtReliable, QORRti::DtReceive,
                                "NoSuchSpace");
            }),
            L"NameNotFound  ");
}

// With the switch on, classes keep the order in which they were added, and certain handles are
// left without a class: 2 among the object classes, 2 and 3 among the interaction classes.
TEST(FomClassMgr, BackwardsCompatibleOrderReservesHandles) {
  QorTest::TempDir dir;
  auto rid = omtest::ridFrom(dir, "(setqb RTI_enableFomBackwardsCompatibility 1)\n");
  DtFomClassMgr fom(rid.get());
  fom.setFomType(QORRti::DtFomType1516e);
  fom.addObjClass("HLAobjectRoot", nullptr);
  fom.addObjClass("HLAobjectRoot.Z", "HLAobjectRoot");
  fom.addObjClass("HLAobjectRoot.A", "HLAobjectRoot");
  fom.addObjClass("HLAobjectRoot.M", "HLAobjectRoot");
  // Z is added first and keeps handle 1, slot 2 stays empty, and A and M follow at 3 and 4.
  // numClasses() counts the empty slot, giving 5 for four classes, so a loop up to that count must
  // expect null from classByHandle.
  EXPECT_EQ(classNames(fom),
            (std::vector<std::string>{"HLAobjectRoot", "HLAobjectRoot.Z", "-", "HLAobjectRoot.A", "HLAobjectRoot.M"}));
  EXPECT_EQ(fom.classByHandle(2), nullptr);
  fom.addInterClass("HLAinteractionRoot", nullptr, QORRti::DtReliable, QORRti::DtReceive, nullptr);
  fom.addInterClass("HLAinteractionRoot.Z", "HLAinteractionRoot", QORRti::DtReliable, QORRti::DtReceive, nullptr);
  fom.addInterClass("HLAinteractionRoot.A", "HLAinteractionRoot", QORRti::DtReliable, QORRti::DtReceive, nullptr);
  EXPECT_EQ(interactionNames(fom),
            (std::vector<std::string>{"HLAinteractionRoot", "HLAinteractionRoot.Z", "-", "-", "HLAinteractionRoot.A"}));
  // A is the third interaction added, yet its handle is 4, because the two reserved handles lie
  // between it and Z.
  EXPECT_EQ(fom.interactionHandle("A"), 4u);
}

TEST(FomClassMgr, HlaOneThreeFedFileFromTheReaderFixture) {
  DtFomClassMgr fom;
  QORRti::DtFedReader13 reader;
  ASSERT_EQ(readInto(reader, omtest::readerData("sample13.fed"), fom), 0u) << reader.lastError().c_str();
  EXPECT_EQ(classNames(fom), (std::vector<std::string>{"ObjectRoot", "ObjectRoot.RTIprivate", "ObjectRoot.Vehicle",
                                                       "ObjectRoot.Vehicle.Truck"}));
  DtObjectClassInfo* truck = fom.classByName("Vehicle.Truck");
  ASSERT_NE(truck, nullptr);
  // Inherited attributes come before the class's own, so "load", the one that Truck declares
  // itself, gets handle 3 after the three from its base classes.
  EXPECT_EQ(attrNames(*truck), (std::vector<std::string>{"privilegeToDelete", "call sign", "position", "load"}));
  EXPECT_EQ(fom.attrHandle("load", truck->handle()), 3u);
  EXPECT_EQ(fom.classHandle("HLAobjectRoot.Vehicle.Truck"), 3u);
  EXPECT_EQ(fom.classHandle("objectroot.vehicle"), 2u);
  // 2 is the handle of Vehicle, Truck's base class, so the test asks about an ancestor and not
  // about the class itself.
  EXPECT_TRUE(truck->isOfClass(2));
  // Routing spaces of the file follow the predefined ones in name order.
  EXPECT_EQ(fom.spaceHandle("Empty"), 2u);
  EXPECT_EQ(fom.spaceHandle("geo"), 3u);
  EXPECT_EQ(dimNames(*fom.spaceByHandle(3)), (std::vector<std::string>{"X", "Y"}));
  // The two threes are unrelated: the first is Truck's class handle, the second the handle of the
  // space "geo". The attribute is inherited and still reports its space through Truck.
  EXPECT_EQ(truck->attrSpace(fom.attrHandle("position", 3)), 3);
  EXPECT_EQ(interactionNames(fom),
            (std::vector<std::string>{"InteractionRoot", "InteractionRoot.Fire", "InteractionRoot.Fire.Salvo",
                                      "InteractionRoot.RTIprivate"}));
  EXPECT_EQ(fom.paramHandle("count", fom.interactionHandle("Fire.Salvo")), 1u);
  EXPECT_EQ(fom.interactionByName("Fire")->spaceHandle(), 3);
}

TEST(FomClassMgr, Ieee2000FddFromTheReaderFixture) {
  DtFomClassMgr fom;
  QORRti::DtFedReader1516 reader;
  ASSERT_EQ(readInto(reader, omtest::readerData("sample1516.xml"), fom), 0u) << reader.lastError().c_str();
  EXPECT_EQ(fom.fomType(), QORRti::DtFomType1516);
  EXPECT_EQ(classNames(fom), (std::vector<std::string>{"HLAobjectRoot", "HLAobjectRoot.Vehicle"}));
  EXPECT_EQ(fom.classHandle("ObjectRoot.Vehicle"), 1u);
  // Handle 1 is the predefined global space, where the dimensions of this file end up. An IEEE
  // 1516 file thus shares the space model that the 1.3 files use.
  DtSpaceInfo const* global = fom.spaceByHandle(1);
  ASSERT_NE(global, nullptr);
  EXPECT_EQ(dimNames(*global), (std::vector<std::string>{"Federate", "X", "Y"}));
  EXPECT_EQ(fom.dimUpperBound(global->dimHandle("X"), 0), 100u);
  EXPECT_EQ(interactionNames(fom), (std::vector<std::string>{"HLAinteractionRoot", "HLAinteractionRoot.Fire"}));
  EXPECT_EQ(fom.interactionByName("Fire")->dimensions(), (std::set<unsigned long>{global->dimHandle("X")}));
}

// The reader is used for two files and two managers in turn, so nothing from the first read may
// show up in the second manager.
TEST(FomClassMgr, Ieee2010ModuleAndTheStandardMim) {
  DtFomClassMgr mim;
  QORRti::DtFedReader1516e reader;
  {
    CaptureNotify quiet(QORRti::DtWarn, 1);
    // No open file is passed; the name alone has to lead the reader to the standard MIM.
    ASSERT_EQ(reader.readFedFilePtr(nullptr, &mim, "HLAstandardMIM.xml", 0, false, false), 0u)
        << reader.lastError().c_str();
  }
  EXPECT_EQ(mim.fomType(), QORRti::DtFomType1516e);
  unsigned long federate = mim.classHandle("HLAmanager.HLAfederate");
  ASSERT_NE(federate, theInvalid);
  DtObjectClassInfo* record = mim.classByHandle(federate);
  EXPECT_EQ(record->name(), "HLAobjectRoot.HLAmanager.HLAfederate");
  EXPECT_EQ(mim.classHandle("ObjectRoot.HLAmanager.HLAfederate"), federate);
  EXPECT_EQ(record->attrName(0), "HLAprivilegeToDeleteObject");
  EXPECT_NE(mim.attrHandle("HLAfederateHandle", federate), theInvalid);
  EXPECT_NE(mim.interactionHandle("HLAmanager.HLAfederate.HLAadjust.HLAsetTiming"), theInvalid);
  // Names come back by handle for every class.
  for (unsigned long h = 0; h < mim.numClasses(); ++h) {
    // The handle is turned into a name and back. Handles without a class are passed over, since
    // there is no name to look up.
    if (DtObjectClassInfo* c = mim.classByHandle(h)) {
      EXPECT_EQ(mim.classHandle(c->name().c_str()), h);
    }
  }

  DtFomClassMgr module;
  ASSERT_EQ(readInto(reader, omtest::ownData("vehicles.xml"), module), 0u) << reader.lastError().c_str();
  EXPECT_EQ(classNames(module), (std::vector<std::string>{"HLAobjectRoot", "HLAobjectRoot.Vehicle"}));
  DtObjectClassInfo* vehicle = module.classByName("Vehicle");
  EXPECT_EQ(attrNames(*vehicle), (std::vector<std::string>{"HLAprivilegeToDeleteObject", "position", "speed"}));
  unsigned long range = module.dimHandle("Range", 1);
  EXPECT_EQ(vehicle->attrByName("position")->dimensions(), (std::set<unsigned long>{range}));
  // "Range" was looked up in space 1, yet its bound also comes back with 7 as the second argument,
  // so here that argument does not have to match the space.
  EXPECT_EQ(module.dimUpperBound(range, 7), 100u);
}

// Ordinary dimensions are sorted by name, the management ones follow them, and HLAdefaultDim comes
// last in the default space. With the switch set here, the added dimensions appear in both
// predefined spaces.
TEST(FomClassMgr, MomDimensionsAndTheDefaultDimensionStayAtTheEnd) {
  QorTest::TempDir dir;
  auto rid = omtest::ridFrom(dir, "(setqb RTI_extend13and1516interop 1)\n");
  DtFomClassMgr fom(rid.get());
  // Deliberately out of order, with a management dimension between two ordinary ones, so that A
  // and B have to be moved in front of HLAfederate.
  for (char const* name : {"B", "HLAfederate", "A", "HLAserviceGroup"}) {
    bool momFederate = std::string(name) == "HLAfederate";
    bool momService = std::string(name) == "HLAserviceGroup";
    // The management dimensions are checked against their specification when added.
    // HLAserviceGroup needs the bound 7 and both need their normalization text, or the call throws
    // as the next test shows.
    fom.addDimension(name, momService ? 7 : 100, 0, 1, momFederate || momService,
                     momFederate  ? "Normalize Federate Handle service"
                     : momService ? "Normalize Service Group service"
                                  : "");
  }
  EXPECT_EQ(dimNames(*fom.spaceByHandle(0)),
            (std::vector<std::string>{"A", "B", "HLAfederate", "HLAserviceGroup", "HLAdefaultDim"}));
  EXPECT_EQ(dimNames(*fom.spaceByHandle(1)), (std::vector<std::string>{"A", "B", "HLAfederate", "HLAserviceGroup"}));
  for (unsigned long s : {0ul, 1ul}) {
    DtSpaceInfo const* space = fom.spaceByHandle(s);
    // A dimension stores its own handle as well as having a position. Inserting A in front of B
    // moves the later ones, so their stored handles have to be renumbered too or the two would
    // disagree.
    for (unsigned long h = 0; h < space->dimensionCount(); ++h) EXPECT_EQ(space->dimByHandle(h)->handle(), h);
    EXPECT_EQ(space->dimensions().size(), space->dimensionCount());
  }
  EXPECT_EQ(fom.dimUpperBound(fom.dimHandle("HLAserviceGroup", 1), 0), 7u);

  DtFomClassMgr plain;
  for (char const* name : {"B", "A", "C"}) plain.addDimension(name, 10, 0, 1, false, "");
  EXPECT_EQ(dimNames(*plain.spaceByHandle(1)), (std::vector<std::string>{"A", "B", "C"}));
  // A space used on its own, without a manager, to reach its duplicate check directly. The refusal
  // is written on the verbose stream and the count stays at 1.
  DtSpaceInfo space("S", 2);
  CaptureNotify verbose(QORRti::DtVerbose, 3);
  space.addDim("HLAdefaultDim", true, true, true, "", 1, 0, 1, false);
  space.addDim("HLAdefaultDim", true, true, true, "", 1, 0, 1, false);
  EXPECT_EQ(verbose.text(), "Warning: attempted to add duplicate dimension HLAdefaultDim to space S\n");
  EXPECT_EQ(space.dimensionCount(), 1u);
}

TEST(FomClassMgr, MomDimensionsThatContradictTheMimAreRefused) {
  DtFomClassMgr fom;
  // The normalization text is the accepted one; the bound of 8 instead of 7 is what makes this
  // specification fail.
  EXPECT_EQ(whatOf<rti1516e::ErrorReadingFDD>(
                [&] { fom.addDimension("HLAserviceGroup", 8, 0, 1, true, "Normalize Service Group service"); }),
            L"ErrorReadingFDD  Invalid HLAserviceGroup specification");
  // The reason outlives the exception and can be read from the manager afterwards, which matters
  // for reads, where the caller gets a code and not the exception.
  EXPECT_EQ(fom.insertionError(), "Invalid HLAserviceGroup specification");
  EXPECT_EQ(whatOf<rti1516e::ErrorReadingFDD>([&] { fom.addDimension("HLAfederate", 8, 0, 1, true, ""); }),
            L"ErrorReadingFDD  Invalid HLAfederate specification");
  // The reader fixture gives HLAfederate no normalization: the read fails and the reason is kept.
  DtFomClassMgr module;
  QORRti::DtFedReader1516e reader;
  // Through the reader the refusal arrives as return code 2 instead of an exception.
  EXPECT_EQ(readInto(reader, omtest::readerData("sample1516e.xml"), module), 2u);
  EXPECT_EQ(module.insertionError(), "Invalid HLAfederate specification");
}

TEST(FomClassMgr, CloneLinksItsOwnRecords) {
  DtFomClassMgr fom;
  QORRti::DtFedReader13 reader;
  ASSERT_EQ(readInto(reader, omtest::readerData("sample13.fed"), fom), 0u);
  // clone() returns a raw pointer that the caller owns, hence the unique_ptr.
  std::unique_ptr<DtFomClassMgr> copy(fom.clone());
  DtObjectClassInfo* truck = copy->classByName("Vehicle.Truck");
  ASSERT_NE(truck, nullptr);
  EXPECT_NE(truck, fom.classByName("Vehicle.Truck"));
  // The links between classes must lead to records of the copy. Had the pointers been copied as
  // they were, they would still lead into the original and dangle once it is destroyed.
  EXPECT_EQ(truck->baseClass(), copy->classByName("Vehicle"));
  EXPECT_EQ(copy->classByName("Vehicle")->subclasses().size(), 1u);
  EXPECT_EQ(copy->interactionByName("Fire.Salvo")->baseClass(), copy->interactionByName("Fire"));
  EXPECT_EQ(copy->numSpaces(), fom.numSpaces());
}

TEST(FomClassMgr, PreferredRidSwitchesAreNotChangedByTheFile) {
  QorTest::TempDir dir;
  auto rid =
      omtest::ridFrom(dir, "(setqb RTI_preferRidToFedSwitchTable 1) (setqb RTI_conveyRegionDesignatorSwitch 1)\n");
  DtFomClassMgr fom(rid.get());
  EXPECT_TRUE(fom.conveyRegionDesignatorSets());
  // With the preference for the RID switches on, the setter leaves the value alone without
  // reporting it, so the getter still returns what the RID gave.
  fom.setConveyRegionDesignatorSets(false);
  EXPECT_TRUE(fom.conveyRegionDesignatorSets());
}

TEST(FomClassMgr, PrintReportsBothClassCounts) {
  DtFomClassMgr fom;
  QORRti::DtFedReader13 reader;
  ASSERT_EQ(readInto(reader, omtest::readerData("sample13.fed"), fom), 0u);
  // Opened after the read, so the text starts with the output of print(), which the check for
  // position 0 relies on.
  CaptureNotify info(QORRti::DtInfo, 2);
  fom.print();
  std::string text = info.text();
  EXPECT_EQ(text.find("FOM number object classes 4\n"), 0u);
  EXPECT_NE(text.find("\n\nFOM number interaction classes 4\n"), std::string::npos);
  // The handle is padded to three digits. The count is 1 although Truck has four attributes in
  // all: print() counts what the class declares itself.
  EXPECT_NE(text.find("+ (003)ObjectRoot.Vehicle.Truck attribute count: 1\n"), std::string::npos);
}

TEST(FomClassMgr, ClassCountsBeyondTheSixteenBitHandleFieldsAreRefused) {
  DtFomClassMgr fom;
  fom.setFomType(QORRti::DtFomType1516e);
  fom.addObjClass("HLAobjectRoot", nullptr);
  fom.addInterClass("HLAinteractionRoot", nullptr, QORRti::DtReliable, QORRti::DtReceive, nullptr);
  // Placeholders append one handle each, as the classes of other federates' modules arrive.
  for (unsigned long h = 1; h < DtFomClassMgr::theMaxClasses; ++h) fom.addInteractionHdlForUnknownClass(h, 0);
  // The root holds handle 0 and the placeholders fill 1 to 65535, which makes 65536 handles. The
  // highest of them is the largest value that 16 bits can hold.
  EXPECT_EQ(fom.numInteractions(), DtFomClassMgr::theMaxClasses);
  CaptureNotify warn(QORRti::DtWarn, 1);
  // 65536 would need a seventeenth bit. This call returns nothing to check, so the unchanged count
  // is the sign that the handle was refused.
  fom.addInteractionHdlForUnknownClass(65536, 0);
  EXPECT_EQ(fom.numInteractions(), DtFomClassMgr::theMaxClasses);
  EXPECT_FALSE(fom.addInterClass("HLAinteractionRoot.Late", "HLAinteractionRoot", QORRti::DtReliable, QORRti::DtReceive,
                                 nullptr));
  // Searched for rather than compared whole, because the capture also covers the refused
  // placeholder call before it.
  EXPECT_NE(warn.text().find("Cannot add class HLAinteractionRoot.Late: the FOM already holds 65536 interaction class "
                             "handles.\n"),
            std::string::npos);
  // A placeholder's name is built from its handle followed by "unknown", and it can be looked up
  // by that name like a real class.
  EXPECT_EQ(fom.interactionHandle("65535unknown"), 65535u);
}

// A module read in bulk ends with the order and the handles that its classes added one by one give, the block
// of management classes at the end included; a duplicate is refused alike.
namespace {
// One insertion, for either kind of class. A null parent marks the root, which has to come before
// the classes below it.
struct ClassAdd {
  bool interaction;
  char const* name;
  char const* parent;
};

// One scenario that is played into two managers. The classes in before are already in place when
// the bulk read begins, so adds has to be merged into an existing order.
struct BulkCase {
  char const* what;
  QORRti::DtFomType type;
  std::vector<ClassAdd> before;  // added one by one before the bulk read
  std::vector<ClassAdd> adds;
};

// Return values are ignored on purpose, since some cases contain duplicates that are meant to be
// refused. The warnings and the final layout show whether that happened.
void addAll(DtFomClassMgr& fom, std::vector<ClassAdd> const& adds) {
  for (ClassAdd const& a : adds) {
    if (a.interaction)
      fom.addInterClass(a.name, a.parent, QORRti::DtReliable, QORRti::DtReceive, nullptr);
    else
      fom.addObjClass(a.name, a.parent);
  }
}

// Every class by handle: its name, its own handle and its base class.
std::vector<std::string> layout(DtFomClassMgr& fom) {
  std::vector<std::string> out;
  for (unsigned long h = 0; h < fom.numClasses(); ++h) {
    DtObjectClassInfo* c = fom.classByHandle(h);
    // For a class B under the root this gives "HLAobjectRoot.B#1<HLAobjectRoot", and for the root
    // a string ending in "<". The class pointer is used without a null check, so the function
    // suits managers in sorted order, not those with reserved slots.
    out.push_back(std::string(c->name().c_str()) + "#" + std::to_string(c->handle()) + "<" +
                  (c->baseClass() ? c->baseClass()->name().c_str() : ""));
  }
  for (unsigned long h = 0; h < fom.numInteractions(); ++h) {
    DtInteractionClassInfo* c = fom.interactionByHandle(h);
    out.push_back(std::string(c->name().c_str()) + "#" + std::to_string(c->handle()));
  }
  return out;
}
}  // namespace

TEST(FomClassMgr, ABulkReadGivesTheOrderAndHandlesOfInsertionsOneByOne) {
  std::vector<BulkCase> const cases = {
      {"classes in no order, one refused as a duplicate",
       QORRti::DtFomType1516e,
       {},
       {{false, "HLAobjectRoot", nullptr},
        {false, "HLAobjectRoot.M", "HLAobjectRoot"},
        {false, "HLAobjectRoot.M.Z", "HLAobjectRoot.M"},
        {false, "HLAobjectRoot.B", "HLAobjectRoot"},
        {false, "HLAobjectRoot.M.A", "HLAobjectRoot.M"},
        {false, "HLAobjectRoot.B", "HLAobjectRoot"},
        {true, "HLAinteractionRoot", nullptr},
        {true, "HLAinteractionRoot.Y", "HLAinteractionRoot"},
        {true, "HLAinteractionRoot.X", "HLAinteractionRoot"},
        {true, "HLAinteractionRoot.X", "HLAinteractionRoot"}}},
      {"management classes among the others",
       QORRti::DtFomType1516e,
       {},
       {{false, "HLAobjectRoot", nullptr},
        {false, "HLAobjectRoot.HLAmanager", "HLAobjectRoot"},
        {false, "HLAobjectRoot.Zebra", "HLAobjectRoot"},
        {false, "HLAobjectRoot.HLAmanager.HLAfederate", "HLAobjectRoot.HLAmanager"},
        {false, "HLAobjectRoot.Ant", "HLAobjectRoot"},
        {true, "HLAinteractionRoot", nullptr},
        {true, "HLAinteractionRoot.HLAmanager", "HLAinteractionRoot"},
        {true, "HLAinteractionRoot.Go", "HLAinteractionRoot"}}},
      {"a module over classes already there, the management block among them",
       QORRti::DtFomType13,
       {{false, "ObjectRoot", nullptr},
        {false, "ObjectRoot.Manager", "ObjectRoot"},
        {false, "ObjectRoot.Middle", "ObjectRoot"}},
       {{false, "ObjectRoot.Zed", "ObjectRoot"},
        {false, "ObjectRoot.Manager.Federate", "ObjectRoot.Manager"},
        {false, "ObjectRoot.Middle", "ObjectRoot"},
        {false, "ObjectRoot.Able", "ObjectRoot"}}},
  };
  // In the last case the start is ObjectRoot, Middle, Manager. Able and Zed are sorted in before
  // the manager block and the second Middle is refused, which leaves ObjectRoot 0, Able 1, Middle
  // 2, Zed 3, Manager 4 and Manager.Federate 5 in both managers.
  for (BulkCase const& c : cases) {
    SCOPED_TRACE(c.what);
    DtFomClassMgr single, bulk;
    single.setFomType(c.type);
    bulk.setFomType(c.type);
    // The cases add roots without a privilege attribute, so the notices about forcing it in have
    // to be kept out of the output.
    CaptureNotify quiet(QORRti::DtInfo, 1);
    std::string singleWarnings, bulkWarnings;
    {
      CaptureNotify warn(QORRti::DtWarn, 1);
      addAll(single, c.before);
      addAll(single, c.adds);
      singleWarnings = warn.text();
    }
    {
      CaptureNotify warn(QORRti::DtWarn, 1);
      addAll(bulk, c.before);
      // A bulk read lasts as long as its guard object. Being declared after warn, this one is
      // destroyed first, so the end of the read still runs under the capture.
      DtFomClassMgr::BulkRead outer(&bulk);
      {
        // Nested guards on the same manager: a read may start inside another, and the layout must
        // come out the same once both have ended.
        DtFomClassMgr::BulkRead inner(&bulk);
        addAll(bulk, c.adds);
      }
      // Taken while the outer read is still open. The duplicate warnings must therefore be written
      // as the classes are added, not put off until the read ends.
      bulkWarnings = warn.text();
    }
    EXPECT_EQ(layout(single), layout(bulk));
    EXPECT_EQ(singleWarnings, bulkWarnings);
    // The name lookup has to follow the final handles as well. An index left with handles from
    // before the sorting would pass the layout comparison and fail here.
    for (unsigned long h = 0; h < bulk.numClasses(); ++h)
      EXPECT_EQ(bulk.classHandle(bulk.classByHandle(h)->name().c_str()), h);
  }
}

TEST(FomClassMgr, TheStandardMimReadInBulkIsTheMimReadClassByClass) {
  QORRti::DtFedReader1516e reader;
  DtFomClassMgr single, bulk;
  CaptureNotify quiet(QORRti::DtWarn, 1);
  ASSERT_EQ(reader.readFedFilePtr(nullptr, &single, "HLAstandardMIM.xml", 0, false, false), 0u);
  {
    // The guard sits in its own block so that the bulk read has ended before the two layouts are
    // compared.
    DtFomClassMgr::BulkRead reading(&bulk);
    ASSERT_EQ(reader.readFedFilePtr(nullptr, &bulk, "HLAstandardMIM.xml", 0, false, false), 0u);
  }
  // Guards against a hollow result: two empty managers would have equal layouts too.
  ASSERT_GT(bulk.numInteractions(), 10u);
  EXPECT_EQ(layout(single), layout(bulk));
}

// File order with reserved handles also through a bulk read, as every FOM read is: the end of the read sorts
// nothing and steps over the reserved slots.
TEST(FomClassMgr, BackwardsCompatibleOrderSurvivesABulkRead) {
  QorTest::TempDir dir;
  auto rid = omtest::ridFrom(
      dir, "(setqb RTI_enableFomBackwardsCompatibility 1)\n(setqb RTI_extend13and1516interop 0)\n");
  QORRti::DtFedReader1516e reader;
  DtFomClassMgr fom(rid.get());
  CaptureNotify quiet(QORRti::DtWarn, 1);
  {
    DtFomClassMgr::BulkRead reading(&fom);
    ASSERT_EQ(reader.readFedFilePtr(nullptr, &fom, "HLAstandardMIM.xml", 0, false, false), 0u);
  }
  // Makes sure that there are classes beyond the reserved handles, so the loops below really test
  // the numbering behind the gap.
  ASSERT_GT(fom.numClasses(), 4u);
  ASSERT_GT(fom.numInteractions(), 5u);
  EXPECT_EQ(fom.classByHandle(2), nullptr);
  EXPECT_EQ(fom.interactionByHandle(2), nullptr);
  EXPECT_EQ(fom.interactionByHandle(3), nullptr);
  EXPECT_STREQ(fom.classByHandle(0)->name().c_str(), "HLAobjectRoot");
  EXPECT_STREQ(fom.interactionByHandle(0)->name().c_str(), "HLAinteractionRoot");
  for (unsigned long h = 0; h < fom.numClasses(); ++h) {
    // The reserved slot, checked above to be null, is stepped over. Any other handle must have a
    // class, and its name must lead back to the same handle.
    if (h == 2) continue;
    ASSERT_NE(fom.classByHandle(h), nullptr) << h;
    EXPECT_EQ(fom.classHandle(fom.classByHandle(h)->name().c_str()), h);
  }
  for (unsigned long h = 0; h < fom.numInteractions(); ++h) {
    // Interaction classes have two reserved slots where object classes have one.
    if (h == 2 || h == 3) continue;
    ASSERT_NE(fom.interactionByHandle(h), nullptr) << h;
    EXPECT_EQ(fom.interactionHandle(fom.interactionByHandle(h)->name().c_str()), h);
  }
}

// Every insertion that names something the FOM lacks, or repeats what it holds, says so on its stream and level
// and leaves the classes and spaces as they were; unknown dimensions of classes are kept for later resolution.
TEST(FomClassMgr, RefusedInsertionsSayWhyAndAddNothing) {
  // One insertion attempted on a prepared manager, with the return value, the exact text on the
  // three captured streams and the number of references left open.
  struct Case {
    char const* what;
    std::function<bool(DtFomClassMgr&)> insert;
    bool result;
    std::string text;
    // "NoDim" on the existing interaction X returns true and leaves one reference here. An unknown
    // attribute of an existing class also returns true but leaves none, so true does not mean that
    // the dimension was added or will be.
    std::size_t unresolved;  // dimension references kept for later
  };
  auto const reliable = QORRti::DtReliable;
  auto const receive = QORRti::DtReceive;
  std::vector<Case> const cases = {
      {"interaction class of an unknown parent",
       [&](DtFomClassMgr& f) {
         return f.addInterClass("HLAinteractionRoot.Q", "HLAinteractionRoot.Nope", reliable, receive, nullptr);
       },
       false, "Cannot add class HLAinteractionRoot.Q: HLAinteractionRoot.Nope is not a valid base class.\n", 0},
      {"duplicate interaction class",
       [&](DtFomClassMgr& f) {
         return f.addInterClass("HLAinteractionRoot.X", "HLAinteractionRoot", reliable, receive, nullptr);
       },
       false, "Warning: attempted to add duplicate interaction class HLAinteractionRoot.X\n", 0},
      {"attribute of an unknown class",
       [&](DtFomClassMgr& f) { return f.addAttribute("HLAobjectRoot.Nope", "a", reliable, receive, nullptr); }, false,
       "Cannot add attribute a: HLAobjectRoot.Nope is not a valid class name.\n", 0},
      {"parameter of an unknown class",
       [&](DtFomClassMgr& f) { return f.addParameter("HLAinteractionRoot.Nope", "p"); }, false,
       "Cannot add parameter p: HLAinteractionRoot.Nope is not a valid class name.\n", 0},
      {"dimension of an unknown space",
       [&](DtFomClassMgr& f) {
         // This addDimension overload gives no result to pass on, so the lambda returns a constant
         // false to fit the table. The refusal shows in the text and the unchanged counts.
         f.addDimension("NoSpace", "d");
         return false;
       },
       false, "Cannot add dimension d: NoSpace is not a valid space name.\n", 0},
      {"duplicate space",
       [&](DtFomClassMgr& f) {
         f.addSpace("S");
         return false;
       },
       false, "Warning: attempted to add duplicate space S\n", 0},
      {"dimension of an unknown interaction class",
       [&](DtFomClassMgr& f) { return f.addInteractionDimension("HLAinteractionRoot.Nope", "d"); }, false,
       "Cannot add dimension d to interaction HLAinteractionRoot.Nope: not a valid class name.\n", 0},
      {"unknown dimension of an interaction class",
       [&](DtFomClassMgr& f) { return f.addInteractionDimension("HLAinteractionRoot.X", "NoDim"); }, true,
       "Cannot add dimension NoDim to interaction HLAinteractionRoot.X: not a valid dimension name.\n", 1},
      {"dimension of an attribute of an unknown class",
       [&](DtFomClassMgr& f) { return f.addAttributeDimension("HLAobjectRoot.Nope", "a", "d"); }, false,
       "Cannot add dimension d to attribute a: HLAobjectRoot.Nope is not a valid class name.\n", 0},
      {"dimension of an unknown attribute",
       [&](DtFomClassMgr& f) { return f.addAttributeDimension("HLAobjectRoot.A", "nope", "d"); }, true,
       "Cannot add dimension d: attribute nope of class HLAobjectRoot.A is not a valid name.\n", 0},
      {"unknown dimension of an attribute",
       [&](DtFomClassMgr& f) { return f.addAttributeDimension("HLAobjectRoot.A", "a", "NoDim"); }, true,
       "Dimension NoDim is not valid and it will not be added to attribute a of class HLAobjectRoot.A.\n", 1},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.what);
    // A new manager for each case, so that a reference or record left by one insertion cannot
    // change the counts of the next.
    DtFomClassMgr fom;
    fom.setFomType(QORRti::DtFomType1516e);
    {
      // Silences the setup on the same three streams that are checked later. Its block ends before
      // the second capture is opened, so setup notices cannot mix with the text under test.
      CaptureNotify quiet({&QORRti::DtInfo, &QORRti::DtWarn, &QORRti::DtVerbose}, 3);
      fom.addObjClass("HLAobjectRoot", nullptr);
      // Declared before the first subclass is added, so the root already has its privilege and
      // none is forced in.
      fom.addAttribute("HLAobjectRoot", "HLAprivilegeToDeleteObject", reliable, QORRti::DtTimeStamp, nullptr);
      fom.addObjClass("HLAobjectRoot.A", "HLAobjectRoot");
      fom.addAttribute("HLAobjectRoot.A", "a", reliable, receive, nullptr);
      fom.addInterClass("HLAinteractionRoot", nullptr, reliable, receive, nullptr);
      fom.addInterClass("HLAinteractionRoot.X", "HLAinteractionRoot", reliable, receive, nullptr);
      fom.addSpace("S");
      fom.addDimension("d", 10, 0, 1, false, "");
    }
    std::vector<std::string> const classes = classNames(fom), interactions = interactionNames(fom);
    std::size_t const spaces = fom.numSpaces(), dims = fom.spaceByHandle(1)->dimensionCount();
    // Listening on the three streams together makes the exact comparison also show that the
    // refusal is written once and not repeated on another of them.
    CaptureNotify notices({&QORRti::DtInfo, &QORRti::DtWarn, &QORRti::DtVerbose}, 3);
    EXPECT_EQ(c.insert(fom), c.result);
    EXPECT_EQ(notices.text(), c.text);
    EXPECT_EQ(classNames(fom), classes);
    EXPECT_EQ(interactionNames(fom), interactions);
    EXPECT_EQ(fom.numSpaces(), spaces);
    EXPECT_EQ(fom.spaceByHandle(1)->dimensionCount(), dims);
    // The two are the inherited privilege and "a", so a refused dimension or attribute has not
    // added a third.
    EXPECT_EQ(fom.classByName("HLAobjectRoot.A")->numAttributes(), 2u);
    EXPECT_EQ(fom.interactionByName("HLAinteractionRoot.X")->numParameters(), 0u);
    EXPECT_EQ(fom.unresolvedAttributeDimensions().size() + fom.unresolvedInteractionDimensions().size(), c.unresolved);
  }
}

// Kept in file order, a class or space is added again without a check; a space named like a predefined one is
// added sorted as a space of its own, since the predefined spaces are never compared.
TEST(FomClassMgr, UnsortedInsertionsAndPredefinedSpaceNamesAddASecondRecord) {
  QorTest::TempDir dir;
  auto rid = omtest::ridFrom(dir, "(setqb RTI_enableFomBackwardsCompatibility 1)\n");
  DtFomClassMgr unsorted(rid.get());
  unsorted.setFomType(QORRti::DtFomType1516e);
  CaptureNotify notices({&QORRti::DtInfo, &QORRti::DtWarn, &QORRti::DtVerbose}, 3);
  unsorted.addObjClass("HLAobjectRoot", nullptr);
  EXPECT_TRUE(unsorted.addObjClass("HLAobjectRoot.A", "HLAobjectRoot"));
  // In sorted order this second call would return false with a warning; here it succeeds and makes
  // another record of the same name.
  EXPECT_TRUE(unsorted.addObjClass("HLAobjectRoot.A", "HLAobjectRoot"));
  // The first A takes handle 1 and the second would be next at 2, but that handle is reserved, so
  // it lands on 3.
  EXPECT_EQ(classNames(unsorted),
            (std::vector<std::string>{"HLAobjectRoot", "HLAobjectRoot.A", "-", "HLAobjectRoot.A"}));
  unsorted.addSpace("S");
  unsorted.addSpace("S");
  // The two predefined spaces plus S twice. In sorted order the second S would be refused and the
  // count would be 3.
  EXPECT_EQ(unsorted.numSpaces(), 4u);
  EXPECT_EQ(notices.text().find("duplicate"), std::string::npos) << notices.text();

  DtFomClassMgr sorted;
  sorted.addSpace("Z");
  // The new space sorts before Z and takes handle 2, which moves Z from 2 to 3. The predefined
  // spaces keep 0 and 1 whatever is added.
  sorted.addSpace("HlaGlobalSpace");
  ASSERT_EQ(sorted.numSpaces(), 4u);
  EXPECT_EQ(std::string(sorted.spaceName(2)), "HlaGlobalSpace");
  EXPECT_EQ(std::string(sorted.spaceName(3)), "Z");
  EXPECT_EQ(sorted.spaceByHandle(3)->handle(), 3);
  // Two spaces now match this name, and the lookup gives the predefined one at 1. The added one at
  // 2 has to be reached by its handle.
  EXPECT_EQ(sorted.spaceHandle("hlaglobalspace"), 1u);
}
