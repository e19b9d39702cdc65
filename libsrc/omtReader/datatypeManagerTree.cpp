// Encoded values to string trees, and trees to one line of text.

#include <QOR/omtReader/datatypeManager.h>
#include <QOR/omtReader/definedDatatypeRep.h>
#include <QOR/qzutil/qzPrint.h>

#include <vector>

namespace QORRti {

namespace {

// Steps in bytes and checks nothing, so the remaining size passed along with the result has to be
// reduced by the same offset.
char const* at(void const* data, int offset) { return static_cast<char const*>(data) + offset; }

}  // namespace

// The node is allocated with new and belongs to the caller until it is linked into a tree or
// returned.
DtStringTree* DtDatatypeManager::newNode(DtString const& key, DtString const& datatype, unsigned offset,
                                         DtString const& value) {
  auto* node = new DtStringTree;
  node->setKey(key);
  node->setDatatype(datatype);
  node->setOffset(offset);
  node->setValue(value);
  return node;
}

// Builds the tree for one value and is called again for each field, element and alternative.
// Offset is the position within the outermost value and serves alignment, while data and size
// describe just the bytes left. A node can come back with count at -1, so callers must test count
// and still take over the node.
DtStringTree* DtDatatypeManager::createStringTreeRep(DtString const& datatype, void const* data, int size, int& count,
                                                     DtOMTNode const* keyNode, unsigned offset, DtStringTree* context,
                                                     DtObjectHistory* history) {
  count = 0;
  if (!data) return nullptr;
  Nesting nesting(*this, datatype);
  if (nesting.tooDeep()) {
    count = -1;
    return nullptr;
  }
  // The node records the offset from before any padding, so it marks where the padding starts and
  // not the first byte of the value.
  DtStringTree* node = newNode(keyNode ? keyNode->getName() : DtString(), datatype, offset, DtString());
  // The outermost node serves as its own context, so conditions in it can find the fields already
  // linked below it.
  if (!context) context = node;
  unsigned padding = implicitPadding(offset, datatype);
  if (padding > 0) {
    // Padding beyond the bytes there would start the value past the end of the data.
    if (static_cast<int>(padding) > size) {
      count = -1;
      return node;
    }
    DtDebug << "Implicitly adding " << padding << " padding bytes before " << datatype << "\n";
    // Data, size and offset have to move together: data and size keep reads within the bytes, and
    // offset keeps the alignment of nested parts right.
    data = at(data, static_cast<int>(padding));
    size -= static_cast<int>(padding);
    offset += padding;
  }
  DtString text;
  switch (getDatatypeEnum(datatype)) {
    case DtSimpleType:
      getDatatypeRep(datatype, data, size, count, text);
      // A simple value with no representation, or one that fails, is shown in hex and then counts
      // as read, so a record around it can go on.
      if (count < 0 && size > 0) getDefaultRep(data, size, count, text);
      node->setValue(text);
      break;
    case DtEnumeratedType:
      getEnumRep(datatype, data, size, count, text);
      node->setValue(text);
      break;
    case DtComplexType:
      createComplexTreeRep(datatype, data, size, count, node, context, offset, history);
      break;
    case DtArrayType:
      createArrayTreeRep(datatype, data, size, count, node, context, offset, history);
      break;
    case DtVariantType:
      createVariantTreeRep(datatype, data, size, count, node, context, offset, history);
      break;
    case DtFixedType:
      createFixedTreeRep(datatype, data, size, count, node, context, offset, history);
      break;
    case DtDefinedType:
      createDefinedTreeRep(datatype, data, size, count, node, context, offset, history);
      break;
    default:
      getDefaultRep(data, size, count, text);
      node->setValue(text);
      break;
  }
  // Callers advance by count, so it must include the padding: 4 bytes of padding before an 8-byte
  // value report 12. A -1 is left alone, because -1 + 4 would look like 3 bytes read.
  if (count >= 0) count += static_cast<int>(padding);
  return node;
}

// The field's name becomes the key of the new node, which is what findKey later looks for when a
// condition names this field.
DtStringTree* DtDatatypeManager::createStringTreeRep(DtOMTDatatypeNode const& node, void const* data, int size,
                                                     int& count, unsigned offset, DtStringTree* context,
                                                     DtObjectHistory* history) {
  if (myAttributeMap.count(node.getName())) {
    DtString text;
    getAttributeRep(node.getName(), data, size, count, text);
    if (count == 0 && size > 0) getDefaultRep(data, size, count, text);
    return newNode(node.getName(), node.getDatatype(), offset, text);
  }
  return createStringTreeRep(node.getDatatype(), data, size, count, &node, offset, context, history);
}

// Reads the value as a run of the node's datatype and returns the pieces as one chain of next
// elements. Bytes that cannot be decoded become a hex piece, so count does not end at -1 on this
// path.
DtStringTree* DtDatatypeManager::createStringTreeRep(DtDatatypeFedNode const* fedNode, void const* data, int size,
                                                     int& count, unsigned offset, DtObjectHistory* history) {
  count = 0;
  if (!fedNode) return nullptr;
  int type = fedNode->getCardinalityType();
  if (myAttributeMap.count(fedNode->getName())) {
    DtString text;
    getAttributeRep(fedNode->getName(), data, size, count, text);
    bool fallback = count == 0 && size > 0;
    if (fallback) getDefaultRep(data, size, count, text);
    if (fallback && type != 2) {
      DtDebug << "Creating string tree rep for " << fedNode->getFullName() << ".  Expected " << size
              << " bytes but read " << count << ". Returning Default Representation.\n";
    }
    return newNode(fedNode->getName(), fedNode->getDatatype(), offset, text);
  }
  int minimum = fedNode->getCardinalityMinimum();
  int maximum = fedNode->getCardinalityMaximum();
  if (type != 2 && size == 0 && type == 1) return nullptr;
  DtStringTree* result = nullptr;
  DtStringTree* last = nullptr;
  for (;;) {
    // Minimum and maximum count down with each piece. Type 2 stops here only when both are used
    // up, type 1 never stops on the maximum, and the other types stop when it reaches 0.
    if (type == 2) {
      if (maximum == 0 && minimum <= 0) break;
    } else if (type != 1 && maximum == 0) {
      break;
    }
    int used = 0;
    // The null context makes each piece its own context, so conditions in one piece do not see
    // fields of another. The offset still runs on over the whole value.
    DtStringTree* piece = createStringTreeRep(fedNode->getDatatype(), at(data, count), size - count, used, fedNode,
                                              offset + count, nullptr, history);
    // The hex text covers all the bytes left, since the length of a value that failed is not
    // known. The children are dropped so that half a record is not shown next to the hex of the
    // same bytes.
    if (used < 0) {
      int remaining = size - count;
      DtString text;
      int shown = 0;
      getDefaultRep(at(data, count), remaining, shown, text);
      if (!piece) piece = newNode(fedNode->getName(), fedNode->getDatatype(), offset + count, DtString());
      piece->setValue(text);
      piece->setFirstChild(nullptr);
      used = shown;
      if (type != 2) {
        DtDebug << "Creating string tree rep for " << fedNode->getFullName() << "with type " << fedNode->getDatatype()
                << ".  Expected " << remaining << " bytes but read " << used << ". Returning Default Representation.\n";
      }
    }
    // A piece of no bytes would repeat without end. It has not been linked yet, so it has to be
    // deleted here or it would leak.
    if (!piece || used == 0) {
      delete piece;
      break;
    }
    count += used;
    if (!result)
      result = piece;
    else
      last->setNextElement(piece);
    last = piece;
    --maximum;
    --minimum;
    // Type 2 goes on until its minimum is met as well, even when the bytes are used up. The other
    // types stop with the bytes.
    if (type == 2) {
      if (minimum <= 0 && count >= size) break;
    } else if (count >= size) {
      break;
    }
  }
  return result;
}

// Fields are linked as siblings below the node and read one after the other. They get the context
// passed in, not this node, so conditions deeper down look past a fixed record to the record
// around it.
void DtDatatypeManager::createFixedTreeRep(DtString const& datatype, void const* data, int size, int& count,
                                           DtStringTree* node, DtStringTree* context, unsigned offset,
                                           DtObjectHistory* history) {
  DtFixedDatatypeNode* record = myTree ? myTree->getFixedDatatypeNode(datatype) : nullptr;
  if (!record) return;
  DtStringTree* last = nullptr;
  for (DtFieldComponentNode* field : record->components()) {
    // Keeps the remaining size from going negative. A count equal to size is let through, and the
    // field itself decides what no bytes mean.
    if (count > size) {
      count = -1;
      return;
    }
    int used = 0;
    DtStringTree* piece =
        createStringTreeRep(*field, at(data, count), size - count, used, offset + count, context, history);
    // Linked before the result is tested, so a field that failed is owned by the tree and whatever
    // was decoded of it stays visible.
    if (piece) {
      if (last)
        last->setNextSibling(piece);
      else
        node->setFirstChild(piece);
      last = piece;
    }
    if (used < 0) {
      count = -1;
      return;
    }
    count += used;
  }
}

// Two kinds of link carry the shape: different components are siblings, joined through their first
// occurrences, and repeats of one component hang from that first one as next elements.
void DtDatatypeManager::createComplexTreeRep(DtString const& datatype, void const* data, int size, int& count,
                                             DtStringTree* node, DtStringTree* context, unsigned offset,
                                             DtObjectHistory* history) {
  DtComplexDatatypeNode* complex = myTree ? myTree->getComplexDatatypeNode(datatype) : nullptr;
  if (!complex) return;
  auto const& components = complex->components();
  DtStringTree* previousFirst = nullptr;
  for (std::size_t c = 0; c < components.size(); ++c) {
    DtComplexComponentNode* component = components[c];
    if (count > size) {
      count = -1;
      return;
    }
    int n;
    if (component->getCardinalityType() == DtComplexOpenEnded) {
      // An open-ended component takes all the bytes left, so it works only in last place and gets
      // 0 elsewhere. Here n is in bytes: with 12 left and 4-byte occurrences, i runs 4, 8, 12.
      n = c + 1 == components.size() ? size - count : 0;
    } else {
      // The node is passed as the record while it is still being filled, so the condition sees the
      // components before this one. The position counts from the start of this record.
      n = getComplexDatatypeCount(component, complex, at(data, count), size - count, count, node, context);
    }
    int i = 0;
    DtStringTree* first = nullptr;
    DtStringTree* lastOccurrence = nullptr;
    while (i < n) {
      int used = 0;
      DtStringTree* piece =
          createStringTreeRep(*component, at(data, count), size - count, used, offset + count, node, history);
      if (piece) {
        if (!first) {
          first = piece;
          if (previousFirst)
            previousFirst->setNextSibling(piece);
          else
            node->setFirstChild(piece);
          previousFirst = piece;
        } else {
          lastOccurrence->setNextElement(piece);
        }
        lastOccurrence = piece;
      }
      if (used < 0) {
        count = -1;
        return;
      }
      // An occurrence of no bytes moves nothing on: a count taken from the value would repeat it until memory ran
      // out.
      if (used == 0) break;
      count += used;
      i += component->getCardinalityType() == DtComplexOpenEnded ? used : 1;
      if (count >= size) break;
    }
    // Bytes that end early are accepted only for a range that has its minimum. With a range of 1
    // to 4 and bytes for 2, i is 2 and the record ends there with its count kept. Any other
    // difference from n is a failure.
    if (i != n) {
      if (i < n && component->getCardinalityType() == DtComplexRange && i >= component->getCardinalityMinimum()) {
        return;
      }
      count = -1;
      return;
    }
  }
}

void DtDatatypeManager::createArrayTreeRep(DtString const& datatype, void const* data, int size, int& count,
                                           DtStringTree* node, DtStringTree* context, unsigned offset,
                                           DtObjectHistory* history) {
  DtArrayDatatypeNode* array = myTree ? myTree->getArrayDatatypeNode(datatype) : nullptr;
  if (!array) return;
  int type = array->getCardinalityType();
  DtStringTree* first = nullptr;
  DtStringTree* last = nullptr;
  // The first element becomes the child of the node and the later ones follow it as next elements.
  // Elements are linked before their count is tested, so the tree owns a failed one too.
  auto link = [&](DtStringTree* element) {
    if (!element) return;
    if (!first) {
      first = element;
      node->setFirstChild(element);
    } else {
      last->setNextElement(element);
    }
    last = element;
  };
  if (type == DtArrayUndetermined) {
    while (count < size) {
      int used = 0;
      DtStringTree* element =
          createStringTreeRep(*array, at(data, count), size - count, used, offset + count, first, history);
      link(element);
      // A failed last element ends the array without making it fail: count stays at the bytes of
      // the elements before it.
      if (used <= 0) break;
      count += used;
    }
    return;
  }
  // Reads the count field while count still points at it, so it must come before the four bytes
  // are skipped.
  int n = getArrayDatatypeCount(array, at(data, count), size - count, context, nullptr);
  int minimum = array->getCardinalityMinimum();
  if (type == DtArrayBits || type == DtArrayVariable) {
    // Without the four count bytes there is no count to read, and skipping them would claim bytes that are not
    // there.
    if (size - count < 4) {
      count = -1;
      return;
    }
    count += 4;
    // The first element is aligned from the offset after the count field. With offset 0 and
    // elements aligned to 8, padding is 4 and the elements start at 8, where the nested call finds
    // no more padding to add.
    unsigned padding = implicitPadding(offset + 4, array->getDatatype());
    // Padding beyond the bytes there would start the elements past the end of the value.
    if (static_cast<int>(padding) > size - count) {
      count = -1;
      return;
    }
    count += static_cast<int>(padding);
  }
  if (type == DtArrayFixedBounds && size == 0 && minimum == 0) return;
  int i = 0;
  while (i < n) {
    int used = 0;
    DtStringTree* element =
        createStringTreeRep(*array, at(data, count), size - count, used, offset + count, first, history);
    link(element);
    // One bad element fails the whole array here, while getArrayRepByCount keeps the elements
    // before it.
    if (used < 0) {
      count = -1;
      return;
    }
    // An element of no bytes moves nothing on: a terminated array would count it for ever.
    if (used == 0) break;
    count += used;
    i += type == DtArrayTerminated ? used : 1;
    if (type == DtArrayFixedBounds && count == size && i >= minimum) return;
    if (count >= size) break;
  }
  // A count read from the value has to be met exactly: a count of 5 with bytes for 3 elements
  // gives -1. A negative count ends here too, as the loop does not run and i stays 0.
  if (i != n && !(i < n && type == DtArrayFixedCount && i >= minimum)) count = -1;
}

void DtDatatypeManager::createVariantTreeRep(DtString const& datatype, void const* data, int size, int& count,
                                             DtStringTree* node, DtStringTree* context, unsigned offset,
                                             DtObjectHistory* history) {
  DtVariantDatatypeNode* variant = myTree ? myTree->getVariantDatatypeNode(datatype) : nullptr;
  if (!variant) return;
  // Decoded to text because the alternatives are told apart by enumerator name. The same text
  // becomes the value of the first child, so it shows even when the alternative cannot be read.
  DtString discriminant = getStringRep(*variant, data, size, count);
  DtStringTree* discriminantNode = newNode(variant->getDiscriminant(), variant->getDatatype(), offset, discriminant);
  node->setFirstChild(discriminantNode);
  // An undecodable discriminant, padding past the bytes there or an undecodable alternative end the record
  // with -1: going on would read before or past the data, and adding -1 to the count would report a failure
  // as a shorter success.
  if (count < 0) return;
  unsigned padding = implicitPadding(offset, datatype);
  if (padding > 0) count += static_cast<int>(padding);
  // The first alternative with a matching name is read and ends the method. If none matches, the
  // node keeps the discriminant as its only child and count does not go past it.
  for (DtAlternativeComponentNode* alternative : variant->components()) {
    if (alternative->getEnumerator() != discriminant) continue;
    if (count > size) {
      count = -1;
      return;
    }
    int used = 0;
    DtStringTree* piece =
        createStringTreeRep(*alternative, at(data, count), size - count, used, offset + count, context, history);
    discriminantNode->setNextSibling(piece);
    count = used < 0 ? -1 : count + used;
    return;
  }
}

void DtDatatypeManager::createDefinedTreeRep(DtString const& datatype, void const* data, int size, int& count,
                                             DtStringTree* node, DtStringTree*, unsigned, DtObjectHistory* history) {
  auto mapped = myRepMap.find(datatype);
  if (mapped == myRepMap.end()) return;
  auto rep = myReps.find(mapped->second);
  if (rep == myReps.end()) return;
  // Only a DtDefinedDatatypeRep can build a subtree. Any other kind of representation is shown in
  // hex, as one value without children.
  auto const* defined = dynamic_cast<DtDefinedDatatypeRep const*>(rep->second);
  DtString text;
  if (!defined) {
    getDefaultRep(data, size, count, text);
    node->setValue(text);
    return;
  }
  // The value must be all there before the representation reads it.
  safeStringRep(rep->second, data, size, count);
  // The string from the call above is thrown away: it is made for its count, which tells whether
  // the bytes are enough.
  if (count < 0) return;
  int used = 0;
  // A DtException from the representation ends here as a warning and -1, so one bad field does not
  // unwind the whole decoding. Other exceptions pass through.
  try {
    node->setValue(defined->stringRep(data, &used, history));
    node->setFirstChild(defined->createTreeRep(data, nullptr, history));
  } catch (DtException const& e) {
    DtWarn << "Representation " << defined->datatype() << " failed on the value: " << e.message() << "\n";
    count = -1;
    return;
  }
  // The length reported by the defined representation replaces the one found by the check.
  count = used;
}

// Elements are nested in brackets and siblings are set apart by the delimiter. A first field with
// elements 1 and 2 followed by a sibling field 3, with a comma, gives "1[2],3".
DtString DtDatatypeManager::convertStringTreeToString(DtStringTree* tree, DtString const& delimiter) {
  if (!tree) return DtString();
  auto delimiterFor = [&](DtStringTree const* node, DtString const& given) {
    DtDatatypeEnum kind = getDatatypeEnum(node->datatype());
    // Simple, enumerated and variant nodes have no delimiter of their own in the text and use the
    // one around them. Records and arrays look theirs up by datatype.
    if (kind == DtSimpleType || kind == DtEnumeratedType || kind == DtVariantType) return given;
    return getDelimiterMap(node->datatype(), nullptr);
  };
  // The element chain grows with the value, so it is walked in a loop: each element's value and
  // children, the next element in brackets, and then the element's siblings after the brackets close.
  std::vector<DtStringTree*> chain;
  std::vector<DtString> delimiters;
  DtString current = delimiter;
  for (DtStringTree* node = tree; node; node = node->nextElement()) {
    // The first element keeps the delimiter the caller chose. Each later one starts from the
    // delimiter of the element before it.
    if (!chain.empty()) current = delimiterFor(node, current);
    chain.push_back(node);
    delimiters.push_back(current);
  }
  std::string text;
  for (std::size_t k = 0; k < chain.size(); ++k) {
    text += chain[k]->value().c_str();
    // Recursion goes down into children, so its depth here follows the nesting of the datatype and
    // not the number of elements.
    if (chain[k]->firstChild()) text += convertStringTreeToString(chain[k]->firstChild(), delimiters[k]).c_str();
    if (k + 1 < chain.size()) text += "[";
  }
  // Runs backwards to close the brackets from the inside out: three elements a, b, c give
  // "a[b[c]]". The test before the decrement stops at 0 without the unsigned index wrapping round.
  for (std::size_t k = chain.size(); k-- > 0;) {
    if (DtStringTree* sibling = chain[k]->nextSibling()) {
      text += delimiters[k].c_str();
      text += convertStringTreeToString(sibling, delimiterFor(sibling, delimiters[k])).c_str();
    }
    // The first element was opened without a bracket, so its siblings follow outside all the
    // brackets and nothing is closed for it.
    if (k > 0) text += "]";
  }
  return DtString(text);
}

}  // namespace QORRti
