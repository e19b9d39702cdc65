/*
 * Turns characters from a file or a string into Lisp objects. DtcRead looks at the first
 * significant character and hands over to the string, quote, list or token reader; lists and
 * quotes call DtcRead again for their parts, so its depth guard covers all nesting. The readers
 * rely on pushing one character back, and the stream's line count feeds the messages about
 * parentheses. Errors leave through DtcRead, which adds the place to them at every level.
 */
#include <QOR/qzutil/qzExceptions.h>
#include <QOR/qzutil/qzPrint.h>
#include <QOR/wix/dtlEval.h>
#include <QOR/wix/dtlLists.h>
#include <QOR/wix/dtlRead.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>

#include "lispDepth.h"
#include "lispListBuilder.h"
#include "lispRethrow.h"

namespace QORRti {

// While this is null no character escapes anything, and a string ends at its first double quote.
char* DtWixReadEscapeChar = nullptr;

namespace {

bool isSpace(int c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
bool isDigit(int c) { return c >= '0' && c <= '9'; }

// Reported sites of errors passing through the reader.
const char* const theReadSource = "read";
const unsigned int theReadLine = 251;

// Set only for a missing or unexpected ")". A later successful read does not reset it, so it has
// to be cleared before a read whose outcome is to be told from it.
thread_local int theReadErrorLine = 0;

// The longest token the reader collects.
const std::size_t theTokenLimit = 8191;

int flushUntil(DtlInputStream& in, char c) {
  for (;;) {
    int x = in.fgetc();
    if (x == -1) return -1;
    // fgetc gives values from 0 to 255, so c is converted the same way; a negative char would
    // never match otherwise.
    if (x == static_cast<unsigned char>(c)) {
      if (DtLispDebugOn) DtInfo("flushed until [%c]\n", x);
      return x;
    }
    if (DtLispDebugOn) DtInfo("[%c]\n", x);
  }
}

// The first character past white space and comments. A comment counts as a line either way; the newlines of
// white space count only where the stream asks for it.
int skipWhitespace(DtlInputStream& in, bool countNewlines) {
  for (;;) {
    int c = in.fgetc();
    if (c == -1) return -1;
    if (c == ';') {
      in.flush_until('\n');
      // flush_until has already consumed the newline, so it is counted here and not a second time
      // as white space.
      in.incLineCount();
      continue;
    }
    if (isSpace(c)) {
      if (countNewlines && c == '\n') in.incLineCount();
      continue;
    }
    return c;
  }
}

}  // namespace

// DtlInputStream

DtlInputStream::~DtlInputStream() {}
int DtlInputStream::lineCount() { return myLineCount; }
int DtlInputStream::incLineCount() { return ++myLineCount; }

// DtlFileInputStream

DtlFileInputStream::DtlFileInputStream(FILE* file) : myFile(file) {}
DtlFileInputStream::~DtlFileInputStream() {}

int DtlFileInputStream::fgetc() {
  int c = std::fgetc(myFile);
  return c == EOF ? -1 : c;
}

int DtlFileInputStream::ungetc(int c) {
  // The C library guarantees room for just one pushed-back character, so a read must come between
  // two calls.
  if (c != -1) std::ungetc(c, myFile);
  return c;
}

int DtlFileInputStream::peekc() {
  int c = fgetc();
  if (c != -1) ungetc(c);
  return c;
}

int DtlFileInputStream::fgetc_past_whitespace() { return skipWhitespace(*this, true); }

int DtlFileInputStream::flush_until(char c) { return flushUntil(*this, c); }

// DtlStringInputStream

DtlStringInputStream::DtlStringInputStream(const char* text) : myText(text != nullptr ? text : "") {}
DtlStringInputStream::~DtlStringInputStream() {}

int DtlStringInputStream::fgetc() {
  unsigned char c = static_cast<unsigned char>(myText[myPosition]);
  // The terminating zero is not stepped over, so reading again at the end keeps giving -1.
  if (c == 0) return -1;
  ++myPosition;
  return c;
}

int DtlStringInputStream::ungetc(int c) {
  // Only moves the position back and does not store c, which therefore has to be the character
  // just read.
  if (c != -1 && myPosition > 0) --myPosition;
  return c;
}

int DtlStringInputStream::peekc() {
  unsigned char c = static_cast<unsigned char>(myText[myPosition]);
  return c == 0 ? -1 : c;
}

int DtlStringInputStream::fgetc_past_whitespace() { return skipWhitespace(*this, false); }

int DtlStringInputStream::flush_until(char c) { return flushUntil(*this, c); }

// Reader

DtlObjPtr lreadstring(DtlInputStream* stream) {
  std::string text;
  for (;;) {
    int c = stream->fgetc();
    if (c == -1) DtcHaltAndCatchFire("EOF while reading string");
    if (c == '"') break;
    if (DtWixReadEscapeChar != nullptr && c == static_cast<unsigned char>(*DtWixReadEscapeChar)) {
      int next = stream->fgetc();
      if (next == -1) DtcHaltAndCatchFire("EOF while reading string");
      // A doubled escape stands for one: without it no string could end in the escape character or hold it
      // before a double quote, and such a value written to a data file would not read back.
      if (next == '"' || next == c) {
        text += static_cast<char>(next);
      } else {
        // Before any other character the escape is ordinary text and both are kept: with a
        // backslash, \n stays two characters.
        text += static_cast<char>(c);
        text += static_cast<char>(next);
      }
      continue;
    }
    text += static_cast<char>(c);
  }
  return DtlObjPtr(text.c_str());
}

int DtlReadErrorLine() { return theReadErrorLine; }
void DtlClearReadErrorLine() { theReadErrorLine = 0; }

DtlObjPtr lreadparen(DtlInputStream* stream, const DtlObjPtr& frame) {
  // Asked for by issue 109 (a RID or FED mistake told at its line): the text goes on with the line of the
  // innermost list still open at the end, where the ")" is missing; later lists closed themselves.
  int const opened = stream->lineCount();
  DtlListBuilder elements;
  for (;;) {
    int c = stream->fgetc_past_whitespace();
    if (c == ')') break;
    if (c == -1) {
      // The error unwinds the enclosing lists before they reach their own end-of-text check, so
      // the innermost line stays recorded.
      theReadErrorLine = opened;
      std::string const message = "Missing \")\" to close the \"(\" of line " + std::to_string(opened);
      DtcHaltAndCatchFire(message.c_str());
    }
    // DtcRead chooses by this character and has to see it again.
    stream->ungetc(c);
    elements.append(DtcRead(stream, frame));
  }
  return elements.list();
}

DtlObjPtr lreadquoted(DtlInputStream* stream, const DtlObjPtr& frame) {
  DtlObjPtr quote = DtcIntern("quote", frame);
  DtlObjPtr quoted = DtcRead(stream, frame);
  return DtcCons(quote, DtcCons(quoted, DtlObjPtr::nil()));
}

DtlObjPtr lreadtk(DtlInputStream* stream, const DtlObjPtr& frame) {
  int c = stream->fgetc_past_whitespace();
  if (c == -1) return DtcIntern("eof", frame);
  stream->ungetc(c);
  std::string token;
  for (;;) {
    c = stream->fgetc();
    if (c == -1) break;
    if (isSpace(c) || c == '(' || c == ')') {
      // Left in the stream because a ")" here also closes the list around the token.
      stream->ungetc(c);
      break;
    }
    if (token.size() >= theTokenLimit) DtcHaltAndCatchFire("Token longer than 8191 characters");
    token += static_cast<char>(c);
  }
  // A sign needs a digit after it: -5 is a number, while -, +5 and .5 become symbols.
  if (isDigit(static_cast<unsigned char>(token[0])) ||
      (token[0] == '-' && token.size() > 1 && isDigit(static_cast<unsigned char>(token[1])))) {
    return lreadnum(token.c_str());
  }
  return DtcIntern(token.c_str(), frame);
}

DtlObjPtr lreadnum(const char* token) {
  // An exponent letter makes a float only when the token does not start with 0, so that 0x1e stays
  // the hexadecimal integer 30 while 1e3 reads as 1000.0.
  bool isFloat = std::strchr(token, '.') != nullptr ||
                 (token[0] != '0' && (std::strchr(token, 'e') != nullptr || std::strchr(token, 'E') != nullptr));
  char* end = nullptr;
  if (isFloat) {
    double value = std::strtod(token, &end);
    if (end == token) {
      DtWarn("bad floating point input: %s\n", token);
      value = 0.0;
    }
    return DtlObjPtr(value);
  }
  // Base 0 follows the C prefixes: 0x10 is 16 and 010 is 8.
  unsigned long value = std::strtoul(token, &end, 0);
  if (end == token) {
    DtWarn("bad integer input: %s\n", token);
    value = 0;
  }
  // Keeps the low 32 bits: 0xFFFFFFFF becomes -1, and -5, which strtoul wraps to a huge unsigned
  // value, comes out as -5 again.
  return DtlObjPtr(static_cast<int>(static_cast<std::uint32_t>(value)));
}

DtlObjPtr DtcRead(DtlInputStream* stream, const DtlObjPtr& frame) {
  try {
    // Stands inside the try so that a nesting error is also rethrown with its place.
    DtlDepthGuard guard;
    int c = stream->fgetc_past_whitespace();
    switch (c) {
      case '"':
        return lreadstring(stream);
      case '\'':
        return lreadquoted(stream, frame);
      case '(':
        return lreadparen(stream, frame);
      case ')': {
        theReadErrorLine = stream->lineCount();
        std::string message = "Unexpected \")\" at line " + std::to_string(stream->lineCount());
        return DtcHaltAndCatchFire(message.c_str());
      }
      case -1:
        // End of text is no error here: the caller gets the symbol eof, the same object a written
        // eof would give.
        return DtcIntern("eof", frame);
      default:
        stream->ungetc(c);
        return lreadtk(stream, frame);
    }
  } catch (...) {
    DtlRethrowFrom(__PRETTY_FUNCTION__, theReadSource, theReadLine);
  }
}

}  // namespace QORRti
