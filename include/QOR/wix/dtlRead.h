#pragma once

// Input streams, the reader and the printer of the configuration language.

#include <QOR/wix/dtlObj.h>

#include <cstdio>

namespace QORRti {

// Points at the escape character used inside strings, or is null (the default: no escapes).
extern char* DtWixReadEscapeChar;

// Characters are 0..255; -1 is the end of the input.
class DtlInputStream {
 public:
  DtlInputStream() = default;
  DtlInputStream(const DtlInputStream&) = delete;
  DtlInputStream& operator=(const DtlInputStream&) = delete;
  virtual ~DtlInputStream();
  virtual int peekc() = 0;
  virtual int ungetc(int c) = 0;
  virtual int fgetc() = 0;
  // Skips white space and ';' comments; returns the next other character or -1.
  virtual int fgetc_past_whitespace() = 0;
  // Consumes up to and including the next c; returns the last character consumed (-1 at the end).
  virtual int flush_until(char c) = 0;
  virtual int lineCount();
  virtual int incLineCount();

 private:
  int myLineCount = 1;
};

// Reads an open file; neither opens nor closes it.
class DtlFileInputStream : public DtlInputStream {
 public:
  explicit DtlFileInputStream(FILE* file);
  ~DtlFileInputStream() override;
  int peekc() override;
  int ungetc(int c) override;
  int fgetc() override;
  int fgetc_past_whitespace() override;
  int flush_until(char c) override;

 private:
  FILE* myFile;
};

// Reads a NUL-terminated text that must outlive the stream; the text is never written to.
class DtlStringInputStream : public DtlInputStream {
 public:
  explicit DtlStringInputStream(const char* text);
  ~DtlStringInputStream() override;
  int peekc() override;
  int ungetc(int c) override;
  int fgetc() override;
  int fgetc_past_whitespace() override;
  int flush_until(char c) override;

 private:
  const char* myText;
  int myPosition = 0;
};

// The line a reading error of this thread points at (an unclosed "(" or a stray ")"), or 0 when the last
// error named none; cleared by the caller before it reads, so that a load reports the mistake's own line
// rather than the end of the file.
int DtlReadErrorLine();
void DtlClearReadErrorLine();

// The next expression of the stream, or the symbol eof interned in frame at the end of the input.
DtlObjPtr DtcRead(DtlInputStream* stream, const DtlObjPtr& frame);
DtlObjPtr lreadstring(DtlInputStream* stream);
DtlObjPtr lreadparen(DtlInputStream* stream, const DtlObjPtr& frame);
DtlObjPtr lreadquoted(DtlInputStream* stream, const DtlObjPtr& frame);
DtlObjPtr lreadtk(DtlInputStream* stream, const DtlObjPtr& frame);
DtlObjPtr lreadnum(const char* token);

// Prints x (standard output, then a newline on DtInfo) and returns it.
DtlObjPtr DtcPrint(const DtlObjPtr& x);

}  // namespace QORRti
