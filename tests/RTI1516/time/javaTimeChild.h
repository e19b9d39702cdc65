#pragma once

// The Java-backed time runs a Java virtual machine, which can start only once in a process and never ends:
// every case runs in a forked child of its own, with the environment it names, and reports through its exit
// code and output. The test program itself never starts a machine.

#include <RTI/LogicalTime.h>
#include <RTI/LogicalTimeFactory.h>
#include <RTI/LogicalTimeInterval.h>

#include <cstdlib>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <string>

#include "runInChild.h"

namespace QorTest {

// A variable to remove from the child's environment.
inline std::string const theUnset("\x01unset");

// Runs body in a child with the Java classes on the class path and no time or exception-level variables, then
// those of env on top.
inline ChildResult runJavaChild(std::map<std::string, std::string> const& env, std::function<int()> const& body,
                                double timeoutSeconds = 90) {
  return runInChild(
      [&]() {
        ::setenv("JAVA_BINDING_HOME", QOR_JAVA1516_CLASSPATH, 1);
        ::unsetenv("RTI_JAVA_TIME_CLASS");
        ::unsetenv("RTI_JAVA_TIME_INTERVAL_CLASS");
        ::unsetenv("RTI_JAVA_FEDAMB_EXCEPTION_LEVEL");
        ::unsetenv("JAVA_TOOL_OPTIONS");
        for (auto const& [name, value] : env) {
          if (value == theUnset)
            ::unsetenv(name.c_str());
          else
            ::setenv(name.c_str(), value.c_str(), 1);
        }
        return body();
      },
      timeoutSeconds);
}

inline std::string narrow(std::wstring const& text) { return std::string(text.begin(), text.end()); }

}  // namespace QorTest

// Checks inside a child: a failed check prints itself and ends the case with exit code 1.
#define CHILD_CHECK(condition)                                                       \
  do {                                                                               \
    if (!(condition)) {                                                              \
      std::cout << "CHECK FAILED line " << __LINE__ << ": " #condition << std::endl; \
      return 1;                                                                      \
    }                                                                                \
  } while (false)

// The statement must throw E; the child prints the text it carried.
#define CHILD_CHECK_THROWS(statement, E)                                                                  \
  do {                                                                                                    \
    bool thrown = false;                                                                                  \
    try {                                                                                                 \
      statement;                                                                                          \
    } catch (E const& e) {                                                                                \
      thrown = true;                                                                                      \
      std::cout << "THROWN " #E ": " << QorTest::narrow(e.what()) << std::endl;                           \
    }                                                                                                     \
    if (!thrown) {                                                                                        \
      std::cout << "CHECK FAILED line " << __LINE__ << ": " #statement " did not throw " #E << std::endl; \
      return 1;                                                                                           \
    }                                                                                                     \
  } while (false)
