#pragma once

#include <QOR/qzutil/qzPrint.h>

#include <climits>
#include <list>

class DtRtiMsg;
class DtNetMsgHeader;

// Types of the items of a message's metadata trailer. 6, 7 and 13 to 15 are latency-test stamps that never
// travel; the rest of 0 to 511 is unused.
enum DtMetadataTypes_e {
  DtMetadataNull = 0,
  DtMetadataDestinationList = 1,
  DtMetadataTransportType = 2,
  DtMetadataMcastAddr = 3,
  DtMetadataForwarderGroupId = 4,
  DtMetadataTestId = 5,
  DtMetadataSendInteraction = 6,
  DtMetadataNetworkSend = 7,
  DtMetadataNetworkReceive = 8,
  DtMetadataAsyncQueue = 9,
  DtMetadataReceiveInteraction = 10,
  DtMetadataReplySend = 11,
  DtMetadataReplyNetworkSend = 12,
  DtMetadataReplyNetworkReceive = 13,
  DtMetadataReplyAsyncQueue = 14,
  DtMetadataReplyReceive = 15,
  DtMetadataFederateHostInformation = 16,
  // The type field has 9 bits.
  DtMetadataLastType = 511
};

// The 4-byte header behind every item: control word, then size word. Laid over image bytes at any offset,
// so it has no alignment of its own; the words are as stored (network order in an image) until converted.
struct __attribute__((packed)) DtMetadataHeader_s {
  unsigned short myControl;
  unsigned short mySize;

  // Bit fields of a header converted to host order.
  unsigned int type() const { return myControl & 0x1FFu; }
  bool hasLength() const { return myControl & 0x200u; }
  unsigned int alignmentClass() const { return (myControl >> 10) & 0xFu; }
  bool copy() const { return myControl & 0x4000u; }
  bool more() const { return myControl & 0x8000u; }
  unsigned int payloadLength() const { return mySize & 0x7FFu; }
  unsigned int oddByte() const { return (mySize >> 11) & 1u; }
  unsigned int padding() const { return (mySize >> 12) & 0xFu; }
};
static_assert(sizeof(DtMetadataHeader_s) == 4 && alignof(DtMetadataHeader_s) == 1, "an item header is 4 loose bytes");

// A view of the items of one type in one message's trailer. Items follow the body, oldest first, and are
// found by walking back from the end of the image, so the body never moves and unknown items are skipped.
// Every walk stays inside the image: bytes from the network may describe items that do not fit.
class DtRtiMetadata {
 public:
  // No bound on raw images beyond the total length their header states.
  static unsigned long const theUnbounded = ULONG_MAX;

  // Read-only view over raw bytes; `available` is how many bytes are really there. An image whose header
  // states more bytes than that has no trailer.
  DtRtiMetadata(char* image, DtMetadataTypes_e type, unsigned long available = theUnbounded);
  // View that can also add items to the message.
  DtRtiMetadata(DtRtiMsg* msg, DtMetadataTypes_e type);
  virtual ~DtRtiMetadata();
  DtRtiMetadata(DtRtiMetadata const&) = delete;
  DtRtiMetadata& operator=(DtRtiMetadata const&) = delete;

  virtual bool locate(void** payload, unsigned& length) const;
  virtual bool nullify();
  virtual int remove();
  virtual int purge();
  virtual bool isCopyEnabled() const;
  virtual void setCopyEnable(bool on);
  virtual bool setLengthAsValue(unsigned value);
  virtual bool getLengthAsValue(unsigned& value) const;
  virtual void print(QORRti::DtOutputStream& out);
  virtual DtNetMsgHeader* netMessageHeader();
  virtual DtMetadataHeader_s* getFirstHeader() const;
  virtual DtMetadataHeader_s* getHeaderByType() const;
  virtual unsigned compactMetadata(char* gapStart, std::list<DtMetadataHeader_s*>& items, bool clearMore);

  // Lookups on raw bytes. The forms without `available` trust the total length at offset 0.
  static DtMetadataHeader_s* getFirstHeader(char const* image);
  static DtMetadataHeader_s* getFirstHeader(char const* image, unsigned long available);
  // The next older item's header, or null after the oldest or where it would leave the image.
  static DtMetadataHeader_s* getNextHeader(char const* image, DtMetadataHeader_s const* header);
  static DtMetadataHeader_s* getHeaderByType(char const* image, DtMetadataTypes_e type);
  static DtMetadataHeader_s* getHeaderByType(char const* image, unsigned long available, DtMetadataTypes_e type);
  static bool typeIsPresent(char const* image, DtMetadataTypes_e type);
  static bool typeIsPresent(char const* image, unsigned long available, DtMetadataTypes_e type);
  static bool locate(char const* image, DtMetadataTypes_e type, void** payload, unsigned& length);
  static bool locate(char const* image, unsigned long available, DtMetadataTypes_e type, void** payload,
                     unsigned& length);
  static unsigned metadataSize(DtMetadataHeader_s& header);
  static unsigned metadataPayloadSize(DtMetadataHeader_s& header);
  static void transmogrifyHeader(DtMetadataHeader_s& from, DtMetadataHeader_s& to);
  static void reverseTransmogrifyHeader(DtMetadataHeader_s& from, DtMetadataHeader_s& to);
  static unsigned metadataMaxSize() { return theMaxMetadataBufferSize; }

  static unsigned int const theMaxMetadataBufferSize = 2048;
  // The size word holds 11 bits of payload length.
  static unsigned int const theMaxPayloadSize = 2047;

 protected:
  // Refreshes the image from the message, which may have grown or moved since the last operation.
  void refresh() const;
  // The payload of this view's item for writing, adding the item with `length` bytes when there is none.
  // Null when an existing item has another payload length, or when the item cannot be added (the warning
  // is written then, unless it is null).
  char* payloadForWrite(unsigned length, char const* warning);
  // The payload of this view's item, or null when there is none or it is a value item.
  char* payloadOf(unsigned& length) const;
  // The payload of this view's item when it has exactly `size` bytes, else null.
  char* payloadOfSize(unsigned size) const {
    unsigned length = 0;
    char* payload = payloadOf(length);
    return payload && length == size ? payload : nullptr;
  }
  // Adds an item of this view's type; the payload start, or null without a message.
  char* addItem(unsigned length, unsigned alignmentClass);
  static void writeHeaderAt(char* where, DtMetadataHeader_s const& host);
  static DtMetadataHeader_s readHeader(char const* where);
  // Plans (and with `apply` performs) the moves of compactMetadata; false, with nothing changed, when an
  // item would have to move up, which only a damaged trailer asks for.
  // Rewrites the control word of this view's item; false when there is none.
  bool rewriteControl(unsigned clear, unsigned set);
  // Moves the items above the gap down and shortens image and message; the bytes removed, 0 (nothing
  // changed) when the trailer cannot be compacted.
  int closeGap(char* gap, std::list<DtMetadataHeader_s*>& items, bool clearMore, unsigned newLength);
  // `limit`: the image end before the operation, which the new length may not pass.
  bool compact(char* gapStart, std::list<DtMetadataHeader_s*>& items, bool clearMore, bool apply, unsigned& length,
               unsigned limit);

  DtRtiMsg* myMsg;
  mutable char* myMsgAddr;
  mutable unsigned myMsgLen;
  char* myStartAddr;
  unsigned mySize;
  bool myCopyEnabled;
  DtMetadataTypes_e const myMetaDataType;
  unsigned myPayloadAlignment;
};
