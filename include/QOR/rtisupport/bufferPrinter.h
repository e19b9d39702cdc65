#pragma once

#include <QOR/qzutil/qzPrint.h>
#include <QOR/rtisupport/printerBuf.h>

#include <memory>
#include <string>

// A printer that stores what the notify streams hand it in a shared buffer.
class DtBufferPrinter : public QORRti::DtPrinter {
 public:
  explicit DtBufferPrinter(std::shared_ptr<DtPrinterBuf> const& buffer);
  ~DtBufferPrinter() override;
  void write(std::string const& text, int level, bool lineEnd) override;
  // Clears the current buffer, then uses the new one.
  virtual void swapBuffer(std::shared_ptr<DtPrinterBuf> const& buffer);
  // Copies the current entries into the new buffer, clears the current one, then uses the new one.
  virtual void swapAndCopyBuffer(std::shared_ptr<DtPrinterBuf> const& buffer);

 private:
  std::shared_ptr<DtPrinterBuf> myBuffer;
};
