// RID text: the writer, the consistency text, comparison, reading text into differences, copying.

#include <QOR/qzutil/qzPrint.h>
#include <QOR/qzutil/qzUtil.h>
#include <QOR/wix/wixEnvironment.h>

#include <cmath>
#include <cstdio>
#include <set>

#include "RIDparamsPrivate.h"

using QORRti::DtString;

namespace {

DtString floatText(float value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.13g", static_cast<double>(value));
  return DtString(text);
}

DtString intText(int value) {
  char text[32];
  std::snprintf(text, sizeof text, "%d", value);
  return DtString(text);
}

// The reader has no escape inside strings, so a double quote would end the string and let the rest of
// the value be read as forms (issue 5 asked that a value cannot inject forms); it is written as a single quote.
DtString quotedText(DtString const& name, DtString const& value) {
  std::string text(value.c_str());
  bool changed = false;
  for (char& c : text) {
    if (c == '"') {
      c = '\'';
      changed = true;
    }
  }
  if (changed)
    QORRti::DtWarn << "RID parameter " << name << " holds a double quote; it is written as a single quote."
                   << std::endl;
  DtString out("\"");
  out += text.c_str();
  out += "\"";
  return out;
}

// One assignment form "(setqb NAME VALUE" and its closing text.
void appendSetqb(DtString& out, DtString const& name, DtString const& value, char const* close) {
  out += "(setqb ";
  out += name;
  out += " ";
  out += value;
  out += close;
}

bool floatsDiffer(float a, float b) { return std::isnan(a) || std::isnan(b) || a != b; }

}  // namespace

void DtRIDParameters::toLispString(DtString& out, bool withHeader) const {
  out = "";
  if (withHeader) {
    out += ";; RID File generated with QOR RTI version: 4.6.1 HLA 1.3\n";
    out += ";; Compiler: ";
    out += QORRti::DtCompiler();
    out += "\n\n";
  }
  for (auto const& p : myFloatParameters) appendSetqb(out, p.first, floatText(p.second.currVal()), ")\n");
  for (auto const& p : myIntParameters) appendSetqb(out, p.first, intText(p.second.currVal()), ")\n");
  for (auto const& p : myStringParameters) appendSetqb(out, p.first, quotedText(p.first, p.second.currVal()), ")\n");
}

DtString DtRIDParameters::ridsToConsistencyCheck() {
  QORRti::DtlObjPtr list = myEnvironment->lookup(DtString("RTI_ridParametersToOverride"));
  DtString out;
  if (list.isNull()) return out;
  for (QORRti::DtlObjPtr rest = list; !rest.isNull() && rest->tag() == QORRti::DtlConsTag; rest = rest->cdr()) {
    QORRti::DtlObjPtr item = rest->car();
    if (item.isNull() || item->tag() != QORRti::DtlStringTag) continue;
    DtString name(item->string());
    int i = 0;
    float f = 0.0f;
    DtString s;
    if (getParameter(name, i)) appendSetqb(out, name, intText(i), ") ");
    if (getParameter(name, f)) appendSetqb(out, name, floatText(f), ") ");
    if (getParameter(name, s)) appendSetqb(out, name, quotedText(name, s), ") ");
  }
  return out;
}

DtString DtRIDParameters::compareRIDParameters(DtRIDParameters* other) const {
  DtString out;
  for (auto const& p : myIntParameters) {
    int value = 0;
    if (!other->getParameter(p.first, value) || value != p.second.currVal()) {
      out += p.first;
      out += " ";
    }
  }
  for (auto const& p : myFloatParameters) {
    float value = 0.0f;
    if (!other->getParameter(p.first, value) || floatsDiffer(value, p.second.currVal())) {
      out += p.first;
      out += " ";
    }
  }
  for (auto const& p : myStringParameters) {
    DtString value;
    if (!other->getParameter(p.first, value) || value != p.second.currVal().c_str()) {
      out += p.first;
      out += " ";
    }
  }
  return out;
}

void DtRIDParameters::compareRIDParameters(DtRIDParameters* other, std::map<DtString, int>& ints,
                                           std::map<DtString, float>& floats,
                                           std::map<DtString, DtString>& strings) const {
  for (auto const& p : myIntParameters) {
    int value = 0;
    bool found = other->getParameter(p.first, value);
    if (!found) value = 0;
    if (!found || value != p.second.currVal()) ints.emplace(p.first, value);
  }
  for (auto const& p : myFloatParameters) {
    float value = 0.0f;
    bool found = other->getParameter(p.first, value);
    if (!found) value = 0.0f;
    if (!found || floatsDiffer(value, p.second.currVal())) floats.emplace(p.first, value);
  }
  for (auto const& p : myStringParameters) {
    DtString value;
    bool found = other->getParameter(p.first, value);
    if (!found) value = "";
    if (!found || value != p.second.currVal().c_str()) strings.emplace(p.first, value);
  }
}

// The text comes from another component: it runs restricted and apart in a scratch copy, and only the
// settings this set lists in RTI_ridParametersToOverride are reported, so a peer cannot push anything else
// (issue 5: only parameters the receiving side accepts are adopted).
bool DtRIDParameters::ridMapFromLispString(DtString const& text, std::map<DtString, int>& ints,
                                           std::map<DtString, float>& floats,
                                           std::map<DtString, DtString>& strings) const {
  DtRIDParameters copy(*this);
  std::string privateText(text.c_str());
  QORRti::DtWixEnvironment& env = *copy.myEnvironment;
  if (env.loadRestrictedExpr(privateText.c_str(), DtRidPeerWritableNames(env), 1).isNull()) return false;

  std::set<DtString> accepted;
  QORRti::DtlObjPtr list = myEnvironment->lookup(DtString("RTI_ridParametersToOverride"));
  for (QORRti::DtlObjPtr rest = list; !rest.isNull() && rest->tag() == QORRti::DtlConsTag; rest = rest->cdr()) {
    QORRti::DtlObjPtr item = rest->car();
    if (!item.isNull() && item->tag() == QORRti::DtlStringTag) accepted.insert(DtString(item->string()));
  }
  std::map<DtString, int> allInts;
  std::map<DtString, float> allFloats;
  std::map<DtString, DtString> allStrings;
  compareRIDParameters(&copy, allInts, allFloats, allStrings);
  for (auto const& p : allInts)
    if (accepted.count(p.first)) ints.emplace(p.first, p.second);
  for (auto const& p : allFloats)
    if (accepted.count(p.first)) floats.emplace(p.first, p.second);
  for (auto const& p : allStrings)
    if (accepted.count(p.first)) strings.emplace(p.first, p.second);
  return true;
}

void DtRIDParameters::copyRidParameters(DtRIDParameters const& other) {
  for (auto const& p : other.myFloatParameters) {
    DtFloatRidParameter const& r = p.second;
    createRidParameter(r.label(), r.name(), r.toolTip(), r.parentLabel(), r.defaultVal(), r.isEditable(),
                       r.rangeString());
    setParameter(p.first, r.currVal());
  }
  for (auto const& p : other.myIntParameters) {
    DtIntRidParameter const& r = p.second;
    createRidParameter(r.label(), r.name(), r.toolTip(), r.parentLabel(), r.defaultVal(), r.isEditable(),
                       r.rangeString());
    setParameter(p.first, r.currVal());
  }
  for (auto const& p : other.myStringParameters) {
    DtStringRidParameter const& r = p.second;
    createRidParameter(r.label(), r.name(), r.toolTip(), r.parentLabel(), r.defaultVal(), r.isEditable(),
                       r.rangeString());
    setParameter(p.first, r.currVal());
  }
}
