/*
 * Passes text on to a shared DtPrinterBuf that can be replaced while in use; without a buffer,
 * writes are dropped. Both swaps clear the old buffer, which other holders of it will notice.
 */
#include <QOR/rtisupport/bufferPrinter.h>

DtBufferPrinter::DtBufferPrinter(std::shared_ptr<DtPrinterBuf> const& buffer) : myBuffer(buffer) {}

DtBufferPrinter::~DtBufferPrinter() {}

void DtBufferPrinter::write(std::string const& text, int level, bool) {
  if (text.empty() || !myBuffer) return;
  myBuffer->write(text, level);
}

void DtBufferPrinter::swapBuffer(std::shared_ptr<DtPrinterBuf> const& buffer) {
  if (myBuffer) myBuffer->clearBuffer();
  myBuffer = buffer;
}

void DtBufferPrinter::swapAndCopyBuffer(std::shared_ptr<DtPrinterBuf> const& buffer) {
  // Must come before the clear, or there would be nothing left to copy.
  if (buffer && myBuffer) *buffer = *myBuffer;
  if (myBuffer) myBuffer->clearBuffer();
  myBuffer = buffer;
}
