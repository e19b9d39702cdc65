/*
 * Packs one federate's state into a 75-byte fixed part followed by four variable-length texts, and
 * reads it back from the same buffer. A constexpr table gives each fixed field its name, wire type
 * and byte offset, and the class's accessors pick a table entry by enum index, so values live in
 * the message bytes and not in members. The texts have no stored positions; their 16-bit sizes in
 * the fixed part determine where each one lies. The text setters keep size and bytes in step,
 * while the size setters change the number alone.
 */
#pragma once

// Kind 22: a dorazad tells its assistant about one federate that joined, resigned, lost or regained its
// connection, or changed its latency-test state.

#include <QOR/assistant/assistantMsgTable.h>
#include <QOR/assistant/assistantStateWire.h>

// clang-format off
inline constexpr DtAssistantField theFederateStateFields[] = {
    {"FederateHostIp", DtAssistantWire::Addr, 16, 36, nullptr},
    {"ConnectionId", DtAssistantWire::U32, 32, 0, nullptr},
    {"AddressFamily", DtAssistantWire::U32, 36, 0, nullptr},
    {"FederateHandle", DtAssistantWire::U32, 40, 0, nullptr},
    {"AssistantCompId", DtAssistantWire::I32, 44, 0, nullptr},
    {"FederationNameSize", DtAssistantWire::U16, 48, 0, nullptr},
    {"FederateTypeSize", DtAssistantWire::U16, 50, 0, nullptr},
    {"FederateNameSize", DtAssistantWire::U16, 52, 0, nullptr},
    {"FederateHostNameSize", DtAssistantWire::U16, 54, 0, nullptr},
    {"NumInitiatedTests", DtAssistantWire::U16, 62, 0, nullptr},
    {"NumTestReports", DtAssistantWire::U16, 64, 0, nullptr},
    {"IsTestEnabled", DtAssistantWire::Bool, 66, 0, nullptr},
    {"IsTestInProgress", DtAssistantWire::Bool, 67, 0, nullptr},
    {"IsContinuousTest", DtAssistantWire::Bool, 68, 0, nullptr},
    {"IsReconnecting", DtAssistantWire::Bool, 69, 0, nullptr},
    {"IsDisconnected", DtAssistantWire::Bool, 70, 0, nullptr},
    {"IsRemoval", DtAssistantWire::Bool, 73, 0, nullptr},
    {"HlaVersion", DtAssistantWire::U8, 74, 0, nullptr},
};
// clang-format on
inline constexpr DtAssistantMsgLayout theFederateStateLayout = {"DtAssistantFederateStateMsg", 75,
                                                                theFederateStateFields, 18};

// Covers the fixed part only; the texts lie behind it in the same buffer and are reached through
// the tail pointers.
struct DtNetAssistantFederateStateMsg {
  DtNetAssistantMsgHeader header;
  // 59 raw bytes. Message bytes 56 to 61 and 71 to 72 have no entry in the field table, so no
  // field accessor reaches them.
  unsigned char body[75 - 16];
};

class DtAssistantFederateStateMsg : public DtAssistantTableMsg {
  DT_ASSISTANT_TABLE_MSG(DtAssistantFederateStateMsg, DtAssistantFederateStateMsgKind, theFederateStateLayout)

  enum Field {
    // Each enumerator is an index into theFederateStateFields, so both lists must keep the same
    // order. HostIp is 0 and HlaVersion is 17, the last of the 18 entries; a field inserted in one
    // list alone would shift every later accessor to the wrong bytes.
    HostIp,
    ConnId,
    // Has no accessor of its own in this class. The address entry in the table refers to byte 36,
    // which is this field.
    Family,
    Handle,
    CompId,
    // The four size fields must stay adjacent and in the order of the Text enum, because tailSize
    // adds a Text value to this one.
    FederationNameSize,
    TypeSize,
    NameSize,
    HostNameSize,
    NumInitiated,
    NumReports,
    TestEnabled,
    TestInProgress,
    ContinuousTest,
    Reconnecting,
    Disconnected,
    Removal,
    HlaVersion
  };
  // The four text tails after the fixed part, in wire order.
  enum Text { FederationNameText, FederateTypeText, FederateNameText, FederateHostNameText };

  // A connection id beyond 32 bits is refused rather than cut to another connection's id (issue 35).
  virtual unsigned long connectionId() const { return fieldValue(ConnId); }
  virtual void setConnectionId(unsigned long id) { setFieldValue(ConnId, id); }
  // The cast loses nothing, since the field is 32 bits on the wire.
  virtual unsigned int federateHandle() const { return static_cast<unsigned int>(fieldValue(Handle)); }
  virtual void setFederateHandle(unsigned int h) { setFieldValue(Handle, h); }
  virtual QORRti::DtInetAddr federateHostIp() const { return addressField(HostIp); }
  virtual void setFederateHostIp(QORRti::DtInetAddr const& a) { setAddressField(HostIp, a); }
  virtual bool isTestEnabled() const { return fieldValue(TestEnabled) != 0; }
  virtual void setIsTestEnabled(bool v) { setFieldValue(TestEnabled, v); }
  virtual bool isTestInProgress() const { return fieldValue(TestInProgress) != 0; }
  virtual void setIsTestInProgress(bool v) { setFieldValue(TestInProgress, v); }
  virtual bool isContinuousTest() const { return fieldValue(ContinuousTest) != 0; }
  virtual void setIsContinuousTest(bool v) { setFieldValue(ContinuousTest, v); }
  // The test counters are 16 bits on the wire: a larger count is sent as 65535, with a warning (issue 35).
  virtual unsigned int numInitiatedTests() const { return static_cast<unsigned int>(fieldValue(NumInitiated)); }
  virtual void setNumInitiatedTests(unsigned int n);
  virtual unsigned int numTestReports() const { return static_cast<unsigned int>(fieldValue(NumReports)); }
  virtual void setNumTestReports(unsigned int n);
  virtual bool isReconnecting() const { return fieldValue(Reconnecting) != 0; }
  // Reconnecting, disconnected and removal are separate bytes (69, 70 and 73), so setting one does
  // not clear another.
  virtual void setIsReconnecting(bool v) { setFieldValue(Reconnecting, v); }
  virtual bool isDisconnected() const { return fieldValue(Disconnected) != 0; }
  virtual void setIsDisconnected(bool v) { setFieldValue(Disconnected, v); }
  virtual bool isRemoval() const { return fieldValue(Removal) != 0; }
  virtual void setIsRemoval(bool v) { setFieldValue(Removal, v); }
  // One byte: a version outside 0-255 is refused.
  virtual DtHlaVersionId hlaVersion() const { return static_cast<DtHlaVersionId>(fieldValue(HlaVersion)); }
  virtual void setHlaVersion(DtHlaVersionId v) { setSignedFieldValue(HlaVersion, v); }
  virtual int assistantCompId() const { return static_cast<int>(signedFieldValue(CompId)); }
  // Uses the signed pair of accessors because the field is I32, so a negative id reads back
  // negative.
  virtual void setAssistantCompId(int id) { setSignedFieldValue(CompId, id); }
  virtual QORRti::DtString federationName() const { return tailText(FederationNameText); }
  // Changing the length of this text moves the three behind it, so tail pointers taken earlier
  // must be fetched again.
  virtual void setFederationName(QORRti::DtString const& t) { setTailText(FederationNameText, t); }
  virtual QORRti::DtString federateType() const { return tailText(FederateTypeText); }
  virtual void setFederateType(QORRti::DtString const& t) { setTailText(FederateTypeText, t); }
  virtual QORRti::DtString federateName() const { return tailText(FederateNameText); }
  virtual void setFederateName(QORRti::DtString const& t) { setTailText(FederateNameText, t); }
  virtual QORRti::DtString federateHostName() const { return tailText(FederateHostNameText); }
  // This is the last tail, so a new length here shifts no other text.
  virtual void setFederateHostName(QORRti::DtString const& t) { setTailText(FederateHostNameText, t); }

  DtNetAssistantFederateStateMsg* netAssistantFederateStateMsg() {
    return reinterpret_cast<DtNetAssistantFederateStateMsg*>(bytes());
  }
  DtNetAssistantFederateStateMsg const* netAssistantFederateStateMsg() const {
    return reinterpret_cast<DtNetAssistantFederateStateMsg const*>(bytes());
  }

  // A size set alone that its 16 bits cannot hold is refused (DtException naming the field), not cut (issue 35).
  virtual void setFederationNameSize(unsigned long n) { setFieldValue(FederationNameSize, n); }
  // Counts the terminating NUL: "abc" has size 4.
  virtual unsigned int federationNameSize() const { return tailSize(FederationNameText); }
  // Points into the message buffer without checking the size against the body, unlike
  // federationName(), which returns a checked copy.
  virtual char const* federationNamePtr() const { return tailPtr(FederationNameText); }
  virtual char* federationNamePtr() { return const_cast<char*>(tailPtr(FederationNameText)); }
  // Moves no text, yet the later tails are then looked for at other offsets, so the bytes must be
  // arranged to match.
  virtual void setFederateTypeSize(unsigned long n) { setFieldValue(TypeSize, n); }
  virtual unsigned int federateTypeSize() const { return tailSize(FederateTypeText); }
  virtual char const* federateTypePtr() const { return tailPtr(FederateTypeText); }
  virtual char* federateTypePtr() { return const_cast<char*>(tailPtr(FederateTypeText)); }
  virtual void setFederateNameSize(unsigned long n) { setFieldValue(NameSize, n); }
  virtual unsigned int federateNameSize() const { return tailSize(FederateNameText); }
  virtual char const* federateNamePtr() const { return tailPtr(FederateNameText); }
  virtual char* federateNamePtr() { return const_cast<char*>(tailPtr(FederateNameText)); }
  virtual void setFederateHostNameSize(unsigned long n) { setFieldValue(HostNameSize, n); }
  virtual unsigned int federateHostNameSize() const { return tailSize(FederateHostNameText); }
  virtual char const* federateHostNamePtr() const { return tailPtr(FederateHostNameText); }
  virtual char* federateHostNamePtr() { return const_cast<char*>(tailPtr(FederateHostNameText)); }

  bool wellFormed(QORRti::DtString& why) const override;
  void printData() const override;

 private:
  // FederateNameText is 2, so the index is 5 + 2 = 7, which is NameSize at byte 52.
  unsigned int tailSize(Text t) const { return static_cast<unsigned int>(fieldValue(FederationNameSize + t)); }
  // Depends on the sizes of the tails in front: with sizes 5 and 3 for the first two, the federate
  // name starts at 75 + 5 + 3 = 83.
  long tailOffset(Text t) const;
  // Without the null test, a message with no buffer would give a small non-null pointer that
  // callers could not recognise as missing.
  char const* tailPtr(Text t) const { return bytes() ? bytes() + tailOffset(t) : nullptr; }
  // Empty when the size is below 2 or the tail does not lie inside the body.
  QORRti::DtString tailText(Text t) const;
  // The tail setter: resize at the end of the current text, write the size, copy a non-empty text with its
  // NUL. A text of 65535 bytes or more is refused.
  void setTailText(Text t, QORRti::DtString const& text);
};
