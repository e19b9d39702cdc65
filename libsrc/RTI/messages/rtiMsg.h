#pragma once

#include "lrcGeneration.h"

#include <QOR/qzutil/qzBaseMsg.h>
#include <QOR/qzutil/qzNetTypes.h>
#include <QOR/qzutil/qzPrint.h>
#include <QOR/qzutil/qzPrintUtil.h>
#include <QOR/qzutil/qzString.h>
#include <QOR/rtisupport/msgBundler.h>
#include <RTI/LogicalTime.h>
#include <RTI/LogicalTimeInterval.h>
#include <RTI/VariableLengthData.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <memory>

#include "rtiMsgKinds.h"

class DtLogicalTimeFactory;

// The protocol version every message of this build carries.
int const DtRtiMsgVersion = 15;
// Bytes a new message, and a caller lending storage for a message to be sent, keep free behind its length for
// the metadata trailer: the connection layer's largest, DtRtiMetadata::metadataMaxSize(), which this layer may not
// name (the connection layer checks that the two agree).
int const DtRtiMsgMetadataRoom = 2048;
int const DtRtiMsgHeaderSize = 24;
// The product version that speaks a protocol version, for notices and the header printer.
char const* DtRtiMsgVersionName(int version);

// The five header bytes that name a federation execution: a name of up to five bytes is the tag itself (its end
// included when it is shorter), a longer one gives its first three and last two bytes. Worked out once per name
// by whoever stamps or filters many messages.
struct DtFedExTag {
  DtFedExTag() = default;
  explicit DtFedExTag(QORRti::DtString const& name) : DtFedExTag(name.string(), name.length()) {}
  DtFedExTag(char const* name, int length);

  bool isEmpty() const { return myCount == 0; }
  // Whether the tag of a named header is this name's (never for no name). Every received message is filtered
  // here: the tag is compared as one word under the mask of the bytes that count, with no library call.
  bool matches(unsigned char const* headerTag) const {
    std::uint64_t tag = 0;
    std::memcpy(&tag, headerTag, sizeof myBytes);
    return myMask != 0 && ((tag ^ myWord) & myMask) == 0;
  }

  unsigned char myBytes[5] = {};
  // The bytes of a header's tag that must match: the name's end counts when it is shorter than the tag.
  unsigned int myCount = 0;
  // myBytes as matches loads a tag, and the mask of its first myCount bytes.
  std::uint64_t myWord = 0;
  std::uint64_t myMask = 0;
};

// The 24-byte header in front of every RTI message. Usable on raw received bytes (at least 24 of them).
class DtNetMsgHeader {
 public:
  enum { DtMetadataFlag = 0x01, DtTestMgrFlag = 0x04, DtBundledFlag = 0x08, DtCompressedFlag = 0x10 };

  DtNetMsgHeader() : myVersion(0), myFederate(0), mySequence(0u), myMetadataSize(0u) { myTotalSize = 0u; }

  unsigned long totalSize() const { return static_cast<unsigned int>(myTotalSize); }
  bool isForExec(QORRti::DtString const& name, unsigned short handle) const {
    return isForExec(DtFedExTag(name), handle);
  }
  // A handle tag matches the handle or 0, a named tag only the name: a handle alone never matches a named header.
  // Inline: the receive path asks it of every message.
  bool isForExec(DtFedExTag const& name, unsigned short handle) const {
    if (myKind == DtFomModuleRequestMsgKind) return true;
    if (myFedEx[0] == 0) {
      unsigned int tagHandle = *reinterpret_cast<QORRti::DtNetU32 const*>(myFedEx + 1);
      return tagHandle == 0 || tagHandle == handle;
    }
    return name.matches(myFedEx);
  }
  bool versionMatches(int version) const {
    return myMarker == 0xFF && static_cast<unsigned short>(myVersion) == version;
  }

  bool metadataInMessage() const { return myFlags & DtMetadataFlag; }
  void setMetadataInMessage(bool on) { setFlag(DtMetadataFlag, on); }
  bool isTestMgrMessage() const { return myFlags & DtTestMgrFlag; }
  void setIsTestMgrMessage(bool on) { setFlag(DtTestMgrFlag, on); }
  bool isBundled() const { return myFlags & DtBundledFlag; }
  void setIsBundled(bool on) { setFlag(DtBundledFlag, on); }
  bool isCompressed() const { return myFlags & DtCompressedFlag; }
  void setIsCompressed(bool on) { setFlag(DtCompressedFlag, on); }

  QORRti::DtNetU32 myTotalSize;
  unsigned char myMarker;
  unsigned char myKind;
  unsigned char myFlags;
  unsigned char myFedEx[5];
  QORRti::DtNetU16 myVersion;
  QORRti::DtNetU16 myFederate;
  QORRti::DtNetU32 mySequence;
  QORRti::DtNetU32 myMetadataSize;

 private:
  void setFlag(unsigned char bit, bool on) { myFlags = on ? (myFlags | bit) : (myFlags & ~bit); }
};
static_assert(sizeof(DtNetMsgHeader) == 24, "the RTI message header is 24 bytes");

// Where the message factory reads a received RTI message's kind: header byte 5.
inline unsigned char DtHeaderMsgKind(DtNetMsgHeader const& header) { return header.myKind; }

// Attribute line of a message printer: label, ": ", blanks to column 20, the value, a line end.
template <typename T>
void DtMsgPrintAttribute(char const* label, T const& value) {
  QORRti::DtPrintAndIndent(QORRti::DtVerbose, label, 20);
  QORRti::DtVerbose << value << '\n';
}

#if defined(QOR_LRC_13)
// HLA 1.3 tags are texts: the attribute line of a tag's bytes shows its text up to the NUL, "" for no tag.
void DtMsgPrintTextTag(char const* label, char const* bytes, std::size_t size);
#endif

// The base of every RTI protocol message: a growable byte buffer whose first 24 bytes are the header.
// The bytes are the message exactly as it travels; the members below never travel.
class DtRtiMsg : public QORRti::DtBaseMsg {
 public:
  // Inline, as the destructor: the pooled update and interaction messages are made for every update.
  DtRtiMsg()
      : myTransportType(0),
        myOrderType(0),
        myHasTime(false),
        myConstrained(false),
        myAllowedDuringSave(false),
        mySerialNumber(0),
        myServiceCallNumber(0),
        myTriggerMessageNumber(0) {}
  ~DtRtiMsg() override {}
  DtRtiMsg(DtRtiMsg const&) = delete;
  DtRtiMsg& operator=(DtRtiMsg const&) = delete;

  void sizeChanged(int newSize) override;

  virtual DtRtiMsg* clone(bool copyBytes) const = 0;
  virtual DtRtiMsg* cloneWithTransport(bool copyBytes) const;
  virtual DtNetMsgHeader* netHeader() const { return reinterpret_cast<DtNetMsgHeader*>(netRep()); }
  virtual int version() const;
  virtual bool isValidVersion() const;
  virtual void setFedEx(QORRti::DtString const& name);
  virtual void setFedEx(int handle);
  void setFedEx(DtFedExTag const& name) { std::memcpy(netHeader()->myFedEx, name.myBytes, sizeof name.myBytes); }
  virtual bool isForExec(QORRti::DtString const& name, int handle) const;
  virtual QORRti::DtString fedExName() const;
  virtual unsigned long fedExHandle() const;
  virtual void setFederateHandle(unsigned long handle);
  virtual unsigned long federateHandle() const;
  virtual void setSequenceNumber(unsigned long number);
  virtual unsigned long sequenceNumber() const;
  virtual void setServiceCallNumber(unsigned long number) { myServiceCallNumber = number; }
  virtual unsigned long serviceCallNumber() const { return myServiceCallNumber; }
  virtual void setTriggerMessageNumber(unsigned long number) { myTriggerMessageNumber = number; }
  virtual unsigned long triggerMessageNumber() const { return myTriggerMessageNumber; }
  virtual DtRtiMsgKind msgKind() const;
  virtual char const* kindString() const { return kindToString(msgKind()); }
  virtual bool isConstrained() const { return myConstrained; }
  virtual bool isAllowedDuringSave() const { return myAllowedDuringSave; }
  virtual void setTime(QORApi::LogicalTime const&) {}
  virtual QORApi::LogicalTime const* time(DtLogicalTimeFactory*) const { return nullptr; }
  virtual bool hasTime() const { return myHasTime; }
  virtual void setSerialNumber(unsigned long number) { mySerialNumber = number; }
  virtual unsigned long serialNumber() const { return mySerialNumber; }
  virtual void setTransportType(unsigned long type) { myTransportType = type; }
  virtual unsigned long transportType() const { return myTransportType; }
  virtual unsigned long orderType() const { return myOrderType; }
  virtual bool isMetadataPresent() const;
  virtual bool addMetadata(char** where, unsigned int size, unsigned int* alignment, unsigned int* oddByte);
  virtual void removeMetadata(unsigned int count);
  virtual void print(DtLogicalTimeFactory* factory) const;
  virtual void printHeader(DtLogicalTimeFactory* factory) const;
  virtual void printData(DtLogicalTimeFactory* factory) const;
  virtual void printTime(char const* label, QORApi::LogicalTime const* time) const;
  virtual void printInterval(char const* label, QORApi::LogicalTimeInterval const* interval) const;
  virtual int status() const { return 0; }
  virtual DtRtiMsgKind internalDtRtiMsgKind() const = 0;
  virtual void adjustBytes(int offset, int delta);
  virtual void adjustBytes(void* where, int delta);

  // Whether received bytes are a sound message of this class: every size, count and area lies inside the
  // message. A class that reads further structure (value blocks, lists) adds its own checks; the text
  // says what is wrong.
  virtual bool wellFormed(QORRti::DtString& why) const;

  bool isInteractionMsgType() const;
  bool isUpdateMsgType() const;

  static char const* kindToString(DtRtiMsgKind kind);

  // Raw-byte accessors for code that holds received bytes (at least 24 of them) and no message object.
  static DtNetMsgHeader* netHeader(void const* bytes) {
    return reinterpret_cast<DtNetMsgHeader*>(const_cast<void*>(bytes));
  }
  static unsigned long totalSize(void const* bytes) { return netHeader(bytes)->totalSize(); }
  static DtRtiMsgKind msgKind(void const* bytes) { return static_cast<DtRtiMsgKind>(netHeader(bytes)->myKind); }
  static unsigned int flags(void const* bytes) { return netHeader(bytes)->myFlags; }
  static int version(void const* bytes) { return static_cast<unsigned short>(netHeader(bytes)->myVersion); }
  static unsigned long fedExHandle(void const* bytes);
  static unsigned long federateHandle(void const* bytes) {
    return static_cast<unsigned short>(netHeader(bytes)->myFederate);
  }
  static unsigned long sequenceNumber(void const* bytes) {
    return static_cast<unsigned int>(netHeader(bytes)->mySequence);
  }
  static unsigned long metadataSize(void const* bytes) {
    return static_cast<unsigned int>(netHeader(bytes)->myMetadataSize);
  }
  static char const* kindString(void const* bytes) { return kindToString(msgKind(bytes)); }

  // Process-wide switches, set while the connection manager initialises and only read afterwards.
  static void setUse32BitsForValueSize(bool on) { theUse32BitsForValueSize = on; }
  static bool use32BitsForValueSize() { return theUse32BitsForValueSize; }
  static void setSmartForwardingEnabled(bool on) { theSmartForwardingEnabled = on; }
  static bool smartForwardingEnabled() { return theSmartForwardingEnabled; }
  static void setDefaultRegionSet(unsigned long handle) { theDefaultRegionSetHandle = handle; }
  static unsigned long defaultRegionSet() { return theDefaultRegionSetHandle; }
  // Prints a message's destination list to the debug stream when it holds a destination; the metadata
  // belongs to the connection layer, which installs it.
  typedef void (*DestinationsPrinter)(DtRtiMsg const& msg);
  static void setDestinationsPrinter(DestinationsPrinter printer) { theDestinationsPrinter = printer; }
  static QORApi::VariableLengthData const theDefaultTag;

  char* bytes() const { return reinterpret_cast<char*>(netRep()); }

 protected:
  void initDtRtiMsg(int size, DtRtiMsgKind kind, QORRti::DtBufferPlaceHolder* holder);
  // Inline: every received message is made through them (issue 110).
  void initDtRtiMsg(DtNetMsgHeader const* header, QORRti::DtBufferPlaceHolder* holder) {
    initDtRtiMsg(header, static_cast<int>(header->totalSize()), holder);
  }
  void initDtRtiMsg(void const* bytes, int size, QORRti::DtBufferPlaceHolder* holder) { initMsg(bytes, size, holder); }
  // A derived message class replaces the kind its base wrote.
  void setKindByte(DtRtiMsgKind kind);
  // Grows a field at the offset from the old to the new size by zero bytes inserted at its old end, or
  // shrinks it by the bytes between its new and its old end; the later bytes move with it.
  void resizeRange(unsigned long offset, unsigned long oldSize, unsigned long newSize);
  void setConstrained(bool on) { myConstrained = on; }
  void setAllowedDuringSave(bool on) { myAllowedDuringSave = on; }
  void setHasTime(bool on) { myHasTime = on; }
  void setOrderTypeMember(unsigned long type) { myOrderType = type; }

  unsigned long myTransportType;
  unsigned long myOrderType;
  mutable std::unique_ptr<QORApi::LogicalTime> myTime;
  bool myHasTime;
  bool myConstrained;
  bool myAllowedDuringSave;
  unsigned long mySerialNumber;
  unsigned long myServiceCallNumber;
  unsigned long myTriggerMessageNumber;

  // Ambassadors of one process may set them at once, from their own threads.
  static std::atomic<bool> theUse32BitsForValueSize;
  static std::atomic<bool> theSmartForwardingEnabled;
  static std::atomic<unsigned long> theDefaultRegionSetHandle;
  static std::atomic<DestinationsPrinter> theDestinationsPrinter;
};

// The RTI framing for the message sockets: sizes, flags, header, body and trailer found in raw bytes.
// Every answer checks the byte count it is given.
class DtRtiMsgHeaderReader : public DtMsgHeaderReader {
 public:
  bool isBundled(char const* msg, unsigned long length) const override;
  void setBundled(char* msg, unsigned long length, bool flag) const override;
  bool isCompressed(char const* msg, unsigned long length) const override;
  void setCompressed(char* msg, unsigned long length, bool flag) const override;
  bool hasMetadata(char const* msg, unsigned long length) const override;
  bool getMessageHeader(char* msg, unsigned long length, char** header, unsigned long& headerLength) const override;
  bool getMessageBody(char* msg, unsigned long length, char** body, unsigned long& bodyLength) const override;
  bool getMessageTrailer(char* msg, unsigned long length, char** trailer, unsigned long& trailerLength) const override;
  unsigned long messageSize(char const* msg, unsigned long length) const override;
  void setMessageSize(char* msg, unsigned long length, unsigned long size) const override;
  unsigned long bytesForSize() const override { return theBytesForSize; }

 private:
  static unsigned long const theBytesForSize = 4;
  static unsigned long const theHeaderSize = 24;
};
