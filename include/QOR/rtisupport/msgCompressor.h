#pragma once

#include <QOR/rtisupport/msgBundler.h>

#include <cstdint>
#include <memory>
#include <vector>

struct z_stream_s;

// Deflates the body of one framed message at a time (header and trailer stay readable) and inflates it again;
// every message is a zlib stream of its own, ended by a sync flush.
class DtMsgCompressor {
 public:
  DtMsgCompressor(DtMsgHeaderReaderPtr const& reader, unsigned long maxUncompressedMsgSize, unsigned char level);
  DtMsgCompressor(DtMsgCompressor const&) = delete;
  DtMsgCompressor& operator=(DtMsgCompressor const&) = delete;
  virtual ~DtMsgCompressor();

  // The result points into a buffer of the compressor, valid until the next call of the same operation.
  virtual bool compressMsg(char* msg, unsigned long length, char** result, unsigned long& resultLength);
  virtual bool isCompressed(char const* msg, unsigned long length) const;
  virtual bool uncompressMsg(char* msg, unsigned long length, char** result, unsigned long& resultLength);
  virtual unsigned char compressionLevel() const;
  // Takes effect on the next message compressed.
  virtual void setCompressionLevel(unsigned char level);
  virtual unsigned long maxUncompressedMsgSize() const;
  // Gives the expansion buffer, and the expansion in it, to the caller for the buffer it hands in (of any size,
  // grown at the next expansion): an expansion still in use outlives the next one.
  void exchangeExpandBuffer(std::vector<char>& other) { myExpandBuffer.swap(other); }
  // Bytes the work buffers hold allocated: none until a message is compressed or expanded.
  std::size_t allocatedBytes() const { return myCompressBuffer.capacity() + myExpandBuffer.capacity(); }

  // Size of both work buffers for a largest message size.
  static unsigned long bufferSizeFor(unsigned long maxUncompressedMsgSize);

 private:
  static unsigned char checkedLevel(unsigned char level);
  // Makes the stream (and a buffer large enough for a message of that length) at first use; false when zlib
  // refused the stream.
  bool readyToDeflate(unsigned long length);
  bool readyToInflate();

  std::vector<char> myCompressBuffer;
  std::vector<char> myExpandBuffer;
  DtMsgHeaderReaderPtr myReader;
  std::uint8_t myLevel;
  std::uint64_t myMaxUncompressedMsgSize;
  unsigned long myBufferSize;
  std::unique_ptr<z_stream_s> myDeflate;
  std::unique_ptr<z_stream_s> myInflate;
  bool myDeflateOk = false;
  bool myInflateOk = false;
  std::uint8_t myStreamLevel = 0;
};
