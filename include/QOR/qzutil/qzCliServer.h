#pragma once

namespace QORRti {

// Opaque type of caller-owned storage that a message may work on in place of a buffer of its own.
class DtBufferPlaceHolder;

// The byte buffer under every network message: the message exactly as it travels, in storage the message
// owns (pooled, grown as needed, never shrunk) or in storage the caller lends. Deriving classes keep their
// header's size field in step through sizeChanged.
class DtBaseMsg {
 public:
  DtBaseMsg();
  // A copy of the other message's bytes: into the holder when one is given, else into an own buffer.
  DtBaseMsg(DtBaseMsg const& other, DtBufferPlaceHolder* holder = nullptr);
  // Own buffer: copies the bytes. Lent storage: from then on works on the source's bytes in place.
  DtBaseMsg& operator=(DtBaseMsg const& other);
  virtual ~DtBaseMsg();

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
  // size bytes copied from bytes (not copied when bytes already is the chosen buffer).
  void initMsg(void const* bytes, int size, DtBufferPlaceHolder* holder = nullptr);

 protected:
  DtBufferPlaceHolder* myNetRep;
  DtBufferPlaceHolder* myInternalBuffer;
  int myInternalBufferSize;
  int myLength;
  int mySize;

 private:
  int offsetOf(void const* position) const;
};

}  // namespace QORRti
