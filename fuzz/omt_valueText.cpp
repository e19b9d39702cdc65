// Encoded values through the datatype manager: text, string trees and attribute values of every kind of
// datatype, and text back to values.
// Input layout: byte 0 picks the datatype, byte 1 the cardinality of the attribute (0 "1", 1 "0+",
// 2 "1-3", 3 "2"), byte 2 bit 0 turns implicit padding on; the rest is the encoded value, and also the
// text converted back.

#include <QOR/omtReader/datatypeManager.h>
#include <QOR/omtReader/definedDatatypeRep.h>
#include <QOR/omtReader/xmlEvolvedFileReader.h>
#include <QOR/omtReader/xmlFileReader.h>
#include <QOR/qzutil/qzPrint.h>
#include <libxml/parser.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "quietXml.h"

namespace {

// Loop and Self name themselves as their own element or field type, and R reaches itself through
// its field s of type VA, whose elements are R. A walk over these types must therefore be bounded
// by something other than the type graph. The short representation names such as I32 and GEO mean
// nothing until Setup maps them.
char const theModel[] = R"(<objectModel xmlns="http://standards.ieee.org/IEEE1516-2010"><dataTypes>
<simpleDataTypes>
 <simpleData><name>I</name><representation>I32</representation></simpleData>
 <simpleData><name>D</name><representation>F64</representation></simpleData>
 <simpleData><name>S</name><representation>STR</representation></simpleData>
 <simpleData><name>U</name><representation>UTF</representation></simpleData>
 <simpleData><name>C</name><representation>CH</representation></simpleData>
 <simpleData><name>G</name><representation>GEO</representation></simpleData>
</simpleDataTypes>
<enumeratedDataTypes><enumeratedData><name>E</name><representation>HLAinteger32BE</representation>
 <enumerator><name>A</name><value>0</value></enumerator><enumerator><name>B</name><value>1</value></enumerator>
</enumeratedData></enumeratedDataTypes>
<arrayDataTypes>
 <arrayData><name>VA</name><dataType>R</dataType><cardinality>Dynamic</cardinality><encoding>HLAvariableArray</encoding></arrayData>
 <arrayData><name>FA</name><dataType>I</dataType><cardinality>3</cardinality><encoding>HLAfixedArray</encoding></arrayData>
 <arrayData><name>MA</name><dataType>C</dataType><cardinality>2,2</cardinality><encoding>HLAfixedArray</encoding></arrayData>
 <arrayData><name>NA</name><dataType>C</dataType><cardinality>Dynamic</cardinality><encoding>HLAnullTerminatedArray</encoding></arrayData>
 <arrayData><name>BA</name><dataType>C</dataType><cardinality>Dynamic</cardinality><encoding>HLAbitArray</encoding></arrayData>
 <arrayData><name>LA</name><dataType>D</dataType><cardinality>Dynamic</cardinality><encoding>Other</encoding></arrayData>
 <arrayData><name>Loop</name><dataType>Loop</dataType><cardinality>2</cardinality><encoding>HLAfixedArray</encoding></arrayData>
</arrayDataTypes>
<fixedRecordDataTypes>
 <fixedRecordData><name>R</name><field><name>i</name><dataType>I</dataType></field>
  <field><name>d</name><dataType>D</dataType></field><field><name>s</name><dataType>VA</dataType></field></fixedRecordData>
 <fixedRecordData><name>Self</name><field><name>me</name><dataType>Self</dataType></field></fixedRecordData>
</fixedRecordDataTypes>
<variantRecordDataTypes><variantRecordData><name>V</name><discriminant>k</discriminant><dataType>E</dataType>
 <alternative><enumerator>A</enumerator><name>a</name><dataType>R</dataType></alternative>
 <alternative><enumerator>B</enumerator><name>b</name><dataType>S</dataType></alternative>
</variantRecordData></variantRecordDataTypes>
</dataTypes></objectModel>)";

// Indexed by input byte 0 modulo the 18 entries, so 7 gives "VA", 17 gives "Unknown" and 18 wraps
// to "I". "Unknown" is absent from the model and exercises the failed lookup. Reordering or
// inserting names changes what existing corpus inputs test.
char const* const theDatatypes[] = {"I",  "D",  "S",  "U",  "C", "G", "E",    "VA",   "FA",
                                    "MA", "NA", "BA", "LA", "R", "V", "Loop", "Self", "Unknown"};
char const* const theCardinalities[] = {"1", "0+", "1-3", "2"};

// Built once per process, since parsing the model for each input would be slow. The managers are
// given a bare pointer to the tree, so the tree is declared first: members are destroyed in
// reverse order, and it outlives both managers.
struct Setup {
  std::unique_ptr<QORRti::DtOMTTree> tree;
  std::unique_ptr<QORRti::DtDatatypeManager> managers[2];
  Setup() {
    QORRti::DtNotifyLevel = 0;
    qorfuzz::silenceXmlErrors();
    xmlDoc* doc = nullptr;
    QORRti::DtString error;
    // The length leaves out the literal's terminating null, which is not part of the XML.
    QORRti::DtXMLFileReader::openStream(theModel, sizeof theModel - 1, &doc, error);
    xmlNode* root = xmlDocGetRootElement(doc);
    tree.reset(QORRti::DtXMLEvolvedFileReader(nullptr).processObjectModel(root));
    xmlFreeDoc(doc);
    // The index doubles as the padding switch: managers[0] has implicit padding off and
    // managers[1] has it on, with all else set up alike.
    for (int padding = 0; padding < 2; ++padding) {
      auto manager = std::make_unique<QORRti::DtDatatypeManager>();
      manager->setImplicitPadding(padding != 0);
      manager->fillDefaultDatatypeRepList();
      manager->addDefinedDatatypeRep(new QORRti::DtLatLongCoordinateDatatypeRep(padding != 0));
      manager->initOMTData(tree.get());
      // Ties the model's own representation names to the manager's. E uses HLAinteger32BE and gets
      // no mapping here.
      manager->addRepMapping("I32", "int");
      manager->addRepMapping("F64", "double");
      manager->addRepMapping("STR", "string");
      manager->addRepMapping("UTF", "utf8");
      manager->addRepMapping("CH", "char");
      manager->addRepMapping("GEO", "geodedic");
      managers[padding] = std::move(manager);
    }
  }
};

}  // namespace

// The managers persist from one input to the next, so state left behind by one call is seen by
// later ones. Results are not checked; a problem shows only as a crash or a sanitizer report.
extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  static Setup setup;
  // Three selector bytes are required, and a size of exactly 3 tests an empty value. The upper
  // limit leaves at most 4093 value bytes, so the narrowing to int below cannot overflow.
  if (size < 3 || size > 4096) return 0;
  char const* datatype = theDatatypes[data[0] % (sizeof theDatatypes / sizeof *theDatatypes)];
  // Only bit 0 counts. For example, leading bytes 7, 2, 1 select "VA", cardinality "1-3" and the
  // padding manager.
  QORRti::DtDatatypeManager& manager = *setup.managers[data[2] & 1];
  // An exact-size copy, so the sanitizers see any read beyond the value.
  std::vector<char> value(reinterpret_cast<char const*>(data) + 3, reinterpret_cast<char const*>(data) + size);
  int n = static_cast<int>(value.size());
  // An empty vector may return a null data pointer, so an empty value is passed as a valid pointer
  // with length 0.
  char const* bytes = n ? value.data() : "";
  int count = 0;
  manager.getStringRep(datatype, bytes, n, count);
  // The caller owns the returned tree, which may be null, hence the test before it is converted.
  std::unique_ptr<QORRti::DtStringTree> tree(
      manager.createStringTreeRep(QORRti::DtString(datatype), bytes, n, count, nullptr, 0, nullptr, nullptr));
  if (tree) manager.convertStringTreeToString(tree.get(), " ");
  // The same bytes are decoded again as an attribute, where the cardinality applies on top of the
  // datatype. The node is declared before attributeTree and so outlives it.
  QORRti::DtAttributeFedNode attribute;
  attribute.setName("attr");
  attribute.setDatatype(datatype);
  attribute.setCardinality(theCardinalities[data[1] % 4]);
  manager.getFedNodeStringRep(&attribute, bytes, n, count);
  std::unique_ptr<QORRti::DtStringTree> attributeTree(
      manager.createStringTreeRep(&attribute, bytes, n, count, 0, nullptr));
  std::vector<char> back;
  // Takes the raw input bytes as text, not the strings produced above, so this tests arbitrary
  // text and is not a round trip.
  manager.getValueFromStringRep(datatype, QORRti::DtString(std::string(value.begin(), value.end())), back);
  return 0;
}
