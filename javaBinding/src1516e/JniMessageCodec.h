#pragma once

// The byte forms in which every value crosses between a Java federate and the native side of the 1516-2010
// Java binding, through one direct byte buffer that both sides see. The Java side writes a call's arguments
// from the start of its ambassador's buffer; the native reads them with a JniMessageFactory and writes the
// results back from the start with its JniMessageEncoder. Callbacks go the other way through the federate
// ambassador's own buffer.
//
// Counts, lengths and scalars are native order. Handles that the native side writes are in their own
// encoding (network order) and handles it reads are native order, but for federate handles, which go the
// other way round; message retraction handles are network order both ways. Strings cross as UTF-16 code
// units (a count of units, then two bytes each, native order), so that no character is narrowed: cut to one
// byte, a name beyond Latin-1 would reach the other side as another name.
//
// Bounds: an item of n bytes at offset p of a buffer of N bytes is read or written only when p + n < N. A
// refused item moves no cursor: a refused read yields the item's default value, a refused write is dropped,
// and in both cases refused() answers true until the next rewind. The readers never fail a call: a cut-short or
// malformed message (a negative count, a length past the buffer) reads as those defaults and the service judges
// them. Only an enumeration's number that no service could be given is marked (refusedEnumeration()).

#include <RTI/Enums.h>
#include <RTI/Handle.h>
#include <RTI/RangeBounds.h>
#include <RTI/Typedefs.h>
#include <RTI/VariableLengthData.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "jrtiByteCursor.h"
#include "jrtiCodecDeclarations.h"

class __attribute__((visibility("default"))) JniMessageEncoder : public JrtiByteWriter {
 public:
  using JrtiByteWriter::JrtiByteWriter;

  void writeString(std::wstring const& text);
  void writeStringSet(std::set<std::wstring> const& texts);
  QOR_JRTI_ENCODER_VALUES(rti1516e)
  void writeFederateHandleSet(rti1516e::FederateHandleSet const& handles);
  void writeFederationExecutionInformationVector(rti1516e::FederationExecutionInformationVector const& infos);
  void writeFederateRestoreStatusVector(rti1516e::FederateRestoreStatusVector const& statuses);
  void writeSupplementalReflectInfo(rti1516e::SupplementalReflectInfo const& info);
  void writeSupplementalReceiveInfo(rti1516e::SupplementalReceiveInfo const& info);
  void writeSupplementalRemoveInfo(rti1516e::SupplementalRemoveInfo const& info);

 private:
  void writeNetworkU32(std::uint32_t value);
  template <class Handle>
  void writeEncoded(Handle const& handle);
};

namespace rti1516e {
class RTIambassador;
}

class __attribute__((visibility("default"))) JniMessageFactory
    : public JrtiCallReader<rti1516e::RTIambassador, JniMessageEncoder> {
 public:
  using JrtiCallReader::JrtiCallReader;

  // Also forgets the refused enumeration.
  void rewind();

  // Appends the characters read.
  void readWString(std::wstring& text);
  void readWStringSet(std::set<std::wstring>& texts);
  void readWStringVector(std::vector<std::wstring>& texts);
  QOR_JRTI_FACTORY_VALUES(rti1516e)

  // The first enumeration of the message whose number was refused, and that number: a service that
  // declares an exception for such a value raises that, any other native RTIinternalError.
  enum class Enumeration { none, order, transportation, resign, service };
  Enumeration refusedEnumeration() const { return myRefusedEnumeration; }
  int refusedValue() const { return myRefusedValue; }
  // The service group of normalizeServiceGroup, which crosses as its int.
  rti1516e::ServiceGroup readServiceGroup();

 private:
  void refuseValue(Enumeration enumeration, int value);
  // A value of the enumeration between first and last; another is refused, and first given.
  int readEnumerator(Enumeration enumeration, int first, int last);
  std::uint32_t readNetworkU32();

  Enumeration myRefusedEnumeration = Enumeration::none;
  int myRefusedValue = 0;
};
