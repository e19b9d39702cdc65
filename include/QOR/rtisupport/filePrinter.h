#pragma once

// A notify printer that writes every text whole to one file, under its own lock.

#include <QOR/qzutil/qzMutex.h>
#include <QOR/qzutil/qzPrint.h>

#include <fstream>
#include <string>

class DtTSFilePrinter : public QORRti::DtPrinter {
 public:
  DtTSFilePrinter();
  // Truncates path; a null path or a file that cannot be opened leaves the printer without a file.
  explicit DtTSFilePrinter(char const* path);
  ~DtTSFilePrinter() override;
  void write(std::string const& text, int level, bool lineEnd) override;
  // A null path changes nothing; otherwise the open file is closed and path opened, truncated.
  virtual void resetFile(char const* path);
  virtual bool isOpen();
  virtual void write(std::string const& text, int level);

 private:
  std::ofstream myFile;
  QORRti::DtMutex myMutex;
};
