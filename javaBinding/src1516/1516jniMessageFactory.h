#pragma once

// The byte forms in which every value crosses between a Java federate of the 1516-2000 API and the natives of
// libjbind2000, through one direct byte buffer that both sides see. Java writes a call's arguments from the
// start of its ambassador's buffer; the native reads them with a JniMessageFactory and writes the results back
// from the start with its JniMessageEncoder. Callbacks go the other way through the federate ambassador's own
// buffer.
//
// Numbers are native order. Handles that the native side writes are in their own encoding (4 bytes, network
// order; a retraction handle 8 bytes); handles Java writes are 4 native-order bytes, a retraction handle 16
// (serial number, then federate handle, 8 native-order bytes each). A string is a count of characters, then one
// byte per character.
//
// Bounds: an item of n bytes at offset p of a buffer of N bytes is read or written only when p + n < N. A
// refused item moves no cursor: a refused read yields the item's default value, a refused write is dropped. The
// readers never fail: a cut-short or malformed message (a negative count, a length past the buffer) reads as
// those defaults and the service judges them. The one exception is a number that is no value of its
// enumeration type at all, which outsideItsType() reports until the next rewind.

#include <RTI/Enums.h>
#include <RTI/Handle.h>
#include <RTI/RangeBounds.h>
#include <RTI/Typedefs.h>
#include <RTI/VariableLengthData.h>

#include <set>
#include <string>

#include "jrtiByteCursor.h"
#include "jrtiCodecDeclarations.h"

class __attribute__((visibility("default"))) JniMessageEncoder : public JrtiByteWriter {
 public:
  using JrtiByteWriter::JrtiByteWriter;

  void writeString(std::wstring const& text);
  QOR_JRTI_ENCODER_VALUES(rti1516)
  void writeSynchronizationFailureReason(rti1516::SynchronizationFailureReason reason);
  void writeFederateHandleRestoreStatusPairVector(rti1516::FederateHandleRestoreStatusPairVector const& pairs);
};

namespace rti1516 {
class RTIambassador;
}

class __attribute__((visibility("default"))) JniMessageFactory
    : public JrtiCallReader<rti1516::RTIambassador, JniMessageEncoder> {
 public:
  using JrtiCallReader::JrtiCallReader;

  void rewind();
  // Whether an enumeration read since the rewind met a number beyond its type's range of values.
  bool outsideItsType() const { return myOutsideItsType; }

  // Appends the characters read, each byte sign-extended.
  void readWString(std::wstring& text);
  QOR_JRTI_FACTORY_VALUES(rti1516)
  rti1516::ServiceGroupIndicator readServiceGroupIndicator();

 private:
  unsigned long readHandleNumber();
  int readEnumerator(int last);

  bool myOutsideItsType = false;
};
