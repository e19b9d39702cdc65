/*
 * Serialises an object model tree as an IEEE 1516-2010 XML document through libxml2's streaming
 * text writer. writeString and writeFile each set up a writer in myWriter, over a memory buffer or
 * a document tree, and then run the same pass, writeAllXMLInformation, which walks myTree section
 * by section. The section methods append to that one shared writer, so the order of calls is the
 * order of the output and each start needs its matching end. myWriter is valid only during such a
 * pass: both entry points free it and set it back to null afterwards.
 */
#include <QOR/omtReader/omtXmlTypes.h>
#include <QOR/omtReader/xmlEvolvedFileWriter.h>
#include <libxml/xmlsave.h>
#include <libxml/xmlwriter.h>

#include <cstdio>

#include "omtXmlUtil.h"

namespace QORRti {

namespace {

// Namespace name bound to the xsi prefix on the root element; schemaLocation is only understood as
// a schema hint under this exact name.
char const* const theSchemaInstance = "http://www.w3.org/2001/XMLSchema-instance";
// Second half of the xsi:schemaLocation pair; the first half is the model's own namespace.
char const* const theSchemaLocation = "http://standards.ieee.org/IEEE1516-2010/IEEE1516-DIF-2010.xsd";

// Only changes the pointer type, since xmlChar is an unsigned char. The bytes are not converted,
// so text handed to libxml2 has to be UTF-8 already, the encoding the document declares.
xmlChar const* X(char const* text) { return reinterpret_cast<xmlChar const*>(text); }

}  // namespace

namespace {

// Writes one element holding an element per node of [begin, end).
template <class Writer, class Iter, class Write>
void writeSection(Writer& writer, xmlTextWriterPtr text, char const* tag, Iter begin, Iter end, Write write) {
  // The container is opened before the range is looked at, so an empty range still gives an
  // element, for instance <tags/>. The text argument must be the writer that the passed method
  // writes to, or the container and its children would end up in different outputs.
  xmlTextWriterStartElement(text, X(tag));
  // The range holds pointers: the first star reads the iterator, the second the node. No entry may
  // be null.
  for (Iter it = begin; it != end; ++it) (writer.*write)(**it);
  xmlTextWriterEndElement(text);
}

}  // namespace

// Opens a child of whatever element is open at that moment. Nesting is kept by libxml2's own
// stack, not by this class.
void DtXMLEvolvedFileWriter::start(char const* tag) { xmlTextWriterStartElement(myWriter, X(tag)); }
// Closes the innermost open element and takes no name, so one end too many would silently close
// the parent. An element that got no content comes out in the short form, <name/>.
void DtXMLEvolvedFileWriter::end() { xmlTextWriterEndElement(myWriter); }
// Must follow start directly, before any text or child, because libxml2 finishes the start tag as
// soon as content arrives. Special characters in the value are escaped by libxml2.
void DtXMLEvolvedFileWriter::attribute(char const* name, char const* value) {
  xmlTextWriterWriteAttribute(myWriter, X(name), X(value));
}

// Empty text leaves the whole element out, so a reader sees an unset field as missing and not as
// blank. Use writeElementAlways where the element has to be there regardless.
void DtXMLEvolvedFileWriter::writeElementWithText(DtString const& tag, DtString const& text) {
  if (!text.isEmpty()) writeElementAlways(tag.c_str(), text);
}

// Empty text gives <tag/>. Other text is escaped by libxml2, so "a<b" is written as a&lt;b and
// callers must pass it unescaped.
void DtXMLEvolvedFileWriter::writeElementAlways(char const* tag, DtString const& text) {
  start(tag);
  if (!text.isEmpty()) xmlTextWriterWriteString(myWriter, X(text.c_str()));
  end();
}

// Writes references to dimensions by name, as used inside attributes and interactions. Names "A"
// and "B" give one dimensions element with two dimension children; no names give nothing at all,
// unlike the sections built by writeSection.
void DtXMLEvolvedFileWriter::writeDimensionNames(std::vector<DtString> const& names) {
  if (names.empty()) return;
  start("dimensions");
  for (DtString const& name : names) writeElementAlways("dimension", name);
  end();
}

// Returns the document as one UTF-8 text. Indentation is not switched on for the writer, so
// elements follow each other without line breaks, in contrast to the output of writeFile.
DtString DtXMLEvolvedFileWriter::writeString() {
  omtxml::initialise();
  xmlBufferPtr buffer = xmlBufferCreate();
  if (!buffer) {
    std::printf("testXmlwriterMemory: Error creating the xml buffer\n");
    return DtString();
  }
  // Without a writer every later step fails in libxml2 and says so; the result is then the empty text.
  myWriter = xmlNewTextWriterMemory(buffer, 0);
  if (!myWriter) std::fprintf(stderr, "Error creating the xml writer\n");
  if (xmlTextWriterStartDocument(myWriter, nullptr, "utf-8", nullptr) < 0) {
    std::fprintf(stderr, "Error at xmlTextWriterStartDocument\n");
  }
  writeAllXMLInformation();
  // Freeing the writer closes its output and pushes anything still held into the buffer, so it has
  // to come before the content is read. The buffer itself does not belong to the writer and
  // survives this call.
  xmlFreeTextWriter(myWriter);
  myWriter = nullptr;
  // The content pointer belongs to the buffer, which is why the result is built before the buffer
  // is freed.
  DtString result(reinterpret_cast<char const*>(xmlBufferContent(buffer)));
  xmlBufferFree(buffer);
  return result;
}

// Builds a document tree in memory first and saves it in a second step, which lets libxml2 indent
// the file. Problems are reported on stderr only; the method returns nothing to the caller.
void DtXMLEvolvedFileWriter::writeFile(char const* fileName) {
  omtxml::initialise();
  xmlDocPtr document = nullptr;
  // The writer feeds its output to a parser that fills the document. The document remains the
  // caller's after the writer is freed, hence the xmlFreeDoc at the end.
  myWriter = xmlNewTextWriterDoc(&document, 0);
  if (!myWriter) std::fprintf(stderr, "Error creating the xml writer\n");
  if (xmlTextWriterStartDocument(myWriter, nullptr, "utf-8", nullptr) < 0) {
    std::fprintf(stderr, "Error at xmlTextWriterStartDocument\n");
  }
  writeAllXMLInformation();
  if (xmlTextWriterEndDocument(myWriter) < 0) std::fprintf(stderr, "Error at xmlTextWriterEndDocument\n");
  // Closing the writer also ends the parse behind it, so the tree is complete only after this call
  // and must not be saved earlier.
  xmlFreeTextWriter(myWriter);
  myWriter = nullptr;
  // libxml2 takes no null file name.
  if (!fileName || xmlSaveFormatFileEnc(fileName, document, "utf-8", 1) == -1) {
    std::fprintf(stderr, "Error at xmlSaveFormatFileEnc\n");
  }
  // Accepts null, so this also holds when no writer, and therefore no document, could be created.
  xmlFreeDoc(document);
}

// Expects myWriter to have a started document and no open element. The sequence of calls here
// fixes the sequence of sections in the document.
void DtXMLEvolvedFileWriter::writeAllXMLInformation() {
  start("objectModel");
  // All four attributes have to be written before the first section, while the start tag of
  // objectModel is still open.
  attribute("notes", "_1");
  attribute("xmlns", DtOMT2010Namespace);
  attribute("xmlns:xsi", theSchemaInstance);
  // schemaLocation is a list of pairs, a namespace and then the place of its schema, separated by
  // white space; the single space joins the two halves.
  attribute("xsi:schemaLocation", (DtString(DtOMT2010Namespace) + " " + theSchemaLocation).c_str());
  writeModelIdentification();
  start("objects");
  // One call covers the whole class hierarchy, as writeObjectClass descends by itself. Without a
  // root the objects element is still written, only empty; interactions below work the same way.
  if (DtObjectClassFedNode* root = myTree->getObjectClassNode("")) writeObjectClass(*root);
  end();
  start("interactions");
  if (DtInteractionClassFedNode* root = myTree->getInteractionClassNode("")) writeInteractionClass(*root);
  end();
  writeDimensions();
  writeTime(*myTree->getTimeRepNode());
  writeTags();
  writeSynchronizations();
  writeTransportations();
  writeSwitches();
  writeUpdateRates();
  writeDataTypes();
  writeNotes();
  // Also closes objectModel, which has no end() of its own: ending the document closes each
  // element that is still open.
  if (xmlTextWriterEndDocument(myWriter) < 0) std::fprintf(stderr, "Error at xmlTextWriterEndDocument\n");
}

void DtXMLEvolvedFileWriter::writeModelIdentification() {
  start("modelIdentification");
  attribute("notes", "_2");
  writeName(myTree->getName());
  writeType(myTree->getType());
  writeVersionNo(myTree->getVersionNo());
  writeModificationDate(myTree->getModificationDate());
  writeSecurityClassification(myTree->getSecurityClassification());
  writeReleaseRestriction(myTree->getReleaseRestriction());
  writePurpose(myTree->getPurpose());
  writeApplicationDomain(myTree->getApplicationDomain());
  writeDescription(myTree->getDescription());
  writeUseLimitation(myTree->getUseLimitation());
  writePOCs();
  for (DtOMTTreeReference const& reference : myTree->getReferences()) writeReference(reference);
  // Does the same as end(), but is called directly so that its result can be checked.
  if (xmlTextWriterEndElement(myWriter) < 0) std::fprintf(stderr, "Error at ending modelIdentification\n");
}

// Written step by step because the attribute has to go between the start tag and the text. The
// fixed suffix keeps the text from being empty, so this element appears even when the model has no
// name.
void DtXMLEvolvedFileWriter::writeName(DtString const& text) {
  start("name");
  attribute("notes", "_2");
  xmlTextWriterWriteString(myWriter, X((text + "Valid FDD").c_str()));
  end();
}
// Like the other one-line wrappers below, this binds a field to its tag and inherits the rule that
// empty text writes no element.
void DtXMLEvolvedFileWriter::writeType(DtString const& t) { writeElementWithText("type", t); }
void DtXMLEvolvedFileWriter::writeVersionNo(DtString const& t) { writeElementWithText("version", t); }
void DtXMLEvolvedFileWriter::writeModificationDate(DtString const& t) { writeElementWithText("modificationDate", t); }
void DtXMLEvolvedFileWriter::writeSecurityClassification(DtString const& t) {
  writeElementWithText("securityClassification", t);
}
void DtXMLEvolvedFileWriter::writeReleaseRestriction(DtString const& t) {
  writeElementWithText("releaseRestriction", t);
}
void DtXMLEvolvedFileWriter::writePurpose(DtString const& t) { writeElementWithText("purpose", t); }
void DtXMLEvolvedFileWriter::writeApplicationDomain(DtString const& t) { writeElementWithText("applicationDomain", t); }
void DtXMLEvolvedFileWriter::writeDescription(DtString const& t) { writeElementWithText("description", t); }
void DtXMLEvolvedFileWriter::writeUseLimitation(DtString const& t) { writeElementWithText("useLimitation", t); }
void DtXMLEvolvedFileWriter::writeUseHistory(DtString const& t) { writeElementWithText("useHistory", t); }

// The written FDD carries no points of contact.
void DtXMLEvolvedFileWriter::writePOCs() {}

void DtXMLEvolvedFileWriter::writePOC(DtOMTTreePOC const& poc) {
  start("poc");
  writeElementWithText("pocType", poc.pocType);
  writeElementWithText("pocName", poc.firstName);
  writeElementWithText("pocLastName", poc.lastName);
  writeElementWithText("pocHonorificName", poc.honorificName);
  writeElementWithText("pocOrg", poc.orgName);
  writeElementWithText("pocTelephone", poc.phone);
  writeElementWithText("pocEmail", poc.email);
  end();
}

// The reference element itself is written in any case; with both fields empty it is just
// <reference/>.
void DtXMLEvolvedFileWriter::writeReference(DtOMTTreeReference const& reference) {
  start("reference");
  writeReferenceType(reference.type);
  writeReferenceIdentification(reference.identification);
  end();
}
void DtXMLEvolvedFileWriter::writeReferenceType(DtString const& t) { writeElementWithText("type", t); }
void DtXMLEvolvedFileWriter::writeReferenceIdentification(DtString const& t) {
  writeElementWithText("identification", t);
}

// Recursive: child classes are written before end(), so they nest inside their parent's element. A
// class with attributes x and y and a child C gives name, sharing, semantics, x, y and then C with
// its own contents.
void DtXMLEvolvedFileWriter::writeObjectClass(DtObjectClassFedNode const& node) {
  start("objectClass");
  writeElementWithText("name", node.getName());
  writeElementWithText("sharing", node.getSharing());
  writeElementWithText("semantics", node.getDescriptor());
  // Inside this loop the variable hides the member function attribute(), so an XML attribute
  // cannot be written under that plain name here.
  for (DtAttributeFedNode* attribute : node.getAttributes()) writeObjectAttribute(*attribute);
  for (DtObjectClassFedNode* child : node.getChildObjects()) writeObjectClass(*child);
  end();
}

// The ownership element is filled from the transfer/accept setting, and the dimensions element
// disappears when the attribute names none.
void DtXMLEvolvedFileWriter::writeObjectAttribute(DtAttributeFedNode const& node) {
  start("attribute");
  writeElementWithText("name", node.getName());
  writeElementWithText("dataType", node.getDatatype());
  writeElementWithText("updateType", node.getUpdateType());
  writeElementWithText("updateCondition", node.getUpdateCondition());
  writeElementWithText("ownership", node.getTransferAccept());
  writeElementWithText("sharing", node.getSharing());
  writeDimensionNames(node.getDimensions());
  writeElementWithText("transportation", node.getTransportation());
  writeElementWithText("order", node.getOrder());
  writeElementWithText("semantics", node.getDescription());
  end();
}

// Recursive in the same way as writeObjectClass, but dimensions, transportation and order belong
// to the class here and precede its semantics; the parameters and then the child classes follow.
void DtXMLEvolvedFileWriter::writeInteractionClass(DtInteractionClassFedNode const& node) {
  start("interactionClass");
  writeElementWithText("name", node.getName());
  writeElementWithText("sharing", node.getSharing());
  writeDimensionNames(node.getDimensions());
  writeElementWithText("transportation", node.getTransportation());
  writeElementWithText("order", node.getOrder());
  writeElementWithText("semantics", node.getDescriptor());
  for (DtParameterFedNode* parameter : node.getParameters()) writeInteractionParameter(*parameter);
  for (DtInteractionClassFedNode* child : node.getChildInteractions()) writeInteractionClass(*child);
  end();
}

void DtXMLEvolvedFileWriter::writeInteractionParameter(DtParameterFedNode const& node) {
  start("parameter");
  writeElementWithText("name", node.getName());
  writeElementWithText("dataType", node.getDatatype());
  writeElementWithText("sharing", node.getSharing());
  writeElementWithText("transportation", node.getTransportation());
  writeElementWithText("order", node.getOrder());
  writeElementWithText("semantics", node.getDescription());
  end();
}

// Adds to the element opened last, so it must be called straight after start and before the first
// child. A node without a note gets no attribute.
void DtXMLEvolvedFileWriter::writeEmbeddedNote(DtOMTNode const& node) {
  if (!node.getNote().isEmpty()) attribute("notes", node.getNote().c_str());
}

// Holds the full definitions of the dimensions, whereas writeDimensionNames uses the same tag for
// mere names. The list start and its end come from two separate calls, so the tree must not change
// while the section is written.
void DtXMLEvolvedFileWriter::writeDimensions() {
  writeSection(*this, myWriter, "dimensions", myTree->getDimensionNodeList(), myTree->getDimensionEndNode(),
               &DtXMLEvolvedFileWriter::writeDimension);
}

void DtXMLEvolvedFileWriter::writeDimension(DtDimensionNode const& node) {
  start("dimension");
  writeEmbeddedNote(node);
  writeElementWithText("name", node.getName());
  writeElementWithText("dataType", node.getDatatype());
  writeElementWithText("upperBound", node.getUpperBound());
  writeElementWithText("normalization", node.getNormalization());
  writeElementWithText("value", node.getValue());
  end();
}

// Both inner elements are written even when their node fields are empty, giving <timeStamp/> and
// <lookahead/>.
void DtXMLEvolvedFileWriter::writeTime(DtTimeRepNode const& node) {
  start("time");
  start("timeStamp");
  writeElementWithText("dataType", node.getFedTimeDatatype());
  writeElementWithText("semantics", node.getFedTimeSemantics());
  end();
  start("lookahead");
  writeElementWithText("dataType", node.getLookaheadDatatype());
  writeElementWithText("semantics", node.getLookaheadSemantics());
  end();
  end();
}

void DtXMLEvolvedFileWriter::writeTags() {
  writeSection(*this, myWriter, "tags", myTree->getTagNodeList(), myTree->getTagEndNode(),
               &DtXMLEvolvedFileWriter::writeTag);
}

void DtXMLEvolvedFileWriter::writeTag(DtTagNode const& node) {
  // The element is named after the node: libxml2 refuses an empty name, and the children and the end written
  // next would then go to the tags element, closing it early.
  if (node.getName().isEmpty()) return;
  // The node's name becomes the element name as it stands, so the tree has to supply a legal XML
  // name here, without spaces for example.
  start(node.getName().c_str());
  writeElementWithText("dataType", node.getDatatype());
  writeElementWithText("semantics", node.getDescription());
  end();
}

void DtXMLEvolvedFileWriter::writeSynchronizations() {
  writeSection(*this, myWriter, "synchronizations", myTree->getSynchroNodeList(), myTree->getSynchroEndNode(),
               &DtXMLEvolvedFileWriter::writeSynchronizationPoint);
}

// The node's name is written as label, not as name as in most neighbouring sections.
void DtXMLEvolvedFileWriter::writeSynchronizationPoint(DtSynchroNode const& node) {
  start("synchronizationPoint");
  writeElementWithText("label", node.getName());
  writeElementWithText("dataType", node.getDatatype());
  writeElementWithText("capability", node.getCapability());
  writeElementWithText("semantics", node.getDescription());
  end();
}

void DtXMLEvolvedFileWriter::writeTransportations() {
  writeSection(*this, myWriter, "transportations", myTree->getTransportationNodeList(),
               myTree->getTransportationEndNode(), &DtXMLEvolvedFileWriter::writeTransportation);
}

void DtXMLEvolvedFileWriter::writeTransportation(DtDescriptionNode const& node) {
  start("transportation");
  writeElementWithText("name", node.getName());
  writeElementWithText("reliable", node.getReliable());
  writeElementWithText("semantics", node.getDescription());
  end();
}

void DtXMLEvolvedFileWriter::writeSwitches() {
  writeSection(*this, myWriter, "switches", myTree->getSwitchNodeList(), myTree->getSwitchEndNode(),
               &DtXMLEvolvedFileWriter::writeSwitch);
}

void DtXMLEvolvedFileWriter::writeSwitch(DtBoolAttrNode const& node) {
  // The element is named after the node: libxml2 refuses an empty name, and the attribute would then land on the
  // switches element itself.
  if (node.getName().isEmpty()) return;
  start(node.getName().c_str());
  // This switch selects an action instead of being on or off, and its value is taken from the
  // node's note text. Other switches carry their boolean: an enabled one named s gives <s
  // isEnabled="true"/>.
  if (node.getName() == "automaticResignAction")
    attribute("resignAction", node.getNote().c_str());
  else
    attribute("isEnabled", node.getEnabled() ? "true" : "false");
  end();
}

void DtXMLEvolvedFileWriter::writeUpdateRates() {
  writeSection(*this, myWriter, "updateRates", myTree->getUpdateRateNodeList(), myTree->getUpdateRateEndNode(),
               &DtXMLEvolvedFileWriter::writeUpdateRate);
}

// The rate is written unconditionally, so a rate of zero shows up as "0", while an empty name or
// semantics leaves its element out.
void DtXMLEvolvedFileWriter::writeUpdateRate(DtUpdateRateNode const& node) {
  start("updateRate");
  writeElementWithText("name", node.getName());
  writeElementWithText("semantics", node.semantics());
  char rate[64];
  // Keeps at most 13 significant digits and drops trailing zeros: 20.0 becomes "20", 0.1 stays
  // "0.1" and 1e15 becomes "1e+15". The longest such result has about 20 characters, well within
  // the buffer.
  std::snprintf(rate, sizeof rate, "%.13g", node.rate());
  writeElementAlways("rate", rate);
  end();
}

// Each kind of data type has its own container, and all six containers appear even if the tree has
// no type of that kind.
void DtXMLEvolvedFileWriter::writeDataTypes() {
  using W = DtXMLEvolvedFileWriter;
  DtOMTTree& t = *myTree;
  start("dataTypes");
  writeSection(*this, myWriter, "basicDataRepresentations", t.getBasicDataRepresentationNodeList(),
               t.getBasicDataRepresentationEndNode(), &W::writeBasicDataType);
  writeSection(*this, myWriter, "simpleDataTypes", t.getSimpleDatatypeNodeList(), t.getSimpleDatatypeEndNode(),
               &W::writeSimpleDataType);
  writeSection(*this, myWriter, "enumeratedDataTypes", t.getEnumeratedDatatypeNodeList(),
               t.getEnumeratedDatatypeEndNode(), &W::writeEnumeratedDataType);
  writeSection(*this, myWriter, "arrayDataTypes", t.getArrayDatatypeNodeList(), t.getArrayDatatypeEndNode(),
               &W::writeArrayDataType);
  writeSection(*this, myWriter, "fixedRecordDataTypes", t.getFixedDatatypeNodeList(), t.getFixedDatatypeEndNode(),
               &W::writeFixedRecordDataType);
  writeSection(*this, myWriter, "variantRecordDataTypes", t.getVariantDatatypeNodeList(), t.getVariantDatatypeEndNode(),
               &W::writeVariantRecordDataType);
  end();
}

void DtXMLEvolvedFileWriter::writeBasicDataType(DtBasicDataRepresentationNode const& node) {
  start("basicData");
  writeElementWithText("name", node.getName());
  writeElementWithText("size", node.getSize());
  writeElementWithText("interpretation", node.getInterpretation());
  writeElementWithText("endian", node.getEndian());
  writeElementWithText("encoding", node.getEncoding());
  end();
}

void DtXMLEvolvedFileWriter::writeSimpleDataType(DtSimpleDatatypeNode const& node) {
  start("simpleData");
  writeElementWithText("name", node.getName());
  writeElementWithText("representation", node.getRepresentation());
  writeElementWithText("units", node.getUnits());
  writeElementWithText("resolution", node.getResolution());
  writeElementWithText("accuracy", node.getAccuracy());
  writeElementWithText("semantics", node.getDescription());
  end();
}

// The enumerators follow the type's own fields as direct children, without a container around
// them, in the order the node lists them.
void DtXMLEvolvedFileWriter::writeEnumeratedDataType(DtEnumeratedDatatypeNode const& node) {
  start("enumeratedData");
  writeElementWithText("name", node.getName());
  writeElementWithText("representation", node.getRepresentation());
  writeElementWithText("semantics", node.getDescription());
  for (DtEnumerationNode* enumerator : node.enumerators()) writeEnumerator(*enumerator);
  end();
}

void DtXMLEvolvedFileWriter::writeEnumerator(DtEnumerationNode const& node) {
  start("enumerator");
  writeElementWithText("name", node.getEnum());
  // The number is turned into text and written unconditionally, so the value element is present
  // even where the name is left out.
  writeElementAlways("value", DtString(node.getNumber()));
  end();
}

void DtXMLEvolvedFileWriter::writeArrayDataType(DtArrayDatatypeNode const& node) {
  start("arrayData");
  writeElementWithText("name", node.getName());
  writeElementWithText("dataType", node.getDatatype());
  writeElementWithText("cardinality", node.getCardinality());
  writeElementWithText("encoding", node.getEncoding());
  writeElementWithText("semantics", node.getDescription());
  end();
}

// Fields are written in the order of components(). That order has to be preserved, because the
// order of fields is part of a fixed record's definition.
void DtXMLEvolvedFileWriter::writeFixedRecordDataType(DtFixedDatatypeNode const& node) {
  start("fixedRecordData");
  writeElementWithText("name", node.getName());
  writeElementWithText("encoding", node.getEncoding());
  writeElementWithText("semantics", node.getDescription());
  for (DtFieldComponentNode* field : node.components()) writeFixedRecordFields(*field);
  end();
}

void DtXMLEvolvedFileWriter::writeFixedRecordFields(DtFieldComponentNode const& node) {
  start("field");
  writeElementWithText("name", node.getName());
  writeElementWithText("dataType", node.getDatatype());
  writeElementWithText("semantics", node.getDescription());
  end();
}

// Uses writeElementAlways throughout, unlike the other data types: an empty discriminant is
// written as <discriminant/> and not left out. The alternatives come last, one element each.
void DtXMLEvolvedFileWriter::writeVariantRecordDataType(DtVariantDatatypeNode const& node) {
  start("variantRecordData");
  writeElementAlways("name", node.getName());
  writeElementAlways("discriminant", node.getDiscriminant());
  writeElementAlways("dataType", node.getDatatype());
  for (DtAlternativeComponentNode* alternative : node.components()) writeVariantAlternative(*alternative);
  end();
}

// Follows the same rule as the enclosing record, so each alternative has exactly three children,
// some of them possibly empty.
void DtXMLEvolvedFileWriter::writeVariantAlternative(DtAlternativeComponentNode const& node) {
  start("alternative");
  writeElementAlways("enumerator", node.getEnumerator());
  writeElementAlways("name", node.getName());
  writeElementAlways("dataType", node.getDatatype());
  end();
}

void DtXMLEvolvedFileWriter::writeNotes() {
  writeSection(*this, myWriter, "notes", myTree->getNoteNodeList(), myTree->getNoteEndNode(),
               &DtXMLEvolvedFileWriter::writeNote);
}

// Either part is left out when empty; a note with neither is written as <note/>.
void DtXMLEvolvedFileWriter::writeNote(DtNoteNode const& node) {
  start("note");
  writeElementWithText("label", node.getLabel());
  writeElementWithText("semantics", node.getText());
  end();
}

}  // namespace QORRti
