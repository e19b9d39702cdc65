// The OMT DIF reader of HLA 1.3 object models.

#include <QOR/omtReader/omtFileReader.h>
#include <QOR/wix/dtlRead.h>
#include <gtest/gtest.h>

#include <fstream>
#include <new>

#include "omtTestUtil.h"
#include "tempDir.h"

using namespace QORRti;
using omttest::s;

namespace {
// When set, the next nothrow allocation of a file input stream fails, as it would with no memory left.
thread_local bool tRefuseNextStream = false;
}  // namespace

// This replaces the nothrow form of operator new for the whole test program, so that one chosen
// allocation can be made to fail. The request is recognised by its size. The flag is thread local,
// so allocations on other threads are not affected. Everything else goes to the ordinary operator
// new.
void* operator new(std::size_t size, std::nothrow_t const&) noexcept {
  if (tRefuseNextStream && size == sizeof(DtlFileInputStream)) {
    // The flag is cleared before returning, so a single request is refused and the next one of the
    // same size succeeds.
    tRefuseNextStream = false;
    return nullptr;
  }
  // The function is noexcept, so a bad_alloc that got out would end the program. It has to become
  // the null that nothrow callers check for.
  try {
    return ::operator new(size);
  } catch (...) {
    return nullptr;
  }
}

namespace {

class OmtDif : public ::testing::Test {
 protected:
  // Each call overwrites the same file in the fixture's directory. The temporary ofstream closes
  // at the end of its statement, so the text is on disk before the reader opens the file. The
  // caller owns the returned tree.
  std::unique_ptr<DtOMTTree> readText(std::string const& text) {
    std::string file = myDir.path() + "/model.omt";
    std::ofstream(file) << text;
    return std::unique_ptr<DtOMTTree>(myReader.readFile(file.c_str(), nullptr));
  }
  // Returns the message of the read error, or "no error" when the text reads without one. It also
  // checks that the reader kept the same message as its last error. Exceptions of other types pass
  // through to the test.
  std::string errorOf(std::string const& text) {
    try {
      readText(text);
    } catch (DtOMTReadException const& e) {
      EXPECT_EQ(s(myReader.getLastError()), e.message());
      return e.message();
    }
    return "no error";
  }
  QorTest::TempDir myDir;
  DtOMTFileReader myReader;
};

TEST_F(OmtDif, ReadsTheFixtureAndLinksTheClasses) {
  std::unique_ptr<DtOMTTree> tree(myReader.readFile(omttest::dataFile("sample13.omt").c_str(), nullptr));
  ASSERT_NE(tree, nullptr);
  EXPECT_EQ(tree->hlaVersion(), DtHlaVersion13);
  EXPECT_EQ(s(tree->getName()), "Sample13");
  EXPECT_EQ(s(tree->getPurpose()), "Tests \"quoted\" and a\\b");
  EXPECT_EQ(s(tree->getMOMVersion()), "1.3");
  ASSERT_EQ(std::distance(tree->getPOCList(), tree->getPOCEndNode()), 1);
  EXPECT_EQ(s(tree->getPOCList()->phone), "555");
  DtComplexDatatypeNode* position = tree->getComplexDatatypeNode("Position");
  ASSERT_NE(position, nullptr);
  EXPECT_EQ(position->components().size(), 2u);
  EXPECT_EQ(s(position->getComponentNode("y")->getAccuracy()), "perfect");
  DtEnumeratedDatatypeNode* color = tree->getEnumeratedDatatypeNode("Color");
  EXPECT_EQ(s(color->getEnumerationNode(1)->getEnum()), "Red");
  EXPECT_TRUE(color->getEnumerationNode(2)->getEnum().isEmpty());  // a symbol is not taken

  DtObjectClassFedNode* root = tree->objectClassRoot();
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(s(root->getName()), "ObjectRoot");
  EXPECT_EQ(s(root->getDescriptor()), "Predefined object root");
  EXPECT_NE(tree->getObjectClassNode("ObjectRoot.Vehicle.Car"), nullptr);
  // The lookup path shows that Orphan ends up directly under the root.
  EXPECT_NE(tree->getObjectClassNode("ObjectRoot.Orphan"), nullptr);
  // A class that names itself as its superclass is not linked into a cycle.
  EXPECT_NE(tree->getObjectClassNode("ObjectRoot.Loop"), nullptr);
  DtAttributeFedNode* attribute = tree->getObjectClassNode("ObjectRoot.Vehicle")->findAttribute("position");
  ASSERT_NE(attribute, nullptr);
  EXPECT_EQ(s(attribute->getTransferAccept()), "TA");
  EXPECT_NE(tree->getInteractionClassNode("InteractionRoot.Fire.Burst"), nullptr);
  EXPECT_EQ(s(tree->getNoteNode(3)->getText()), "a note");
  EXPECT_EQ(tree->getObjectClassNode("ObjectRoot.after the model"), nullptr);
  // This global must be null again after a successful read. StructureErrors checks the same after
  // a read that throws.
  EXPECT_EQ(DtWixReadEscapeChar, nullptr);
}

TEST_F(OmtDif, StructureErrors) {
  struct {
    char const* text;
    // The expected text is exact, including its spaces. The message names the enclosing item by
    // the name read so far: "in Class Vehicle" when Name came first, but "in Class " with nothing
    // after it when the name itself is malformed.
    char const* error;
  } const cases[] = {
      {"; only a comment\n", "OMT Input file is empty"},
      {"(Other 1) (More 2)", "Could not find ObjectModel tag"},
      {"(ObjectModel)", "Could not find ObjectModel tree"},
      {"(ObjectModel (Class))", "Badly formatted Class"},
      {"(ObjectModel (Class (Name \"Vehicle\") (Attribute)))", "Badly formatted Attribute in Class Vehicle"},
      {"(ObjectModel (Interaction (Name \"Fire\") (Parameter)))", "Badly formatted Parameter in Interaction Fire"},
      {"(ObjectModel (Interaction (Name \"Fire\") (Parameter (Name \"p\") (DataType))))",
       "Badly formatted DataType in Parameter p in Interaction  Fire"},
      {"(ObjectModel (Class (Name \"Vehicle\") (Attribute (Name \"speed\") (DataType))))",
       "Badly formatted Datatype in Attribute speed in Class Vehicle"},
      {"(ObjectModel (Class (Name)))", "Badly formatted Name in Class "},
      {"(ObjectModel (Class (ID \"one\")))", "Badly formatted ID in Class "},
      {"(ObjectModel (Note (NoteText)))", "Badly formatted NoteText in Note"},
      {"(ObjectModel (EnumeratedDataType (Name \"E\") (Enumeration)))",
       "Badly formatted Enumeration in Enumerated Datatype E"},
  };
  for (auto const& c : cases) EXPECT_EQ(errorOf(c.text), c.error) << c.text;
  EXPECT_THROW(myReader.readFile((myDir.path() + "/missing.omt").c_str(), nullptr), DtOMTReadException);
  EXPECT_EQ(s(myReader.getLastError()), "Failed to Open OMT File");
  // A file that opens but cannot be given its input stream.
  tRefuseNextStream = true;
  EXPECT_EQ(errorOf("(ObjectModel (Name \"x\"))"), "Failed to Open OMT Input Stream");
  // If the reader had not made the expected request, the flag would still be set and would refuse
  // a stream in a later test.
  tRefuseNextStream = false;
  // The last error outlives the exception that reported it, until it is cleared here.
  myReader.clearLastError();
  EXPECT_TRUE(myReader.getLastError().isEmpty());
  // A syntax error is the Lisp reader's; the escape setting is taken back.
  EXPECT_THROW(readText("(ObjectModel (Name \"x\""), DtException);
  EXPECT_EQ(DtWixReadEscapeChar, nullptr);
}

TEST_F(OmtDif, ItemsAndDefaults) {
  auto tree = readText("(ObjectModel (Name \"N\") stray (Type \"FOM\"))");
  EXPECT_EQ(s(tree->getName()), "N");
  // A bare symbol between the items ends the reading of the model: the Name before it is kept, the
  // Type after it is not.
  EXPECT_TRUE(tree->getType().isEmpty());
  tree = readText("(ObjectModel (Name N) (Class (Attribute (Name \"a\"))))");
  // A name has to be a quoted string; the symbol N leaves it empty.
  EXPECT_TRUE(tree->getName().isEmpty());
  // The class without a name is kept, at index 0. The second entry is the root that the reader
  // supplies.
  ASSERT_EQ(tree->objectClasses().size(), 2u);
  EXPECT_EQ(tree->objectClasses()[0]->getAttributes().size(), 1u);
  tree = readText(
      "(ObjectModel (Class (ID 5) (Name \"A\")) (Class (ID 5) (Name \"B\")) (Class (Name \"C\") (SuperClass 5)))");
  // A and B share the identifier 5. The superclass reference of C goes to the first of them, so C
  // hangs under A.
  EXPECT_NE(tree->getObjectClassNode("ObjectRoot.A.C"), nullptr);
  tree = readText("(ObjectModel (Name \"empty\"))");
  // A model without classes still gets both roots, and the object root has identifier 0.
  ASSERT_EQ(tree->objectClasses().size(), 1u);
  EXPECT_EQ(tree->objectClassRoot()->getIdentifier(), 0);
  ASSERT_EQ(tree->interactionClasses().size(), 1u);
  EXPECT_EQ(s(tree->interactionClassRoot()->getName()), "InteractionRoot");
  // Mutual superclasses: the cycle is broken at the class met first, no class is lost.
  tree =
      readText("(ObjectModel (Class (ID 1) (Name \"A\") (SuperClass 2)) (Class (ID 2) (Name \"B\") (SuperClass 1)))");
  // A is met first, so its link to B is the one dropped. A goes under the root and B keeps its
  // link to A.
  EXPECT_NE(tree->getObjectClassNode("ObjectRoot.A.B"), nullptr);
}

}  // namespace

namespace {

TEST_F(OmtDif, LongSuperclassChainsAreLinkedInLinearTimeOrRefused) {
  // 200 levels are linked; the whole chain reads quickly.
  std::string text = "(ObjectModel";
  // Each class names the one before it, so a superclass has already been read when it is needed.
  // C1 names 0, the identifier of the supplied object root.
  for (int i = 1; i <= 200; ++i) {
    text += " (Class (ID " + std::to_string(i) + ") (Name \"C" + std::to_string(i) + "\") (SuperClass " +
            std::to_string(i - 1) + "))";
  }
  auto tree = readText(text + ")");
  DtObjectClassFedNode* deepest = tree->getObjectClassNodeByID(200);
  ASSERT_NE(deepest, nullptr);
  EXPECT_EQ(s(deepest->getParentObject()->getName()), "C199");
  // Far deeper than any object model nests: refused with a clear error, not followed.
  std::string deep = "(ObjectModel";
  // Here the direction is reversed: class i names class i + 1, which comes later in the text.
  // Starting from class 1, the chain runs through all 20000 classes before it reaches one whose
  // superclass, 20001, does not exist.
  for (int i = 1; i <= 20000; ++i) {
    deep += " (Class (ID " + std::to_string(i) + ") (SuperClass " + std::to_string(i + 1) + "))";
  }
  EXPECT_EQ(errorOf(deep + ")"), "Class hierarchy too deep in OMT File");
}

}  // namespace
