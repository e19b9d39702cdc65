#pragma once

#include <QOR/rtisupport/rtiTemplateMsgArrayParams.h>
#include <QOR/rtisupport/rtiTemplateMsgParams.h>

#include <deque>
#include <list>
#include <memory>
#include <set>
#include <vector>

#include "rtiMsgGen.h"

using DtRtiU32Param = DtRtiMsgParam<unsigned int, QORRti::DtNetU32>;
using DtRtiU8Param = DtRtiMsgParam<unsigned char, unsigned char>;
using DtRtiU32SizeParam = DtRtiArraySizeMsgParam<unsigned int, QORRti::DtNetU32>;
using DtRtiU32ArrayParam = DtRtiArrayMsgParam<unsigned int, unsigned int, QORRti::DtNetU32, DtRtiU32SizeParam>;

// A message whose body is a chain of parameters; it owns them.
class DtRtiTemplateMsg : public DtRtiMsg {
 public:
  explicit DtRtiTemplateMsg(DtRtiMsgKind kind);
  ~DtRtiTemplateMsg() override;
  // Chains the parameter after the last one and takes it over; its index in the list.
  int addParameter(DtRtiBaseMsgParam* param);
  void printData(DtLogicalTimeFactory* factory) const override;
  DtRtiMsgKind internalDtRtiMsgKind() const override { return myKind; }
  virtual int minSize() const { return myMinSize; }
  // Every parameter lies inside the message.
  bool wellFormed(QORRti::DtString& why) const override;

 protected:
  std::unique_ptr<DtNetMsgHeaderParam> myHeader;
  std::vector<std::unique_ptr<DtRtiBaseMsgParam>> myParams;
  DtRtiMsgKind myKind;
  int myMinSize;
};

// The class pattern of a template message of one kind: its parameters are added by addAllParameters.
#define DT_TEMPLATE_MSG_PATTERN(Class, kind)                                                            \
 public:                                                                                                \
  explicit Class(QORRti::DtBufferPlaceHolder* holder = nullptr) : DtRtiTemplateMsg(kind) {              \
    addAllParameters();                                                                                 \
    initDtRtiMsg(minSize(), kind, holder);                                                              \
  }                                                                                                     \
  Class(DtNetMsgHeader const* received, QORRti::DtBufferPlaceHolder* holder) : DtRtiTemplateMsg(kind) { \
    addAllParameters();                                                                                 \
    initDtRtiMsg(received, holder);                                                                     \
  }                                                                                                     \
  DtRtiMsg* clone(bool copyBytes) const override {                                                      \
    return copyBytes ? new Class(netHeader(), nullptr)                                                  \
                     : new Class(static_cast<QORRti::DtBufferPlaceHolder*>(nullptr));                   \
  }                                                                                                     \
  static DtRtiMsg* create(QORRti::DtBufferPlaceHolder* holder) { return new Class(holder); }            \
  static DtRtiMsg* create(DtNetMsgHeader const* header, QORRti::DtBufferPlaceHolder* holder) {          \
    return new Class(header, holder);                                                                   \
  }                                                                                                     \
  template <class Mgr>                                                                                  \
  static void addCallback(Mgr* mgr, void (*fn)(Class const&, void*), void* data) {                      \
    DtMsgAddCallback(mgr, kind, fn, data, false);                                                       \
  }                                                                                                     \
  template <class Mgr>                                                                                  \
  static void removeCallback(Mgr* mgr, void (*fn)(Class const&, void*), void* data) {                   \
    DtMsgRemoveCallback(mgr, kind, fn, data, false);                                                    \
  }

// New object and interaction classes that a join added, with their parents.
class DtNewFomClassesMsg : public DtRtiTemplateMsg {
 public:
  static char const* const JoiningFedHdlName;
  static char const* const NumObjectClassesName;
  static char const* const NumInteractionClassesName;
  static char const* const ObjectClassesName;
  static char const* const ParentObjectClassesName;
  static char const* const InteractionClassesName;
  static char const* const ParentInteractionClassesName;

  DT_TEMPLATE_MSG_PATTERN(DtNewFomClassesMsg, DtNewFomClassesMsgKind)

 public:
  void setJoiningFedHdl(unsigned int handle) { myJoining->setParam(handle); }
  unsigned int getJoiningFedHdl() const { return myJoining->param(); }
  void setNumObjectClasses(unsigned int n) { myNumObjects->setParam(n); }
  unsigned int getNumObjectClasses() const { return myNumObjects->param(); }
  void setNumInteractionClasses(unsigned int n) { myNumInteractions->setParam(n); }
  unsigned int getNumInteractionClasses() const { return myNumInteractions->param(); }
  // Makes room for n elements in both arrays of the pair, when none is there yet.
  void reserveSpaceForNumObjectClasses(unsigned int n) { reserve(*myNumObjects, n); }
  void reserveSpaceForNumInteractionClasses(unsigned int n) { reserve(*myNumInteractions, n); }

  template <class C>
  void setObjectClasses(C const& v, DtResizeArrayFlag f) {
    setArray(*myObjects, *myNumObjects, v, f);
  }
  template <class C>
  void setParentObjectClasses(C const& v, DtResizeArrayFlag f) {
    setArray(*myParentObjects, *myNumObjects, v, f);
  }
  template <class C>
  void setInteractionClasses(C const& v, DtResizeArrayFlag f) {
    setArray(*myInteractions, *myNumInteractions, v, f);
  }
  template <class C>
  void setParentInteractionClasses(C const& v, DtResizeArrayFlag f) {
    setArray(*myParentInteractions, *myNumInteractions, v, f);
  }
  template <class C>
  void getObjectClasses(C& out) const {
    myObjects->getParams(out);
  }
  template <class C>
  void getParentObjectClasses(C& out) const {
    myParentObjects->getParams(out);
  }
  template <class C>
  void getInteractionClasses(C& out) const {
    myInteractions->getParams(out);
  }
  template <class C>
  void getParentInteractionClasses(C& out) const {
    myParentInteractions->getParams(out);
  }

 private:
  void addAllParameters();
  void reserve(DtRtiU32SizeParam& size, unsigned int n);
  // With the resize flag a new element count resizes the pair of arrays that share it, so the partner
  // keeps its elements (the new tail zero) and the layout stays consistent.
  // More elements than the count, without the resize flag, write nothing.
  template <class C>
  void setArray(DtRtiU32ArrayParam& array, DtRtiU32SizeParam& size, C const& values, DtResizeArrayFlag flag) {
    if (flag == DtResizeArray && values.size() != array.numItems()) resizePair(size, values.size());
    array.setParams(values);
  }
  void resizePair(DtRtiU32SizeParam& size, unsigned long count);

  DtRtiU32Param* myJoining;
  DtRtiU32SizeParam* myNumObjects;
  DtRtiU32SizeParam* myNumInteractions;
  DtRtiU32ArrayParam* myObjects;
  DtRtiU32ArrayParam* myParentObjects;
  DtRtiU32ArrayParam* myInteractions;
  DtRtiU32ArrayParam* myParentInteractions;
};

// The answer to a resignation that asked for one: one byte at 24.
class DtResignRespMsg : public DtRtiTemplateMsg {
 public:
  static char const* const ResignResponseName;
  enum DtResignResponse { DtResignAccepted = 0, DtResignRefused = 1 };

  DT_TEMPLATE_MSG_PATTERN(DtResignRespMsg, DtResignRespMsgKind)

 public:
  void setResignResponse(unsigned char response) { myResponse->setParam(response); }
  unsigned char getResignResponse() const { return myResponse->param(); }

 private:
  void addAllParameters();
  DtRtiU8Param* myResponse;
};
