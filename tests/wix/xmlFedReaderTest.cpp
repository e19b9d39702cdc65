/*
 * Checks the alternative FED and FDD readers against the main readers and on small documents built
 * in the tests. A recording target logs the calls a reader makes, and the checks compare that log,
 * the result code and the reader's last error text. In these tests 0 means the read went through
 * and 2 that it was refused, while openFile also gives 1 for a file it cannot find. An error text
 * can be present after a result of 0, because a lenient read tells a problem and goes on.
 * Strictness 0 is the lenient read and 1 the strict one.
 */
#include <QOR/wix/fedReader13.h>
#include <QOR/wix/fedReader1516.h>
#include <QOR/wix/fedReader1516e.h>
#include <QOR/wix/wixFedReader.h>
#include <QOR/wix/xmlFedReader.h>
#include <QOR/wix/xmlFedReader1516e.h>
#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <stdlib.h>

#include <functional>
#include <memory>
#include <string>

#include "captureNotify.h"
#include "fomRecordingTarget.h"
#include "fomTestFiles.h"

using namespace QORRti;
using namespace fomtest;

namespace {

// The calls of the kinds both readers make: classes, parameters, dimensions and dimension lists, and the
// attributes and interaction classes by name (the alternative readers use the short form of addAttribute and
// their own defaults for a root interaction class without transportation and order).
std::string commonCalls(std::string const& log) {
  std::string out;
  std::istringstream in(log);
  for (std::string line; std::getline(in, line);) {
    // The opening parenthesis is part of each prefix, so "addAttribute(" below does not also match
    // addAttributeDimension.
    static char const* const kept[] = {
        "addObjClass(", "addParameter(", "addDimension(", "addAttributeDimension(", "addInteractionDimension(",
        "addSpace("};
    for (char const* k : kept) {
      if (line.rfind(k, 0) == 0) out += line + "\n";
    }
    if (line.rfind("addAttribute(", 0) == 0 || line.rfind("addInterClass(", 0) == 0) {
      // Cuts the line at its second comma. For example, "addAttribute(HLAobjectRoot,a,-1,0,null)"
      // becomes "addAttribute(HLAobjectRoot,a)", which drops transportation and order, where the
      // readers may differ.
      std::size_t second = line.find(',', line.find(',') + 1);
      out += line.substr(0, second) + ")\n";
    }
  }
  return out;
}

// Changes the first occurrence only, and returns the text unchanged when there is none. A fixture
// worded differently would thus pass through here silently and show up later as a failed read.
std::string replaced(std::string text, std::string const& from, std::string const& to) {
  std::size_t at = text.find(from);
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// One table over the formats: each alternative reader reads the main reader's fixture and offers the target
// the same classes, attributes, parameters and dimensions.
TEST(AlternativeReadersTest, SameCallsAsTheMainReaders) {
  TempDir dir;
  // This reader wants the Federate dimension's upper bound written out; the main reader supplies the same.
  std::string xml2000 = replaced(readText(dataFile("sample1516.xml")), "<dimension name=\"Federate\"",
                                 "<dimension name=\"Federate\" upperBound=\"18446744073709551615\"");
  TextFile fixture2000(dir, "sample1516.xml", xml2000);
  // Written under its own name into the same directory as the fixture copy, so that the two stay
  // side by side for the validating read below.
  TextFile dtd(dir, "sample1516.dtd", readText(dataFile("sample1516.dtd")));
  struct Case {
    char const* format;
    std::string file;
    // Factories rather than readers, so that each case starts with fresh readers that carry no
    // error or target from another read.
    std::function<std::unique_ptr<DtFedReader>()> main;
    std::function<std::unique_ptr<DtFedReader>()> alternative;
  } cases[] = {
      {"HLA 1.3", dataFile("sample13.fed"), [] { return std::make_unique<DtFedReader13>(); },
       [] { return std::make_unique<DtWixFedReader>(); }},
      {"IEEE 1516-2000", fixture2000.name(), [] { return std::make_unique<DtFedReader1516>(); },
       [] { return std::make_unique<DtXmlFedReader>(); }},
      {"IEEE 1516-2010", dataFile("sample1516e.xml"), [] { return std::make_unique<DtFedReader1516e>(); },
       [] { return std::make_unique<DtXmlFedReader1516e>(); }},
  };
  for (auto const& c : cases) {
    RecordingTarget mainTarget, alternativeTarget;
    auto mainReader = c.main();
    auto alternative = c.alternative();
    // Both reads must succeed before the logs are compared; the log of a read that stopped halfway
    // would only add misleading differences.
    ASSERT_EQ(mainReader->readFed(c.file.c_str(), &mainTarget, 0, true, false), 0u) << c.format;
    ASSERT_EQ(alternative->readFed(c.file.c_str(), &alternativeTarget, 0, true, false), 0u)
        << c.format << ": " << alternative->lastError().c_str();
    // Two empty logs would be equal, so this keeps the comparison below from passing when the
    // filter lets nothing through.
    EXPECT_FALSE(commonCalls(mainTarget.joined()).empty()) << c.format;
    EXPECT_EQ(commonCalls(alternativeTarget.joined()), commonCalls(mainTarget.joined())) << c.format;
    // The main readers may report a FOM type, but the alternative ones leave the target's at none
    // and hand over no FDD data.
    EXPECT_EQ(alternativeTarget.fomType(), DtFomTypeNone) << c.format;
    EXPECT_EQ(alternative->takeCurrFddData(), nullptr) << c.format;
  }
  // Each alternative XML reader expects the format it reads, as its main reader does.
  EXPECT_EQ(DtXmlFedReader().expectedFomType(), DtFomType1516);
  EXPECT_EQ(DtXmlFedReader1516e().expectedFomType(), DtFomType1516e);
}

// Reads small documents with the 1516-2000 reader. Reader and target live for the whole test, so
// the log grows over several reads unless the test clears it, and error() tells about the latest
// operation.
class XmlFedReaderTest : public ::testing::Test {
 protected:
  // Wraps the tables in an objectModel root, so a test writes only the part it is about. The
  // doctype goes before the root, as XML requires, and has to bring its own line end.
  unsigned int read(std::string const& body, unsigned int strictness, bool validate = false,
                    std::string const& doctype = "") {
    std::string text = "<?xml version=\"1.0\"?>\n" + doctype + "<objectModel name=\"T\">\n" + body + "</objectModel>\n";
    TextFile file(myDir, "t.xml", text);
    return myReader.readFedFilePtr(file.get(), &myTarget, DtFilename(file.name().c_str()), strictness, validate, false);
  }
  // Returns a copy. A text here does not mean that the read failed: a lenient read can return 0
  // and still leave one.
  std::string error() const { return myReader.lastError().c_str(); }

  TempDir myDir;
  DtXmlFedReader myReader;
  RecordingTarget myTarget;
};

// Made for lenient reads: the first attribute has neither transportation nor order, and the second
// names a transportation that the reader does not know.
std::string const theObjects =
    "<objects><objectClass name=\"HLAobjectRoot\">"
    "<attribute name=\"HLAprivilegeToDelete\" dimensions=\"NA\"/>"
    "<attribute name=\"a\" transportation=\"Fast\" order=\"Receive\" dimensions=\"NA\"/>"
    "</objectClass></objects>";
// The same root with both properties written out, so that a strict read finds nothing to object to
// in this table.
std::string const theStrictObjects =
    "<objects><objectClass name=\"HLAobjectRoot\">"
    "<attribute name=\"HLAprivilegeToDelete\" transportation=\"HLAreliable\" order=\"TimeStamp\" dimensions=\"NA\"/>"
    "</objectClass></objects>";
std::string const theStrictInteractions =
    "<interactions><interactionClass name=\"HLAinteractionRoot\" transportation=\"HLAreliable\" order=\"Receive\" "
    "dimensions=\"NA\"/></interactions>";
// Leaves out transportation and order to bring out the reader's defaults for the root interaction
// class.
std::string const theInteractions =
    "<interactions><interactionClass name=\"HLAinteractionRoot\" dimensions=\"NA\"/></interactions>";
std::string const theDimensions =
    "<dimensions><dimension name=\"X\" upperBound=\"10\" normalization=\"l\"/></dimensions>";
std::string const theTransportations =
    "<transportations><transportation name=\"HLAreliable\"/><transportation name=\"HLAbestEffort\"/></transportations>";
std::string const theSwitches = "<switches autoProvide=\"Disabled\"/>";

TEST_F(XmlFedReaderTest, LenientDefaultsForMissingProperties) {
  // Has to exist before the read, since it collects what is printed while it lives.
  CaptureNotify warn(DtWarn, 1);
  EXPECT_EQ(read(theObjects + theInteractions + theDimensions + theTransportations + theSwitches, 0), 0u) << error();
  std::string log = myTarget.joined();
  // Neither property is given, and both come out as 1.
  EXPECT_NE(log.find("addAttribute(HLAobjectRoot,HLAprivilegeToDelete,1,1,null)"), std::string::npos) << log;
  // The unknown name Fast becomes -1 and is warned about, while the order Receive is understood
  // and becomes 0. The 2010 reader, tested further down, gives 1 for the same unknown name.
  EXPECT_NE(log.find("addAttribute(HLAobjectRoot,a,-1,0,null)"), std::string::npos) << log;
  // The defaults of the root interaction class are not those of the attribute above: its order is
  // 0 instead of 1.
  EXPECT_NE(log.find("addInterClass(HLAinteractionRoot,null,1,0,null)"), std::string::npos) << log;
  EXPECT_NE(warn.text().find("Invalid TransportType: Fast in a"), std::string::npos);
  EXPECT_EQ(log.find("setFomType"), std::string::npos);
}

TEST_F(XmlFedReaderTest, TablesAndTheirChecks) {
  // Complete except for the switches table, so that a row can leave that out, add an empty one or
  // put other tags behind it.
  std::string const all = theStrictObjects + theStrictInteractions + theDimensions + theTransportations;
  struct Case {
    std::string body;
    unsigned int strictness;
    unsigned int result;
    char const* error;
  } cases[] = {
      {all, 0, 0, "Missing or invalid switches table"},
      {all, 1, 2, "Missing or invalid switches table"},
      {all + "<switches/>", 0, 0, ""},
      {theStrictObjects + theStrictInteractions + theDimensions +
           "<transportations><transportation name=\"HLAreliable\"/></transportations><switches/>",
       1, 2, "Missing transport type in transports list for FDD file.\n\tmissing: HLAbestEffort "},
      {theStrictObjects + theStrictInteractions + theDimensions +
           "<transportations><transportation name=\"HLAreliable\"/></transportations><switches/>",
       0, 0, ""},
      {"<dimensions><dimension name=\"Federate\" normalization=\"n\"/></dimensions>" + all, 0, 2,
       "Dimension \"Federate\" missing upper bound in FDD file.\n"},
      {all + "<switches/><bogus/>", 1, 2, "Unrecognized top-level tag: bogus"},
      {all + "<switches/><dataTypes><basicDataRepresentations/></dataTypes>", 1, 0, ""},
      // An unexpected tag in a class tree is told, and ends only a strict read.
      {"<objects><objectClass name=\"HLAobjectRoot\"><atribute name=\"x\"/></objectClass></objects>" +
           theStrictInteractions + theDimensions + theTransportations + "<switches/>",
       0, 0, "Unexpected tag in objects tree for FDD file.\n\tObjects Tag = atribute *"},
      {"<objects><objectClass name=\"HLAobjectRoot\"><atribute name=\"x\"/></objectClass></objects>" +
           theStrictInteractions + theDimensions + theTransportations + "<switches/>",
       1, 2, "Unexpected tag in objects tree for FDD file.\n\tObjects Tag = atribute *"},
  };
  for (auto const& c : cases) {
    // The target is shared by the rows, so its log is emptied to keep one row's calls out of the
    // next.
    myTarget.log.clear();
    unsigned int result = read(c.body, c.strictness);
    EXPECT_EQ(result, c.result) << c.body;
    // Looks for the text inside the error rather than comparing the whole, so a row may give just
    // the part that matters. The result is checked separately because a told problem can go with a
    // result of 0.
    EXPECT_NE(error().find(c.error), std::string::npos) << c.body << "\n" << error();
  }
}

TEST_F(XmlFedReaderTest, DocumentTypeAndOpenFile) {
  std::string body = theStrictObjects + theStrictInteractions + theDimensions + theTransportations + theSwitches;
  // A document type that names another root is refused even leniently. Having no document type at
  // all, as in the next reads, is only told at strictness 0 and refused at 1.
  EXPECT_EQ(read(body, 0, true, "<!DOCTYPE otherModel SYSTEM \"x.dtd\">\n"), 2u);
  EXPECT_EQ(error(), "Document Type is not Object Model.\n\tDocument Type Name: otherModel");
  EXPECT_EQ(read(body, 0, true), 0u);
  EXPECT_EQ(error(), "No DTD Node found.");
  EXPECT_EQ(read(body, 1, true), 2u);

  ::unsetenv("RTI_CONFIG");
  xmlDoc* doc = nullptr;
  // The variable is unset here, and the message says so. Further down, with the variable set, the
  // message for a missing file ends after the name.
  EXPECT_EQ(myReader.openFile("no-such-file.xml", &doc), 1u);
  EXPECT_EQ(error(), "No such FDD file: no-such-file.xml. RTI_CONFIG environment variable unbound.");
  ::setenv("RTI_CONFIG", myDir.path().c_str(), 1);
  TextFile fixture(myDir, "found.xml", readText(dataFile("sample1516.xml")));
  TextFile dtd(myDir, "sample1516.dtd", readText(dataFile("sample1516.dtd")));
  // The bare name is found through the directory in RTI_CONFIG, which was set just above to the
  // test's temporary directory.
  EXPECT_EQ(myReader.openFile("found.xml", &doc), 0u) << error();
  ASSERT_NE(doc, nullptr);
  // A document from a successful openFile belongs to the caller. The pointer is cleared after
  // freeing so that the last check can tell whether a failing call left something in it.
  xmlFreeDoc(doc);
  doc = nullptr;
  EXPECT_EQ(myReader.openFile("still-missing.xml", &doc), 1u);
  EXPECT_EQ(error(), "No such FDD file: still-missing.xml");
  ::unsetenv("RTI_CONFIG");
  TextFile broken(myDir, "broken.xml", "<objectModel><objects>");
  // The file exists but its elements are never closed, so the result is 2 for a document that
  // cannot be parsed, not 1 for a file that cannot be found.
  EXPECT_EQ(myReader.openFile(broken.name().c_str(), &doc), 2u);
  EXPECT_EQ(doc, nullptr);
}

}  // namespace

namespace {

// The counterpart for the 1516-2010 reader, with the same sharing of one reader and one target
// over all reads of a test.
class XmlFedReader1516eTest : public ::testing::Test {
 protected:
  // The root attributes are put directly behind the tag name, so the caller has to start them with
  // a space. DTD validation stays off here; the schema check is switched on at the reader itself.
  unsigned int read(std::string const& body, unsigned int strictness, std::string const& rootAttributes = "") {
    std::string text = "<?xml version=\"1.0\"?>\n<objectModel" + rootAttributes + ">\n" + body + "</objectModel>\n";
    TextFile file(myDir, "t.xml", text);
    return myReader.readFedFilePtr(file.get(), &myTarget, DtFilename(file.name().c_str()), strictness, false, false);
  }
  std::string error() const { return myReader.lastError().c_str(); }

  TempDir myDir;
  DtXmlFedReader1516e myReader;
  RecordingTarget myTarget;
};

// This format holds its values in child elements instead of attributes. Attribute a names an
// unknown transportation and lists a dimension, and b has the plain text NA where a list could
// stand.
std::string const theObjects2010 =
    "<objects><objectClass><name>HLAobjectRoot</name><sharing>Neither</sharing>"
    "<attribute><name>a</name><transportation>Fast</transportation><order>Receive</order>"
    "<dimensions><dimension>X</dimension></dimensions></attribute>"
    "<attribute><name>b</name><transportation>HLAbestEffort</transportation><order>TimeStamp</order>"
    "<dimensions>NA</dimensions></attribute>"
    "</objectClass></objects>";
std::string const theInteractions2010 =
    "<interactions><interactionClass><name>HLAinteractionRoot</name><transportation>HLAreliable</transportation>"
    "<order>Receive</order></interactionClass></interactions>";
// HLAfederate has no upper bound on purpose: the reader supplies one for this name, while X has to
// bring its own.
std::string const theDimensions2010 =
    "<dimensions><dimension><name>HLAfederate</name></dimension>"
    "<dimension><name>X</name><upperBound>10</upperBound></dimension></dimensions>";
// The reliable flags agree with the names here; a test below turns one round to get the reader's
// complaint.
std::string const theTransportations2010 =
    "<transportations><transportation><name>HLAreliable</name><reliable>Yes</reliable></transportation>"
    "<transportation><name>HLAbestEffort</name><reliable>No</reliable></transportation></transportations>";
std::string const theSwitches2010 =
    "<switches><autoProvide isEnabled=\"true\"/><exceptionReporting isEnabled=\"false\"/>"
    "<automaticResignAction resignAction=\"Divest\"/></switches>";

TEST_F(XmlFedReader1516eTest, ReadsTheSubsetWithItsDefaults) {
  std::string body = "<modelIdentification><name>M</name></modelIdentification>" + theObjects2010 +
                     theInteractions2010 + theDimensions2010 + theTransportations2010 + theSwitches2010 +
                     "<updateRates><updateRate><name>r</name></updateRate></updateRates>";
  // Read strictly and still accepted, so neither the unknown transportation Fast nor the missing
  // bound of HLAfederate counts as an error for this reader.
  EXPECT_EQ(read(body, 1), 0u) << error();
  std::string log = myTarget.joined();
  // The supplied upper bound is 2 to the power 64 minus 1, the largest unsigned 64-bit value, the
  // same number the 2000 fixture had to have written out.
  EXPECT_NE(log.find("addDimension(HLAfederate,18446744073709551615,[0,1),included,)"), std::string::npos) << log;
  // Fast comes out as 1 and Receive as 0. For b below, HLAbestEffort gives 0 and TimeStamp gives
  // 1, so the two attributes cover both values of each property.
  EXPECT_NE(log.find("addAttribute(HLAobjectRoot,a,1,0,null)"), std::string::npos) << log;
  EXPECT_NE(log.find("addAttributeDimension(HLAobjectRoot,a,X)"), std::string::npos) << log;
  EXPECT_NE(log.find("addAttribute(HLAobjectRoot,b,0,1,null)"), std::string::npos) << log;
  // The body does contain a resign action, a model identification and an update rate, so these
  // checks show that the reader passes over them and not that they were absent.
  EXPECT_EQ(log.find("setAutomaticResignAction"), std::string::npos) << log;
  EXPECT_EQ(log.find("addModelIdentification"), std::string::npos) << log;
  EXPECT_EQ(log.find("addUpdateRate"), std::string::npos) << log;
  EXPECT_EQ(log.find("setFomType"), std::string::npos) << log;
}

TEST_F(XmlFedReader1516eTest, ChecksAndFailures) {
  // Everything but the objects, for rows that vary the object classes or put a table in front.
  std::string const rest = theInteractions2010 + theDimensions2010 + theTransportations2010 + "<switches/>";
  struct Case {
    std::string body;
    unsigned int strictness;
    unsigned int result;
    char const* error;
  } cases[] = {
      {theObjects2010 + theInteractions2010 + theDimensions2010 +
           "<transportations><transportation><name>HLAbestEffort</name><reliable>Yes</reliable></transportation>"
           "<transportation><name>HLAreliable</name><reliable>Yes</reliable></transportation></transportations>"
           "<switches/>",
       1, 2, "HLAbestEffort should not be reliable."},
      {theObjects2010 + theInteractions2010 + theDimensions2010 +
           "<transportations><transportation><name>HLAbestEffort</name><reliable>Yes</reliable></transportation>"
           "<transportation><name>HLAreliable</name><reliable>Yes</reliable></transportation></transportations>"
           "<switches/>",
       0, 0, "HLAbestEffort should not be reliable."},
      {"<objects><objectClass><name>HLAobjectRoot</name><attribute><name>c</name><transportation>HLAreliable"
       "</transportation><order>Receive</order><dimensions>X</dimensions></attribute></objectClass></objects>" +
           rest,
       0, 2, "\"X\" is an invalid value for the symbol \"dimensions\""},
      {"<dimensions><dimension><name>Federate</name></dimension></dimensions>" + theObjects2010 + rest, 0, 2,
       "Dimension \"Federate\" missing upper bound in FDD file."},
      {theObjects2010 +
           "<interactions><interactionClass><name>HLAinteractionRoot</name><transportation>HLAreliable"
           "</transportation><order>Receive</order><note>n</note></interactionClass></interactions>" +
           theDimensions2010 + theTransportations2010 + "<switches/>",
       1, 2, "Unexpected tag in interactions tree for FDD file."},
      // Read leniently, the unexpected tag is only told.
      {theObjects2010 +
           "<interactions><interactionClass><name>HLAinteractionRoot</name><transportation>HLAreliable"
           "</transportation><order>Receive</order><note>n</note></interactionClass></interactions>" +
           theDimensions2010 + theTransportations2010 + "<switches/>",
       0, 0, "Unexpected tag in interactions tree for FDD file.\n\tInteractions Tag = note *"},
      {theObjects2010 + rest, 0, 0, ""},
  };
  for (auto const& c : cases) {
    // Empties the shared log between rows; the error text needs no such step, as it is read right
    // after the row's own read.
    myTarget.log.clear();
    EXPECT_EQ(read(c.body, c.strictness), c.result) << c.body;
    EXPECT_NE(error().find(c.error), std::string::npos) << c.body << "\n" << error();
  }
}

TEST_F(XmlFedReader1516eTest, SchemaNamedByTheRootIsALocalFileOnly) {
  myReader.setSchemaValidationEnabled(true);
  std::string body = theObjects2010 + theInteractions2010 + theDimensions2010 + theTransportations2010 + "<switches/>";
  // The attribute holds a namespace followed by a location, and the error below names the second
  // part, so that is the one opened as a file.
  EXPECT_EQ(read(body, 0, " schemaLocation=\"http://example.invalid/ns missing-schema.xsd\""), 2u);
  EXPECT_EQ(error(), "Could not open schema file missing-schema.xsd");
  // A lone web address gives no local file to open, so the read is refused as well.
  EXPECT_EQ(read(body, 0, " schemaLocation=\"http://example.invalid/schema.xsd\""), 2u);
  // Without the attribute there is no schema to check against, and the read succeeds although
  // checking is still switched on. It also shows that the reader can be used again after refused
  // reads.
  EXPECT_EQ(read(body, 0), 0u) << error();
}

}  // namespace

namespace {

// The table operations the read passes over register nothing when called by themselves.
// The readers drop blank text in their own parses only; other XML read in the process keeps its blank texts.
TEST(XmlFedReaderTablesTest, ConstructionLeavesTheProcessWideBlankTextDefault) {
  // The libxml2 call sets the default and returns the previous one, so this line both puts a known
  // value in place and saves what to restore.
  int const before = xmlKeepBlanksDefault(1);
  {
    // Both readers are built and destroyed inside the block, so a change made by either a
    // constructor or a destructor would be seen below.
    DtXmlFedReader reader2000;
    DtXmlFedReader1516e reader2010;
  }
  // One call does two things: it returns the value in force, which must still be the 1 set above,
  // and puts the saved default back for other tests.
  EXPECT_EQ(1, xmlKeepBlanksDefault(before));
}

TEST(XmlFedReaderTablesTest, DataTypesAndTransportationTreesReachNoTarget) {
  DtXmlFedReader reader;
  RecordingTarget target;
  reader.readFed(dataFile("sample1516.xml").c_str(), &target, 0, false, false);  // sets the target
  // The read was needed to give the reader a target, but it also filled the log. Emptying it
  // leaves only what the direct calls below might add.
  target.log.clear();
  xmlDoc* doc = nullptr;
  ASSERT_EQ(reader.openFile(dataFile("sample1516.xml").c_str(), &doc), 0u) << reader.lastError().c_str();
  xmlNode* root = xmlDocGetRootElement(doc);
  // The lookup is a static function of another reader and works on plain libxml2 nodes. The cast
  // is needed because libxml2 text is unsigned char. The nodes found belong to the document and
  // are not freed on their own.
  xmlNode* dataTypes = DtFedReader1516e::getNodeByName(root, reinterpret_cast<unsigned char const*>("dataTypes"));
  xmlNode* transportations =
      DtFedReader1516e::getNodeByName(root, reinterpret_cast<unsigned char const*>("transportations"));
  // Stops the test here if the fixture lacks either table, before a null node is handed to the
  // parse calls.
  ASSERT_NE(dataTypes, nullptr);
  ASSERT_NE(transportations, nullptr);
  EXPECT_EQ(reader.parseDataTypeTree(dataTypes), 0u);
  EXPECT_EQ(reader.parseTransportationTree(transportations), 0u);
  EXPECT_TRUE(target.log.empty()) << target.joined();
  // Freed last, because both nodes point into the document.
  xmlFreeDoc(doc);
}

}  // namespace
