#pragma once

// Kind 23: a dorazad reports the time-management state (regulating, constrained, LBTS, lookahead and time
// texts) of the federates of one federation.

#include <QOR/assistant/assistantStateWire.h>

#include <map>
#include <vector>

struct DtNetAssistantTimeStateMsg {
  DtNetAssistantMsgHeader header;
  QORRti::DtNetU32 federationNameSize;
  QORRti::DtNetU16 numFederates;
  QORRti::DtNetU16 lbtsStringsSize;
  QORRti::DtNetU16 lookAheadStringsSize;
  QORRti::DtNetU16 timeStringsSize;
};

// One federate's time state as the message carries it.
struct DtAssistantFederateTimeValues {
  int handle = 0;
  bool regulating = false;
  bool constrained = false;
  QORRti::DtString lbts;
  QORRti::DtString lookAhead;
  QORRti::DtString time;
};

class DtAssistantTimeStateMsg : public DtAssistantMsg {
 public:
  static constexpr int theFixedSize = 28;
  DT_ASSISTANT_STATE_HAND_MSG(DtAssistantTimeStateMsg, DtAssistantTimeStateMsgKind)

  virtual QORRti::DtString federationName() const;
  virtual void setFederationName(QORRti::DtString const& name);

  // The federates in ascending handle order. More than 65535 federates, a negative handle or texts of 65535
  // bytes or more are refused (QORRti::DtException) before anything changes.
  void setFederateTimeValues(std::vector<DtAssistantFederateTimeValues> const& federates);
  // Every federate the message lists, in wire order; a text piece missing its ";" reads as empty. Nothing
  // when the counts do not fit the message's bytes.
  void federateTimeValues(std::vector<DtAssistantFederateTimeValues>& out) const;

  // With runtime federate records (std::map keyed by federate handle).
  template <class Info>
  void setFederateTimeStates(std::map<int, Info> const& federates) {
    std::vector<DtAssistantFederateTimeValues> v;
    for (auto const& f : federates) {
      DtAssistantFederateTimeValues t;
      t.handle = f.first;
      t.regulating = f.second.isRegulating();
      t.constrained = f.second.isConstrained();
      t.lbts = f.second.lbtsString();
      t.lookAhead = f.second.lookAheadString();
      t.time = f.second.timeString();
      v.push_back(t);
    }
    setFederateTimeValues(v);
  }
  // Merges into the map: a federate it holds gets the five values (empty texts included), one it does not
  // hold is added with its handle and them.
  template <class Info>
  void getFederateTimeStates(std::map<int, Info>& federates) const {
    std::vector<DtAssistantFederateTimeValues> v;
    federateTimeValues(v);
    for (auto const& t : v) {
      auto it = federates.find(t.handle);
      if (it == federates.end()) {
        it = federates.emplace(t.handle, Info()).first;
        it->second.setFederateHandle(t.handle);
      }
      it->second.setIsRegulating(t.regulating);
      it->second.setIsConstrained(t.constrained);
      it->second.setLbtsString(t.lbts);
      it->second.setLookAheadString(t.lookAhead);
      it->second.setTimeString(t.time);
    }
  }

  DtNetAssistantTimeStateMsg* netAssistantTimeStateMsg() {
    return reinterpret_cast<DtNetAssistantTimeStateMsg*>(bytes());
  }
  DtNetAssistantTimeStateMsg const* netAssistantTimeStateMsg() const {
    return reinterpret_cast<DtNetAssistantTimeStateMsg const*>(bytes());
  }
  virtual int minSize() const { return theFixedSize; }
  virtual void setNumFederates(unsigned int n);
  virtual unsigned int numFederates() const;
  virtual char* federateHdlsPtr() { return at(theFixedSize); }
  virtual char const* federateHdlsPtr() const { return at(theFixedSize); }
  virtual char* regulatingPtr() { return at(theFixedSize + 4L * numFederates()); }
  virtual char const* regulatingPtr() const { return at(theFixedSize + 4L * numFederates()); }
  virtual char* constrainedPtr() { return at(theFixedSize + 5L * numFederates()); }
  virtual char const* constrainedPtr() const { return at(theFixedSize + 5L * numFederates()); }
  virtual void setLbtsStringsSize(unsigned int n);
  virtual unsigned int lbtsStringsSize() const;
  virtual char const* lbtsStringsPtr() const { return at(lbtsAt()); }
  virtual char* lbtsStringsPtr() { return at(lbtsAt()); }
  virtual void setLookAheadStringsSize(unsigned int n);
  virtual unsigned int lookAheadStringsSize() const;
  virtual char const* lookAheadStringsPtr() const { return at(lbtsAt() + lbtsStringsSize()); }
  virtual char* lookAheadStringsPtr() { return at(lbtsAt() + lbtsStringsSize()); }
  virtual void setTimeStringsSize(unsigned int n);
  virtual unsigned int timeStringsSize() const;
  virtual char const* timeStringsPtr() const { return at(timeAt()); }
  virtual char* timeStringsPtr() { return at(timeAt()); }
  virtual void setFederationNameSize(unsigned int n);
  virtual unsigned int federationNameSize() const;
  virtual char const* federationNamePtr() const { return at(nameAt()); }
  virtual char* federationNamePtr() { return at(nameAt()); }

  // The fixed part and every region lie inside the body.
  bool wellFormed(QORRti::DtString& why) const override;
  void printData() const override;

 private:
  char* at(long offset) const { return bytes() ? bytes() + offset : nullptr; }
  long lbtsAt() const { return theFixedSize + 6L * numFederates(); }
  long timeAt() const { return lbtsAt() + lbtsStringsSize() + lookAheadStringsSize(); }
  long nameAt() const { return timeAt() + timeStringsSize(); }
  bool fits() const;
};
