/*
 * Carries an error text, the place it was raised and an owned chain of causes, and turns such
 * chains into readable messages. Each exception holds its own copy of its cause, made through
 * copyCause and the copy constructor, so the original may go out of scope. lastException goes one
 * step down the chain; the stream operator follows it to its null end, DtUserMessage to the first
 * text worth showing.
 */
#include <QOR/qzutil/qzExceptions.h>
#include <QOR/qzutil/qzUserMessage.h>

#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <utility>

namespace QORRti {

DtException::DtException(char const* message, DtException const* cause) {
  copyCause(cause);
  if (message != nullptr) myMessage = message;
}

DtException::DtException(char const* message, char const* function, char const* file, unsigned int line,
                         DtException const* cause) {
  copyCause(cause);
  // Raising must never fail because of its own text: keep what could be built and say so.
  try {
    if (message != nullptr) myMessage = message;
    DtString where(function != nullptr ? function : "");
    where += " [";
    where += file != nullptr ? file : "";
    where += ":";
    where += DtString(line);
    where += "] ";
    myWhere = where;
  } catch (std::bad_alloc const&) {
    std::fprintf(stderr, "Error Creating DtException, could not produce valid error string: %s\n",
                 file != nullptr ? file : "");
  }
}

DtException::DtException(DtException const& other) : myWhere(other.myWhere), myMessage(other.myMessage) {
  copyCause(other.myCause.get());
}

DtException& DtException::operator=(DtException const& other) {
  if (this == &other) return *this;
  // Copy everything before letting the old chain go: the source may be one of this exception's causes.
  DtString message(other.myMessage);
  DtString where(other.myWhere);
  std::unique_ptr<DtException> cause;
  if (other.myCause) {
    try {
      cause = std::make_unique<DtException>(*other.myCause);
    } catch (std::bad_alloc const&) {
      cause.reset();
    }
  }
  // The old chain dies here, and other may die with it, so only the local copies are read from now
  // on.
  myCause = std::move(cause);
  myMessage = message;
  myWhere = where;
  return *this;
}

DtException::~DtException() = default;

// Copying the cause runs the copy constructor, which calls back here for the next one down.
// Running out of memory cuts the chain at that point instead of throwing.
void DtException::copyCause(DtException const* cause) {
  if (cause == nullptr) return;
  try {
    myCause = std::make_unique<DtException>(*cause);
  } catch (std::bad_alloc const&) {
    myCause.reset();
  }
}

DtException const* DtException::lastException() const { return myCause.get(); }

// Returns this exception itself when it has no cause, never null.
DtException const* DtException::initialException() const {
  DtException const* e = this;
  while (e->lastException() != nullptr) e = e->lastException();
  return e;
}

char const* DtException::message() const { return myMessage.c_str(); }

DtString DtException::what() const { return myMessage; }

DtString DtException::where() const { return myWhere; }

std::ostream& operator<<(std::ostream& out, DtException const& e) {
  for (DtException const* p = &e; p != nullptr; p = p->lastException()) {
    out << p->what().c_str() << " (" << p->where().c_str() << ")" << std::endl;
  }
  return out;
}

// The result points into path: "src/a.cpp" gives "a.cpp", and a path without a slash comes back
// unchanged.
char const* DtSourceFileName(char const* path) {
  if (path == nullptr) return "";
  char const* slash = std::strrchr(path, '/');
  return slash != nullptr ? slash + 1 : path;
}

DtString DtExceptionMessage(char const* typeName, char const* text) {
  // The type may be written with its namespaces at the raising site; the message names it bare.
  char const* name = typeName != nullptr ? typeName : "";
  // Each "::" moves the start past it, so "A::B::C" ends as "C".
  for (char const* p = name; *p != '\0'; ++p) {
    if (p[0] == ':' && p[1] == ':') name = p + 2;
  }
  DtString result(name);
  result += ": ";
  result += text != nullptr ? text : "";
  return result;
}

DtString DtExceptionMessage(char const* typeName, DtString const& text) {
  return DtExceptionMessage(typeName, text.c_str());
}

DtString DtExceptionMessage(char const* typeName, std::string const& text) {
  return DtExceptionMessage(typeName, text.c_str());
}

}  // namespace QORRti

namespace QORRti {

DtString DtUserMessage(DtString const& message) {
  static char const* const theInternalPrefixes[] = {
      "DtRtiExceptionPopup: ", "DtRtiExceptionInvalidRidExpression: ", "DtException: ", "DtRIDParameters:: ",
      "DtRIDParameters: ", "DtXmlFedReader:: "};
  std::string text = message.c_str();
  // Prefixes can be nested, so passes repeat until one strips nothing: "DtXmlFedReader::
  // DtException: bad" loses its first prefix in pass one and the second in pass two, and pass
  // three ends the loop.
  for (bool stripped = true; stripped;) {
    stripped = false;
    for (char const* prefix : theInternalPrefixes) {
      std::size_t const length = std::strlen(prefix);
      if (text.compare(0, length, prefix) != 0) continue;
      text.erase(0, length);
      stripped = true;
    }
  }
  return DtString(text.c_str());
}

// A wrapper that only passes its cause on says nothing of its own: the cause's text is the one to read.
DtString DtUserMessage(DtException const& e) {
  DtException const* said = &e;
  // 23 is the length of the compared words. The last exception in the chain is used whatever its
  // text.
  while (said->lastException() && std::strncmp(said->message(), "Propagating DtException", 23) == 0)
    said = said->lastException();
  return DtUserMessage(DtString(said->message()));
}

}  // namespace QORRti
