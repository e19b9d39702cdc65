/*
 * Reads and edits a parameter map it does not own, translating between engine handles, positions
 * and the map's own keys. A position counts steps from the start of the map, so it follows key
 * order and shifts when an earlier entry is added or erased. Lookups by position end in an
 * iterator, and the end iterator marks a position out of range. During static initialization the
 * code also gives the interaction messages a function that prints their parameters through this
 * class.
 */
#include "pHandValSet.h"

#include <QOR/qzutil/qzHashKey.h>
#include <QOR/qzutil/qzPrint.h>

#include <cstring>
#include <iterator>
#include <string>

#include "handleHelper.h"
#include "interactionClassInfo.h"
#include "valueMsgs.h"

// A set copies this value when it is built, so changing the default later leaves existing sets on
// their channel.
unsigned long DtPhvps::theDefaultChannel = 0;

DtPhvps::DtPhvps(Map* parameters)
    : myChannel(theDefaultChannel), myParameters(parameters), myTransportType(0), myOrderType(0) {
  if (!myParameters)
    QORRti::DtWarn << "DtPhvps(ParameterHandleValueMap* phvpm) constructor initialized with NULL pointer!\n"
                      "Any use of this instance will result in abnormal behavior.";
}

DtPhvps::DtPhvps() : myChannel(theDefaultChannel), myParameters(nullptr), myTransportType(0), myOrderType(0) {
  QORRti::DtFatalError("DtPhvps() default constructor prohibited\n");
}

DtPhvps::~DtPhvps() = default;

unsigned int DtPhvps::size() const { return static_cast<unsigned int>(myParameters->size()); }

DtPhvps::Map::const_iterator DtPhvps::getConstIterator(unsigned int position) const {
  Map const& map = *myParameters;
  auto it = map.begin();
  // A map has no random access, so each lookup walks from the beginning, and a loop over all
  // positions costs quadratic time. The end check stops a large position: with 3 entries, position
  // 7 yields end().
  for (unsigned int i = 0; i < position && it != map.end(); ++i) ++it;
  return it;
}

DtPhvps::Map::iterator DtPhvps::getIterator(unsigned int position) {
  auto it = myParameters->begin();
  for (unsigned int i = 0; i < position && it != myParameters->end(); ++i) ++it;
  return it;
}

unsigned long DtPhvps::getHandle(unsigned int position) const {
  auto it = getConstIterator(position);
  return it == myParameters->end() ? 0 : QORApi::makeParameterHandleImpl(it->first);
}

unsigned int DtPhvps::getValueLength(unsigned int position) const {
  auto it = getConstIterator(position);
  return it == myParameters->end() ? 0 : static_cast<unsigned int>(it->second.size());
}

void DtPhvps::getValue(unsigned int position, char* buffer, unsigned int& length) const {
  auto it = getConstIterator(position);
  if (it == myParameters->end()) return;
  length = static_cast<unsigned int>(it->second.size());
  // An empty value sets the length to 0 and skips the copy, as its data pointer may be null.
  if (length > 0) std::memcpy(buffer, it->second.data(), length);
}

char const* DtPhvps::getValuePointer(unsigned int position, unsigned int& length) const {
  auto it = getConstIterator(position);
  if (it == myParameters->end()) {
    length = 0;
    return nullptr;
  }
  length = static_cast<unsigned int>(it->second.size());
  // The pointer refers to the value held in the map, so it must not be used after that entry is
  // erased or replaced.
  return static_cast<char const*>(it->second.data());
}

void DtPhvps::add(unsigned long handle, void const* bytes, unsigned int length) {
  (*myParameters)[QORApi::makeParameterHandle(handle)].setData(bytes, length);
}

void DtPhvps::addPointer(unsigned long handle, void const* bytes, unsigned int length) {
  (*myParameters)[QORApi::makeParameterHandle(handle)].setDataPointer(const_cast<void*>(bytes), length);
}

void DtPhvps::remove(unsigned long handle) { myParameters->erase(QORApi::makeParameterHandle(handle)); }

void DtPhvps::moveFrom(DtPhvps& other, unsigned int& position) {
  auto it = other.getIterator(position);
  if (it == other.myParameters->end()) return;
  (*myParameters)[it->first].setData(it->second.data(), it->second.size());
  // Erased last, because the handle and bytes above are read through this iterator. With entries
  // A, B, C and position 1, B moves and position 1 then names C, so a caller's loop must not
  // advance after a move.
  other.myParameters->erase(it);
}

void DtPhvps::empty() { myParameters->clear(); }

void DtPhvps::print() const { print(nullptr); }

void DtPhvps::print(DtInteractionClassInfo const* interactionClass) const {
  // Below level 3 nothing is printed, level 3 gives handles and lengths, and level 4 adds the
  // bytes in hexadecimal.
  if (QORRti::DtNotifyLevel < 3) return;
  QORRti::DtVerbose("%-20s %lu\n", "NumValues:", static_cast<unsigned long>(size()));
  for (auto const& entry : *myParameters) {
    std::string const handleText = QORRti::DtToString(entry.first.toString());
    unsigned long const length = entry.second.size();
    if (interactionClass) {
      unsigned long const handle = QORApi::makeParameterHandleImpl(entry.first);
      // A handle the class does not know prints with an empty name.
      char const* name = interactionClass->paramByHandle(handle) ? interactionClass->paramName(handle).c_str() : "";
      QORRti::DtVerbose("(%s:%s, %lu) ", name, handleText.c_str(), length);
    } else {
      QORRti::DtVerbose("(%s, %lu) ", handleText.c_str(), length);
    }
    auto const* bytes = static_cast<unsigned char const*>(entry.second.data());
    if (QORRti::DtNotifyLevel < 4 || length == 0 || !bytes) continue;
    QORRti::DtVerbose("\n%05u:", 0u);
    for (unsigned long i = 0; i < length; ++i) {
      if (i % 4 == 0) QORRti::DtDebug << " ";
      QORRti::DtDebug("%02x", static_cast<unsigned>(bytes[i]));
      // A row holds 32 bytes, and a new offset is printed only when bytes remain. A value of 40
      // bytes gives rows 00000 and 00032.
      if ((i + 1) % 32 == 0) {
        if (i + 1 < length)
          QORRti::DtDebug("\n%05u:", static_cast<unsigned>(i + 1));
        else
          QORRti::DtDebug << "\n";
      }
    }
    // Ends a partly filled last row; a full one was ended inside the loop.
    if (length % 32 != 0) QORRti::DtDebug << "\n";
  }
  QORRti::DtVerbose << "\n";
}

namespace {
// The interaction messages print their parameters as this set prints them, decoded into a set that points into
// the message.
void printMessageParams(DtInteractionMsg const& message) {
  DtPhvps::Map map;
  DtPhvps values(&map);
  message.getParams(values, true, static_cast<DtInteractionClassInfo const*>(nullptr));
  values.print();
}
struct InstallMessageParamPrinter {
  InstallMessageParamPrinter() { DtInteractionMsg::setParamPrinter(printMessageParams); }
} const theMessageParamPrinter;
}  // namespace
