#pragma once

// The MOM enumerations both value forms carry.
enum DtMomAttributeStateOptions : int { DtMomOwned = 0, DtMomUnowned = 1 };
enum DtMomFederateStates : int {
  DtMomFederateActive = 0,
  DtMomFederateSaveInitiated = 1,
  DtMomFederateSaveBegun = 2,
  DtMomFederateRestoreInitiated = 3,
  DtMomFederateRestoreBegun = 4
};
enum DtMomTimeManagerStates : int { DtMomTimeGranted = 0, DtMomTimeAdvancing = 1 };

#include "lrcGeneration.h"

// One MOM attribute or parameter value in the encoding of the MIM datatypes, built from a value (then it
// holds the encoded bytes) or from received bytes (then getValue yields the value). A value does not say its
// own type: the receiver calls the getValue of the datatype it expects. Integers and floats follow the
// process-wide wire byte order (network order unless switched). Strings travel as UTF-16 code units, so a
// character beyond the 16-bit range becomes a surrogate pair and comes back whole.

#include <QOR/qzutil/qzCliServer.h>
#include <QOR/qzutil/qzFedTargetTypes.h>
#include <QOR/qzutil/qzNetTypes.h>
#include <RTI/Enums.h>
#include <RTI/Handle.h>

#include <set>
#include <string>
#include <vector>

namespace QOR_API_NAMESPACE {
class LogicalTime;
class LogicalTimeInterval;
}  // namespace QOR_API_NAMESPACE

class DtAttributeHandleSet;
class DtFederateHandleSet;
class DtMomArgument;
class DtMomHandleList;
class DtMomTallyList;
class DtPhvps;

// One handle of the MIM's HLAhandle datatype as it travels: the length word, always 4, then the handle value.
struct DtMomNetHandle {
  QORRti::DtNetU32 length{4u};
  QORRti::DtNetU32 handle{0u};
};
static_assert(sizeof(DtMomNetHandle) == 8, "a MOM handle is two 32-bit words");

#if defined(QOR_LRC_13)
// The HLA 1.3 engine writes every value as text with one closing NUL (momNetParamEngine13.cpp), in the forms
// other federates' HLA 1.3 MOM tools read; these are its alert kinds and the initiator of a service report.
enum DtMomAlertTypes : int { DtMomRtiException = 0, DtMomRtiInternalError = 1, DtMomFederateInternalError = 2 };
enum DtMomInitiatorOptions : int { DtMomInitiatorFederate = 0, DtMomInitiatorRti = 1 };
extern char const* const theResignActionLabels[];
extern int const theNumberResignLabels;
#endif

class DtMomNetParameter : public QORRti::DtBaseMsg {
 public:
  DtMomNetParameter();
  // With a null holder the bytes are copied; with one the value works on the holder's memory.
  DtMomNetParameter(char const* data, int length, QORRti::DtBufferPlaceHolder* holder);
  // The value at the position (not the handle) of the set: a copy, or a view of the set's bytes that must
  // not outlive the set's value.
  DtMomNetParameter(DtPhvps const& set, int index, bool copy);
  DtMomNetParameter(DtMomNetParameter const& other);
  DtMomNetParameter& operator=(DtMomNetParameter const& other);
  ~DtMomNetParameter() override;

  explicit DtMomNetParameter(bool value) : DtMomNetParameter() { *this = value; }
  explicit DtMomNetParameter(int value) : DtMomNetParameter() { *this = value; }
  explicit DtMomNetParameter(unsigned int value) : DtMomNetParameter() { *this = value; }
  explicit DtMomNetParameter(long value) : DtMomNetParameter() { *this = value; }
  explicit DtMomNetParameter(unsigned long value) : DtMomNetParameter() { *this = value; }
  explicit DtMomNetParameter(double value) : DtMomNetParameter() { *this = value; }
  explicit DtMomNetParameter(char const* value) : DtMomNetParameter() { *this = value; }
  explicit DtMomNetParameter(wchar_t const* value) : DtMomNetParameter() { *this = value; }
  explicit DtMomNetParameter(std::wstring const& value) : DtMomNetParameter() { *this = value; }
  explicit DtMomNetParameter(std::vector<std::wstring> const& value) : DtMomNetParameter() { *this = value; }
  explicit DtMomNetParameter(std::vector<DtMomArgument> const& value) : DtMomNetParameter() { *this = value; }
  explicit DtMomNetParameter(DtAttributeHandleSet const& value) : DtMomNetParameter() { *this = value; }
  explicit DtMomNetParameter(std::set<QORApi::AttributeHandle> const& value);
  DtMomNetParameter(unsigned long fedExHandle, std::set<QORApi::FederateHandle> const& value);
  explicit DtMomNetParameter(DtFederateHandleSet const& value) : DtMomNetParameter() { *this = value; }
  explicit DtMomNetParameter(DtMomHandleList const& value) : DtMomNetParameter() { *this = value; }
  explicit DtMomNetParameter(DtMomTallyList const& value) : DtMomNetParameter() { *this = value; }
  explicit DtMomNetParameter(DtMomAttributeStateOptions value) : DtMomNetParameter() { *this = value; }
  explicit DtMomNetParameter(DtMomFederateStates value) : DtMomNetParameter() { *this = value; }
  explicit DtMomNetParameter(DtMomTimeManagerStates value) : DtMomNetParameter() { *this = value; }
  explicit DtMomNetParameter(QORRti::DtOrderType value) : DtMomNetParameter() { *this = value; }
  explicit DtMomNetParameter(QORRti::DtTransportType value) : DtMomNetParameter() { *this = value; }
  explicit DtMomNetParameter(QORApi::LogicalTime const& value) : DtMomNetParameter() { *this = value; }
  explicit DtMomNetParameter(QORApi::LogicalTimeInterval const& value) : DtMomNetParameter() { *this = value; }
  explicit DtMomNetParameter(QORApi::ResignAction value) : DtMomNetParameter() { *this = value; }
#if defined(QOR_ENGINE_VALUES_1516E)
  explicit DtMomNetParameter(QORApi::CallbackModel value) : DtMomNetParameter() { *this = static_cast<int>(value); }
#endif

  // Each sizes the value exactly, zero-filled, and writes it; none fails.
  DtMomNetParameter& operator=(bool value);
  DtMomNetParameter& operator=(int value);
  DtMomNetParameter& operator=(unsigned int value);
  // The low 32 bits.
  DtMomNetParameter& operator=(long value);
  DtMomNetParameter& operator=(unsigned long value);
  DtMomNetParameter& operator=(double value);
  // Widened byte by byte first.
  DtMomNetParameter& operator=(char const* value);
  DtMomNetParameter& operator=(wchar_t const* value);
  DtMomNetParameter& operator=(std::wstring const& value);
  // Every string but the last padded to 4 bytes.
  DtMomNetParameter& operator=(std::vector<std::wstring> const& value);
  // Every string padded to 4 bytes.
  DtMomNetParameter& operator=(std::vector<DtMomArgument> const& value);
  DtMomNetParameter& operator=(DtAttributeHandleSet const& value);
  // The local numbers of the set.
  DtMomNetParameter& operator=(DtFederateHandleSet const& value);
  DtMomNetParameter& operator=(DtMomHandleList const& value);
  DtMomNetParameter& operator=(DtMomTallyList const& value);
  DtMomNetParameter& operator=(DtMomAttributeStateOptions value);
  DtMomNetParameter& operator=(DtMomFederateStates value);
  DtMomNetParameter& operator=(DtMomTimeManagerStates value);
  DtMomNetParameter& operator=(QORRti::DtOrderType value);
  DtMomNetParameter& operator=(QORRti::DtTransportType value);
  DtMomNetParameter& operator=(QORApi::LogicalTime const& value);
  DtMomNetParameter& operator=(QORApi::LogicalTimeInterval const& value);
  // The 1516-2010 MIM's number, the API value plus 1; the 1516-2000 MOM's, the API value.
  DtMomNetParameter& operator=(QORApi::ResignAction value);

  char const* bytes() const { return reinterpret_cast<char const*>(netRep()); }

#if defined(QOR_LRC_13)
  explicit DtMomNetParameter(DtMomAlertTypes value) : DtMomNetParameter() { *this = value; }
  explicit DtMomNetParameter(DtMomInitiatorOptions value) : DtMomNetParameter() { *this = value; }
  DtMomNetParameter& operator=(DtMomAlertTypes value);
  DtMomNetParameter& operator=(DtMomInitiatorOptions value);
  virtual bool getValue(DtMomAlertTypes& value) const;
  virtual bool getValue(DtMomInitiatorOptions& value) const;
  // The text the value holds: its bytes up to the first NUL, never beyond its length (a received value need
  // not carry its terminator). Empty for no value.
  std::string text() const;
  // The text and one NUL.
  void setText(char const* text, std::size_t length);
#endif

  void sizeChanged(int) override {}

  // True when a value was stored; false leaves the target as the decoding table of each says. Never throws
  // and never reads past the value.
  virtual bool getValue(bool& value) const;
  virtual bool getValue(int& value) const;
  virtual bool getValue(unsigned int& value) const;
  virtual bool getValue(long& value) const;
  virtual bool getValue(unsigned long& value) const;
  virtual bool getValue(double& value) const;
  virtual bool getValue(DtAttributeHandleSet& value) const;
  virtual bool getValue(DtMomAttributeStateOptions& value) const;
  virtual bool getValue(DtMomFederateStates& value) const;
  virtual bool getValue(DtMomHandleList& value) const;
  virtual bool getValue(DtMomTallyList& value) const;
  virtual bool getValue(DtMomTimeManagerStates& value) const;
  virtual bool getValue(QORRti::DtOrderType& value) const;
  virtual bool getValue(QORRti::DtTransportType& value) const;
  virtual bool getValue(std::wstring& value) const;
  virtual bool getValue(std::vector<std::wstring>& value) const;
  virtual bool getValue(std::vector<DtMomArgument>& value) const;
  virtual bool getValue(QORApi::LogicalTime& value) const;
  virtual bool getValue(QORApi::LogicalTimeInterval& value) const;
  // The wire numbering as it came; a number the enumeration cannot hold is refused.
  virtual bool getValue(QORApi::ResignAction& value) const;

  // Bytes of a string of count UTF-16 code units: 4 + 2 count, plus 2 when padded and count is odd.
  virtual unsigned long encodedWideStringLength(unsigned long count, bool pad) const;
  virtual unsigned long encodedLength(std::wstring const& text, bool pad) const;
  // Write the string at the address (the buffer is already zeroed and large enough) and answer the address
  // behind it, behind its padding when padded.
  virtual char* encodeWideString(void* at, wchar_t const* text, bool pad);
  virtual char* encodeWideString(void* at, wchar_t const* text, unsigned long count, bool pad);
  virtual char* encodeWideString(void* at, std::wstring const& text, bool pad);
  // Size the whole value to the one string and write it.
  virtual void encodeWideString(wchar_t const* text, unsigned long count, bool pad);
  virtual void encodeWideString(wchar_t const* text, bool pad);
  virtual void encodeWideString(std::wstring const& text, bool pad);
  // The bytes the string at the address takes, padding included even where it is absent; 0 when fewer than
  // 4 bytes are there or the count needs more bytes than are available (the string is then unchanged).
  virtual unsigned long decodeWideString(char const* at, unsigned long available, std::wstring& text) const;

  // UTF-16 code units of the characters.
  static unsigned long utf16Units(wchar_t const* text, unsigned long count);

 protected:
  char* writable() { return reinterpret_cast<char*>(netRep()); }
  // Zeroed value of exactly the size.
  void resize(unsigned long long size);
  void encodeU32(unsigned int value);
  bool readU32(unsigned long offset, unsigned int& value) const;

 private:
  template <typename Strings>
  void encodeStrings(Strings const& strings, bool padLast);
  template <typename Strings>
  bool decodeStrings(Strings& strings) const;
  template <typename Time>
  void encodeTime(Time const& time);
  template <typename Handles>
  void encodeHandles(Handles const& handles);
  template <typename Add>
  bool decodeHandles(Add add) const;
  template <typename Time>
  bool decodeTime(Time& time) const;
};

// One handle: a 32-bit 4, then the handle's low 32 bits.
class DtMomNetHandleParameter : public DtMomNetParameter {
 public:
  DtMomNetHandleParameter() = default;
  DtMomNetHandleParameter(char const* data, int length, QORRti::DtBufferPlaceHolder* holder)
      : DtMomNetParameter(data, length, holder) {}
  DtMomNetHandleParameter(DtPhvps const& set, int index, bool copy) : DtMomNetParameter(set, index, copy) {}
  explicit DtMomNetHandleParameter(unsigned long handle);
  DtMomNetHandleParameter(DtMomNetHandleParameter const& other) = default;
  DtMomNetHandleParameter& operator=(DtMomNetHandleParameter const& other) = default;
  ~DtMomNetHandleParameter() override;

  using DtMomNetParameter::getValue;
  // Only exactly 8 bytes whose first word is 4.
  bool getValue(unsigned long& handle) const override;
};
