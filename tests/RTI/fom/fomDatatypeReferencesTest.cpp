// A datatype that an attribute, a parameter, a datatype, a time entry or a dimension names must be defined by some
// module of the object model once all of them, the MIM included, are merged: a name none defines is refused naming
// the file, the line and the name. A 1516-2000 FDD, which need carry only what the RTI uses, gets a warning
// naming the same instead, and is read.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "DtToWString.h"
#include "captureNotify.h"
#include "fomClassMgr.h"
#include "objectModelTestUtil.h"
#include "parsedFomCache.h"

using omtest::whatOf;
using QORRti::DtString;

namespace {

// Replaces every "@key@" of text by value.
std::string with(std::string text, std::string const& key, std::string const& value) {
  // The key is enclosed in @ on both sides, so plain words in the XML that happen to equal a key,
  // such as the element names attribute, parameter or field, are left alone.
  std::string const marker = "@" + key + "@";
  // The search goes on behind the inserted value, so a value that itself holds the marker is not
  // expanded again and the loop comes to an end. With the key field and the value Tyre, "a @field@
  // b" has its marker at 2, becomes "a Tyre b", and the next search starts at 2 + 4 = 6. A text
  // without the marker comes back unchanged, which module() and fdd2000() rely on.
  for (std::size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, at + value.size()))
    text.replace(at, marker.size(), value);
  return text;
}

// The 1-based line on which word first stands in text.
long lineOf(std::string const& text, std::string const& word) {
  // The match is case-sensitive and takes the first place where the word stands, even inside a
  // longer word. A test word must therefore not occur further up in the text: HLAunicodeStrin
  // works because the field reference it replaces is the one place that would have held
  // HLAunicodeString.
  std::size_t at = text.find(word);
  // Lines count from 1, so 0 for a missing word can never be taken for a real line.
  if (at == std::string::npos) return 0;
  long line = 1;
  for (std::size_t i = 0; i < at; ++i)
    if (text[i] == '\n') ++line;
  return line;
}

std::string const theModule = R"(<?xml version="1.0" encoding="UTF-8"?>
<objectModel xmlns="http://standards.ieee.org/IEEE1516-2010">
  <modelIdentification><name>Types</name></modelIdentification>
  <objects>
    <objectClass>
      <name>HLAobjectRoot</name>
      <objectClass>
        <name>Car</name>
        <sharing>PublishSubscribe</sharing>
        <attribute>
          <name>speed</name>
          <dataType>@attribute@</dataType>
          <transportation>HLAreliable</transportation>
          <order>Receive</order>
        </attribute>
      </objectClass>
    </objectClass>
  </objects>
  <interactions>
    <interactionClass>
      <name>HLAinteractionRoot</name>
      <interactionClass>
        <name>Honk</name>
        <transportation>HLAreliable</transportation>
        <order>Receive</order>
        <parameter><name>loudness</name><dataType>@parameter@</dataType></parameter>
      </interactionClass>
    </interactionClass>
  </interactions>
  <dimensions>
    <dimension><name>Lane</name><dataType>@dimension@</dataType><upperBound>8</upperBound></dimension>
  </dimensions>
  <time>
    <timeStamp><dataType>@timestamp@</dataType><semantics>Seconds</semantics></timeStamp>
    <lookahead><dataType>@lookahead@</dataType><semantics>Seconds</semantics></lookahead>
  </time>
  <dataTypes>
    <simpleDataTypes>
      <simpleData><name>Decibel</name><representation>@simple@</representation></simpleData>
    </simpleDataTypes>
    <enumeratedDataTypes>
      <enumeratedData>
        <name>Gear</name>
        <representation>@enumerated@</representation>
        <enumerator><name>Low</name><value>1</value></enumerator>
      </enumeratedData>
    </enumeratedDataTypes>
    <arrayDataTypes>
      <arrayData>
        <name>Readings</name>
        <dataType>@array@</dataType>
        <cardinality>Dynamic</cardinality>
        <encoding>HLAvariableArray</encoding>
      </arrayData>
    </arrayDataTypes>
    <fixedRecordDataTypes>
      <fixedRecordData>
        <name>Reading</name>
        <encoding>HLAfixedRecord</encoding>
        <field><name>value</name><dataType>@field@</dataType></field>
      </fixedRecordData>
    </fixedRecordDataTypes>
    <variantRecordDataTypes>
      <variantRecordData>
        <name>Event</name>
        <discriminant>kind</discriminant>
        <dataType>@discriminant@</dataType>
        <alternative><enumerator>Low</enumerator><name>low</name><dataType>@alternative@</dataType></alternative>
        <encoding>HLAvariantRecord</encoding>
      </variantRecordData>
    </variantRecordDataTypes>
  </dataTypes>
</objectModel>
)";

// The module with the given references changed; the others name the MIM's datatypes or the module's own.
std::string module(std::vector<std::pair<std::string, std::string>> const& changed = {}) {
  std::string text = theModule;
  // The changes have to go in before the defaults. A change uses up its marker, so the default for
  // the same key further down finds nothing to replace: after attribute became Tyre, the line that
  // would put HLAfloat64BE there does nothing. The other way round, the defaults would use up the
  // markers and the changes would be lost.
  for (auto const& c : changed) text = with(text, c.first, c.second);
  text = with(text, "attribute", "HLAfloat64BE");
  text = with(text, "parameter", "Decibel");
  text = with(text, "simple", "HLAinteger32BE");
  text = with(text, "enumerated", "HLAoctet");
  // Reading is defined further down in the module than the array that names it, and Decibel is
  // likewise named by the parameter before its table comes. The unchanged module thus also holds
  // forward references, which must not be refused.
  text = with(text, "array", "Reading");
  text = with(text, "field", "HLAunicodeString");
  text = with(text, "discriminant", "Gear");
  text = with(text, "timestamp", "HLAinteger64BE");
  text = with(text, "lookahead", "Decibel");
  text = with(text, "dimension", "HLAinteger32BE");
  // NA is defined neither here nor in theTyres, yet the unchanged module is expected to merge, so
  // the check has to let this name pass as it stands.
  return with(text, "alternative", "NA");
}

// A second module of the same set, defining a datatype of its own on one of the MIM's.
std::string const theTyres = R"(<?xml version="1.0" encoding="UTF-8"?>
<objectModel xmlns="http://standards.ieee.org/IEEE1516-2010">
  <modelIdentification><name>Tyres</name></modelIdentification>
  <objects><objectClass><name>HLAobjectRoot</name></objectClass></objects>
  <interactions><interactionClass><name>HLAinteractionRoot</name></interactionClass></interactions>
  <dataTypes>
    <simpleDataTypes>
      <simpleData><name>Tyre</name><representation>HLAinteger16BE</representation></simpleData>
    </simpleDataTypes>
  </dataTypes>
</objectModel>
)";

// Runs one complete merge for a list of module files. GoogleTest makes a new fixture object for
// each test, so the directory is not shared between tests, and merge() builds its own cache on
// each call, so nothing parsed or merged earlier can supply a datatype to a later case.
class FomDatatypeReferences : public ::testing::Test {
 protected:
  // Merges the modules with the MIM as a creation does; the text of the ErrorReadingFDD, or "no exception".
  std::string merge(std::vector<std::string> const& files) {
    // The refusals are expected with RTI_strictFomChecking at 0, so they do not depend on that
    // setting being on. The settings are declared before the cache, which gets a plain pointer to
    // them, and are therefore destroyed after it.
    auto rid = omtest::ridFrom(dir, "(setqb RTI_strictFomChecking 0)\n");
    DtParsedFomCache cache(rid.get());
    std::vector<DtString> names;
    for (std::string const& f : files) names.push_back(DtString(f.c_str()));
    // The MIM is both the last entry of the list and the second argument of the merge. Without it
    // in the set, names such as HLAfloat64BE would have no definition, and the unchanged module
    // would be refused as well.
    names.push_back(DtString("HLAstandardMIM.xml"));
    CaptureNotify quiet(QORRti::DtWarn, 1);
    std::wstring const what =
        whatOf<rti1516e::ErrorReadingFDD>([&] { cache.mergeFomModules(names, "HLAstandardMIM.xml"); });
    // Narrows one wide character at a time, which keeps ASCII intact. The paths and names the
    // tests search for have to be ASCII to be found again.
    return std::string(what.begin(), what.end());
  }

  QorTest::TempDir dir;
};

// Each row puts one undefined name in one place and leaves the other ten at their defaults, so a
// refusal can come only from the place under test. Eleven rows go through the eleven markers with
// a name that is a near miss of a real one, by a letter or by case, so a comparison that ignored
// case or took a prefix would let some of them through.
TEST_F(FomDatatypeReferences, ADatatypeNoModuleDefinesIsRefusedNamingFileLineAndName) {
  struct Case {
    char const* what;
    char const* key;
    char const* word;
  };
  std::vector<Case> const cases = {
      {"Attribute", "attribute", "HLAfloat64be"},
      {"Parameter", "parameter", "Decibell"},
      {"SimpleRepresentation", "simple", "HLAinteger32Be"},
      {"EnumeratedRepresentation", "enumerated", "HLAoctett"},
      {"ArrayElement", "array", "Redings"},
      {"RecordField", "field", "HLAunicodeStrin"},
      {"VariantDiscriminant", "discriminant", "Gears"},
      {"VariantAlternative", "alternative", "Lowest"},
      {"TimeStamp", "timestamp", "HLAinteger64Tme"},
      {"Lookahead", "lookahead", "Decibels"},
      {"Dimension", "dimension", "HLAinteger32Bee"},
      // Another module would define it, but it is not in the set.
      {"TypeOfAnAbsentModule", "attribute", "Tyre"},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.what);
    std::string const text = module({{c.key, c.word}});
    std::string const file = dir.file(std::string(c.what) + ".xml", text);
    std::string const error = merge({file});
    EXPECT_NE(std::string::npos, error.find(" (" + file + ", line " + std::to_string(lineOf(text, c.word)) + ")"))
        << error;
    // The quotes on both sides make sure the whole name is reported. Without the closing one,
    // Decibell would also be found in a longer name.
    EXPECT_NE(std::string::npos, error.find(std::string("datatype \"") + c.word + "\"")) << error;
    EXPECT_NE(std::string::npos, error.find("is defined in no module")) << error;
  }
}

TEST_F(FomDatatypeReferences, DatatypesOfTheMimAndOfOtherModulesOfTheSetAreFound) {
  std::string const tyres = dir.file("tyres.xml", theTyres);
  EXPECT_EQ("no exception", merge({dir.file("plain.xml", module())}));
  // Whichever module comes first, and whichever datatype names the other module's.
  for (char const* key : {"attribute", "parameter", "array", "field", "timestamp", "dimension"}) {
    SCOPED_TRACE(key);
    std::string const own = dir.file(std::string("with-") + key + ".xml", module({{key, "Tyre"}}));
    // The same reference to Tyre is refused in the TypeOfAnAbsentModule row, where theTyres is not
    // in the set. With own first, Tyre is still unknown when the module naming it is taken in, so
    // the check may run only after the last module is merged.
    EXPECT_EQ("no exception", merge({own, tyres}));
    EXPECT_EQ("no exception", merge({tyres, own}));
  }
  // The MOM dimensions name the standard MIM's datatypes, which the MIM the library carries leaves out.
  for (char const* name : {"HLAfederateHandle", "HLAserviceGroupName"})
    EXPECT_EQ("no exception", merge({dir.file(std::string(name) + ".xml", module({{"dimension", name}}))}));
  // Blanks around a name are not part of it.
  EXPECT_EQ("no exception", merge({dir.file("blanks.xml", module({{"attribute", "\n  HLAfloat64BE\n  "}})), tyres}));
}

// Every name that none defines is reported, each where it stands, in one refusal.
TEST_F(FomDatatypeReferences, EveryDanglingReferenceIsReported) {
  // Nowhere1 is used in two places on purpose. A report that listed each undefined name once would
  // lose either the attribute or the record field, while the test wants all three places
  // described.
  std::string const full = module({{"attribute", "Nowhere1"}, {"parameter", "Nowhere2"}, {"field", "Nowhere1"}});
  std::string const file = dir.file("many.xml", full);
  std::string const error = merge({file});
  // Members of classes are given by their full dotted path from the root class, and a record field
  // by its name and that of its record, so a reader can find the place without the line number.
  EXPECT_NE(std::string::npos, error.find("attribute HLAobjectRoot.Car.speed")) << error;
  EXPECT_NE(std::string::npos, error.find("field value of fixed record datatype Reading")) << error;
  EXPECT_NE(std::string::npos, error.find("parameter HLAinteractionRoot.Honk.loudness")) << error;
}

// A model full of them is told by its first twenty places and a count of the rest.
TEST_F(FomDatatypeReferences, AModelFullOfDanglingReferencesIsToldByItsFirstPlacesAndACount) {
  std::string parameters;
  for (int i = 0; i < 25; ++i)
    parameters += "<parameter><name>p" + std::to_string(i) + "</name><dataType>Missing" + std::to_string(i) +
                  "</dataType></parameter>\n";
  std::string text = module();
  std::string const one = "<parameter><name>loudness</name><dataType>Decibel</dataType></parameter>";
  // The searched line is what theModule gives with the default Decibel for parameter. If either is
  // edited, the test stops here; without this check, replace would be called with npos and throw
  // std::out_of_range.
  ASSERT_NE(text.find(one), std::string::npos);
  text.replace(text.find(one), one.size(), parameters);
  std::string const error = merge({dir.file("full.xml", text)});
  std::size_t places = 0;
  // Resuming one character behind the last hit counts each occurrence once. Of the 25 undefined
  // names, Missing0 to Missing24, 20 are listed with their places, and the closing text accounts
  // for the other 25 - 20 = 5.
  for (std::size_t at = error.find("is defined in no module"); at != std::string::npos;
       at = error.find("is defined in no module", at + 1))
    ++places;
  EXPECT_EQ(places, 20u) << error;
  EXPECT_NE(std::string::npos, error.find("... and 5 more datatypes that no module defines")) << error;
}

// A 1516-2000 FDD naming a datatype in every place the format has.
std::string const theFdd2000 = R"(<?xml version="1.0" encoding="UTF-8"?>
<objectModel name="Types2000" type="FOM">
  <objects>
    <objectClass name="HLAobjectRoot">
      <attribute name="HLAprivilegeToDeleteObject" transportation="HLAreliable" order="TimeStamp"/>
      <objectClass name="Car" sharing="PublishSubscribe">
        <attribute name="speed" dataType="@attribute@" transportation="HLAbestEffort" order="Receive"/>
      </objectClass>
    </objectClass>
  </objects>
  <interactions>
    <interactionClass name="HLAinteractionRoot" transportation="HLAreliable" order="Receive">
      <interactionClass name="Honk" transportation="HLAreliable" order="Receive">
        <parameter name="loudness" dataType="@parameter@"/>
      </interactionClass>
    </interactionClass>
  </interactions>
  <dimensions>
    <dimension name="Lane" dataType="@dimension@" upperBound="8"/>
  </dimensions>
  <time>
    <timeStamp dataType="@timestamp@" semantics="Seconds"/>
    <lookahead dataType="@lookahead@" semantics="Seconds"/>
  </time>
  <transportations>
    <transportation name="HLAreliable" description="TCP"/>
    <transportation name="HLAbestEffort" description="UDP"/>
  </transportations>
  <switches autoProvide="Enabled" conveyRegionDesignatorSets="Disabled" attributeScopeAdvisory="Disabled"
            attributeRelevanceAdvisory="Disabled" objectClassRelevanceAdvisory="Disabled"
            interactionRelevanceAdvisory="Disabled" serviceReporting="Disabled"/>
  <dataTypes>
    <simpleDataTypes>
      <simpleData name="Decibel" representation="@simple@"/>
    </simpleDataTypes>
    <enumeratedDataTypes>
      <enumeratedData name="Gear" representation="@enumerated@"><enumerator name="Low" values="1"/></enumeratedData>
    </enumeratedDataTypes>
    <arrayDataTypes>
      <arrayData name="Readings" dataType="@array@" cardinality="Dynamic" encoding="HLAvariableArray"/>
    </arrayDataTypes>
    <fixedRecordDataTypes>
      <fixedRecordData name="Reading" encoding="HLAfixedRecord"><field name="value" dataType="@field@"/></fixedRecordData>
    </fixedRecordDataTypes>
    <variantRecordDataTypes>
      <variantRecordData name="Event" discriminant="kind" dataType="@discriminant@" encoding="HLAvariantRecord">
        <alternative enumerator="Low" name="low" dataType="@alternative@"/>
      </variantRecordData>
    </variantRecordDataTypes>
  </dataTypes>
</objectModel>
)";

// The FDD with the given references changed; the others name the standard's datatypes or the FDD's own.
std::string fdd2000(std::vector<std::pair<std::string, std::string>> const& changed = {}) {
  std::string text = theFdd2000;
  // As in module(), the changes must come before the defaults, which then find their markers
  // already used up.
  for (auto const& c : changed) text = with(text, c.first, c.second);
  text = with(text, "attribute", "HLAfloat64BE");
  text = with(text, "parameter", "Decibel");
  text = with(text, "simple", "HLAinteger32BE");
  text = with(text, "enumerated", "HLAoctet");
  text = with(text, "array", "Reading");
  text = with(text, "field", "HLAunicodeString");
  text = with(text, "discriminant", "Gear");
  text = with(text, "alternative", "NA");
  text = with(text, "timestamp", "HLAfloat64BE");
  text = with(text, "lookahead", "Decibel");
  return with(text, "dimension", "HLAinteger32BE");
}

// Takes a single FDD through reading and checking, with no MIM beside it. Both ways of reporting
// are handed back, the exception as the result and the warnings through the argument, because
// these tests have to show that a problem is warned of and is not thrown.
class FddDatatypeReferences2000 : public ::testing::Test {
 protected:
  // Reads and checks the FDD as a creation without the dorazad does: the text of the ErrorReadingFDD or
  // "no exception"; what the notify streams warned goes to warned.
  std::string create(std::string const& file, std::string& warned) {
    auto rid = omtest::ridFrom(dir, "(setqb RTI_strictFomChecking 0)\n");
    DtParsedFomCache cache(rid.get());
    CaptureNotify warnings(QORRti::DtWarn, 1);
    std::wstring const what = whatOf<rti1516e::ErrorReadingFDD>([&] {
      // The file must be read before it can be checked. Reading takes the full path, while the
      // check takes the bare file name: "/tmp/x/Gear.xml" gives "Gear.xml". For a path without a
      // slash rfind gives npos, and npos + 1 wraps to 0, so the whole name is kept. Both calls
      // share the lambda, so a refusal by either one ends up in what.
      cache.testReadFedFile(DtString(file.c_str()), "Types");
      cache.checkMergedModules({DtString(file.substr(file.rfind('/') + 1).c_str())});
    });
    // Taken after whatOf has returned, so warnings given before a refusal are kept too.
    warned = warnings.text();
    return std::string(what.begin(), what.end());
  }

  QorTest::TempDir dir;
};

TEST_F(FddDatatypeReferences2000, ADatatypeNeitherTheFddNorTheStandardDefinesIsWarnedOfAndTheFddRead) {
  struct Case {
    char const* what;
    char const* key;
    char const* word;
  };
  std::vector<Case> const cases = {
      {"Attribute", "attribute", "HLAfloat64be"},
      {"Parameter", "parameter", "Decibell"},
      {"SimpleRepresentation", "simple", "HLAinteger32Be"},
      {"EnumeratedRepresentation", "enumerated", "HLAoctett"},
      {"ArrayElement", "array", "Redings"},
      {"RecordField", "field", "HLAunicodeStrin"},
      {"VariantDiscriminant", "discriminant", "Gears"},
      {"VariantAlternative", "alternative", "Lowest"},
      {"TimeStamp", "timestamp", "HLAfloat64Time"},
      {"Lookahead", "lookahead", "Decibels"},
      {"Dimension", "dimension", "HLAinteger32Bee"},
      // A 1516-2010 MIM datatype is none of this format's.
      {"DatatypeOfTheNewerMim", "attribute", "HLAhandle"},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.what);
    std::string const text = fdd2000({{c.key, c.word}});
    std::string const file = dir.file(std::string(c.what) + "2000.xml", text);
    std::string warned;
    // This call fills warned, so it has to stand before the searches below.
    EXPECT_EQ("no exception", create(file, warned));
    // The full path is expected in the warning although checkMergedModules was given only the bare
    // file name.
    EXPECT_NE(std::string::npos, warned.find(" (" + file + ", line " + std::to_string(lineOf(text, c.word)) + ")"))
        << warned;
    EXPECT_NE(std::string::npos, warned.find(std::string("datatype \"") + c.word + "\"")) << warned;
    EXPECT_NE(std::string::npos, warned.find("is defined in no datatype table of the FDD")) << warned;
  }
}

TEST_F(FddDatatypeReferences2000, TheStandardsDatatypesAndTheFddsOwnRaiseNoWarning) {
  std::vector<std::string> names = {"HLAinteger16BE",
                                    "HLAinteger32BE",
                                    "HLAinteger64BE",
                                    "HLAfloat32BE",
                                    "HLAfloat64BE",
                                    "HLAoctetPairBE",
                                    "HLAinteger16LE",
                                    "HLAinteger32LE",
                                    "HLAinteger64LE",
                                    "HLAfloat32LE",
                                    "HLAfloat64LE",
                                    "HLAoctetPairLE",
                                    "HLAoctet",
                                    "HLAASCIIchar",
                                    "HLAunicodeChar",
                                    "HLAbyte",
                                    "HLAboolean",
                                    "HLAASCIIstring",
                                    "HLAunicodeString",
                                    "HLAopaqueData",
                                    "NA",
                                    "",
                                    "Gear",
                                    "Readings",
                                    "Reading",
                                    "Event",
                                    " Decibel\n  "};
  for (std::string const& name : names) {
    SCOPED_TRACE(name);
    std::string warned;
    // The same file name is written with new contents in each round. That works because create()
    // builds a new cache each time, so the parse of an earlier round cannot be taken for the
    // present one.
    EXPECT_EQ("no exception", create(dir.file("known.xml", fdd2000({{"attribute", name}})), warned));
    // The searched text is the part that comes before the name in the warnings of undefined
    // datatypes, so one such warning about any name fails the round, while warnings on other
    // matters are let through.
    EXPECT_EQ(std::string::npos, warned.find("datatype \"")) << warned;
  }
}

// The FDDs of the implicit DDM tests and benchmarks define what they name.
TEST_F(FddDatatypeReferences2000, TheRprLikeFddsAreSelfConsistent) {
  for (char const* file :
       {"/../../implicitDdm/data/rprLike2000.xml", "/../../../bench/implicitDdm/benchRprLike2000.xml"}) {
    SCOPED_TRACE(file);
    std::string warned;
    // These files are read where they lie in the source tree, relative to the test data directory.
    // Moving or renaming one of them means changing the list above.
    EXPECT_EQ("no exception", create(std::string(QOR_TEST_DATA_DIR) + file, warned));
    EXPECT_EQ(std::string::npos, warned.find("datatype \"")) << warned;
  }
}

// An FDD full of them is told by its first twenty places and a count of the rest.
TEST_F(FddDatatypeReferences2000, AnFddFullOfUndefinedDatatypesIsToldByItsFirstPlacesAndACount) {
  std::string parameters;
  for (int i = 0; i < 25; ++i)
    parameters += "<parameter name=\"p" + std::to_string(i) + "\" dataType=\"Missing" + std::to_string(i) + "\"/>\n";
  std::string text = fdd2000();
  std::string const one = "<parameter name=\"loudness\" dataType=\"Decibel\"/>";
  // Guards the replace below in the same way as in the 1516-2010 test: the line searched for
  // depends on theFdd2000 and on the default for parameter.
  ASSERT_NE(text.find(one), std::string::npos);
  text.replace(text.find(one), one.size(), parameters);
  std::string const file = dir.file("full2000.xml", text);
  std::string warned;
  EXPECT_EQ("no exception", create(file, warned));
  std::size_t places = 0;
  for (std::size_t at = warned.find("is defined in no datatype table"); at != std::string::npos;
       at = warned.find("is defined in no datatype table", at + 1))
    ++places;
  // As for the modules, 20 of the 25 places are listed and 5 are only counted, but here the FDD is
  // still read. The count names the file, and p0, the first parameter in the text, must be among
  // the places listed.
  EXPECT_EQ(places, 20u) << warned;
  EXPECT_NE(std::string::npos, warned.find("... and 5 more datatypes that the FDD " + file + " does not define"))
      << warned;
  EXPECT_NE(std::string::npos, warned.find("parameter HLAinteractionRoot.Honk.p0")) << warned;
}

}  // namespace
