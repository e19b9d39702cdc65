#pragma once

// Shared pieces of the object-model tests: a recording declaration sink, standard-exception texts and RID
// parameters loaded from a text.

#include <QOR/qzutil/qzExceptions.h>
#include <QOR/qzutil/qzFilename.h>
#include <QOR/rtisupport/RIDparams.h>
#include <QOR/rtisupport/popupHelper.h>
#include <RTI/Exception.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "attributeHandleSet.h"
#include "declarationSink.h"
#include "tempDir.h"

namespace omtest {

// Records the work the class records post, as text lines.
class RecordingSink : public DtDeclarationSink {
 public:
  void addPendingStartReg(unsigned long c) override { lines.push_back("startReg " + std::to_string(c)); }
  void addPendingStopReg(unsigned long c) override { lines.push_back("stopReg " + std::to_string(c)); }
  void addPendingRegister(unsigned long c, unsigned long f) override {
    lines.push_back("register " + std::to_string(c) + " " + std::to_string(f));
  }
  void addPendingStartInters(unsigned long c) override { lines.push_back("startInters " + std::to_string(c)); }
  void addPendingStopInters(unsigned long c) override { lines.push_back("stopInters " + std::to_string(c)); }
  int smartForwardingLevel() const override { return level; }
  bool routeToAllByDefault() const override { return routeToAll; }
  float forwardingDelay() const override { return delay; }
  int dataDistMgmt() const override { return 1; }

  std::vector<std::string> lines;
  int level = 0;
  bool routeToAll = false;
  float delay = 3.0f;
};

// The what() text of the standard exception E that the statement throws, or "no exception".
template <class E, class F>
std::wstring whatOf(F const& f) {
  try {
    try {
      f();
    } catch (E const& e) {
      return e.what();
    }
  } catch (rti1516e::Exception const& e) {
    return L"another exception: " + e.what();
  } catch (QORRti::DtException const& e) {
    std::string text = e.message() ? e.message() : "";
    return L"engine exception: " + std::wstring(text.begin(), text.end());
  }
  return L"no exception";
}

inline DtAttributeHandleSet setOf(std::vector<unsigned long> const& handles) {
  DtAttributeHandleSet s(0);
  for (unsigned long h : handles) s.add(h);
  return s;
}

inline std::vector<unsigned long> members(DtAttributeHandleSet const& s) {
  std::vector<unsigned long> out;
  for (unsigned long i = 0; i < s.size(); ++i) out.push_back(s.getHandle(i));
  return out;
}

// Pop-ups shown while a PopupRecorder is in scope.
inline std::vector<std::string>& popups() {
  static std::vector<std::string> texts;
  return texts;
}
class PopupRecorder {
 public:
  PopupRecorder() {
    popups().clear();
    DtPopupHelper::setCreatorFunction(&record);
  }
  ~PopupRecorder() { DtPopupHelper::setCreatorFunction(nullptr); }

 private:
  // Writes the line as the assistant's pop-up does.
  static void record(QORRti::DtString const& text, QORRti::DtOutputStream& stream, QORRti::DtString const&) {
    popups().push_back(text.c_str());
    stream << (text + "\n").c_str();
  }
};

// RID parameters read from a file holding the text.
inline std::unique_ptr<DtRIDParameters> ridFrom(QorTest::TempDir const& dir, std::string const& text) {
  static int count = 0;
  // A RID file needs one expression at least.
  std::string file = dir.file("rid" + std::to_string(++count) + ".rid", "(setqb RTI_dumpFed 0)\n" + text);
  return std::unique_ptr<DtRIDParameters>(new DtRIDParameters(QORRti::DtFilename(file.c_str())));
}

// The settings of a test that drives the managers of one federate without a dorazad or a network to speak of:
// the FOM checked leniently, best effort to a discard port on loopback, no bundling, time management off and data
// distribution as asked.
inline std::unique_ptr<DtRIDParameters> standaloneRid(QorTest::TempDir const& dir, bool dataDistribution = false) {
  std::unique_ptr<DtRIDParameters> rid = ridFrom(dir, "(setqb RTI_strictFomChecking 0)\n");
  rid->setUseDorAzad(false);
  rid->setDestAddrString(QORRti::DtString("127.0.0.1"));
  rid->setUdpPort(9);
  rid->setEnablePacketBundling(false);
  rid->setNotifyLevel(1);
  rid->setDataDistMgmt(dataDistribution ? 1 : 0);
  rid->setTimeMgmt(0);
  return rid;
}

inline std::string readerData(char const* name) { return std::string(QOR_TEST_DATA_DIR) + "/../../wix/data/" + name; }
inline std::string ownData(char const* name) { return std::string(QOR_TEST_DATA_DIR) + "/" + name; }

}  // namespace omtest
