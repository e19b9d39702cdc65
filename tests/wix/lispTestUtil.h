#pragma once

// Helpers shared by the configuration-language tests.

#include <QOR/qzutil/qzExceptions.h>
#include <QOR/qzutil/qzPrint.h>
#include <QOR/wix/dtlBuiltins.h>
#include <QOR/wix/dtlEval.h>
#include <QOR/wix/dtlLists.h>
#include <QOR/wix/dtlObj.h>
#include <QOR/wix/dtlRead.h>
#include <QOR/wix/wixEnvironment.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "captureNotify.h"
#include "tempDir.h"

namespace lisptest {

using namespace QORRti;

// The printed form of an object.
inline std::string printed(const DtlObjPtr& x) {
  char* buffer = nullptr;
  std::size_t size = 0;
  FILE* f = open_memstream(&buffer, &size);
  if (x.isNull()) {
    std::fputs("<empty>", f);
  } else {
    x->DtcObjFprint(f);
  }
  std::fclose(f);
  std::string text(buffer, size);
  std::free(buffer);
  return text;
}

// Every line an exception chain prints, newest first.
inline std::string chain(const DtException& e) {
  std::ostringstream out;
  out << e;
  return out.str();
}

// The message of the oldest exception of the chain: the error that started it.
inline std::string rootMessage(const DtException& e) { return e.initialException()->message(); }

inline int chainLength(const DtException& e) {
  int n = 0;
  for (const DtException* x = &e; x != nullptr; x = x->lastException()) ++n;
  return n;
}

// Collects what a notify stream prints while it lives.
using StreamCapture = CaptureNotify;

// An environment, with reading and evaluation of single texts in its frame.
class LispFixture : public ::testing::Test {
 protected:
  DtlObjPtr read(const char* text) {
    DtlStringInputStream stream(text);
    return DtcRead(&stream, myEnv.env());
  }
  DtlObjPtr eval(const char* text) { return DtcEval(read(text), myEnv.env()); }
  // Evaluates every form of the text; the value of the last.
  DtlObjPtr evalAll(const char* text) {
    DtlStringInputStream stream(text);
    DtlObjPtr eof = DtcIntern("eof", myEnv.env());
    DtlObjPtr result;
    for (DtlObjPtr form = DtcRead(&stream, myEnv.env()); !DtcEq(form, eof); form = DtcRead(&stream, myEnv.env())) {
      result = DtcEval(form, myEnv.env());
    }
    return result;
  }
  std::string show(const char* text) { return printed(evalAll(text)); }
  // The root error message of evaluating the text, or "" when it succeeds.
  std::string error(const char* text) {
    try {
      evalAll(text);
    } catch (const DtException& e) {
      return rootMessage(e);
    }
    return "";
  }

  DtWixEnvironment myEnv;
};

using QorTest::TempDir;

}  // namespace lisptest
