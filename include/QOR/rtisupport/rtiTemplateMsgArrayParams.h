/*
 * Reads and writes a run of fixed-size wire elements in place in a message. The element count
 * lives in a separate size parameter, so the array's end, and with it the start of every later
 * parameter, is recomputed from that count on each call. Writers need the count set beforehand,
 * while all reads go through one bounds computation that trims the count to the bytes present.
 */
#pragma once

#include <QOR/rtisupport/rtiTemplateMsgParams.h>

#include <deque>
#include <list>
#include <set>
#include <vector>

// An array of wire values counted by a size parameter. Readers take at most the elements that lie inside
// the message.
template <class ParamType, class ConvParamType, class NetParamType, class AllocatedMsgParamType>
class DtRtiArrayMsgParam : public DtRtiBaseMsgParam {
 public:
  DtRtiArrayMsgParam(char const* name, AllocatedMsgParamType* size)
      : DtRtiBaseMsgParam(name), mySize(size), myWritten(0), myCursor(0) {
    // The size parameter keeps this pointer to total the bytes its arrays need, so neither object
    // may be used after the other is gone.
    size->registerArray(this);
  }
  unsigned int numItems() const { return static_cast<unsigned int>(mySize->param()); }
  // Moves no bytes: later parameters simply resolve to new offsets, so set the count before
  // writing them.
  void setNumItems(unsigned int count) { mySize->setParam(count); }
  char* paramPtr() const { return beginPtr(); }
  unsigned long endOffset() const override {
    return beginOffset() + static_cast<unsigned long>(numItems()) * sizeof(NetParamType);
  }
  unsigned int minSize() const override { return 0; }
  unsigned int elementSize() const override { return sizeof(NetParamType); }

  template <class Container>
  bool setParams(Container const& values) {
    // Rejects the whole write before touching the message. Fewer values than the count are
    // accepted, and the remaining elements keep their old bytes.
    if (values.size() > numItems() || !inside(beginOffset(), values.size() * sizeof(NetParamType))) return false;
    char* p = paramPtr();
    for (auto const& v : values) {
      NetParamType wire(static_cast<ConvParamType>(v));
      std::memcpy(p, &wire, sizeof wire);
      p += sizeof wire;
    }
    myWritten = static_cast<unsigned int>(values.size());
    return true;
  }
  bool setParams(ParamType const* values, unsigned int count) {
    return setParams(std::vector<ParamType>(values, values + count));
  }
  void getParams(std::vector<ParamType>& out) const {
    read([&out](ParamType v) { out.push_back(v); });
  }
  void getParams(std::list<ParamType>& out) const {
    read([&out](ParamType v) { out.push_back(v); });
  }
  void getParams(std::deque<ParamType>& out) const {
    read([&out](ParamType v) { out.push_back(v); });
  }
  // Duplicates collapse, so the set may end up smaller than the count.
  void getParams(std::set<ParamType>& out) const {
    read([&out](ParamType v) { out.insert(v); });
  }
  // The caller's buffer must have room for numItems() elements.
  unsigned int getParams(ParamType* out) const {
    unsigned int n = 0;
    read([&](ParamType v) { out[n++] = v; });
    return n;
  }
  bool getFirstParam(ParamType& value) const {
    myCursor = 0;
    return getNextParam(value);
  }
  bool getNextParam(ParamType& value) const {
    if (myCursor >= available()) return false;
    value = at(myCursor++);
    return true;
  }
  void print() const override {
    QORRti::DtVerbose << name() << ": \n";
    unsigned int n = available();
    if (n == 0) QORRti::DtVerbose << "   Empty\n";
    for (unsigned int i = 0; i < n; ++i) QORRti::DtVerbose << "   " << at(i) << '\n';
  }
  void setOctetBoundary(unsigned int previous) override {
    assert((previous == 0 || (previous % sizeof(NetParamType)) == 0) &&
           "prevBoundary == 0 || (prevBoundary % sizeof(NetParamType)) == 0");
    (void)previous;
    // The same for every count and element size, as the count can change after linking. A scalar
    // of 8 bytes linked next would fail its assert (4 % 8 is 4).
    myBoundary = 4;
  }

 private:
  // The elements that lie inside the message (all of them in a sound one).
  unsigned int available() const {
    unsigned long begin = beginOffset(), limit = limitOffset();
    // With begin 32, limit 50 and 4-byte elements, room is 18 / 4 = 4, so a count of 10 yields 4.
    // The comparison keeps the unsigned subtraction from wrapping.
    unsigned long room = begin < limit ? (limit - begin) / sizeof(NetParamType) : 0;
    return numItems() < room ? numItems() : static_cast<unsigned int>(room);
  }
  ParamType at(unsigned int i) const {
    NetParamType wire;
    // Copied out because the address may not be aligned for the type; callers keep i below
    // available().
    std::memcpy(&wire, paramPtr() + static_cast<unsigned long>(i) * sizeof(NetParamType), sizeof wire);
    return static_cast<ParamType>(static_cast<ConvParamType>(wire));
  }
  template <class Fn>
  void read(Fn fn) const {
    unsigned int n = available();
    for (unsigned int i = 0; i < n; ++i) fn(at(i));
  }

  AllocatedMsgParamType* mySize;
  unsigned int myWritten;
  mutable unsigned int myCursor;
};
