#pragma once

// Parameters of a template message: its body as a chain of named scalars and arrays, each starting where
// the previous one ends. Positions are worked out by walking the chain back to the header, so an array can
// grow or shrink in place and every later parameter moves with it. Offsets are counted in 64 bits from the
// message start; a reader never reads past the message (limitOffset).

#include <QOR/qzutil/qzBaseMsg.h>
#include <QOR/qzutil/qzNetTypes.h>
#include <QOR/qzutil/qzPrint.h>

#include <cassert>
#include <cstring>
#include <vector>

// Last argument of the array setters: 1 sizes the array to the values first, anything else writes in place.
enum DtResizeArrayFlag { DtNoResize = 0, DtResizeArray = 1 };

class DtRtiBaseMsgParam {
 public:
  explicit DtRtiBaseMsgParam(char const* name) : myPrev(nullptr), myBoundary(0), myName(name) {}
  virtual ~DtRtiBaseMsgParam() = default;
  DtRtiBaseMsgParam(DtRtiBaseMsgParam const&) = delete;
  DtRtiBaseMsgParam& operator=(DtRtiBaseMsgParam const&) = delete;

  virtual unsigned long endOffset() const = 0;
  virtual unsigned int minSize() const = 0;
  virtual void print() const = 0;
  virtual char const* name() const { return myName; }
  virtual void setOctetBoundary(unsigned int previous) = 0;
  virtual unsigned int elementSize() const = 0;

  // Where the message starts, and how many bytes it has: the header parameter knows.
  virtual char* messageStart() const { return myPrev ? myPrev->messageStart() : nullptr; }
  virtual unsigned long limitOffset() const { return myPrev ? myPrev->limitOffset() : 0; }

  unsigned long beginOffset() const { return myPrev ? myPrev->endOffset() : 0; }
  char* beginPtr() const { return messageStart() + beginOffset(); }
  char* endPtr() const { return messageStart() + endOffset(); }
  void setPrevParam(DtRtiBaseMsgParam* prev) {
    myPrev = prev;
    setOctetBoundary(prev->octetBoundary());
  }
  unsigned int octetBoundary() const { return myBoundary; }

 protected:
  // Whether count bytes at the offset lie inside the message.
  bool inside(unsigned long offset, unsigned long count) const {
    unsigned long limit = limitOffset();
    return offset <= limit && count <= limit - offset;
  }

  DtRtiBaseMsgParam* myPrev;
  unsigned int myBoundary;
  char const* myName;
};

// The first link of every chain: the 24-byte header of the message.
class DtNetMsgHeaderParam : public DtRtiBaseMsgParam {
 public:
  explicit DtNetMsgHeaderParam(QORRti::DtBaseMsg const* msg) : DtRtiBaseMsgParam(headerName()), myMsg(msg) {}
  static char const* headerName() { return "Header"; }
  unsigned long endOffset() const override { return 24; }
  unsigned int minSize() const override { return 24; }
  void print() const override {}
  void setOctetBoundary(unsigned int) override { myBoundary = 24 % 8; }
  unsigned int elementSize() const override { return 24; }
  char* messageStart() const override { return reinterpret_cast<char*>(myMsg->netRep()); }
  unsigned long limitOffset() const override {
    return myMsg->netRep() ? static_cast<unsigned long>(myMsg->length()) : 0;
  }

 private:
  QORRti::DtBaseMsg const* myMsg;
};

// One scalar stored as its wire type.
template <class ParamType, class NetParamType>
class DtRtiMsgParam : public DtRtiBaseMsgParam {
 public:
  explicit DtRtiMsgParam(char const* name) : DtRtiBaseMsgParam(name) {}
  char* paramPtr() const { return beginPtr(); }
  unsigned long endOffset() const override { return beginOffset() + sizeof(NetParamType); }
  unsigned int minSize() const override { return sizeof(NetParamType); }
  unsigned int elementSize() const override { return sizeof(NetParamType); }
  void setParam(ParamType value) {
    if (!inside(beginOffset(), sizeof(NetParamType))) return;
    NetParamType wire(value);
    std::memcpy(paramPtr(), &wire, sizeof wire);
  }
  // 0 when the scalar lies beyond the message.
  ParamType param() const {
    if (!inside(beginOffset(), sizeof(NetParamType))) return ParamType();
    NetParamType wire;
    std::memcpy(&wire, paramPtr(), sizeof wire);
    return static_cast<ParamType>(wire);
  }
  void print() const override {
    QORRti::DtVerbose << name() << ": ";
    printValue(param());
    QORRti::DtVerbose << '\n';
  }
  void setOctetBoundary(unsigned int previous) override {
    assert((previous == 0 || (previous % minSize()) == 0) && "prevBoundary == 0 || (prevBoundary % minSize()) == 0");
    myBoundary = (previous + sizeof(NetParamType)) % 8;
  }

 private:
  static void printValue(unsigned char c) { QORRti::DtVerbose << static_cast<char>(c); }
  template <class T>
  static void printValue(T const& v) {
    QORRti::DtVerbose << v;
  }
};

// A scalar that counts the elements of one or more arrays.
template <class ParamType, class NetParamType>
class DtRtiArraySizeMsgParam : public DtRtiMsgParam<ParamType, NetParamType> {
 public:
  explicit DtRtiArraySizeMsgParam(char const* name) : DtRtiMsgParam<ParamType, NetParamType>(name) {}
  void registerArray(DtRtiBaseMsgParam* array) { myArrays.push_back(array); }
  char* firstArrayPtr() const { return myArrays.empty() ? nullptr : myArrays.front()->beginPtr(); }
  DtRtiBaseMsgParam* firstArray() const { return myArrays.empty() ? nullptr : myArrays.front(); }
  // The bytes count elements take in all the arrays counted here.
  unsigned long bytesNeeded(unsigned int count) const {
    unsigned long total = 0;
    for (DtRtiBaseMsgParam* a : myArrays) total += static_cast<unsigned long>(a->elementSize()) * count;
    return total;
  }
  bool hasArrays() const { return !myArrays.empty(); }

 private:
  std::vector<DtRtiBaseMsgParam*> myArrays;
};
