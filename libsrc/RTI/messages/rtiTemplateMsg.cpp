#include "rtiTemplateMsg.h"

#include <QOR/qzutil/qzExceptions.h>

DtRtiTemplateMsg::DtRtiTemplateMsg(DtRtiMsgKind kind)
    : myHeader(new DtNetMsgHeaderParam(this)), myKind(kind), myMinSize(24) {
  myHeader->setOctetBoundary(0);
  myParams.reserve(15);
}

DtRtiTemplateMsg::~DtRtiTemplateMsg() = default;

int DtRtiTemplateMsg::addParameter(DtRtiBaseMsgParam* param) {
  DtRtiBaseMsgParam* last = myParams.empty() ? static_cast<DtRtiBaseMsgParam*>(myHeader.get()) : myParams.back().get();
  param->setPrevParam(last);
  myParams.emplace_back(param);
  myMinSize += static_cast<int>(param->minSize());
  return static_cast<int>(myParams.size()) - 1;
}

void DtRtiTemplateMsg::printData(DtLogicalTimeFactory*) const {
  for (auto const& p : myParams) p->print();
}

bool DtRtiTemplateMsg::wellFormed(QORRti::DtString& why) const {
  if (!DtRtiMsg::wellFormed(why)) return false;
  unsigned long n = static_cast<unsigned long>(length());
  for (auto const& p : myParams) {
    if (p->endOffset() > n) {
      why = QORRti::DtString("parameter ") + p->name() + " runs past the end of the message";
      return false;
    }
  }
  return true;
}

char const* const DtNewFomClassesMsg::JoiningFedHdlName = "JoiningFedHdl";
char const* const DtNewFomClassesMsg::NumObjectClassesName = "NumObjectClasses";
char const* const DtNewFomClassesMsg::NumInteractionClassesName = "NumInteractionClasses";
char const* const DtNewFomClassesMsg::ObjectClassesName = "ObjectClasses";
char const* const DtNewFomClassesMsg::ParentObjectClassesName = "ParentObjectClasses";
char const* const DtNewFomClassesMsg::InteractionClassesName = "InteractionClasses";
char const* const DtNewFomClassesMsg::ParentInteractionClassesName = "ParentInteractionClasses";

void DtNewFomClassesMsg::addAllParameters() {
  myJoining = new DtRtiU32Param(JoiningFedHdlName);
  myNumObjects = new DtRtiU32SizeParam(NumObjectClassesName);
  myNumInteractions = new DtRtiU32SizeParam(NumInteractionClassesName);
  addParameter(myJoining);
  addParameter(myNumObjects);
  addParameter(myNumInteractions);
  myObjects = new DtRtiU32ArrayParam(ObjectClassesName, myNumObjects);
  addParameter(myObjects);
  myParentObjects = new DtRtiU32ArrayParam(ParentObjectClassesName, myNumObjects);
  addParameter(myParentObjects);
  myInteractions = new DtRtiU32ArrayParam(InteractionClassesName, myNumInteractions);
  addParameter(myInteractions);
  myParentInteractions = new DtRtiU32ArrayParam(ParentInteractionClassesName, myNumInteractions);
  addParameter(myParentInteractions);
}

void DtNewFomClassesMsg::reserve(DtRtiU32SizeParam& size, unsigned int n) {
  if (!size.hasArrays() || size.param() != 0) return;
  DtMsgCheckFits("class count", size.bytesNeeded(n), 0x7FFFFFFFul);
  insertBytes(static_cast<int>(size.firstArray()->beginOffset()), static_cast<int>(size.bytesNeeded(n)));
  size.setParam(n);
}

void DtNewFomClassesMsg::resizePair(DtRtiU32SizeParam& size, unsigned long count) {
  DtMsgCheckFits("class count", count, 0x0FFFFFFFul);
  DtRtiU32ArrayParam* arrays[2] = {&size == myNumObjects ? myObjects : myInteractions,
                                   &size == myNumObjects ? myParentObjects : myParentInteractions};
  unsigned long old = size.param();
  // The later array first, so that the earlier one's offsets stay valid.
  for (int i = 1; i >= 0; --i) {
    resizeRange(arrays[i]->beginOffset(), 4 * old, 4 * count);
  }
  size.setParam(static_cast<unsigned int>(count));
}

char const* const DtResignRespMsg::ResignResponseName = "ResignResponse";

void DtResignRespMsg::addAllParameters() {
  myResponse = new DtRtiU8Param(ResignResponseName);
  addParameter(myResponse);
}
