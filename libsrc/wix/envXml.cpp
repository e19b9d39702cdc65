/*
 * Reads XML into a settings tree and writes a tree back as XML through libxml2. The reader walks
 * the document node by node and keeps myCurrent on the open element: a start moves it down, an end
 * moves it up, and attributes, text and comments go to the node it points at. Elements become
 * objects, attributes named lists and comments bare values, and the writer reverses this. A file
 * is first built as a document in memory, a string in a buffer kept between calls. Reader errors
 * are thrown, while the writer prints its errors to stderr.
 */
#include <QOR/qzutil/qzExceptions.h>
#include <QOR/wix/envReaderWriter.h>
#include <libxml/xmlIO.h>
#include <libxml/xmlreader.h>
#include <libxml/xmlsave.h>
#include <libxml/xmlwriter.h>

#include <cstdio>
#include <mutex>
#include <string>

#include "settingsFile.h"

namespace QORRti {

namespace {

// libxml2 holds text as UTF-8 in unsigned char. These casts change the type and not the bytes, so
// text handed to the writer must already be UTF-8.
xmlChar const* X(char const* text) { return reinterpret_cast<xmlChar const*>(text); }
char const* C(xmlChar const* text) { return reinterpret_cast<char const*>(text); }

// The entity loader is a setting for the whole process, so it also affects other code there that
// uses libxml2.
void setUpLibxml() {
  static std::once_flag theOnce;
  std::call_once(theOnce, [] {
    xmlInitParser();
    // Settings files are never allowed to fetch anything over the network.
    xmlSetExternalEntityLoader(xmlNoNetExternalEntityLoader);
  });
}

// libxml2's message as it gives it, its line end included. A failure without a recorded error has no message to
// quote: the text says so rather than reading a null.
std::string lastErrorText() {
  xmlError const* error = xmlGetLastError();
  if (!error || !error->message) return "unknown XML error";
  return error->message;
}

struct ReaderCloser {
  void operator()(_xmlTextReader* r) const { xmlFreeTextReader(r); }
};

}  // namespace

// Validation needs the DTD and its entities; fetching either over the network stays off.
int DtEnvXMLReader::options() const {
  int base = XML_PARSE_NONET;
  return myValidate ? base | XML_PARSE_NOENT | XML_PARSE_DTDATTR | XML_PARSE_DTDVALID : base;
}

// A file that cannot be opened and bad XML both throw, and ok is then still false. Resetting
// myEnvironment at the end keeps the reader from holding on to the tree it returned.
DtEnvironment DtEnvXMLReader::readFile(DtString const& fileName, bool& ok) {
  setUpLibxml();
  myEnvironment = DtEnvironment();
  myCurrent.reset();
  ok = false;
  std::unique_ptr<_xmlTextReader, ReaderCloser> reader(xmlReaderForFile(fileName.c_str(), nullptr, options()));
  if (!reader) DT_THROW(DtInvalidInput, DtString("Unable to open:") + fileName);
  ok = readDoc(reader.get());
  DtEnvironment result(myEnvironment.root());
  myEnvironment = DtEnvironment();
  return result;
}

// Starts from the given environment instead of a blank one, so the top element renames a root that
// may already have children. Null data or a negative length gives no reader and throws.
bool DtEnvXMLReader::readMemory(DtEnvironment& environment, char const* data, int length) {
  setUpLibxml();
  myEnvironment = environment;
  myCurrent.reset();
  std::unique_ptr<_xmlTextReader, ReaderCloser> reader(
      data && length >= 0 ? xmlReaderForMemory(data, length, nullptr, nullptr, options()) : nullptr);
  if (!reader) DT_THROW(DtCorruptedState, "Unable to read memory.");
  return readDoc(reader.get());
}

bool DtEnvXMLReader::readDoc(xmlTextReaderPtr reader) {
  int result = xmlTextReaderRead(reader);
  if (result == -1) DT_THROW(DtCorruptedState, "Error reading: " + lastErrorText());
  while (result == 1) {
    processNode(reader);
    result = xmlTextReaderRead(reader);
  }
  if (result == -1) DT_THROW(DtCorruptedState, "Error reading: " + lastErrorText());
  if (myValidate && xmlTextReaderIsValid(reader) != 1) {
    xmlError const* error = xmlGetLastError();
    DT_THROW(DtCorruptedState,
             "Error reading: Line " + std::to_string(error ? error->line : 0) + ":" + lastErrorText());
  }
  return true;
}

// Leaving the top element empties myCurrent when the root has no parent; a comment that follows
// then finds no current node and is dropped.
void DtEnvXMLReader::popRoot() {
  DtEnvValueSP current = myCurrent.lock();
  myCurrent = current ? current->parent() : DtEnvValueSP();
}

void DtEnvXMLReader::processNode(xmlTextReaderPtr reader) {
  switch (xmlTextReaderNodeType(reader)) {
    case XML_READER_TYPE_ELEMENT: {
      // Asked for before processElement() moves over the attributes. libxml2 reports no end node
      // for a self-closed element, so the pop happens here; without it, the siblings that follow
      // would be nested inside that element.
      bool empty = xmlTextReaderIsEmptyElement(reader) == 1;
      processElement(reader);
      if (empty) popRoot();
      break;
    }
    case XML_READER_TYPE_TEXT:
      if (DtEnvValueSP current = myCurrent.lock()) {
        xmlChar const* value = xmlTextReaderConstValue(reader);
        // Replaces the value, so of two text runs in one element the later one stays.
        current->setValue(value ? C(value) : "");
      }
      break;
    case XML_READER_TYPE_COMMENT: {
      xmlChar const* value = xmlTextReaderConstValue(reader);
      DtEnvValueSP current = myCurrent.lock();
      if (value && current) myEnvironment.addComment(C(value), current);
      break;
    }
    case XML_READER_TYPE_END_ELEMENT:
      popRoot();
      break;
    // Blank text between elements has node types of its own and ends up here, so indentation does
    // not overwrite a value.
    default:
      break;
  }
}

// The first element retitles the existing root, and later ones become children of the current
// node. A Window element with the attributes name="main" and width="5" gives an object of type
// Window, named main, that holds a named list width with the value 5.
void DtEnvXMLReader::processElement(xmlTextReaderPtr reader) {
  xmlChar const* name = xmlTextReaderConstName(reader);
  DtString tag = name ? C(name) : "--";
  DtEnvValueSP current = myCurrent.lock();
  if (!current) {
    current = myEnvironment.root();
    DtEnvObject* root = DtEnvObject::castToObject(current);
    if (!root) return;
    root->setType(tag);
    root->setName(tag);
  } else {
    current = myEnvironment.addObject(tag, tag, current);
  }
  myCurrent = current;
  DtEnvObject* object = DtEnvObject::castToObject(current);
  int count = xmlTextReaderAttributeCount(reader);
  for (int i = 0; i < count; ++i) {
    if (xmlTextReaderMoveToAttributeNo(reader, i) != 1) break;
    xmlChar const* attributeName = xmlTextReaderConstName(reader);
    xmlChar const* value = xmlTextReaderConstValue(reader);
    DtString text = value ? C(value) : "";
    if (attributeName && DtString(C(attributeName)) == "name") {
      if (object) object->setName(text);
    } else if (DtEnvValueSP named = myEnvironment.addNamedList(attributeName ? C(attributeName) : "", current)) {
      named->setValue(text);
    }
  }
  xmlTextReaderMoveToElement(reader);
}

DtEnvXMLWriter::~DtEnvXMLWriter() {
  if (myBuffer) xmlBufferFree(myBuffer);
}

void DtEnvXMLWriter::setIndentation(DtString const& indentation) {
  myIndentation = indentation;
  myIndent = !indentation.isEmpty();
}

// Has to run between the start of the document and the root element, where XML allows a doctype.
void DtEnvXMLWriter::writeDoctype(xmlTextWriterPtr writer) {
  if (!myDoctype) return;
  if (xmlTextWriterWriteDTD(writer, X(myDoctypeName.c_str()), nullptr, X(mySystemId.c_str()), nullptr) == -1) {
    std::fprintf(stderr, "DtEnvXMLWriter::writeString: Error at xmlTextWriterWriteDTD\n");
  }
}

bool DtEnvXMLWriter::writeFile(DtEnvironment& environment, DtString const& fileName) {
  setUpLibxml();
  myEnvironment = environment;
  myRoot = environment.root();
  xmlDocPtr document = nullptr;
  xmlTextWriterPtr writer = xmlNewTextWriterDoc(&document, 0);
  if (!writer) {
    std::fprintf(stderr, "testXmlwriterDoc: Error creating the xml writer\n");
    return false;
  }
  auto release = [&] {
    if (writer) xmlFreeTextWriter(writer);
    writer = nullptr;
    if (document) xmlFreeDoc(document);
    document = nullptr;
  };
  xmlTextWriterSetIndent(writer, myIndent ? 1 : 0);
  xmlTextWriterSetIndentString(writer, X(myIndentation.c_str()));
  if (xmlTextWriterStartDocument(writer, nullptr, "utf-8", nullptr) < 0) {
    std::fprintf(stderr, "testXmlwriterDoc: Error at xmlTextWriterStartDocument\n");
    release();
    return false;
  }
  writeDoctype(writer);
  writeRoot(writer, environment.root());
  if (xmlTextWriterEndDocument(writer) < 0) {
    std::fprintf(stderr, "testXmlwriterDoc: Error at xmlTextWriterEndDocument\n");
    release();
    return false;
  }
  // The writer passes its output to the document through a parser, and freeing it pushes the last
  // part through, so this comes before the dump. The null keeps release() from freeing it twice.
  xmlFreeTextWriter(writer);
  writer = nullptr;
  // Built whole in memory first, so that a failure never truncates the file already there.
  xmlChar* text = nullptr;
  int size = 0;
  xmlDocDumpFormatMemoryEnc(document, &text, &size, "utf-8", 1);
  bool saved = text && size >= 0 && DtWriteSettingsFile(fileName, C(text), static_cast<std::size_t>(size));
  if (text) xmlFree(text);
  if (!saved) std::fprintf(stderr, "testXmlwriterDoc: Error at xmlSaveFormatFileEnc\n");
  release();
  return saved;
}

bool DtEnvXMLWriter::writeString(DtEnvironment& environment, DtString& text) {
  setUpLibxml();
  myEnvironment = environment;
  myRoot = environment.root();
  // Made once and reused by later calls, growing as needed. It has to be emptied before each use,
  // or the new text would follow the previous one.
  if (!myBuffer) myBuffer = xmlBufferCreateSize(4000);
  if (!myBuffer) {
    std::fprintf(stderr, "DtEnvXMLWriter::writeString: Error creating the xml buffer\n");
    return false;
  }
  xmlBufferEmpty(myBuffer);
  xmlTextWriterPtr writer = xmlNewTextWriterMemory(myBuffer, 0);
  if (!writer) {
    std::fprintf(stderr, "DtEnvXMLWriter::writeString: Error creating the xml writer\n");
    return false;
  }
  if (xmlTextWriterStartDocument(writer, nullptr, "utf-8", nullptr) < 0) {
    std::fprintf(stderr, "DtEnvXMLWriter::writeString: Error at xmlTextWriterStartDocument\n");
    xmlFreeTextWriter(writer);
    return false;
  }
  writeDoctype(writer);
  writeRoot(writer, environment.root());
  bool ended = xmlTextWriterEndDocument(writer) >= 0;
  if (!ended) std::fprintf(stderr, "DtEnvXMLWriter::writeString: Error at xmlTextWriterEndDocument\n");
  // Freed before the buffer is read, so that pending output has reached it. The caller's text is
  // changed on success alone.
  xmlFreeTextWriter(writer);
  if (!ended) return false;
  text = C(xmlBufferContent(myBuffer));
  return true;
}

void DtEnvXMLWriter::writeRoot(xmlTextWriterPtr writer, DtEnvValueSP root) {
  DtEnvNamedList* named = DtEnvNamedList::castToNamedList(root);
  if (!named) return;
  if (xmlTextWriterStartElement(writer, X(named->name().c_str())) < 0) {
    std::fprintf(stderr, "testXmlwriterDoc: Error at xmlTextWriterStartElement\n");
    return;
  }
  for (DtEnvValueSP child = named->first(); child; child = named->next(child)) writeValue(writer, child);
  if (xmlTextWriterEndElement(writer) < 0) std::fprintf(stderr, "testXmlwriterDoc: Error at xmlTextWriterEndElement\n");
}

// Tests the most specific kind first, because an object also passes as a named list, and a named
// list as a list.
void DtEnvXMLWriter::writeValue(xmlTextWriterPtr writer, DtEnvValueSP node) {
  if (DtEnvObject* object = DtEnvObject::castToObject(node)) {
    if (xmlTextWriterStartElement(writer, X(object->type().c_str())) < 0) {
      std::fprintf(stderr, "testXmlwriterDoc: Error at xmlTextWriterStartElement\n");
      return;
    }
    // Left out when it equals the type, since the reader sets both from the tag.
    if (object->name() != object->type()) xmlTextWriterWriteAttribute(writer, X("name"), X(object->name().c_str()));
    for (DtEnvValueSP child = object->first(); child; child = object->next(child)) writeValue(writer, child);
    // Comes after the children, because text closes the start tag and attributes could no longer
    // be added. The raw text is used, so a reference such as $(HOME) is saved and not its present
    // value.
    if (!object->unmodifiedValue().isEmpty()) xmlTextWriterWriteString(writer, X(object->unmodifiedValue().c_str()));
    if (xmlTextWriterEndElement(writer) < 0) {
      std::fprintf(stderr, "testXmlwriterDoc: Error at xmlTextWriterEndElement\n");
    }
  } else if (DtEnvNamedList* named = DtEnvNamedList::castToNamedList(node)) {
    xmlTextWriterWriteAttribute(writer, X(named->name().c_str()), X(named->unmodifiedValue().c_str()));
  } else if (DtEnvList* list = DtEnvList::castToList(node)) {
    for (DtEnvValueSP child = list->first(); child; child = list->next(child)) writeValue(writer, child);
  } else if (node) {
    if (xmlTextWriterWriteComment(writer, X(node->value().c_str())) < 0) {
      std::fprintf(stderr, "testXmlwriterDoc: Error at xmlTextWriterWriteComment\n");
    }
  }
}

}  // namespace QORRti
