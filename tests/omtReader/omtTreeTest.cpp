// The OMT tree's finds and ownership, and the merge of modules.

#include <QOR/omtReader/omtTree.h>
#include <gtest/gtest.h>

#include "omtTestUtil.h"

using namespace QORRti;
using omttest::dataFile;

namespace {

// Makes a class, hangs it under its parent if there is one, and hands it to the tree, which
// deletes it. The returned pointer is good while the tree lives. A class with a null parent does
// not become the root by this; the test has to call setObjectClassRoot.
DtObjectClassFedNode* addClass(DtOMTTree& tree, char const* name, DtObjectClassFedNode* parent) {
  auto* node = new DtObjectClassFedNode;
  node->setName(name);
  if (parent) parent->addChildObject(node);
  tree.addObjectClassNode(node);
  return node;
}

TEST(OmtTree, FindsFirstByNameAndDottedPath) {
  DtOMTTree tree;
  auto* first = new DtSimpleDatatypeNode;
  first->setName("Twice");
  auto* second = new DtSimpleDatatypeNode;
  second->setName("Twice");
  tree.addSimpleDatatypeNode(first);
  tree.addSimpleDatatypeNode(second);
  // A null node is ignored, so the list below still counts 2.
  tree.addSimpleDatatypeNode(nullptr);
  EXPECT_EQ(tree.getSimpleDatatypeNode("Twice"), first);
  EXPECT_EQ(std::distance(tree.getSimpleDatatypeNodeList(), tree.getSimpleDatatypeEndNode()), 2);

  DtObjectClassFedNode* root = addClass(tree, "HLAobjectRoot", nullptr);
  DtObjectClassFedNode* a = addClass(tree, "A", root);
  DtObjectClassFedNode* b = addClass(tree, "B", a);
  EXPECT_EQ(tree.getObjectClassNode("HLAobjectRoot.A"), a);  // no root yet: full names of the flat list
  tree.setObjectClassRoot(root);
  EXPECT_EQ(tree.getObjectClassNode("HLAobjectRoot.A.B"), b);
  // With a root set, a path has to begin with the name of the root, while the empty path gives the
  // root itself.
  EXPECT_EQ(tree.getObjectClassNode("A.B"), nullptr);
  EXPECT_EQ(tree.getObjectClassNode(""), root);
  // The identifier is changed after the class was added, and the lookup must find the new value.
  b->setIdentifier(42);
  EXPECT_EQ(tree.getObjectClassNodeByID(42), b);

  auto* note = new DtNoteNode;
  // A label made of digits also sets the number, so the note is found by either.
  note->setLabel("7");
  tree.addNoteNode(note);
  EXPECT_EQ(tree.getNoteNode(7), note);
  EXPECT_EQ(tree.getNoteNode(DtString("7")), note);

  // A tree that was given no time node still returns one, and the same one on the next call.
  DtTimeRepNode* time = tree.getTimeRepNode();
  EXPECT_EQ(tree.getTimeRepNode(), time);
  EXPECT_TRUE(time->getFedTimeDatatype().isEmpty());
}

TEST(OmtTree, NodeListedTwiceIsDeletedOnce) {
  // The sanitizer build reports a double delete.
  auto tree = std::make_unique<DtOMTTree>();
  auto* node = new DtBoolAttrNode;
  tree->addSwitchNode(node);
  tree->addSwitchNode(node);
  tree.reset();
}

TEST(OmtTreeMerge, ModulesCombineFirstDefinitionWins) {
  auto types = omttest::readFixture("types2010.xml");
  auto extra = omttest::readFixture("extra2010.xml");
  ASSERT_TRUE(types && extra);
  DtOMTTree merged;
  // The version is set before the merges because the references depend on it: a target left at
  // version 0 records none, as the next test shows.
  merged.setHlaVersion(DtHlaVersion1516e);
  merged.merge(types.get());
  merged.merge(extra.get());
  types.reset();  // the merge copied all it needs
  extra.reset();

  // What identifies a module, such as its name and its points of contact, is not carried into the
  // merged tree.
  EXPECT_TRUE(merged.getName().isEmpty());
  EXPECT_EQ(merged.getPOCList(), merged.getPOCEndNode());
  // Each merge adds one reference that names the module, in the order of the merges.
  ASSERT_EQ(merged.getReferences().size(), 2u);
  EXPECT_EQ(merged.getReferences()[0].type, "Composed_From");
  EXPECT_EQ(merged.getReferences()[0].identification, "Types");
  EXPECT_EQ(merged.getReferences()[1].identification, "Extra");

  DtObjectClassFedNode* vehicle = merged.getObjectClassNode("HLAobjectRoot.Vehicle");
  ASSERT_NE(vehicle, nullptr);
  EXPECT_EQ(vehicle->getSharing(), "PublishSubscribe");
  EXPECT_EQ(vehicle->getDescriptor(), "Anything that moves");
  // Vehicle has attributes of its own already, so a later module adds none to it.
  EXPECT_EQ(vehicle->findAttribute("weight"), nullptr);
  EXPECT_NE(vehicle->findAttribute("position"), nullptr);
  DtObjectClassFedNode* truck = merged.getObjectClassNode("HLAobjectRoot.Vehicle.Truck");
  ASSERT_NE(truck, nullptr);
  EXPECT_EQ(truck->getFullName(), "HLAobjectRoot.Vehicle.Truck");
  // A class new to the tree is appended after the children its parent already has.
  EXPECT_EQ(vehicle->getChildObjects().back(), truck);
  EXPECT_NE(merged.getObjectClassNode("HLAobjectRoot.Building"), nullptr);

  DtInteractionClassFedNode* fire = merged.getInteractionClassNode("HLAinteractionRoot.Fire");
  ASSERT_NE(fire, nullptr);
  EXPECT_EQ(fire->getParameters().size(), 2u);
  // Parameters follow the same rule as attributes: Fire keeps the two it has.
  EXPECT_EQ(fire->findParameter("other"), nullptr);
  EXPECT_NE(merged.getInteractionClassNode("HLAinteractionRoot.Report"), nullptr);

  EXPECT_EQ(merged.getSimpleDatatypeNode("Meters")->getRepresentation(), "HLAfloat64BE");
  EXPECT_NE(merged.getSimpleDatatypeNode("Feet"), nullptr);
  EXPECT_EQ(merged.getTimeRepNode()->getFedTimeDatatype(), "HLAfloat64Time");
  EXPECT_NE(merged.getSwitchNode("autoProvide"), nullptr);
  EXPECT_NE(merged.getDimensionNode("X"), nullptr);
  EXPECT_NE(merged.getNoteNode(7), nullptr);
}

TEST(OmtTreeMerge, ScaffoldingClassReceivesAttributesOnlyWhenItHasNone) {
  auto scaffold = omttest::read2010(R"(<objectModel><objects><objectClass><name>HLAobjectRoot</name>
      <objectClass><name>A</name></objectClass>
      <objectClass><name>B</name><attribute><name>one</name></attribute></objectClass>
      </objectClass></objects></objectModel>)");
  auto full = omttest::read2010(R"(<objectModel><objects><objectClass><name>HLAobjectRoot</name>
      <objectClass><name>A</name><attribute><name>a1</name></attribute><attribute><name>a2</name></attribute></objectClass>
      <objectClass><name>B</name><attribute><name>one</name></attribute><attribute><name>two</name></attribute></objectClass>
      </objectClass></objects></objectModel>)");
  ASSERT_TRUE(scaffold && full);
  DtOMTTree merged;
  merged.merge(scaffold.get());
  merged.merge(full.get());
  EXPECT_TRUE(merged.getReferences().empty());  // version 0 target
  // A has no attributes in the first module, so it takes both a1 and a2 from the second. B already
  // has one, so it stays at 1 and "two" is left out.
  EXPECT_EQ(merged.getObjectClassNode("HLAobjectRoot.A")->getAttributes().size(), 2u);
  EXPECT_EQ(merged.getObjectClassNode("HLAobjectRoot.B")->getAttributes().size(), 1u);
  // Merging the same module again adds nothing.
  std::size_t classes = merged.objectClasses().size();
  merged.merge(full.get());
  EXPECT_EQ(merged.objectClasses().size(), classes);
}

// Every node of a tree is found in itself, so merging it into itself adds nothing but the reference that
// names what the version 3 tree was composed from.
TEST(OmtTreeMerge, ATreeMergedIntoItselfGainsOnlyItsReference) {
  auto tree = omttest::readFixture("types2010.xml");
  ASSERT_NE(tree, nullptr);
  ASSERT_EQ(tree->hlaVersion(), DtHlaVersion1516e);
  // The counts are taken before the merge because source and target are the same object, and
  // nothing could be compared afterwards.
  std::size_t classes = tree->objectClasses().size();
  std::size_t references = tree->getReferences().size();
  long simple = std::distance(tree->getSimpleDatatypeNodeList(), tree->getSimpleDatatypeEndNode());
  // The merge reads the same lists it may add to. A node that was not found in itself would be
  // appended to the list being read.
  tree->merge(tree.get());
  EXPECT_EQ(tree->objectClasses().size(), classes);
  EXPECT_EQ(std::distance(tree->getSimpleDatatypeNodeList(), tree->getSimpleDatatypeEndNode()), simple);
  ASSERT_EQ(tree->getReferences().size(), references + 1);
  EXPECT_EQ(tree->getReferences().back().type, "Composed_From");
  EXPECT_EQ(tree->getReferences().back().identification, "Types");
  // Merging null does nothing, and in particular adds no reference.
  tree->merge(nullptr);
  EXPECT_EQ(tree->getReferences().size(), references + 1);
}

// The lookups of a merge into a tree without a root read the full names of the classes copied so far, while
// the class they hang under is still being merged: those names must already be the whole dotted path.
TEST(OmtTreeMerge, CopiedClassesKeepTheirWholeFullNames) {
  auto module = omttest::read2010(R"(<objectModel>
      <objects><objectClass><name>HLAobjectRoot</name>
        <objectClass><name>A</name>
          <objectClass><name>B</name><attribute><name>x</name></attribute></objectClass>
          <objectClass><name>D</name></objectClass>
        </objectClass></objectClass></objects>
      <interactions><interactionClass><name>HLAinteractionRoot</name>
        <interactionClass><name>I</name>
          <interactionClass><name>J</name><parameter><name>p</name></parameter></interactionClass>
          <interactionClass><name>K</name></interactionClass>
        </interactionClass></interactionClass></interactions></objectModel>)");
  ASSERT_NE(module, nullptr);
  DtOMTTree merged;
  merged.merge(module.get());
  // The module is destroyed before the names are read, so the copies have to hold their own full
  // names and parents.
  module.reset();

  DtObjectClassFedNode* b = merged.getObjectClassNode("HLAobjectRoot.A.B");
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(omttest::s(b->getFullName()), "HLAobjectRoot.A.B");
  // An attribute's full name runs through its class, so it shows whether the class path was whole
  // when the attribute was copied.
  EXPECT_EQ(omttest::s(b->getAttributes().front()->getFullName()), "HLAobjectRoot.A.B.x");
  DtInteractionClassFedNode* j = merged.getInteractionClassNode("HLAinteractionRoot.I.J");
  ASSERT_NE(j, nullptr);
  EXPECT_EQ(omttest::s(j->getFullName()), "HLAinteractionRoot.I.J");
  EXPECT_EQ(omttest::s(j->getParameters().front()->getFullName()), "HLAinteractionRoot.I.J.p");
  // Looking up each class by its own full name must lead back to that same class. A shortened or
  // repeated name would give null or another class.
  for (DtObjectClassFedNode* c : merged.objectClasses()) {
    EXPECT_EQ(merged.getObjectClassNode(c->getFullName()), c) << omttest::s(c->getFullName());
  }
}

TEST(OmtTreeMerge, OtherRootNameReplacesTheRoot) {
  auto first = omttest::read2010(
      "<objectModel><objects><objectClass><name>HLAobjectRoot</name></objectClass></objects></objectModel>");
  DtOMTTree other;
  DtObjectClassFedNode* root = addClass(other, "ObjectRoot", nullptr);
  addClass(other, "Thing", root);
  // addClass does not set the root, and this test depends on the source having one whose name
  // differs from the target's.
  other.setObjectClassRoot(root);
  DtOMTTree merged;
  merged.merge(first.get());
  merged.merge(&other);
  EXPECT_EQ(merged.objectClassRoot()->getName(), "ObjectRoot");
  // The three are HLAobjectRoot, ObjectRoot and Thing. The replaced root is no longer the root but
  // stays in the flat list.
  EXPECT_EQ(merged.objectClasses().size(), 3u);
  // The new root stands on its own and is not hung under the one it replaced.
  EXPECT_EQ(merged.objectClassRoot()->getParentObject(), nullptr);
}

}  // namespace
