#pragma once

// Update and interaction messages: the main road. Their layout follows two process-wide switches (DDM
// channel field, 16- or 32-bit value form), so they are written by hand rather than as table rows.
//
//  DtUpdateRoMsg (kinds 1 / 24):      24 u32 object, 28 u16 class, 30 u8 tag size, 31 u8 name size,
//                                     [32 u32 channel], tag, name + NUL, pad to 2/4, value block
//  DtUpdateTsoMsg (kinds 46 / 49):    24 u32 object, 28 u32 serial, 32 u16 time size, 34 u16 class,
//                                     36 u16 tag size, 38 u8 order, 39 u8 name size, [40 u32 channel],
//                                     time, tag, name + NUL, pad to 2/4, value block
//  DtInteractionRoMsg (kinds 0 / 23): 24 u16 class, 26 u16 tag size, [28 u32 channel],
//                                     tag padded to 2/4, value block
//  DtInteractionTsoMsg (45 / 48):     24 u32 serial, 28 u32 class, 32 u8 order, 33 u8 time size,
//                                     34 u16 tag size, [36 u32 channel], time, tag padded to 2/4, value block

#include <memory>

#include "msgValueBlock.h"
#include "rtiMsgGen.h"

// The class pattern of the four value messages: their kind follows the family's channel switch.
#define DT_VALUE_MSG_PATTERN(Class, Family, plainKind, ddmKind)                                          \
 public:                                                                                                 \
  explicit Class(QORRti::DtBufferPlaceHolder* holder = nullptr);                                         \
  Class(DtNetMsgHeader const* received, QORRti::DtBufferPlaceHolder* holder);                            \
  DtRtiMsg* clone(bool copyBytes) const override {                                                       \
    return copyBytes ? new Class(netHeader(), nullptr)                                                   \
                     : new Class(static_cast<QORRti::DtBufferPlaceHolder*>(nullptr));                    \
  }                                                                                                      \
  static DtRtiMsgKind kindNow() { return Family::channelIncluded() ? ddmKind : plainKind; }              \
  DtRtiMsgKind internalDtRtiMsgKind() const override { return kindNow(); }                               \
  static DtRtiMsg* create(QORRti::DtBufferPlaceHolder* holder) { return new Class(holder); }             \
  static DtRtiMsg* create(DtNetMsgHeader const* header, QORRti::DtBufferPlaceHolder* holder) {           \
    return new Class(header, holder);                                                                    \
  }                                                                                                      \
  template <class Mgr>                                                                                   \
  static void addCallback(Mgr* mgr, void (*fn)(Family const&, void*), void* data, bool mom = false) {    \
    DtMsgAddCallback(mgr, kindNow(), fn, data, mom);                                                     \
  }                                                                                                      \
  template <class Mgr>                                                                                   \
  static void removeCallback(Mgr* mgr, void (*fn)(Family const&, void*), void* data, bool mom = false) { \
    DtMsgRemoveCallback(mgr, kindNow(), fn, data, mom);                                                  \
  }

// What updates and interactions share: the tag, the time, the value block and the checks of received bytes.
class DtValueMsg : public DtRtiMsg {
 public:
  rti1516e::VariableLengthData const& tag() const;
  unsigned long numValues() const;
  // The values in wire order, pointing into the message. False when the block runs past the message.
  bool values(std::vector<DtMsgValueRef>& out) const;
  // The encoded time (empty for receive-order messages) decoded through the factory and cached.
  rti1516e::LogicalTime const* time(DtLogicalTimeFactory* factory) const override;
  bool wellFormed(QORRti::DtString& why) const override;
  DtMsgValueBlock const& valueForm() const { return myForm; }

  virtual unsigned long tagSize() const = 0;
  virtual unsigned long timeSize() const { return 0; }
  char* tagPtr() const { return bytes() + tagOffset(); }
  char* timePtr() const { return bytes() + variableStart(); }
  char* valuesPtr() const { return bytes() + blockOffset(); }

 protected:
  DtValueMsg();
  // The first byte behind the fixed fields (and the channel, when carried).
  virtual unsigned long variableStart() const = 0;
  virtual unsigned long tagFieldSize() const = 0;
  virtual unsigned long nameFieldSize() const { return 0; }
  virtual void storeTagSize(unsigned long size) = 0;
  virtual void storeTimeSize(unsigned long) {}
  virtual unsigned long tagSizeMax() const = 0;
  virtual unsigned long timeSizeMax() const { return 0xFFFF; }
  unsigned long tagOffset() const { return variableStart() + timeSize(); }
  unsigned long nameOffset() const { return tagOffset() + tagFieldSize(); }
  unsigned long blockOffset() const;
  // The padded size of a tag field, as the class stores it.
  virtual unsigned long tagFieldFor(unsigned long size) const { return size; }
  // Grows or shrinks a field in place: bytes are inserted or removed at the field's old end. The value block
  // behind is rewritten at its new aligned place, so it stays readable.
  void resizeField(unsigned long offset, unsigned long oldSize, unsigned long newSize);
  void writeTag(rti1516e::VariableLengthData const& tag, bool resize);
  void writeTime(rti1516e::LogicalTime const& time, bool resize);
  void writeValues(std::vector<DtMsgValueRef> const& refs, unsigned long handleMax, char const* what, bool resize);
  // Sizes the message for the values behind variable fields that end at end, zeroes all behind the header
  // and drops the cached tag: the value block's offset.
  unsigned long layOutValues(unsigned long end, std::vector<DtMsgValueRef> const& refs);
  // The size of a message whose variable fields end at end, with room for the values when given.
  int sizeWithValues(unsigned long end, DtMsgValueList const* values) const;
  // Writes back the values that resizeField kept aside.
  void restoreValues();
  void printValues(char const* label) const;
  // Alignments are powers of two.
  static unsigned long padTo(unsigned long offset, unsigned long alignment) { return (0 - offset) & (alignment - 1); }

  DtMsgValueBlock myForm;
  mutable std::unique_ptr<rti1516e::VariableLengthData> myTag;
  std::vector<DtMsgValueRef> myPendingValues;
  std::vector<char> myPendingBytes;
  bool myPendingValid = false;
};

class DtUpdateMsg : public DtValueMsg {
 public:
  static void setChannelIncluded(bool on) { theChannelIncluded = on; }
  static bool channelIncluded() { return theChannelIncluded; }

  virtual void setClassHandle(unsigned long handle) = 0;
  virtual unsigned long classHandle() const = 0;
  virtual void setObjHandle(unsigned long handle) = 0;
  virtual unsigned long objHandle() const = 0;
  void setChannel(unsigned long channel);
  unsigned long channel() const;
  QORRti::DtString objName() const;
  void setObjName(char const* name, bool resize = true);
  void setTag(rti1516e::VariableLengthData const& tag, bool resize = true) { writeTag(tag, resize); }
  void setObjNameAndTag(char const* name, rti1516e::VariableLengthData const& tag, bool resize = true);
  virtual unsigned long nameSize() const = 0;
  unsigned long numAttrs() const { return numValues(); }
  // Writes the value block from any attribute set with size, getHandle, getValueLength and getValuePointer.
  template <class Set>
  void setAttrs(Set const& values, bool resize = true) {
    writeValues(DtMsgValueRefs(values), 0xFFFFFFFFul, "attribute", resize);
  }
  // Adds the values to the output set (add or addPointer): all of them, or those the class record has
  // subscribed for the channel and the object record accepts now under the tolerance.
  template <class Out>
  void getAttrs(Out& out, bool byPointer) const {
    getAttrs(out, byPointer, static_cast<DtNoRecord const*>(nullptr), 0, static_cast<DtNoRecord*>(nullptr), 0.0f);
  }
  template <class Out, class ClassInfo, class Object>
  void getAttrs(Out& out, bool byPointer, ClassInfo const* cls, unsigned long channel, Object* obj,
                float tolerance) const;
  void printData(DtLogicalTimeFactory* factory) const override;

 protected:
  struct DtNoRecord {
    bool isSubscribed(unsigned long, unsigned long) const { return true; }
    bool okToReceive(unsigned long, float) { return true; }
  };
  DtUpdateMsg();
  unsigned long nameFieldSize() const override { return nameSize(); }
  virtual void storeNameSize(unsigned long size) = 0;
  virtual unsigned long fixedSize() const = 0;
  unsigned long variableStart() const override { return fixedSize() + (theChannelIncluded ? 4 : 0); }
  unsigned long tagFieldSize() const override { return tagSize(); }
  static bool theChannelIncluded;
};

template <class Out, class ClassInfo, class Object>
void DtUpdateMsg::getAttrs(Out& out, bool byPointer, ClassInfo const* cls, unsigned long channel, Object* obj,
                           float tolerance) const {
  DtMsgValueBlock::Reader reader(myForm, bytes(), static_cast<unsigned long>(length()), blockOffset());
  DtMsgValueRef v;
  while (reader.next(v)) {
    if (cls && !cls->isSubscribed(v.handle, channel)) continue;
    if (cls && obj && !obj->okToReceive(v.handle, tolerance)) continue;
    if (byPointer)
      out.addPointer(v.handle, v.data, v.length);
    else
      out.add(v.handle, v.data, v.length);
  }
}

class DtUpdateRoMsg : public DtUpdateMsg {
  DT_VALUE_MSG_PATTERN(DtUpdateRoMsg, DtUpdateMsg, DtUpdateRoMsgKind, DtDdmUpdateRoMsgKind)

 public:
  template <class Set>
  DtUpdateRoMsg(unsigned long objHandle, char const* name, unsigned long classHandle, Set const& values,
                rti1516e::VariableLengthData const& tag, QORRti::DtBufferPlaceHolder* holder)
      : DtUpdateRoMsg(holder) {
    set(objHandle, name, classHandle, values, tag);
  }
  template <class Set>
  void set(unsigned long objHandle, char const* name, unsigned long classHandle, Set const& values,
           rti1516e::VariableLengthData const& tag) {
    setRefs(objHandle, name, classHandle, DtMsgValueRefs(values), values.channel(), tag);
  }
  void set(unsigned long objHandle, char const* name, unsigned long classHandle, DtMsgValueList const& values,
           rti1516e::VariableLengthData const& tag) {
    setRefs(objHandle, name, classHandle, values.values(), values.channel(), tag);
  }
  void setRefs(unsigned long objHandle, char const* name, unsigned long classHandle,
               std::vector<DtMsgValueRef> const& values, unsigned long channel,
               rti1516e::VariableLengthData const& tag);
  void setClassHandle(unsigned long handle) override;
  unsigned long classHandle() const override;
  void setObjHandle(unsigned long handle) override;
  unsigned long objHandle() const override;
  unsigned long nameSize() const override;
  unsigned long tagSize() const override;
  // Bytes a message of these fields takes (null arguments count as absent).
  int minSize(DtMsgValueList const* values, char const* name, rti1516e::VariableLengthData const& tag) const;
  DtUpdateRoMsg const* selfRo() const { return this; }

 protected:
  unsigned long fixedSize() const override { return 32; }
  void storeNameSize(unsigned long size) override;
  void storeTagSize(unsigned long size) override;
  unsigned long tagSizeMax() const override { return 0xFF; }
};

class DtUpdateTsoMsg : public DtUpdateMsg {
  DT_VALUE_MSG_PATTERN(DtUpdateTsoMsg, DtUpdateMsg, DtUpdateTsoMsgKind, DtDdmUpdateTsoMsgKind)

 public:
  template <class Set>
  DtUpdateTsoMsg(unsigned long objHandle, char const* name, unsigned long classHandle, Set const& values,
                 unsigned long orderType, rti1516e::LogicalTime const& time, rti1516e::VariableLengthData const& tag,
                 unsigned long serial, QORRti::DtBufferPlaceHolder* holder)
      : DtUpdateTsoMsg(holder) {
    set(objHandle, name, classHandle, values, orderType, time, tag, serial);
  }
  template <class Set>
  void set(unsigned long objHandle, char const* name, unsigned long classHandle, Set const& values,
           unsigned long orderType, rti1516e::LogicalTime const& time, rti1516e::VariableLengthData const& tag,
           unsigned long serial) {
    setRefs(objHandle, name, classHandle, DtMsgValueRefs(values), values.channel(), orderType, time, tag, serial);
  }
  void setRefs(unsigned long objHandle, char const* name, unsigned long classHandle,
               std::vector<DtMsgValueRef> const& values, unsigned long channel, unsigned long orderType,
               rti1516e::LogicalTime const& time, rti1516e::VariableLengthData const& tag, unsigned long serial);
  void setClassHandle(unsigned long handle) override;
  unsigned long classHandle() const override;
  void setObjHandle(unsigned long handle) override;
  unsigned long objHandle() const override;
  unsigned long nameSize() const override;
  unsigned long tagSize() const override;
  unsigned long timeSize() const override;
  void setSerialNumber(unsigned long serial) override;
  unsigned long serialNumber() const override;
  unsigned long orderType() const override;
  void setOrderType(unsigned long order);
  using DtRtiMsg::setTime;
  void setTime(rti1516e::LogicalTime const& time, bool resize) { writeTime(time, resize); }
  int minSize(rti1516e::LogicalTime const* time, DtMsgValueList const* values, char const* name,
              rti1516e::VariableLengthData const& tag) const;
  void printData(DtLogicalTimeFactory* factory) const override;
  DtUpdateTsoMsg const* selfTso() const { return this; }

 protected:
  unsigned long fixedSize() const override { return 40; }
  void storeNameSize(unsigned long size) override;
  void storeTagSize(unsigned long size) override;
  void storeTimeSize(unsigned long size) override;
  unsigned long tagSizeMax() const override { return 0xFFFF; }
};

class DtInteractionMsg : public DtValueMsg {
 public:
  static void setChannelIncluded(bool on) { theChannelIncluded = on; }
  static bool channelIncluded() { return theChannelIncluded; }

  void setChannel(unsigned long channel);
  unsigned long channel() const;
  virtual void setHandle(unsigned long handle) = 0;
  virtual unsigned long handle() const = 0;
  void setTag(rti1516e::VariableLengthData const& tag) { writeTag(tag, true); }
  unsigned long numParams() const { return numValues(); }
  template <class Set>
  void setParams(Set const& values, bool resize = true) {
    writeValues(DtMsgValueRefs(values), 0xFFFF, "parameter", resize);
  }
  // Adds the values to the output set; with a class record only the parameters it knows (paramByHandle).
  template <class Out>
  void getParams(Out& out, bool byPointer) const {
    getParams(out, byPointer, static_cast<DtNoClass const*>(nullptr));
  }
  template <class Out, class ClassInfo>
  void getParams(Out& out, bool byPointer, ClassInfo const* cls) const {
    DtMsgValueBlock::Reader reader(myForm, bytes(), static_cast<unsigned long>(length()), blockOffset());
    DtMsgValueRef v;
    while (reader.next(v)) {
      if (cls && !cls->paramByHandle(v.handle)) continue;
      if (byPointer)
        out.addPointer(v.handle, v.data, v.length);
      else
        out.add(v.handle, v.data, v.length);
    }
  }
  void printData(DtLogicalTimeFactory* factory) const override;

 protected:
  struct DtNoClass {
    void const* paramByHandle(unsigned long) const { return this; }
  };
  DtInteractionMsg();
  virtual unsigned long fixedSize() const = 0;
  unsigned long variableStart() const override { return fixedSize() + (theChannelIncluded ? 4 : 0); }
  unsigned long tagFieldSize() const override { return tagFieldFor(tagSize()); }
  unsigned long tagFieldFor(unsigned long size) const override { return size + padTo(size, myForm.alignment()); }
  unsigned long tagSizeMax() const override { return 0xFFFF; }
  void layOut(unsigned long timeLength, unsigned long tagLength, std::vector<DtMsgValueRef> const& refs);
  void fillTagValues(rti1516e::VariableLengthData const& tag, std::vector<DtMsgValueRef> const& refs);
  static bool theChannelIncluded;
};

class DtInteractionRoMsg : public DtInteractionMsg {
  DT_VALUE_MSG_PATTERN(DtInteractionRoMsg, DtInteractionMsg, DtInteractionRoMsgKind, DtDdmInteractionRoMsgKind)

 public:
  template <class Set>
  void set(unsigned long classHandle, Set const& values, rti1516e::VariableLengthData const& tag,
           unsigned long channel) {
    setRefs(classHandle, DtMsgValueRefs(values), tag, channel);
  }
  void setRefs(unsigned long classHandle, std::vector<DtMsgValueRef> const& values,
               rti1516e::VariableLengthData const& tag, unsigned long channel);
  void setHandle(unsigned long handle) override;
  unsigned long handle() const override;
  unsigned long tagSize() const override;

 protected:
  unsigned long fixedSize() const override { return 28; }
  void storeTagSize(unsigned long size) override;
};

class DtInteractionTsoMsg : public DtInteractionMsg {
  DT_VALUE_MSG_PATTERN(DtInteractionTsoMsg, DtInteractionMsg, DtInteractionTsoMsgKind, DtDdmInteractionTsoMsgKind)

 public:
  template <class Set>
  void set(unsigned long classHandle, Set const& values, unsigned long orderType, rti1516e::LogicalTime const& time,
           rti1516e::VariableLengthData const& tag, unsigned long serial, unsigned long channel) {
    setRefs(classHandle, DtMsgValueRefs(values), orderType, time, tag, serial, channel);
  }
  void setRefs(unsigned long classHandle, std::vector<DtMsgValueRef> const& values, unsigned long orderType,
               rti1516e::LogicalTime const& time, rti1516e::VariableLengthData const& tag, unsigned long serial,
               unsigned long channel);
  void setHandle(unsigned long handle) override;
  unsigned long handle() const override;
  unsigned long tagSize() const override;
  unsigned long timeSize() const override;
  void setSerialNumber(unsigned long serial) override;
  unsigned long serialNumber() const override;
  unsigned long orderType() const override;
  void setOrderType(unsigned long order);
  void setTime(rti1516e::LogicalTime const& time) override { writeTime(time, true); }
  void printData(DtLogicalTimeFactory* factory) const override;

 protected:
  unsigned long fixedSize() const override { return 36; }
  void storeTagSize(unsigned long size) override;
  void storeTimeSize(unsigned long size) override;
  unsigned long timeSizeMax() const override { return 0xFF; }
};
