#pragma once

// Parameter-based assistant messages: after the 16-byte header, a chain of typed parameters built once in the
// constructor (scalars, u16 counts, arrays counted by them, texts and name lists counted in bytes). Every position
// is found by walking the chain, so a received message is read at the sender's positions; wellFormed checks that
// every parameter, at the counts the bytes give, lies before the trailer.

#include <QOR/assistant/assistantMsg.h>
#include <QOR/qzutil/qzExceptions.h>
#include <QOR/qzutil/qzPrint.h>
#include <QOR/rtisupport/rtiTemplateMsgArrayParams.h>
#include <QOR/rtisupport/rtiTemplateMsgParams.h>

#include <cstring>
#include <memory>
#include <type_traits>
#include <vector>

// The first link of every chain: the 16-byte header. Its message bounds every read of the chain.
class DtNetAssistantMsgHeaderParam : public DtRtiBaseMsgParam {
 public:
  explicit DtNetAssistantMsgHeaderParam(DtAssistantMsg const* msg) : DtRtiBaseMsgParam(headerName()), myMsg(msg) {}
  static char const* headerName() { return "Header"; }
  unsigned long endOffset() const override { return DtAssistantHeaderSize; }
  unsigned int minSize() const override { return DtAssistantHeaderSize; }
  void print() const override {}
  void setOctetBoundary(unsigned int) override { myBoundary = 0; }
  unsigned int elementSize() const override { return DtAssistantHeaderSize; }
  char* messageStart() const override { return reinterpret_cast<char*>(myMsg->netRep()); }
  // The body ends where the trailer begins.
  unsigned long limitOffset() const override;

 private:
  DtAssistantMsg const* myMsg;
};

// A u16 count of the arrays registered with it (or of the bytes of one text or name list).
class DtAssistantCountParam : public DtRtiArraySizeMsgParam<unsigned short, QORRti::DtNetU16> {
 public:
  explicit DtAssistantCountParam(char const* name) : DtRtiArraySizeMsgParam<unsigned short, QORRti::DtNetU16>(name) {}
  void registerArray(DtRtiBaseMsgParam* array) {
    DtRtiArraySizeMsgParam<unsigned short, QORRti::DtNetU16>::registerArray(array);
    myRegistered.push_back(array);
  }
  std::vector<DtRtiBaseMsgParam*> const& registered() const { return myRegistered; }

 private:
  std::vector<DtRtiBaseMsgParam*> myRegistered;
};

using DtAssistantU8Param = DtRtiMsgParam<unsigned char, unsigned char>;
using DtAssistantU16Param = DtRtiMsgParam<unsigned short, QORRti::DtNetU16>;
using DtAssistantU32Param = DtRtiMsgParam<unsigned int, QORRti::DtNetU32>;
using DtAssistantDoubleParam = DtRtiMsgParam<double, QORRti::DtNetFloat64>;

// A 16-byte u128 (less significant half first), read and written within the message only.
class DtAssistantU128Param : public DtRtiBaseMsgParam {
 public:
  explicit DtAssistantU128Param(char const* name) : DtRtiBaseMsgParam(name) {}
  unsigned long endOffset() const override { return beginOffset() + 16; }
  unsigned int minSize() const override { return 16; }
  unsigned int elementSize() const override { return 16; }
  void setOctetBoundary(unsigned int previous) override {
    assert(previous == 0 && "u128 parameter out of alignment");
    (void)previous;
    myBoundary = 0;
  }
  QORRti::DtU128 param() const;
  void setParam(QORRti::DtU128 const& value);
  void print() const override;
};

// A 16-byte address whose family lives in a separate u32 parameter, which several addresses may share.
class DtAssistantAddrParam : public DtAssistantU128Param {
 public:
  DtAssistantAddrParam(char const* name, DtAssistantU32Param* family) : DtAssistantU128Param(name), myFamily(family) {}
  void setParamRef(QORRti::DtInetAddr const& addr);
  QORRti::DtInetAddr address() const;
  void getParam(QORRti::DtInetAddr& addr) const { addr = address(); }
  void print() const override;

 private:
  DtAssistantU32Param* myFamily;
};

// An array counted by a DtAssistantCountParam; the next parameter starts at the element size modulo 8.
template <class T, class Conv, class Net>
class DtAssistantArrayParam : public DtRtiArrayMsgParam<T, Conv, Net, DtAssistantCountParam> {
  using Base = DtRtiArrayMsgParam<T, Conv, Net, DtAssistantCountParam>;

 public:
  DtAssistantArrayParam(char const* name, DtAssistantCountParam* count) : Base(name, count), myCount(count) {}
  DtAssistantCountParam* countParam() const { return myCount; }
  void setOctetBoundary(unsigned int previous) override {
    unsigned int need = sizeof(Net) >= 8 ? 8 : static_cast<unsigned int>(sizeof(Net));
    assert(previous % need == 0 && "array parameter out of alignment");
    (void)need;
    (void)previous;
    this->myBoundary = static_cast<unsigned int>(sizeof(Net) % 8);
  }
  // Enumerations, bytes and bools print as numbers; whole numbers in full, not in floating-point notation.
  void print() const override {
    std::vector<T> values;
    this->getParams(values);
    QORRti::DtVerbose << this->name() << ": \n";
    if (values.empty()) QORRti::DtVerbose << "   Empty\n";
    for (T const& v : values) {
      if constexpr (std::is_floating_point<Conv>::value)
        QORRti::DtVerbose << "   " << static_cast<Conv>(v) << '\n';
      else
        QORRti::DtVerbose << "   " << static_cast<long long>(static_cast<Conv>(v)) << '\n';
    }
  }

 private:
  DtAssistantCountParam* myCount;
};

using DtAssistantU32ArrayParam = DtAssistantArrayParam<unsigned int, unsigned int, QORRti::DtNetU32>;
using DtAssistantInt32ArrayParam = DtAssistantArrayParam<int, int, QORRti::DtNetInt32>;
using DtAssistantDoubleArrayParam = DtAssistantArrayParam<double, double, QORRti::DtNetFloat64>;
using DtAssistantU16ArrayParam = DtAssistantArrayParam<unsigned short, unsigned short, QORRti::DtNetU16>;
using DtAssistantU8ArrayParam = DtAssistantArrayParam<unsigned char, unsigned char, unsigned char>;
using DtAssistantBoolArrayParam = DtAssistantArrayParam<bool, unsigned char, unsigned char>;

// Count bytes of text: one NUL-terminated text, or a name list (NUL-terminated names back to back). Counted by
// its count parameter but not registered with it.
class DtAssistantCharArrayParam : public DtRtiBaseMsgParam {
 public:
  DtAssistantCharArrayParam(char const* name, DtAssistantCountParam* count) : DtRtiBaseMsgParam(name), myCount(count) {}
  DtAssistantCountParam* countParam() const { return myCount; }
  unsigned int numItems() const { return myCount->param(); }
  unsigned long endOffset() const override { return beginOffset() + numItems(); }
  unsigned int minSize() const override { return 0; }
  unsigned int elementSize() const override { return 1; }
  void setOctetBoundary(unsigned int) override { myBoundary = 1; }
  void print() const override;

  // The text from the array's start with a NUL; false, writing nothing, when it does not fit the count.
  bool setParams(QORRti::DtString const& text) {
    return setParams(text.c_str(), static_cast<unsigned int>(text.length()));
  }
  bool setParams(char const* text, unsigned int n);
  // The text up to its first NUL (or the end of the array).
  bool getParams(QORRti::DtString& text) const;
  unsigned int getParams(char* out) const;
  // The names of a name list; a last name without its NUL ends at the array's end.
  void getNames(std::vector<QORRti::DtString>& names) const;
  // The bytes of the array that lie inside the message: the whole array in a sound one.
  unsigned int available() const;

 private:
  DtAssistantCountParam* myCount;
};

class DtAssistantTemplateMsg : public DtAssistantMsg {
 public:
  explicit DtAssistantTemplateMsg(DtAssistantMsgKind kind);
  ~DtAssistantTemplateMsg() override;

  int addParameter(DtRtiBaseMsgParam* param);
  void printData() const override;
  DtAssistantMsgKind internalMsgKind() const override { return myKind; }
  virtual int minSize() const { return myMinSize; }
  // Every parameter, at the counts the bytes give, lies before the trailer.
  bool wellFormed(QORRti::DtString& why) const override;
  std::size_t numParameters() const { return myParams.size(); }
  DtRtiBaseMsgParam const* parameter(std::size_t i) const { return myParams[i].get(); }

 protected:
  // Resize flag 1 brings the array to the values' count first (every array of its count moves with it);
  // any other value writes in place and fails, writing nothing, when there are more values than the count.
  template <class Array, class Container>
  bool setArray(Array& array, Container const& values, int resize) {
    if (resize == 1 && values.size() != array.numItems()) resizeCount(*array.countParam(), values.size());
    return array.setParams(values);
  }
  template <class Array, class T>
  bool setArray(Array& array, T const* values, unsigned int n, int resize) {
    return setArray(array, std::vector<T>(values, values + n), resize);
  }
  // When the count is 0: n zero elements in every array registered with it, in one insertion.
  void reserve(DtAssistantCountParam& count, unsigned int n);
  // Sets every array of the count (and a text counted by it) to n elements, keeping the first ones.
  void resizeCount(DtAssistantCountParam& count, unsigned long n);
  // A text: with resize 1 the array is sized to the text and its NUL.
  bool setText(DtAssistantCharArrayParam& array, QORRti::DtString const& text, int resize);
  // A name list: the names back to back, each with its NUL, the count in bytes (always resized).
  void setNames(DtAssistantCharArrayParam& array, std::vector<QORRti::DtString> const& names);
  // A name list with the resize flag: with 1 the count becomes the bytes of the names; otherwise (and when the
  // array is shorter) the names that fit are written in place, stopping at the first that does not.
  template <class C>
  void setNames(DtAssistantCharArrayParam& array, C const& names, int resize) {
    std::size_t total = 0;
    for (QORRti::DtString const& n : names) total += static_cast<std::size_t>(n.length()) + 1;
    if (resize == 1 && total != array.numItems()) resizeCount(*array.countParam(), total);
    std::size_t const room = array.available();
    std::size_t at = 0;
    for (QORRti::DtString const& n : names) {
      std::size_t const len = static_cast<std::size_t>(n.length()) + 1;
      if (at + len > room) break;
      std::memcpy(array.beginPtr() + at, n.c_str(), len);
      at += len;
    }
  }

  std::unique_ptr<DtNetAssistantMsgHeaderParam> myHeader;
  std::vector<std::unique_ptr<DtRtiBaseMsgParam>> myParams;
  DtAssistantMsgKind myKind;
  int myMinSize;

 private:
  void resizeRange(unsigned long offset, unsigned long oldBytes, unsigned long newBytes);
};

// The pattern of a parameter-based class of one kind; it defines addAllParameters.
#define DT_ASSISTANT_TEMPLATE_MSG(Class, kind)                                                                         \
 public:                                                                                                               \
  explicit Class(QORRti::DtBufferPlaceHolder* holder = nullptr) : DtAssistantTemplateMsg(kind) {                       \
    addAllParameters();                                                                                                \
    initAssistantMsg(minSize(), kind, holder);                                                                         \
  }                                                                                                                    \
  Class(DtNetAssistantMsgHeader const* received, QORRti::DtBufferPlaceHolder* holder) : DtAssistantTemplateMsg(kind) { \
    addAllParameters();                                                                                                \
    initAssistantMsg(received, holder);                                                                                \
  }                                                                                                                    \
  DtAssistantMsg* clone(bool copyBytes) const override {                                                               \
    return copyBytes ? new Class(netHeader(), nullptr)                                                                 \
                     : new Class(static_cast<QORRti::DtBufferPlaceHolder*>(nullptr));                                  \
  }                                                                                                                    \
  static DtAssistantMsg* create(QORRti::DtBufferPlaceHolder* holder) { return new Class(holder); }                     \
  static DtAssistantMsg* create(DtNetAssistantMsgHeader const* header, QORRti::DtBufferPlaceHolder* holder) {          \
    return new Class(header, holder);                                                                                  \
  }                                                                                                                    \
  template <class Handler, class = DtAssistantIfReceives<Handler, kind>>                                               \
  static void addCallback(Handler* h, void (*fn)(Class const&, void*), void* data) {                                   \
    DtAssistantAddCallback(h, kind, fn, data);                                                                         \
  }                                                                                                                    \
  template <class Handler, class = DtAssistantIfReceives<Handler, kind>>                                               \
  static void removeCallback(Handler* h, void (*fn)(Class const&, void*), void* data) {                                \
    DtAssistantRemoveCallback(h, kind, fn, data);                                                                      \
  }                                                                                                                    \
                                                                                                                       \
 private:                                                                                                              \
  void addAllParameters();                                                                                             \
                                                                                                                       \
 public:
