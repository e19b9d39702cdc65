/*
 * Holds the averaged figures of a latency trial and turns them into a flat run of bytes and back.
 * A sender fills in the setters, sizes a buffer with sizeRequiredToDecode() and calls
 * encodeToMsg(); a receiver calls decodeFromMsg() and reads the getters. The static helpers do the
 * byte work through a cursor passed by reference, which moves past what was handled, so writing
 * and reading must follow the same sequence. The averages come from the caller, as the class only
 * stores them.
 */
#pragma once

#include <QOR/qzutil/qzString.h>
#include <QOR/rtisupport/RIDparams.h>

#include <cstdint>

// The fourteen time spans of a latency-test interaction, in the order it travels.
enum DtAssistantReportTimeStampType : std::uint32_t {
  // The numbers travel on the wire and must not be reordered. The fixed 32-bit base type can hold
  // any number read from a block, so a received type has to be checked before it is trusted as one
  // of these.
  DtBestEffortInitiatorSend = 0,
  DtBestEffortRecipientMsgQueued = 1,
  DtBestEffortRecipientReceive = 2,
  DtBestEffortRecipientEncodeDecode = 3,
  DtBestEffortRecipientSend = 4,
  DtBestEffortInitiatorMsgQueued = 5,
  DtBestEffortInitiatorReceive = 6,
  // The reliable half repeats the best-effort half in the same order, shifted by 7: the
  // recipient's send is 4 for best effort and 11 for reliable.
  DtReliableInitiatorSend = 7,
  DtReliableRecipientMsgQueued = 8,
  DtReliableRecipientReceive = 9,
  DtReliableRecipientEncodeDecode = 10,
  DtReliableRecipientSend = 11,
  DtReliableInitiatorMsgQueued = 12,
  DtReliableInitiatorReceive = 13
};

// Averaged outcome of one latency-test trial, with its flat wire block.
class DtAveragedLatencyTestReport {
 public:
  // The same 32 bits as the integer -1, the value a time span has until it is set.
  static constexpr std::uint32_t theInvalidEncodedTime = 0xFFFFFFFFu;
  // Bytes of the block besides the two names' padded bytes: two length fields and thirteen u32 fields.
  static constexpr unsigned int theFixedBytes = 60;

  // Every member has an initialiser below, so a new report is fully defined: spans -1, counters
  // and handles 0, names empty, both models synchronous.
  DtAveragedLatencyTestReport() = default;
  DtAveragedLatencyTestReport(DtAveragedLatencyTestReport const&) = default;
  DtAveragedLatencyTestReport& operator=(DtAveragedLatencyTestReport const&) = default;
  ~DtAveragedLatencyTestReport() = default;

  // Throws QORRti::DtException on a block that is too short or carries an unknown time type or processing
  // model; nothing after the names is stored when a model is unknown.
  virtual void decodeFromMsg(unsigned char const* in, unsigned int length);
  // Gets no buffer length and so cannot check it. The caller must provide at least the number of
  // bytes that sizeRequiredToDecode() returns for this same report.
  virtual void encodeToMsg(unsigned char* out) const;
  // Depends on the two names, so ask again if a name has changed since the last call.
  virtual unsigned int sizeRequiredToDecode() const;
  virtual void setInitiatorProcessingModel(DtRIDParameters::DtAsynchronousIOModeEnum model) {
    myInitiatorModel = model;
  }
  virtual void setRecipientProcessingModel(DtRIDParameters::DtAsynchronousIOModeEnum model) {
    myRecipientModel = model;
  }
  virtual std::uint32_t federationHandle() const { return myFederationHandle; }
  virtual void setFederationHandle(std::uint32_t v) { myFederationHandle = v; }
  virtual std::uint32_t initiatorFedHandle() const { return myInitiatorFedHandle; }
  virtual void setInitiatorFedHandle(std::uint32_t v) { myInitiatorFedHandle = v; }
  virtual std::uint32_t recipientFedHandle() const { return myRecipientFedHandle; }
  virtual void setRecipientFedHandle(std::uint32_t v) { myRecipientFedHandle = v; }
  virtual void initiatorFedName(QORRti::DtString& out) const { out = myInitiatorName; }
  virtual void setInitiatorFedName(QORRti::DtString const& name) { myInitiatorName = name; }
  virtual void recipientFedName(QORRti::DtString& out) const { out = myRecipientName; }
  virtual void setRecipientFedName(QORRti::DtString const& name) { myRecipientName = name; }
  // Counters are unsigned and start at 0, so a counter that was never set looks the same as a
  // count of zero.
  virtual std::uint32_t numCompletedBestEffortInteractions() const { return myCompletedBestEffort; }
  virtual void setNumCompletedBestEffortInteractions(std::uint32_t v) { myCompletedBestEffort = v; }
  virtual std::uint32_t numCompletedReliableInteractions() const { return myCompletedReliable; }
  virtual void setNumCompletedReliableInteractions(std::uint32_t v) { myCompletedReliable = v; }
  virtual std::uint32_t numDroppedBestEffortInteractions() const { return myDroppedBestEffort; }
  virtual void setNumDroppedBestEffortInteractions(std::uint32_t v) { myDroppedBestEffort = v; }
  virtual std::uint32_t numDroppedReliableInteractions() const { return myDroppedReliable; }
  virtual void setNumDroppedReliableInteractions(std::uint32_t v) { myDroppedReliable = v; }
  // Stored as given: dividing a total by the number of interactions is done before the call.
  virtual std::uint32_t averageInitiatorTickTimeUsecs() const { return myInitiatorTick; }
  virtual void setAverageInitiatorTickTimeUsecs(std::uint32_t v) { myInitiatorTick = v; }
  virtual std::uint32_t averageRecipientTickTimeUsecs() const { return myRecipientTick; }
  virtual void setAverageRecipientTickTimeUsecs(std::uint32_t v) { myRecipientTick = v; }
  virtual std::uint32_t averageBestEffortRoundTripTime() const { return myBestEffortRoundTrip; }
  virtual void setAverageBestEffortRoundTripTime(std::uint32_t v) { myBestEffortRoundTrip = v; }
  virtual std::uint32_t averageReliableRoundTripTime() const { return myReliableRoundTrip; }
  virtual void setAverageReliableRoundTripTime(std::uint32_t v) { myReliableRoundTrip = v; }

  // The span setters take a signed int, unlike the counters, so that -1 can stand for a span that
  // was not measured and a true 0 stays distinct from it.
  virtual void setAverageBestEffortInitiatorSendInteractionUSecs(int v) { myBeInitiatorSend = v; }
  virtual int averageBestEffortInitiatorSendInteractionUSecs() const { return myBeInitiatorSend; }
  virtual void setAverageReliableInitiatorSendInteractionUSecs(int v) { myRelInitiatorSend = v; }
  virtual int averageReliableInitiatorSendInteractionUSecs() const { return myRelInitiatorSend; }
  virtual void setAverageBestEffortRecipientMsgQueuedUsecs(int v) { myBeRecipientQueued = v; }
  virtual int averageBestEffortRecipientMsgQueuedUsecs() const { return myBeRecipientQueued; }
  virtual void setAverageReliableRecipientMsgQueuedUsecs(int v) { myRelRecipientQueued = v; }
  virtual int averageReliableRecipientMsgQueuedUsecs() const { return myRelRecipientQueued; }
  virtual void setAverageBestEffortRecipientReceiveInteractionUSecs(int v) { myBeRecipientReceive = v; }
  virtual int averageBestEffortRecipientReceiveInteractionUSecs() const { return myBeRecipientReceive; }
  virtual void setAverageReliableRecipientReceiveInteractionUSecs(int v) { myRelRecipientReceive = v; }
  virtual int averageReliableRecipientReceiveInteractionUSecs() const { return myRelRecipientReceive; }
  virtual void setAverageBestEffortRecipientEncodeDecodeInteractionUSecs(int v) { myBeRecipientEncodeDecode = v; }
  virtual int averageBestEffortRecipientEncodeDecodeInteractionUSecs() const { return myBeRecipientEncodeDecode; }
  virtual void setAverageReliableRecipientEncodeDecodeInteractionUSecs(int v) { myRelRecipientEncodeDecode = v; }
  virtual int averageReliableRecipientEncodeDecodeInteractionUSecs() const { return myRelRecipientEncodeDecode; }
  virtual void setAverageBestEffortRecipientSendInteractionUSecs(int v) { myBeRecipientSend = v; }
  virtual int averageBestEffortRecipientSendInteractionUSecs() const { return myBeRecipientSend; }
  virtual void setAverageReliableRecipientSendInteractionUSecs(int v) { myRelRecipientSend = v; }
  virtual int averageReliableRecipientSendInteractionUSecs() const { return myRelRecipientSend; }
  virtual void setAverageBestEffortInitiatorMsgQueuedUsecs(int v) { myBeInitiatorQueued = v; }
  virtual int averageBestEffortInitiatorMsgQueuedUsecs() const { return myBeInitiatorQueued; }
  virtual void setAverageReliableInitiatorMsgQueuedUsecs(int v) { myRelInitiatorQueued = v; }
  virtual int averageReliableInitiatorMsgQueuedUsecs() const { return myRelInitiatorQueued; }
  virtual void setAverageBestEffortInitiatorReceiveInteractionUSecs(int v) { myBeInitiatorReceive = v; }
  virtual int averageBestEffortInitiatorReceiveInteractionUSecs() const { return myBeInitiatorReceive; }
  virtual void setAverageReliableInitiatorReceiveInteractionUSecs(int v) { myRelInitiatorReceive = v; }
  virtual int averageReliableInitiatorReceiveInteractionUSecs() const { return myRelInitiatorReceive; }

  // Reaches the fourteen spans by number instead of by name, which lets encoding and decoding
  // treat them alike.
  virtual void setSingleTimeByType(DtAssistantReportTimeStampType type, int value);
  virtual int getSingleTimeByType(DtAssistantReportTimeStampType type) const;

  // Both arguments have the same type, so swapping them compiles without a word; the initiator
  // comes first.
  void getProcessingModel(DtRIDParameters::DtAsynchronousIOModeEnum& initiator,
                          DtRIDParameters::DtAsynchronousIOModeEnum& recipient) const {
    initiator = myInitiatorModel;
    recipient = myRecipientModel;
  }

  // Depends on nothing but the model passed in, so it can be asked without a report.
  static bool requiresQueueMsgStamp(DtRIDParameters::DtAsynchronousIOModeEnum model);
  // Moves the caller's pointer on by four bytes. No end of buffer is passed, so the room must have
  // been made sure of beforehand.
  static void writeUintAndAdvancePtr(unsigned char*& cursor, std::uint32_t value);
  // Likewise unable to see the end of the input: the caller must know that four bytes are left
  // before reading.
  static std::uint32_t readUintAndAdvancePtr(unsigned char const*& cursor);
  static void writeFloatAndAdvancePtr(unsigned char*& cursor, float value);
  static float readFloatAndAdvancePtr(unsigned char const*& cursor);
  static void setSingleTimeToPtr(unsigned char*& cursor, DtAssistantReportTimeStampType type, int value);
  // The type is an output as well: it comes out of the bytes and tells the caller which span the
  // value belongs to.
  static void getSingleTimeFromPtr(unsigned char const*& cursor, DtAssistantReportTimeStampType& type, int& value);
  // Writes a length field and then the padded text, so the cursor moves further than the length of
  // the text alone.
  static void writeSizeAndStringAndAdvancePtr(unsigned char*& cursor, QORRti::DtString const& text);
  // Reads a padded string of at most `available` bytes (length field included); returns the padded length.
  static std::uint32_t readSizeAndStringAndAdvancePtr(unsigned char const*& cursor, QORRti::DtString& text,
                                                      unsigned int available);
  // The size calculation, the writer and the reader must agree on the padding, or every field
  // after a name is read from the wrong place.
  static std::uint32_t determineSizeOfPaddedSting(QORRti::DtString const& text);

 private:
  // The fields are not in the order of the enumeration: type 1 is the recipient's queueing time,
  // but the second field here is its receive time. A type must be mapped to its field and cannot
  // serve as an offset.
  int myBeInitiatorSend = -1;
  int myBeRecipientReceive = -1;
  int myBeRecipientEncodeDecode = -1;
  int myBeRecipientSend = -1;
  int myBeInitiatorReceive = -1;
  int myBeRecipientQueued = -1;
  int myBeInitiatorQueued = -1;
  // The reliable spans, in the same field order as the best-effort ones above.
  int myRelInitiatorSend = -1;
  int myRelRecipientReceive = -1;
  int myRelRecipientEncodeDecode = -1;
  int myRelRecipientSend = -1;
  int myRelInitiatorReceive = -1;
  int myRelRecipientQueued = -1;
  int myRelInitiatorQueued = -1;
  DtRIDParameters::DtAsynchronousIOModeEnum myRecipientModel = DtRIDParameters::DtSynchronous;
  DtRIDParameters::DtAsynchronousIOModeEnum myInitiatorModel = DtRIDParameters::DtSynchronous;
  // The two names are the parts of the block whose length varies; theFixedBytes leaves out their
  // padded bytes but counts their length fields, 2 x 4 + 13 x 4 = 60.
  QORRti::DtString myInitiatorName;
  QORRti::DtString myRecipientName;
  // For handles too, 0 is merely the starting value, and nothing here marks it as unset.
  std::uint32_t myFederationHandle = 0;
  std::uint32_t myInitiatorFedHandle = 0;
  std::uint32_t myRecipientFedHandle = 0;
  std::uint32_t myCompletedBestEffort = 0;
  std::uint32_t myCompletedReliable = 0;
  std::uint32_t myDroppedBestEffort = 0;
  std::uint32_t myDroppedReliable = 0;
  std::uint32_t myBestEffortRoundTrip = 0;
  std::uint32_t myReliableRoundTrip = 0;
  std::uint32_t myRecipientTick = 0;
  std::uint32_t myInitiatorTick = 0;
};
