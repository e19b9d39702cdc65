// The IEEE 1516-2010 FDD writer: shape of the text and round trips through this library's reader and the
// engine's IEEE 1516-2010 reader.

#include <QOR/omtReader/xmlEvolvedFileWriter.h>
#include <QOR/wix/fedReader1516e.h>
#include <gtest/gtest.h>
#include <libxml/xmlmemory.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <set>
#include <sstream>

#include "acceptingFedTarget.h"
#include "captureNotify.h"
#include "omtTestUtil.h"
#include "tempDir.h"

using namespace QORRti;
using omttest::s;

namespace {

// One line per class, attribute, parameter and datatype with the texts the writer carries, so that two
// trees compare as two texts.
std::string describe(DtOMTTree& tree) {
  std::ostringstream out;
  // The lambda must be held in a named std::function because it calls itself for child classes;
  // captured by reference, it is already assigned when that happens. Attributes come before child
  // classes, so the text follows the tree depth first.
  std::function<void(DtObjectClassFedNode*)> objectClass = [&](DtObjectClassFedNode* c) {
    out << "class " << c->getFullName() << "|" << c->getSharing() << "|" << c->getDescriptor() << "\n";
    for (DtAttributeFedNode* a : c->getAttributes()) {
      out << "  attribute " << a->getName() << "|" << a->getDatatype() << "|" << a->getUpdateType() << "|"
          << a->getUpdateCondition() << "|" << a->getTransferAccept() << "|" << a->getSharing() << "|"
          << a->getTransportation() << "|" << a->getOrder() << "|" << a->getDescription();
      for (DtString const& d : a->getDimensions()) out << "|" << d;
      out << "\n";
    }
    for (DtObjectClassFedNode* child : c->getChildObjects()) objectClass(child);
  };
  std::function<void(DtInteractionClassFedNode*)> interaction = [&](DtInteractionClassFedNode* c) {
    out << "interaction " << c->getFullName() << "|" << c->getSharing() << "|" << c->getTransportation() << "|"
        << c->getOrder() << "|" << c->getDescriptor();
    for (DtString const& d : c->getDimensions()) out << "|" << d;
    out << "\n";
    for (DtParameterFedNode* p : c->getParameters()) {
      out << "  parameter " << p->getName() << "|" << p->getDatatype() << "|" << p->getDescription() << "\n";
    }
    for (DtInteractionClassFedNode* child : c->getChildInteractions()) interaction(child);
  };
  // Either root may be null, and then its part of the text is simply absent.
  if (tree.objectClassRoot()) objectClass(tree.objectClassRoot());
  if (tree.interactionClassRoot()) interaction(tree.interactionClassRoot());
  // The lists below are printed in stored order without sorting, so two trees with the same
  // entries in a different order give different texts.
  for (auto it = tree.getBasicDataRepresentationNodeList(); it != tree.getBasicDataRepresentationEndNode(); ++it) {
    out << "basic " << (*it)->getName() << "|" << (*it)->getSize() << "|" << (*it)->getEndian() << "|"
        << (*it)->getEncoding() << "|" << (*it)->getInterpretation() << "\n";
  }
  for (auto it = tree.getSimpleDatatypeNodeList(); it != tree.getSimpleDatatypeEndNode(); ++it) {
    out << "simple " << (*it)->getName() << "|" << (*it)->getRepresentation() << "|" << (*it)->getUnits() << "|"
        << (*it)->getResolution() << "|" << (*it)->getAccuracy() << "|" << (*it)->getDescription() << "\n";
  }
  for (auto it = tree.getEnumeratedDatatypeNodeList(); it != tree.getEnumeratedDatatypeEndNode(); ++it) {
    out << "enum " << (*it)->getName() << "|" << (*it)->getRepresentation();
    for (DtEnumerationNode* e : (*it)->enumerators()) out << "|" << e->getEnum() << "=" << e->getNumber();
    out << "\n";
  }
  for (auto it = tree.getArrayDatatypeNodeList(); it != tree.getArrayDatatypeEndNode(); ++it) {
    out << "array " << (*it)->getName() << "|" << (*it)->getDatatype() << "|" << (*it)->getCardinality() << "|"
        << (*it)->getEncoding() << "\n";
  }
  for (auto it = tree.getFixedDatatypeNodeList(); it != tree.getFixedDatatypeEndNode(); ++it) {
    out << "record " << (*it)->getName() << "|" << (*it)->getEncoding();
    for (DtFieldComponentNode* f : (*it)->components()) out << "|" << f->getName() << ":" << f->getDatatype();
    out << "\n";
  }
  for (auto it = tree.getVariantDatatypeNodeList(); it != tree.getVariantDatatypeEndNode(); ++it) {
    out << "variant " << (*it)->getName() << "|" << (*it)->getDiscriminant() << "|" << (*it)->getDatatype();
    for (DtAlternativeComponentNode* a : (*it)->components()) {
      out << "|" << a->getEnumerator() << ":" << a->getName() << ":" << a->getDatatype();
    }
    out << "\n";
  }
  for (auto it = tree.getDimensionNodeList(); it != tree.getDimensionEndNode(); ++it) {
    out << "dimension " << (*it)->getName() << "|" << (*it)->getNote() << "|" << (*it)->getUpperBound() << "|"
        << (*it)->getValue() << "\n";
  }
  for (auto it = tree.getSwitchNodeList(); it != tree.getSwitchEndNode(); ++it) {
    out << "switch " << (*it)->getName() << "|" << (*it)->getEnabled() << "|" << (*it)->getNote() << "\n";
  }
  for (auto it = tree.getUpdateRateNodeList(); it != tree.getUpdateRateEndNode(); ++it) {
    out << "rate " << (*it)->getName() << "|" << (*it)->rate() << "\n";
  }
  for (auto it = tree.getSynchroNodeList(); it != tree.getSynchroEndNode(); ++it) {
    out << "sync " << (*it)->getName() << "|" << (*it)->getDatatype() << "|" << (*it)->getCapability() << "\n";
  }
  for (auto it = tree.getTagNodeList(); it != tree.getTagEndNode(); ++it) {
    out << "tag " << (*it)->getName() << "|" << (*it)->getDatatype() << "\n";
  }
  for (auto it = tree.getTransportationNodeList(); it != tree.getTransportationEndNode(); ++it) {
    out << "transport " << (*it)->getName() << "|" << (*it)->getReliable() << "\n";
  }
  for (auto it = tree.getNoteNodeList(); it != tree.getNoteEndNode(); ++it) {
    out << "note " << (*it)->getLabel() << "|" << (*it)->getText() << "\n";
  }
  DtTimeRepNode* time = tree.getTimeRepNode();
  out << "time " << time->getFedTimeDatatype() << "|" << time->getLookaheadDatatype() << "\n";
  return out.str();
}

std::unique_ptr<DtOMTTree> mergedTypesAndMim() {
  DtXMLFileReader reader;
  return std::unique_ptr<DtOMTTree>(reader.readFiles(
      {DtFilename(omttest::dataFile("types2010.xml").c_str()), DtFilename("HLAstandardMIM.xml")}, nullptr));
}

TEST(OmtWriter, RoundTripThroughOwnReader) {
  auto tree = mergedTypesAndMim();
  ASSERT_NE(tree, nullptr);
  std::string text = s(DtXMLEvolvedFileWriter(tree.get()).writeString());
  ASSERT_FALSE(text.empty());
  // rfind with start position 0 can only match at the very beginning, so this is a starts-with
  // test; the encoding's own name is left open.
  EXPECT_EQ(text.rfind("<?xml version=\"1.0\" encoding=\"", 0), 0u);
  // The line break must follow the declaration directly: with ?> at index 36, the newline has to
  // be at 38. Were neither found, npos would be compared with npos + 2, which wraps to 1, and the
  // check would still fail.
  EXPECT_EQ(text.find("\n"), text.find("?>") + 2);
  EXPECT_NE(text.find("<name notes=\"_2\">Valid FDD</name>"), std::string::npos);
  EXPECT_NE(text.find("<autoProvide isEnabled=\"true\"/>"), std::string::npos);
  EXPECT_NE(text.find("<automaticResignAction resignAction=\"CancelThenDeleteThenDivest\"/>"), std::string::npos);
  EXPECT_NE(text.find("<rate>0.25</rate>"), std::string::npos);
  EXPECT_NE(text.find("<identification>Types</identification>"), std::string::npos);

  auto back = omttest::read2010(text);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->getName(), "Valid FDD");
  // The model name is not part of describe, so the suffix the writer adds to it does not disturb
  // this comparison.
  EXPECT_EQ(describe(*back), describe(*tree));
  // Writing what was read back gives the same text again, but for the name that grows once more and the
  // references, which the reader does not read.
  std::string again = s(DtXMLEvolvedFileWriter(back.get()).writeString());
  std::string grown = text;
  // Replacing 0 characters is an insertion: the name Valid FDD becomes Valid FDDValid FDD, since
  // the second writing adds its suffix to a name that already has one.
  grown.replace(grown.find("Valid FDD</name>"), 0, "Valid FDD");
  // Each pass cuts out one reference element, from its opening tag through the end of its closing
  // tag. With the opening tag at 10 and two characters of content, the closing tag starts at 23
  // and is 12 long, so 23 + 12 - 10 = 25 characters go. The loop ends when no opening tag is left.
  for (std::size_t at; (at = grown.find("<reference>")) != std::string::npos;) {
    grown.erase(at, grown.find("</reference>", at) + std::strlen("</reference>") - at);
  }
  EXPECT_TRUE(again == grown);
}

namespace {
// libxml2's allocator, made to fail from a given allocation on.
long theAllocationsLeft = -1;
// The counter decides: -1 means no limit, a positive value drops by one for each allocation, and 0
// refuses. With 2, two calls succeed and the third and all later ones return null, because the
// counter then stays at 0.
void* failingMalloc(size_t size) {
  if (theAllocationsLeft == 0) return nullptr;
  if (theAllocationsLeft > 0) --theAllocationsLeft;
  // Blocks come from std::malloc but are released and resized through the functions libxml2 had
  // before, so those must work on the same heap.
  return std::malloc(size);
}
}  // namespace

// A text writer that cannot be created stops nothing: each later step fails in libxml2 and its own error line
// still comes; the result is the empty text.
TEST(OmtWriter, EveryStepRunsWithoutAWriter) {
  DtOMTTree tree;
  xmlFreeFunc freeFn;
  xmlMallocFunc mallocFn;
  xmlReallocFunc reallocFn;
  xmlStrdupFunc strdupFn;
  ASSERT_EQ(xmlMemGet(&freeFn, &mallocFn, &reallocFn, &strdupFn), 0);
  std::string printed;
  // A start value other than empty lets the last check tell a returned empty text from one that
  // was not assigned.
  DtString text("unset");
  // How many allocations come before the text writer's own is not assumed. With 0 allowed the
  // first one fails, and each pass lets one more through, until the failure hits the creation of
  // the writer and its message appears; 20 bounds the search.
  for (long allowed = 0; allowed < 20 && printed.find("Error creating the xml writer") == std::string::npos;
       ++allowed) {
    DtXMLEvolvedFileWriter writer(&tree);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    xmlMemSetup(freeFn, failingMalloc, reallocFn, strdupFn);
    // No assertion stands between the two xmlMemSetup calls, so a failed one cannot leave the
    // failing allocator installed for later tests.
    theAllocationsLeft = allowed;
    text = writer.writeString();
    theAllocationsLeft = -1;
    xmlMemSetup(freeFn, mallocFn, reallocFn, strdupFn);
    printed = testing::internal::GetCapturedStderr();
    // This output is dropped, but the capture has to be ended in each pass: GoogleTest allows only
    // one at a time, and the next pass starts another.
    testing::internal::GetCapturedStdout();
  }
  std::size_t const created = printed.find("Error creating the xml writer\n");
  ASSERT_NE(created, std::string::npos) << printed;
  // Searching on from the previous hit checks the order of the messages too: creation, start of
  // document, end of document. If started is npos, the last search finds nothing either.
  std::size_t const started = printed.find("Error at xmlTextWriterStartDocument\n", created);
  EXPECT_NE(started, std::string::npos) << printed;
  EXPECT_NE(printed.find("Error at xmlTextWriterEndDocument\n", started), std::string::npos) << printed;
  EXPECT_EQ(s(text), "");
}

TEST(OmtWriter, EmptyTreeStillHasEverySection) {
  DtOMTTree tree;
  std::string text = s(DtXMLEvolvedFileWriter(&tree).writeString());
  for (char const* section : {"<objects/>", "<interactions/>", "<dimensions/>", "<timeStamp/>", "<lookahead/>",
                              "<tags/>", "<synchronizations/>", "<transportations/>", "<switches/>", "<updateRates/>",
                              "<basicDataRepresentations/>", "<variantRecordDataTypes/>", "<notes/>"}) {
    EXPECT_NE(text.find(section), std::string::npos) << section;
  }
  // The declaration's line break is one of the two, which leaves a single one for all the rest:
  // elements are written without indentation or breaks between them.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2);
}

// The forms of single entries: switches by their attribute, rates with 13 significant digits, enumerator numbers
// signed, a dimensions element only for an attribute that names dimensions, a dimension's note as its attribute.
TEST(OmtWriter, EntriesAreWrittenInTheirOwnForm) {
  auto tree = omttest::read2010(R"(<objectModel><objects><objectClass><name>HLAobjectRoot</name>
      <attribute><name>plain</name></attribute>
      <attribute><name>routed</name><dimensions><dimension>X</dimension><dimension>Y</dimension></dimensions>
      </attribute></objectClass></objects></objectModel>)");
  ASSERT_NE(tree, nullptr);
  auto* disabled = new DtBoolAttrNode;
  disabled->setName("autoProvide");
  disabled->setEnabled(false);
  tree->addSwitchNode(disabled);
  // Both switches are the same node type, yet autoProvide is written with isEnabled and this one
  // with resignAction. No action is set here, and the attribute is still expected, with an empty
  // value.
  auto* resign = new DtBoolAttrNode;
  resign->setName("automaticResignAction");
  tree->addSwitchNode(resign);
  // 0.1 has no exact binary form: 17 significant digits would give 0.10000000000000001, while 13
  // give 0.1 again. The rates get no name, and the expected text has no name element for them.
  for (double r : {0.1, 0.0}) {
    auto* rate = new DtUpdateRateNode;
    rate->setRate(r);
    tree->addUpdateRateNode(rate);
  }
  auto* enumerated = new DtEnumeratedDatatypeNode;
  enumerated->setName("E");
  auto* minusOne = new DtEnumerationNode;
  minusOne->setEnum("Down");
  // A negative number has to survive as -1; treated as unsigned 32 bits it would be 4294967295.
  minusOne->setNumber(-1);
  enumerated->addEnumerationNode(minusOne);
  tree->addEnumeratedDatatypeNode(enumerated);
  auto* dimension = new DtDimensionNode;
  dimension->setName("X");
  dimension->setNote("3");
  tree->addDimensionNode(dimension);

  std::string text = s(DtXMLEvolvedFileWriter(tree.get()).writeString());
  // The forms include neighbouring tags, so an unexpected element in between fails too. For plain,
  // the attribute closing right after the name proves that no dimensions element was written.
  for (char const* form :
       {"<autoProvide isEnabled=\"false\"/>", "<automaticResignAction resignAction=\"\"/>",
        "<updateRate><rate>0.1</rate></updateRate><updateRate><rate>0</rate></updateRate>",
        "<enumerator><name>Down</name><value>-1</value></enumerator>", "<attribute><name>plain</name></attribute>",
        "<attribute><name>routed</name><dimensions><dimension>X</dimension>"
        "<dimension>Y</dimension></dimensions></attribute>",
        "<dimension notes=\"3\"><name>X</name></dimension>"}) {
    EXPECT_NE(text.find(form), std::string::npos) << form << " in " << text;
  }
}

TEST(OmtWriter, TextsAreEscapedAndFileFormIsReadable) {
  auto tree = omttest::read2010(
      "<objectModel><modelIdentification><name>A&amp;B &lt;x&gt;</name>"
      "</modelIdentification></objectModel>");
  auto* rate = new DtUpdateRateNode;
  rate->setName("R");
  // Fourteen significant digits, one more than is written: the last 4 is rounded away, and
  // 0.1234567890123 is expected after reading back.
  rate->setRate(0.12345678901234);
  tree->addUpdateRateNode(rate);
  auto* variant = new DtVariantDatatypeNode;
  variant->setName("V");
  tree->addVariantDatatypeNode(variant);
  auto* nameless = new DtTagNode;  // cannot name an element: left out
  tree->addTagNode(nameless);
  std::string text = s(DtXMLEvolvedFileWriter(tree.get()).writeString());
  EXPECT_NE(text.find("A&amp;B &lt;x&gt;Valid FDD"), std::string::npos);
  EXPECT_NE(text.find("<discriminant/>"), std::string::npos);
  // Reading back also shows that the nameless tag did not spoil the document, since an element
  // without a name would not be well-formed XML.
  auto back = omttest::read2010(text);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->getName(), "A&B <x>Valid FDD");
  EXPECT_DOUBLE_EQ(back->getUpdateRateNode("R")->rate(), 0.1234567890123);

  QorTest::TempDir dir;
  std::string file = dir.path() + "/out.xml";
  // Writes the same tree a second time. The name read from the file must carry the suffix once,
  // not twice, so writing may not change the tree's own name.
  DtXMLEvolvedFileWriter(tree.get()).writeFile(file.c_str());
  DtXMLFileReader reader;
  std::unique_ptr<DtOMTTree> fromFile(reader.readFile(DtFilename(file.c_str()), nullptr));
  ASSERT_NE(fromFile, nullptr);
  EXPECT_EQ(fromFile->getName(), "A&B <x>Valid FDD");
}

// Records the classes and members the engine's reader hands over, as full names.
class NameTarget : public QorTest::AcceptingFedTarget {
 public:
  // A set drops order and repeats, so the comparison is about which names arrive, not when or how
  // often.
  std::set<std::string> names;
  bool addObjClass(char const* name, char const*) override {
    names.insert(std::string("class ") + name);
    return true;
  }
  bool addAttribute(char const* cls, char const* name, DtTransportType, DtOrderType, DtSharingType_enum,
                    DtFomUpdateType_enum, DtString const&, DtOwnershipType_enum, DtString const&,
                    char const*) override {
    names.insert(std::string("attribute ") + cls + "." + name);
    return true;
  }
  bool addInterClass(char const* name, char const*, DtTransportType, DtOrderType, char const*) override {
    names.insert(std::string("interaction ") + name);
    return true;
  }
  bool addParameter(char const* cls, char const* name) override {
    names.insert(std::string("parameter ") + cls + "." + name);
    return true;
  }
};

TEST(OmtWriter, EngineReaderReadsTheWrittenFdd) {
  auto tree = mergedTypesAndMim();
  ASSERT_NE(tree, nullptr);
  QorTest::TempDir dir;
  std::string file = dir.path() + "/merged.xml";
  DtXMLEvolvedFileWriter(tree.get()).writeFile(file.c_str());

  std::set<std::string> expected;
  for (DtObjectClassFedNode* c : tree->objectClasses()) {
    expected.insert("class " + s(c->getFullName()));
    for (DtAttributeFedNode* a : c->getAttributes()) expected.insert("attribute " + s(a->getFullName()));
  }
  for (DtInteractionClassFedNode* c : tree->interactionClasses()) {
    expected.insert("interaction " + s(c->getFullName()));
    for (DtParameterFedNode* p : c->getParameters()) expected.insert("parameter " + s(p->getFullName()));
  }
  NameTarget target;
  DtFedReader1516e engine;
  // With schema validation off, the test covers what the engine can read and says nothing on
  // whether the file matches the schema.
  engine.setSchemaValidationEnabled(false);
  unsigned int result = engine.readFed(file.c_str(), &target, 0, false, false);
  EXPECT_EQ(result, 0u) << engine.lastError().c_str();
  // Equality works both ways: a name the engine misses and a name it adds beyond the tree both
  // fail.
  EXPECT_EQ(target.names, expected);
}

}  // namespace
