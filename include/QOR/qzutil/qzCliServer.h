#pragma once

namespace QORRti {

// Opaque type of caller-owned storage that a message may work on in place of a buffer of its own.
class DtBufferPlaceHolder;

// The byte buffer under every network message: the message exactly as it travels, in storage the message
// owns (malloc'd to the exact size, grown as needed, never shrunk), in storage embedded in the deriving object
// (used while the bytes fit, then left for storage of its own) or in storage the caller lends. Deriving classes
// keep their header's size field in step through sizeChanged.
class DtBaseMsg {
 public:
  DtBaseMsg()
      : myNetRep(nullptr),
        myInternalBuffer(nullptr),
        myInternalBufferSize(0),
        myLength(0),
        mySize(0),
        myInternalEmbedded(false) {}
  // A copy of the other message's bytes: into the holder when one is given, else into an own buffer.
  DtBaseMsg(DtBaseMsg const& other, DtBufferPlaceHolder* holder = nullptr);
  // Own buffer: copies the bytes. Lent storage: from then on works on the source's bytes in place.
  DtBaseMsg& operator=(DtBaseMsg const& other);
  virtual ~DtBaseMsg() { releaseInternal(); }

  virtual DtBufferPlaceHolder* netRep() const { return myNetRep; }
  virtual int length() const;
  // Sets the length (new bytes zeroed) and reports the new size.
  virtual void changeSize(int newSize);
  // Sets the length only; the size last reported stays.
  virtual void changeBufferSize(int newLength);
  // Opens a zero-filled gap of count bytes at the offset.
  virtual void insertBytes(int offset, int count);
  virtual void insertBytes(void* position, int count);
  // Removes count bytes at the offset.
  virtual void deleteBytes(int offset, int count);
  virtual void deleteBytes(void* position, int count);
  // Zeroes the bytes in use.
  virtual void clearAll();
  // The own buffer with room for at least size bytes; its contents are not kept when it grows.
  virtual DtBufferPlaceHolder* newInternalBuffer(int size);
  virtual void sizeChanged(int newSize) = 0;

  // size zero bytes, in the holder when one is given, else in the own buffer.
  void initMsg(int size, DtBufferPlaceHolder* holder = nullptr);
  // size bytes copied from bytes (not copied when bytes already is the chosen buffer). Received bytes wrapped in
  // place are answered inline: every received message is made so (issue 110).
  void initMsg(void const* bytes, int size, DtBufferPlaceHolder* holder = nullptr) {
    if (holder && bytes == holder && size >= 0) {
      myNetRep = holder;
      myLength = size;
      mySize = size;
      return;
    }
    initMsgFrom(bytes, size, holder);
  }

 protected:
  // Makes storage of the deriving object the own buffer, before any other is taken: it is never released.
  // Updates and interactions keep their bytes inside their pooled object this way, as issue 33 asked (message
  // objects and buffers reused per thread, a message build within three times a memcpy of its bytes).
  void useEmbeddedBuffer(DtBufferPlaceHolder* storage, int capacity) {
    if (myInternalBuffer || !storage || capacity <= 0) return;
    myInternalBuffer = storage;
    myInternalBufferSize = capacity;
    myInternalEmbedded = true;
  }
  // Sets the length to size for a writer that fills every byte itself: nothing is zeroed or copied and
  // sizeChanged is not called (the message build of issue 33, which writes the header's size itself). Lent storage
  // stays in use (the lender provides the room); else the own buffer, replaced by a larger one when it is too small.
  char* layOutUncleared(int size) {
    if (!myNetRep || myNetRep == myInternalBuffer) {
      if (!myInternalBuffer || size > myInternalBufferSize || size < 0) growForLayOut(size);
      myNetRep = myInternalBuffer;
    }
    myLength = size;
    mySize = size;
    return reinterpret_cast<char*>(myNetRep);
  }

  DtBufferPlaceHolder* myNetRep;
  DtBufferPlaceHolder* myInternalBuffer;
  int myInternalBufferSize;
  int myLength;
  int mySize;
  bool myInternalEmbedded;

 private:
  int offsetOf(void const* position) const;
  void releaseInternal() {
    if (myInternalBuffer && !myInternalEmbedded) releaseOwnBuffer();
  }
  void releaseOwnBuffer();
  void growForLayOut(int size);
  // initMsg with bytes to copy, or with bytes refused.
  void initMsgFrom(void const* bytes, int size, DtBufferPlaceHolder* holder);
};

}  // namespace QORRti
