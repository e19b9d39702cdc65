// Class, datatype and small nodes: derived cardinalities, copies, finds.

#include <QOR/omtReader/omtTree.h>
#include <gtest/gtest.h>

#include "captureNotify.h"

using namespace QORRti;

namespace {

// One cardinality text with the type, minimum and maximum that a node must derive from it.
struct Cardinality {
  char const* text;
  int type, minimum, maximum;
};

TEST(OmtNodes, AttributeCardinalityTexts) {
  // The odd texts fix the edges. "5-2" has its maximum raised to the minimum, giving 5 and 5. "1 -
  // 5" with spaces is read as a plain 1. A number too large for an int stops at 2147483647. "0+"
  // reports a maximum of 0, so the type is needed to tell it from a real limit.
  Cardinality const cases[] = {{"1", 0, 1, 1},
                               {"0+", 1, 0, 0},
                               {"2-5", 2, 2, 5},
                               {"5-2", 2, 5, 5},
                               {"1 - 5", 0, 1, 1},
                               {"Dynamic", 0, 0, 0},
                               {"99999999999", 0, 2147483647, 2147483647}};
  for (auto const& c : cases) {
    DtAttributeFedNode node;
    node.setCardinality(c.text);
    EXPECT_EQ(node.getCardinalityType(), c.type) << c.text;
    EXPECT_EQ(node.getCardinalityMinimum(), c.minimum) << c.text;
    EXPECT_EQ(node.getCardinalityMaximum(), c.maximum) << c.text;
  }
  DtParameterFedNode fresh;
  fresh.setCardinality("");
  // An empty text gives 1 and 1, not the 0 and 0 that "Dynamic" gives above.
  EXPECT_EQ(fresh.getCardinalityMinimum(), 1);
  EXPECT_EQ(fresh.getCardinalityMaximum(), 1);
}

// One array datatype and what it must derive. A maximum of -1 goes with the cases that have no
// fixed upper limit, and dimensions is filled just for a comma separated list.
struct ArrayCase {
  char const* encoding;
  char const* cardinality;
  char const* element;
  int type, minimum, maximum;
  std::vector<int> dimensions;
};

TEST(OmtNodes, ArrayCardinalityByEncoding) {
  // The encoding decides how the cardinality text is read. "[1..10]" gives 1 and 10, "[1..]"
  // leaves the maximum at 0, and "[1.10]" with a single dot is not taken as a range. Padding to 64
  // bits allows at most 64 / 8 = 8 bytes, whatever the text. For HLAlengthlessVarArray the element
  // type matters too: HLAASCIIchar and HLAoctet give different types from the same empty text.
  ArrayCase const cases[] = {
      {"HLAfixedArray", "3", "X", 1, 3, 3, {}},
      {"HLAfixedArray", "[1..10]", "X", 2, 1, 10, {}},
      {"HLAfixedArray", "[1..]", "X", 2, 1, 0, {}},
      {"HLAfixedArray", "[1.10]", "X", 8, 0, -1, {}},
      {"HLAfixedArray", "2,3,4", "X", 9, 0, -1, {2, 3, 4}},
      {"HLAvariableArray", "Dynamic", "X", 10, 0, -1, {}},
      {"RPRpaddingTo64Array", "", "X", 5, 0, 8, {}},
      {"HLAbitArray", "", "X", 7, 0, -1, {}},
      {"RPRnullTerminatedArray", "", "X", 4, 0, -1, {}},
      {"HLAlengthlessVarArray", "", "HLAASCIIchar", 4, 0, -1, {}},
      {"HLAlengthlessVarArray", "", "HLAoctet", 8, 0, -1, {}},
      {"Other", "4", "X", 1, 4, 4, {}},
      {"Other", "none", "X", 8, 0, -1, {}},
  };
  for (auto const& c : cases) {
    DtArrayDatatypeNode node;
    node.setDatatype(c.element);
    node.setEncoding(c.encoding);
    node.setCardinality(c.cardinality);
    EXPECT_EQ(node.getCardinalityType(), c.type) << c.encoding << " " << c.cardinality;
    EXPECT_EQ(node.getCardinalityMinimum(), c.minimum) << c.encoding << " " << c.cardinality;
    EXPECT_EQ(node.getCardinalityMaximum(), c.maximum) << c.encoding << " " << c.cardinality;
    EXPECT_EQ(node.getMultiDimCardinality(), c.dimensions) << c.encoding << " " << c.cardinality;
  }
}

// Calling a getter must not freeze the derived values: after "2,3" has given two dimensions, a new
// text has to give its own three.
TEST(OmtNodes, ArrayDerivationFollowsLaterChangesAndCopies) {
  DtArrayDatatypeNode node;
  node.setEncoding("HLAfixedArray");
  node.setCardinality("2,3");
  EXPECT_EQ(node.getMultiDimCardinality().size(), 2u);
  node.setCardinality("5,6,7");
  EXPECT_EQ(node.getMultiDimCardinality(), (std::vector<int>{5, 6, 7}));
  DtArrayDatatypeNode copy(node);
  EXPECT_EQ(copy.getMultiDimCardinality(), (std::vector<int>{5, 6, 7}));
  DtArrayDatatypeNode untouched;
  // Before any setter has run, the type is 0 and the minimum is -1, which differs from the results
  // in the table above.
  EXPECT_EQ(untouched.getCardinalityType(), 0);
  EXPECT_EQ(untouched.getCardinalityMinimum(), -1);
}

// Like ArrayCase, but for a component of a complex datatype. The last two fields are the name and
// value of the condition written in parentheses, empty when there is none.
struct ComplexCase {
  char const* name;
  char const* cardinality;
  int type, minimum, maximum;
  char const* component;
  char const* value;
};

TEST(OmtNodes, ComplexComponentCardinality) {
  // The name counts as well as the text: "0+" has no upper limit for "c", but for "paddingTo32" it
  // means at most 32 / 8 = 4 bytes, the same result as "%4". "1-" without an upper number gives 1
  // and 1. In "1 (kind = 2)" the spaces around the equals sign are dropped, and "(flag)" has a
  // component but no value.
  ComplexCase const cases[] = {
      {"c", "5", 0, 5, 5, "", ""},
      {"c", "1-3", 1, 1, 3, "", ""},
      {"c", "1-", 1, 1, 1, "", ""},
      {"c", "", 0, 0, 0, "", ""},
      {"c", "0+", 3, 0, -1, "", ""},
      {"c", "%4", 6, 0, 4, "", ""},
      {"paddingTo32", "0+", 6, 0, 4, "", ""},
      {"c", "1 (kind = 2)", 2, 1, 1, "kind", "2"},
      {"c", "(flag)", 5, 0, 1, "flag", ""},
  };
  for (auto const& c : cases) {
    DtComplexComponentNode node;
    node.setName(c.name);
    node.setCardinality(c.cardinality);
    EXPECT_EQ(node.getCardinalityType(), c.type) << c.cardinality;
    EXPECT_EQ(node.getCardinalityMinimum(), c.minimum) << c.cardinality;
    EXPECT_EQ(node.getCardinalityMaximum(), c.maximum) << c.cardinality;
    EXPECT_STREQ(node.getConditionalComponent().c_str(), c.component) << c.cardinality;
    EXPECT_STREQ(node.getConditionalValue().c_str(), c.value) << c.cardinality;
  }
}

TEST(OmtNodes, EnumeratorsRefuseDuplicatesWithWarning) {
  CaptureNotify capture(DtWarn, 2);
  DtEnumeratedDatatypeNode type;
  // A refused node is not taken over by the type, so it must be deleted here or it would leak. The
  // unchanged count is what shows the refusal.
  auto add = [&](char const* name, int number) {
    auto* e = new DtEnumerationNode;
    e->setEnum(name);
    e->setNumber(number);
    std::size_t before = type.enumerators().size();
    type.addEnumerationNode(e);
    if (type.enumerators().size() == before) delete e;
  };
  add("A", 0);
  add("B", 1);
  add("A", 5);
  EXPECT_EQ(capture.text(), "Duplicated enum name A");
  add("C", 1);
  // The captured text accumulates, so the second warning directly follows the first.
  EXPECT_EQ(capture.text(), "Duplicated enum name ADuplicated enum number 1");
  ASSERT_EQ(type.enumerators().size(), 2u);
  // Number 1 still belongs to B, as the refused C did not replace it.
  EXPECT_EQ(type.getEnumerationNode(1)->getEnum(), "B");
  // Names are matched with regard to case.
  EXPECT_EQ(type.getEnumerationNode("a"), nullptr);
}

TEST(OmtNodes, ExpectedEnumerationSize) {
  // The representation goes first: "8" is a count of bits and gives 1 byte, while "7" gives 0 even
  // though the name E8 ends in 8. With an empty representation the name is used, so "X8" gives 1,
  // and a name that says nothing gives 2.
  struct {
    char const* representation;
    char const* name;
    int size;
  } const cases[] = {{"HLAinteger32BE", "E", 4},
                     {"HLAoctetPairBE", "FooEnum16", 2},
                     {"", "Mode", 2},
                     {"HLAoctet", "E", 1},
                     {"8", "E", 1},
                     {"7", "E8", 0},
                     {"", "RPRboolean", 1},
                     {"", "X8", 1},
                     {"", "", 2}};
  for (auto const& c : cases) {
    DtEnumeratedDatatypeNode node;
    node.setRepresentation(c.representation);
    node.setName(c.name);
    EXPECT_EQ(node.getExpectedEnumerationSize(), c.size) << c.representation << " " << c.name;
  }
}

TEST(OmtNodes, FullNamesAndPathLookup) {
  // The classes live on the stack, which works because a class does not delete its children.
  DtObjectClassFedNode root, a, b;
  root.setName("HLAobjectRoot");
  a.setName("A");
  b.setName("B");
  root.addChildObject(&a);
  a.addChildObject(&b);
  auto* x = new DtAttributeFedNode;
  x->setName("x");
  a.addAttribute(x);
  EXPECT_EQ(x->getFullName(), "HLAobjectRoot.A.x");
  a.setName("Renamed");
  // Once x has given its full name, renaming its class does not change it.
  EXPECT_EQ(x->getFullName(), "HLAobjectRoot.A.x");
  a.setName("A");
  // A path starts with the name of the class it is asked of and goes down one level per part. B is
  // not a direct child of the root, and "HLAobjectRootX" must not match on its first letters.
  EXPECT_EQ(root.findChildObject("HLAobjectRoot"), &root);
  EXPECT_EQ(root.findChildObject("HLAobjectRoot.A.B"), &b);
  EXPECT_EQ(root.findChildObject("HLAobjectRoot.B"), nullptr);
  EXPECT_EQ(root.findChildObject("HLAobjectRootX.A"), nullptr);
  EXPECT_EQ(a.findChildObject("HLAobjectRoot"), nullptr);
}

TEST(OmtNodes, ClassCopiesOwnAttributesButNoChildren) {
  auto source = std::make_unique<DtObjectClassFedNode>();
  source->setName("A");
  source->setUniqueName("unique");
  source->setDescriptor("sem");
  DtObjectClassFedNode child;
  source->addChildObject(&child);
  // The second "p" is accepted, not refused as an enumerator would be, and findAttribute returns
  // the later of the two.
  for (char const* name : {"p", "q", "p"}) {
    auto* attribute = new DtAttributeFedNode;
    attribute->setName(name);
    attribute->setDatatype(name);
    source->addAttribute(attribute);
  }
  EXPECT_EQ(source->getAttributes().size(), 3u);
  EXPECT_EQ(source->findAttribute("p"), source->getAttributes()[2]);
  DtObjectClassFedNode copy(*source);
  // The source goes before the checks, so a copy that merely shared its attributes would now point
  // at freed nodes.
  source.reset();
  EXPECT_TRUE(copy.getUniqueName().isEmpty());
  EXPECT_EQ(copy.getDescriptor(), "sem");
  EXPECT_TRUE(copy.getChildObjects().empty());
  ASSERT_EQ(copy.getAttributes().size(), 3u);
  // Copied attributes must name the copy as their parent, not the deleted source.
  for (DtAttributeFedNode* attribute : copy.getAttributes()) EXPECT_EQ(attribute->getParentObject(), &copy);
  EXPECT_EQ(DtInteractionClassFedNode().getIdentifier(), -1);
  EXPECT_EQ(DtObjectClassFedNode().getIdentifier(), 0);
}

TEST(OmtNodes, SmallNodes) {
  DtNoteNode note;
  EXPECT_EQ(note.getLabel(), "0");
  note.setNumber(12);
  EXPECT_EQ(note.getLabel(), "12");
  note.setLabel("word");
  // A label that is not a number sets the number back to 0.
  EXPECT_EQ(note.getNumber(), 0);

  DtGenAttrNode attrs;
  // Asking for a missing attribute adds an entry with an empty value, which the next line finds as
  // the first one.
  EXPECT_TRUE(attrs.getAttribute("missing").isEmpty());
  EXPECT_EQ(attrs.getAttributes()->first, "missing");

  DtTimeRepNode time;
  time.setLookaheadSemantics("ahead");
  DtTimeRepNode timeCopy(time);
  EXPECT_EQ(timeCopy.getLookaheadSemantics(), "ahead");

  DtDimensionNode dimension;
  dimension.setName("X");
  dimension.setNote("n");
  dimension.setUniqueName("u");
  DtDimensionNode dimensionCopy(dimension);
  EXPECT_EQ(dimensionCopy.getName(), "X");
  EXPECT_EQ(dimensionCopy.getNote(), "n");
  EXPECT_TRUE(dimensionCopy.getUniqueName().isEmpty());
}

}  // namespace
