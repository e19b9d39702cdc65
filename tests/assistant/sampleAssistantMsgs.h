/*
 * Gives tests one message class of each style together with a factory that can make them. The
 * struct style takes its fields from the offsets in theSampleFields, while the parameter style
 * reaches them through member pointers that addAllParameters fills as it registers each parameter.
 * The counts created there are passed on to the arrays and texts they measure. SampleFactory
 * registers a sending and a receiving creator for both kinds, so a test can build them and read
 * them back by kind number.
 */
#pragma once

// Two sample message classes that exercise the message machinery the way real kinds do: a struct-based one
// laid out by a table row, and a parameter-based one with parallel arrays, a text and a name list. They use kind
// numbers that have no class of their own.

#include <QOR/assistant/assistantDefaultMsgFact.h>
#include <QOR/assistant/assistantMsgTable.h>
#include <QOR/assistant/assistantTemplateMsg.h>

#include <vector>

constexpr DtAssistantMsgKind SampleStructKind = 100;
constexpr DtAssistantMsgKind SampleParamKind = 101;

// clang-format off
inline constexpr DtAssistantField theSampleFields[] = {
    {"Flag", DtAssistantWire::Bool, 16, 0, "Flag"},
    {"Level", DtAssistantWire::U8, 17, 0, "Level"},
    {"Port", DtAssistantWire::U16, 18, 0, "Port"},
    {"Handle", DtAssistantWire::U32, 20, 0, "Handle"},
    {"Delta", DtAssistantWire::I32, 24, 0, "Delta"},
    {"Addr", DtAssistantWire::Addr, 32, 28, "Address"},
};
// clang-format on
inline constexpr DtAssistantMsgLayout theSampleLayout = {"SampleStructMsg", 48, theSampleFields, 6};

// The layout states 6 fields and 48 bytes by hand, so a new row in theSampleFields needs a new
// count as well. The last row starts at 32 and holds a 16-byte address, which ends at 48.
class SampleStructMsg : public DtAssistantTableMsg {
  DT_ASSISTANT_TABLE_MSG(SampleStructMsg, SampleStructKind, theSampleLayout)
};

class SampleParamMsg : public DtAssistantTemplateMsg {
  DT_ASSISTANT_TEMPLATE_MSG(SampleParamMsg, SampleParamKind)

  void reserveSpaceForNumItems(unsigned int n) { reserve(*myCount, n); }
  unsigned short getNumItems() const { return myCount->param(); }
  void setTotal(double v) { myTotal->setParam(v); }
  double getTotal() const { return myTotal->param(); }
  void setLetter(unsigned char c) { myLetter->setParam(c); }
  unsigned char getLetter() const { return myLetter->param(); }
  template <class C>
  bool setTimes(C const& v, int resize) { return setArray(*myTimes, v, resize); }
  template <class C>
  bool setMeans(C const& v, int resize) { return setArray(*myMeans, v, resize); }
  template <class C>
  bool setKinds(C const& v, int resize) { return setArray(*myKinds, v, resize); }
  template <class C>
  void getTimes(C& out) const { myTimes->getParams(out); }
  template <class C>
  void getMeans(C& out) const { myMeans->getParams(out); }
  template <class C>
  void getKinds(C& out) const { myKinds->getParams(out); }
  // The qualified call is needed because this setText hides the base function of the same name;
  // unqualified, the call would find only this two-argument one. setNames below does the same.
  bool setText(QORRti::DtString const& t, int resize) { return DtAssistantTemplateMsg::setText(*myText, t, resize); }
  QORRti::DtString getText() const {
    QORRti::DtString t;
    myText->getParams(t);
    return t;
  }
  unsigned short getTextSize() const { return myTextSize->param(); }
  void setNames(std::vector<QORRti::DtString> const& names) { DtAssistantTemplateMsg::setNames(*myNames, names); }
  void getNames(std::vector<QORRti::DtString>& names) const { myNames->getNames(names); }

 private:
  DtAssistantCountParam* myCount = nullptr;
  DtAssistantCountParam* myTextSize = nullptr;
  DtAssistantCountParam* myNamesSize = nullptr;
  // Filler without an accessor: three counts read as unsigned short plus this one make 8 bytes
  // ahead of the double.
  DtAssistantU16Param* myPad = nullptr;
  DtAssistantDoubleParam* myTotal = nullptr;
  DtAssistantDoubleArrayParam* myTimes = nullptr;
  DtAssistantDoubleArrayParam* myMeans = nullptr;
  DtAssistantU16ArrayParam* myKinds = nullptr;
  DtAssistantU8Param* myLetter = nullptr;
  DtAssistantCharArrayParam* myText = nullptr;
  DtAssistantCharArrayParam* myNames = nullptr;
};

// The counts come first because the arrays take their pointers: created earlier, Times would be
// given a null myCount. Times, Means and Kinds share one count, so their lengths go together.
inline void SampleParamMsg::addAllParameters() {
  addParameter(myCount = new DtAssistantCountParam("NumItems"));
  addParameter(myTextSize = new DtAssistantCountParam("TextSize"));
  addParameter(myNamesSize = new DtAssistantCountParam("NamesSize"));
  addParameter(myPad = new DtAssistantU16Param("Pad1"));
  addParameter(myTotal = new DtAssistantDoubleParam("Total"));
  addParameter(myTimes = new DtAssistantDoubleArrayParam("Times", myCount));
  addParameter(myMeans = new DtAssistantDoubleArrayParam("Means", myCount));
  addParameter(myKinds = new DtAssistantU16ArrayParam("Kinds", myCount));
  addParameter(myLetter = new DtAssistantU8Param("Letter"));
  addParameter(myText = new DtAssistantCharArrayParam("Text", myTextSize));
  addParameter(myNames = new DtAssistantCharArrayParam("Names", myNamesSize));
}

// The default factory with the two sample kinds added.
class SampleFactory : public DtAssistantDfltMsgFactory {
 public:
  // create is overloaded, and each static_cast picks the overload for sending or for receiving.
  SampleFactory() {
    addSendCreator(SampleStructKind, static_cast<DtAssistantSendCreator>(&SampleStructMsg::create));
    addRecvCreator(SampleStructKind, static_cast<DtAssistantRecvCreator>(&SampleStructMsg::create));
    addSendCreator(SampleParamKind, static_cast<DtAssistantSendCreator>(&SampleParamMsg::create));
    addRecvCreator(SampleParamKind, static_cast<DtAssistantRecvCreator>(&SampleParamMsg::create));
  }
};
