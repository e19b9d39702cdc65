// Encoded values to one line of text, and text back to encoded values.

#include <QOR/omtReader/datatypeManager.h>
#include <QOR/qzutil/qzNetTypes.h>
#include <QOR/qzutil/qzPrint.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace QORRti {

namespace {

// Void pointers have no arithmetic, so the step is taken in bytes through char. Nothing is checked
// against the size here: callers must keep the offset inside the data.
char const* at(void const* data, int offset) { return static_cast<char const*>(data) + offset; }

}  // namespace

// Fallback text for values with no usable representation. The "hex" representation is called again
// and again, each time on the bytes still left, and the pieces are joined with one space. With
// null data or no "hex" entry the text stays empty and count stays 0.
void DtDatatypeManager::getDefaultRep(void const* data, int size, int& count, DtString& text) {
  count = 0;
  text = "";
  auto hex = myReps.find("hex");
  if (!data || hex == myReps.end()) return;
  std::string out;
  while (count < size) {
    int used = 0;
    DtString piece = safeStringRep(hex->second, at(data, count), size - count, used);
    // A piece that takes no bytes or fails would leave count where it is or move it back, so the
    // loop could not end. Count then covers just the pieces already in the text.
    if (used <= 0) break;
    if (!out.empty()) out += ' ';
    out += piece.c_str();
    count += used;
  }
  text = DtString(out);
}

// Two lookups lead to the representation: datatype to representation name in myRepMap, then name
// to object in myReps. If either fails, count is -1 and the text empty, which callers can tell
// apart from a count of 0.
void DtDatatypeManager::getDatatypeRep(DtString const& datatype, void const* data, int size, int& count,
                                       DtString& text) {
  text = "";
  count = -1;
  auto mapped = myRepMap.find(datatype);
  if (mapped == myRepMap.end()) return;
  auto rep = myReps.find(mapped->second);
  if (rep == myReps.end()) return;
  text = safeStringRep(rep->second, data, size, count);
}

// Same two steps as getDatatypeRep, but keyed by attribute name through myAttributeMap. Callers
// test that map first, so an attribute's own representation wins over the one of its datatype.
void DtDatatypeManager::getAttributeRep(DtString const& name, void const* data, int size, int& count, DtString& text) {
  text = "";
  count = -1;
  auto mapped = myAttributeMap.find(name);
  if (mapped == myAttributeMap.end()) return;
  auto rep = myReps.find(mapped->second);
  if (rep == myReps.end()) return;
  text = safeStringRep(rep->second, data, size, count);
}

// Count is the result to test: the bytes the text stands for, 0 when there was nothing to read, or
// -1 when the value could not be decoded. Null data gives empty text and a count of 0.
DtString DtDatatypeManager::getStringRep(DtString const& datatype, void const* data, int size, int& count) {
  count = 0;
  if (!data) return DtString();
  // Has to stay alive for the whole call, because variants, arrays and records come back here or
  // to createStringTreeRep for their parts. A too deep nesting ends with -1 instead of more
  // recursion.
  Nesting nesting(*this, datatype);
  if (nesting.tooDeep()) {
    count = -1;
    return DtString();
  }
  DtString text;
  switch (getDatatypeEnum(datatype)) {
    case DtSimpleType:
    case DtDefinedType:
      getDatatypeRep(datatype, data, size, count, text);
      // Only a count of 0 with bytes present falls back to hex. A -1 is passed on, so an enclosing
      // variant or array learns that this part failed.
      if (count == 0 && size != 0) getDefaultRep(data, size, count, text);
      break;
    case DtEnumeratedType:
      getEnumRep(datatype, data, size, count, text);
      break;
    case DtVariantType:
      getVariantRep(datatype, data, size, count, text);
      break;
    case DtComplexType:
    case DtArrayType:
    case DtFixedType: {
      // Records and arrays are decoded once, as a tree, and the tree is then flattened. The tree
      // is returned even when decoding stopped part way, so the text can hold the leading fields
      // while count is -1. The unique_ptr frees the tree on every way out.
      std::unique_ptr<DtStringTree> tree(
          createStringTreeRep(datatype, data, size, count, nullptr, 0, nullptr, nullptr));
      if (!tree) break;
      text = myWrapperOpen;
      text += convertStringTreeToString(tree.get(), getDelimiterMap(tree->datatype(), nullptr));
      text += myWrapperClose;
      break;
    }
    default:
      getDefaultRep(data, size, count, text);
      break;
  }
  return text;
}

DtString DtDatatypeManager::getStringRep(DtOMTDatatypeNode const& node, void const* data, int size, int& count) {
  // The node's name is tried before its datatype, so one field can be shown differently from other
  // fields of the same type.
  if (myAttributeMap.count(node.getName())) {
    DtString text;
    getAttributeRep(node.getName(), data, size, count, text);
    if (count == 0 && size != 0) getDefaultRep(data, size, count, text);
    return text;
  }
  return getStringRep(node.getDatatype(), data, size, count);
}

// Repeats the node's datatype over the value until the bytes or the allowed number of components
// run out. A failed component sets count to -1, but the text of the components before it is kept.
DtString DtDatatypeManager::getFedNodeStringRep(DtDatatypeFedNode const* node, void const* data, int size, int& count) {
  count = 0;
  if (!node) return DtString();
  int type = node->getCardinalityType();
  int minimum = node->getCardinalityMinimum();
  // Keeps the range usable when the maximum is below the minimum: a minimum of 2 with a maximum of
  // 1 allows 2 components. Cardinality type 1 ignores this limit and runs to the end of the bytes.
  int maximum = std::max(node->getCardinalityMaximum(), minimum);
  int found = 0;
  DtString text;
  while (count < size && (found < maximum || type == 1)) {
    if (!text.isEmpty()) text += getDelimiterMap(node->getName(), nullptr);
    // A representation registered for the attribute takes the whole value from its first byte and
    // sets count itself, so there is no second round.
    if (myAttributeMap.count(node->getName())) {
      DtString piece;
      getAttributeRep(node->getName(), data, size, count, piece);
      text += piece;
      break;
    }
    int used = 0;
    text += getStringRep(node->getDatatype(), at(data, count), size - count, used);
    // Without this stop a component of no bytes would repeat for ever under cardinality type 1,
    // where found sets no limit.
    if (used == 0) break;
    if (used < 0) {
      count = -1;
      break;
    }
    count += used;
    ++found;
  }
  if (found < minimum) {
    DtWarn << "When collecting components for " << node->getDatatype() << " expected minimum of " << minimum
           << " but only found " << found << "\n";
  }
  return text;
}

void DtDatatypeManager::getEnumRep(DtString const& datatype, void const* data, int size, int& count, DtString& text) {
  text = "";
  DtEnumeratedDatatypeNode* node = myTree ? myTree->getEnumeratedDatatypeNode(datatype) : nullptr;
  // An enumeration needs its node for the names and at least one byte to read, so an empty value
  // is a failure here and not an empty text.
  if (!node || size == 0 || !data) {
    count = -1;
    return;
  }
  count = 0;
  int number = 0;
  auto mapped = myRepMap.find(datatype);
  if (mapped != myRepMap.end()) {
    auto rep = myReps.find(mapped->second);
    if (rep != myReps.end()) number = safeEnumVal(rep->second, data, size, count);
  }
  if (count < 0) {
    text = "";
    return;
  }
  if (DtEnumerationNode* e = node->getEnumerationNode(number)) {
    text = e->getEnum();
  } else {
    // A number without an enumerator is still a decoded value: 7 becomes "Unknown(7)" and count
    // keeps the bytes read, so the fields after it can still be found.
    text = DtString("Unknown(") + DtString(number) + ")";
  }
}

void DtDatatypeManager::getVariantRep(DtString const& datatype, void const* data, int size, int& count,
                                      DtString& text) {
  text = "";
  count = 0;
  if (!data) return;
  DtVariantDatatypeNode* node = myTree ? myTree->getVariantDatatypeNode(datatype) : nullptr;
  if (!node) {
    count = -1;
    return;
  }
  // The discriminant is decoded to text and not to a number, because alternatives are chosen by
  // enumerator name. Count now holds its length, which is where the search for the alternative's
  // start begins.
  DtString discriminant = getStringRep(*node, data, size, count);
  // A discriminant that cannot be decoded gives no place to read an alternative from.
  if (count < 0) return;
  for (DtAlternativeComponentNode* alternative : node->components()) {
    // The names must match exactly, and the first match ends the method. A discriminant shown as
    // "Unknown(7)" picks an alternative only if one carries that very name.
    if (alternative->getEnumerator() != discriminant) continue;
    // The alternative starts at its own alignment after the discriminant: read from right after it, an aligned
    // alternative of a padded encoding (a record of doubles after a 32-bit discriminant) shows wrong numbers.
    int padding = static_cast<int>(implicitPadding(static_cast<unsigned>(count), alternative->getDatatype()));
    // Checked before count moves, so the size passed on below is not negative. With a 4-byte
    // discriminant and 4 bytes of padding, a value of 6 bytes leaves 2 and fails here.
    if (padding > size - count) {
      count = -1;
      return;
    }
    count += padding;
    int used = 0;
    text = getStringRep(*alternative, at(data, count), size - count, used);
    // Adding the -1 of an alternative that cannot be decoded would report fewer bytes than the discriminant took.
    if (used < 0) {
      count = -1;
      return;
    }
    count += used;
    return;
  }
  // Reached when no alternative has the discriminant's name. Count still holds the bytes of the
  // discriminant alone.
  text = "Variant";
}

void DtDatatypeManager::getArrayRep(DtString const& datatype, void const* data, int size, int& count, DtString& text) {
  count = 0;
  text = "";
  DtArrayDatatypeNode* node = myTree ? myTree->getArrayDatatypeNode(datatype) : nullptr;
  if (!node) return;
  // An undetermined array carries no count, so its end is the end of the bytes. The other kinds
  // work out a limit first.
  if (node->getCardinalityType() == DtArrayUndetermined) {
    getArrayRepBySize(datatype, data, size, count, text);
  } else {
    getArrayRepByCount(node, data, size, count, text);
  }
}

void DtDatatypeManager::getArrayRepBySize(DtString const& datatype, void const* data, int size, int& count,
                                          DtString& text) {
  while (count < size) {
    int used = 0;
    text += getStringRep(datatype, at(data, count), size - count, used);
    // Count keeps the bytes of the pieces before the failed one and does not turn to -1.
    if (used < 0) return;
    if (used == 0) break;
    count += used;
    if (count < size) text += getDelimiterMap(datatype, nullptr);
  }
}

void DtDatatypeManager::getArrayRepByCount(DtArrayDatatypeNode* node, void const* data, int size, int& count,
                                           DtString& text) {
  int type = node->getCardinalityType();
  int minimum = node->getCardinalityMinimum();
  // Must run before count is moved past the count field, since the variable and bit kinds read
  // their number from those four bytes. With fewer than four bytes it gives -1 and the check below
  // ends the method.
  int n = getArrayDatatypeCount(node, at(data, count), size - count, nullptr, nullptr);
  if (type == DtArrayBits || type == DtArrayVariable) {
    // Without the four count bytes there is no count to read, and skipping them would claim bytes that are not
    // there.
    if (size - count < 4) {
      count = -1;
      return;
    }
    count += 4;
  }
  // An empty value is a complete array when the minimum is 0, so it returns before the loop and
  // the warning.
  if (type == DtArrayFixedBounds && size == 0 && minimum == 0) return;
  int i = 0;
  DtString const& element = node->getDatatype();
  while (i < n && count < size) {
    // Each element starts at its own alignment, counted from the start of the array value: read without it, the
    // aligned elements of a padded encoding (records of doubles after the 32-bit count) show wrong numbers.
    int padding = static_cast<int>(implicitPadding(static_cast<unsigned>(count), element));
    if (padding > size - count) break;
    int used = 0;
    text += getStringRep(*node, at(data, count + padding), size - count - padding, used);
    // An element that cannot be decoded ends the array where it starts: adding its -1 would report fewer bytes
    // than the elements before it took.
    if (used < 0) break;
    count += padding + used;
    // For a terminated array n is a number of bytes, so i has to grow by bytes too. For the other
    // kinds n counts elements.
    i += type == DtArrayTerminated ? used : 1;
    // A bounded array may stop anywhere from its minimum to its maximum. With bounds 2 to 5 and
    // bytes for 3 elements, i is 3 when the bytes end, and that is a full value.
    if (type == DtArrayFixedBounds && count == size && i >= minimum) break;
    if (used == 0) break;
    if (i < n) text += getDelimiterMap(element, nullptr);
  }
  // A short array is only reported: count and text keep what was read. createArrayTreeRep treats
  // most short arrays as failures instead.
  if (i < n && i < minimum) {
    DtWarn << "When collecting elements for array of " << element << " expected minimum of " << minimum
           << " but only found " << i << "\n";
  }
}

// The unit of the result depends on the cardinality: elements for most kinds, bytes up to and
// including the zero for terminated arrays, padding bytes for the padding kind. A result of -1
// means the count itself could not be read.
int DtDatatypeManager::getArrayDatatypeCount(DtArrayDatatypeNode* node, void const* data, int size, DtStringTree const*,
                                             DtStringTree const*) {
  if (!node) return 1;
  switch (node->getCardinalityType()) {
    case DtArrayFixedCount:
      return node->getCardinalityMinimum();
    case DtArrayFixedBounds:
      return node->getCardinalityMaximum();
    case 3:
    case 6:
      return 0;
    case DtArrayTerminated: {
      if (!data || size <= 0) return 0;
      // The terminator is counted as part of the array: the bytes 5, 6, 0, 9 give 2 + 1 = 3. With
      // no zero byte, all the bytes belong to the array.
      void const* zero = std::memchr(data, 0, static_cast<std::size_t>(size));
      return zero ? static_cast<int>(static_cast<char const*>(zero) - static_cast<char const*>(data)) + 1 : size;
    }
    case DtArrayPadding: {
      int m = node->getCardinalityMaximum();
      if (m <= 0) return 0;
      // The distance is measured from the memory address of the data, not from an offset in the
      // value. With m of 8 and an address 6 past a multiple of 8, r is 6 and the result 2.
      int r = static_cast<int>(reinterpret_cast<std::uintptr_t>(data) % static_cast<unsigned>(m));
      return r ? m - r : 0;
    }
    case DtArrayBits: {
      // No count is read from fewer than four bytes.
      if (!data || size < 4) return -1;
      int bits = DtIntDatatypeRep::intValFromBuffer(data);
      // Rounds bits up to whole bytes: 8 bits give 7 / 8 + 1 = 1 and 9 bits give 8 / 8 + 1 = 2.
      // Values of 1 or less pass through, so a negative count stays negative.
      return bits > 1 ? (bits - 1) / 8 + 1 : bits;
    }
    case DtArrayUndetermined:
      // The largest 32-bit int, so in practice the bytes set the end and not the count.
      return 2147483647;
    case DtArrayVariable:
      if (!data || size < 4) return -1;
      return DtIntDatatypeRep::intValFromBuffer(data);
    default:
      return 1;
  }
}

// Tells createComplexTreeRep how often a component occurs. Conditions are tested on the text of
// fields already decoded, so a field must come before the components that depend on it.
int DtDatatypeManager::getComplexDatatypeCount(DtComplexComponentNode* component, DtComplexDatatypeNode*, void const*,
                                               int, int position, DtStringTree const* record,
                                               DtStringTree const* context) {
  if (!component) return 0;
  switch (component->getCardinalityType()) {
    case DtComplexExact:
    case DtComplexRange:
      // For a range this is the upper limit only. createComplexTreeRep accepts fewer occurrences,
      // down to the minimum, when the bytes run out.
      return component->getCardinalityMaximum();
    case DtComplexConditional: {
      if (!context) return 0;
      DtString const& key = component->getConditionalComponent();
      if (!key.isEmpty()) {
        // The record being built is searched before the context, so its own field hides one of the
        // same name further out. With cardinality 0 to 1 a matching value gives 1 occurrence and
        // another value gives 0.
        DtStringTree const* found = record ? record->findKey(key) : nullptr;
        if (!found) found = context->findKey(key);
        if (found && found->value() == component->getConditionalValue()) return component->getCardinalityMaximum();
      }
      return component->getCardinalityMinimum();
    }
    case DtComplexOptional: {
      if (!context) return 0;
      DtString const& key = component->getConditionalComponent();
      if (!key.isEmpty()) {
        // An optional component looks in the context alone and does not search the record
        // argument, unlike a conditional one.
        DtStringTree const* found = context->findKey(key);
        if (found && found->value() == component->getConditionalValue()) return component->getCardinalityMaximum();
      }
      return component->getCardinalityMinimum();
    }
    case DtComplexPadding: {
      int m = component->getCardinalityMaximum();
      if (m <= 0) return 0;
      // Bytes needed to bring position to the next multiple of m: position 6 with m of 4 leaves r
      // of 2, so 2 bytes. A position already on a multiple needs none.
      int r = position % m;
      return r ? m - r : 0;
    }
    default:
      return 0;
  }
}

// Values from text.

void DtDatatypeManager::getValueFromStringRep(DtString const& datatype, DtString const& text,
                                              std::vector<char>& bytes) {
  // Bytes are only ever appended, and failure has no signal of its own: empty text, too deep
  // nesting or an unknown name just leaves the vector as it was. A caller that must know has to
  // compare sizes.
  if (text.isEmpty()) return;
  Nesting nesting(*this, datatype);
  if (nesting.tooDeep()) return;
  switch (getDatatypeEnum(datatype)) {
    case DtSimpleType:
    case DtDefinedType:
      getValueFromDatatypeRep(datatype, text, bytes);
      break;
    case DtEnumeratedType:
      getValueFromEnumRep(datatype, text, bytes);
      break;
    case DtComplexType:
      getValueFromComplexRep(datatype, text, bytes);
      break;
    case DtArrayType:
      getValueFromArrayRep(datatype, text, bytes);
      break;
    case DtFixedType:
      getValueFromFixedRep(datatype, text, bytes);
      break;
    // Variants and unknown datatypes end up here and add no bytes.
    default:
      break;
  }
}

void DtDatatypeManager::getValueFromDatatypeRep(DtString const& datatype, DtString const& text,
                                                std::vector<char>& bytes) {
  auto mapped = myRepMap.find(datatype);
  if (mapped == myRepMap.end()) return;
  auto rep = myReps.find(mapped->second);
  if (rep == myReps.end()) return;
  std::vector<char> value = rep->second->valueFromStringRep(text);
  bytes.insert(bytes.end(), value.begin(), value.end());
}

void DtDatatypeManager::getValueFromEnumRep(DtString const& datatype, DtString const& text, std::vector<char>& bytes) {
  DtEnumeratedDatatypeNode* node = myTree ? myTree->getEnumeratedDatatypeNode(datatype) : nullptr;
  DtEnumerationNode* enumerator = node ? node->getEnumerationNode(text) : nullptr;
  // Text that names no enumerator adds nothing. That includes the "Unknown(7)" form getEnumRep
  // writes, unless an enumerator has that name.
  if (!enumerator) return;
  // Unsigned keeps the bit pattern for the masks below: -1 becomes all ones and is written as 0xFF
  // when the size is 1.
  unsigned int n = static_cast<unsigned int>(enumerator->getNumber());
  int size = node->getExpectedEnumerationSize();
  // In the byte order the enumeration representations read, which follows the process-wide ordering.
  if (size >= 4) {
    DtNetU32 net(n);
    char const* p = reinterpret_cast<char const*>(&net);
    bytes.insert(bytes.end(), p, p + 4);
  } else if (size >= 2) {
    // Sizes 2 and 3 both give two bytes. The mask keeps the low 16 bits, so 70000 would be stored
    // as 4464.
    DtNetU16 net(static_cast<unsigned short>(n & 0xFFFF));
    char const* p = reinterpret_cast<char const*>(&net);
    bytes.insert(bytes.end(), p, p + 2);
  } else if (size == 1) {
    bytes.push_back(static_cast<char>(n & 0xFF));
  }
}

// Splits the text of a record or array into one text per element. With wrappers { and } and a
// comma as delimiter, "{1,2}" loses its first wrapper, is cut at the comma, then at the closing
// wrapper, and gives 1 and 2.
std::vector<DtString> DtDatatypeManager::cutElements(DtString const& datatype, DtString const& text) {
  std::string rest = text.stdString();
  std::string open = myWrapperOpen.stdString();
  std::string close = myWrapperClose.stdString();
  std::string delimiter = getDelimiterMap(datatype, nullptr).stdString();
  std::vector<DtString> pieces;
  // Only the opening wrapper is removed up front. The closing one at the end is stepped over later
  // like a delimiter, so text without wrappers is cut the same way.
  if (!open.empty() && rest.compare(0, open.size(), open) == 0) rest.erase(0, open.size());
  std::size_t pos = 0;
  while (pos < rest.size()) {
    std::size_t end;
    std::size_t next;
    if (!open.empty() && rest.compare(pos, open.size(), open) == 0 && !close.empty()) {
      // A nested element keeps its own wrapper and strips it itself.
      std::size_t closing = rest.find(close, pos + open.size());
      end = closing == std::string::npos ? rest.size() : closing + close.size();
      next = end;
    } else {
      // Up to the next delimiter; only where none follows, up to the next close wrapper.
      std::size_t d = delimiter.empty() ? std::string::npos : rest.find(delimiter, pos);
      std::size_t c = close.empty() ? std::string::npos : rest.find(close, pos);
      // The min turns "not found" into the end of the text, as npos is the largest value of its
      // type.
      end = d != std::string::npos ? d : std::min(c, rest.size());
      next = end;
    }
    // Empty pieces are dropped: "1,,2" gives two pieces and not three, so a skipped element moves
    // the later ones forward.
    if (end > pos) pieces.push_back(DtString(rest.substr(pos, end - pos)));
    // Step over what ended the piece: delimiters and close wrappers. Every round moves on, as a piece
    // ends only at a marker or at the end.
    pos = next;
    bool stepped = true;
    while (stepped && pos < rest.size()) {
      stepped = false;
      if (!delimiter.empty() && rest.compare(pos, delimiter.size(), delimiter) == 0) {
        pos += delimiter.size();
        stepped = true;
      } else if (!close.empty() && rest.compare(pos, close.size(), close) == 0) {
        pos += close.size();
        stepped = true;
      }
    }
  }
  return pieces;
}

void DtDatatypeManager::getValueFromArrayRep(DtString const& datatype, DtString const& text, std::vector<char>& bytes) {
  DtArrayDatatypeNode* node = myTree ? myTree->getArrayDatatypeNode(datatype) : nullptr;
  if (!node) return;
  for (DtString const& piece : cutElements(datatype, text)) getValueFromStringRep(node->getDatatype(), piece, bytes);
}

void DtDatatypeManager::getValueFromFixedRep(DtString const& datatype, DtString const& text, std::vector<char>& bytes) {
  DtFixedDatatypeNode* node = myTree ? myTree->getFixedDatatypeNode(datatype) : nullptr;
  if (!node) return;
  std::vector<DtString> pieces = cutElements(datatype, text);
  // Extra element texts are ignored; missing ones leave their fields out.
  std::size_t n = std::min(pieces.size(), node->components().size());
  // Pieces and fields are paired by position, each piece being encoded by the datatype of its own
  // field.
  for (std::size_t i = 0; i < n; ++i) getValueFromStringRep(node->components()[i]->getDatatype(), pieces[i], bytes);
}

void DtDatatypeManager::getValueFromComplexRep(DtString const& datatype, DtString const& text,
                                               std::vector<char>& bytes) {
  DtComplexDatatypeNode* node = myTree ? myTree->getComplexDatatypeNode(datatype) : nullptr;
  if (!node) return;
  std::vector<DtString> pieces = cutElements(datatype, text);
  // The shorter list ends the pairing: two texts for three components encode the first two, and a
  // third text for two components is ignored.
  std::size_t n = std::min(pieces.size(), node->components().size());
  for (std::size_t i = 0; i < n; ++i) getValueFromStringRep(node->components()[i]->getDatatype(), pieces[i], bytes);
}

}  // namespace QORRti
