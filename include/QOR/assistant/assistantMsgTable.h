#pragma once

// Struct-based assistant messages described as table rows: a minimum size and fixed fields at fixed offsets
// (offsets from the first header byte, multi-byte values in network byte order). A class is one row:
//
//   constexpr DtAssistantField theFooFields[] = {
//       {"Flag", DtAssistantWire::Bool, 16, 0, "Flag"},
//       {"Port", DtAssistantWire::U16, 18, 0, "Port"},
//       {"Addr", DtAssistantWire::Addr, 24, 40, "Address"},   // second offset: its 32-bit family field
//   };
//   constexpr DtAssistantMsgLayout theFooLayout = {"DtAssistantFooMsg", 44, theFooFields, 3};
//   class DtAssistantFooMsg : public DtAssistantTableMsg { DT_ASSISTANT_TABLE_MSG(DtAssistantFooMsg, kind, theFooLayout) };
//
// and the kind's row in DT_ASSISTANT_MSG_CLASSES (assistantDefaultMsgFact.h) gives the factory its creators.
// A received message is checked against its row (wellFormed) before anyone reads it.

#include <QOR/assistant/assistantMsg.h>

enum class DtAssistantWire : unsigned char { U8, U16, U32, I32, Bool, Addr };

struct DtAssistantField {
  char const* name;
  DtAssistantWire wire;
  unsigned short offset;
  unsigned short offset2;  // Addr: its family field (32 bits, or 8 where the layout has a U8 field there)
  char const* label;       // null: not printed
};

struct DtAssistantMsgLayout {
  char const* className;
  int minSize;
  DtAssistantField const* fields;
  int numFields;
};

int DtAssistantWireWidth(DtAssistantWire wire);

class DtAssistantTableMsg : public DtAssistantMsg {
 public:
  virtual DtAssistantMsgLayout const& layout() const = 0;
  virtual int minSize() const { return layout().minSize; }

  // Shorter than the fixed part, or a field outside it.
  bool wellFormed(QORRti::DtString& why) const override;
  void printData() const override;

  // Field i of the layout; a field beyond the message reads as 0.
  unsigned long fieldValue(int field) const;
  long signedFieldValue(int field) const;
  // A value too wide for its field is refused (DtException) and nothing is written: cut to its low bits it would
  // name another port, handle or size than the one given.
  void setFieldValue(int field, unsigned long value);
  void setSignedFieldValue(int field, long value);
  QORRti::DtInetAddr addressField(int field) const;
  void setAddressField(int field, QORRti::DtInetAddr const& addr);
  // Index of the field with that name; -1 when there is none.
  int fieldIndex(char const* name) const;

 protected:
  DtAssistantField const& fieldRow(int field) const;
  bool fieldInside(DtAssistantField const& f) const;
  int familyWidth(DtAssistantField const& f) const;
};

#define DT_ASSISTANT_TABLE_MSG(Class, kind, layoutRow)                                                        \
 public:                                                                                                      \
  explicit Class(QORRti::DtBufferPlaceHolder* holder = nullptr) { initAssistantMsg(minSize(), kind, holder); } \
  Class(DtNetAssistantMsgHeader const* received, QORRti::DtBufferPlaceHolder* holder) {                       \
    initAssistantMsg(received, holder);                                                                       \
  }                                                                                                           \
  DT_ASSISTANT_TABLE_MSG_MEMBERS(Class, kind, layoutRow)

// The members of the pattern but its two constructors, for a class that places received bytes its own way.
#define DT_ASSISTANT_TABLE_MSG_MEMBERS(Class, kind, layoutRow)                                                \
 public:                                                                                                      \
  DtAssistantMsg* clone(bool copyBytes) const override {                                                      \
    return copyBytes ? new Class(netHeader(), nullptr) : new Class(static_cast<QORRti::DtBufferPlaceHolder*>(nullptr)); \
  }                                                                                                           \
  static DtAssistantMsg* create(QORRti::DtBufferPlaceHolder* holder) { return new Class(holder); }            \
  static DtAssistantMsg* create(DtNetAssistantMsgHeader const* header, QORRti::DtBufferPlaceHolder* holder) { \
    return new Class(header, holder);                                                                         \
  }                                                                                                           \
  DtAssistantMsgKind internalMsgKind() const override { return kind; }                                        \
  DtAssistantMsgLayout const& layout() const override { return layoutRow; }                                   \
  template <class Handler, class = DtAssistantIfReceives<Handler, kind>>                                                                                    \
  static void addCallback(Handler* h, void (*fn)(Class const&, void*), void* data) {                          \
    DtAssistantAddCallback(h, kind, fn, data);              \
  }                                                                                                           \
  template <class Handler, class = DtAssistantIfReceives<Handler, kind>>                                                                                    \
  static void removeCallback(Handler* h, void (*fn)(Class const&, void*), void* data) {                       \
    DtAssistantRemoveCallback(h, kind, fn, data);           \
  }
