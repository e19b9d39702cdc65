#include <QOR/qzutil/qzPrint.h>
#include <QOR/rtisupport/msgCompressor.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>

namespace {

// One framed message cut into its parts; the body is never empty, the trailer may be.
struct DtFramedMsg {
  char* header = nullptr;
  char* body = nullptr;
  char* trailer = nullptr;
  unsigned long headerLength = 0;
  unsigned long bodyLength = 0;
  unsigned long trailerLength = 0;

  // Header and trailer leave room for at least one byte of body in the buffer.
  bool fitsAround(std::vector<char> const& buffer) const { return headerLength + trailerLength < buffer.size(); }
};

bool splitFramedMsg(DtMsgHeaderReader const& reader, char* msg, unsigned long length, DtFramedMsg& framed) {
  if (!reader.getMessageHeader(msg, length, &framed.header, framed.headerLength)) return false;
  if (!reader.getMessageBody(msg, length, &framed.body, framed.bodyLength) || framed.bodyLength == 0) return false;
  if (!reader.getMessageTrailer(msg, length, &framed.trailer, framed.trailerLength)) framed.trailerLength = 0;
  return true;
}

using DtZlibStep = int (*)(z_stream_s*, int);

// Copies the header, runs the body through the stream step into the buffer and appends the trailer; on success
// the result is the rewritten message with its size and compressed flag set. The caller resets the stream.
bool streamBody(DtMsgHeaderReader const& reader, DtFramedMsg const& framed, z_stream_s* z, DtZlibStep step,
                std::vector<char>& buffer, bool compressedFlag, char const* streamError, char const* spaceError,
                char** result, unsigned long& resultLength) {
  char* out = buffer.data();
  std::memcpy(out, framed.header, framed.headerLength);
  std::size_t pos = framed.headerLength;
  // The trailer's room is kept free so that it can always follow the body.
  std::size_t bodyEnd = buffer.size() - framed.trailerLength;
  z->next_in = reinterpret_cast<Bytef*>(framed.body);
  z->avail_in = static_cast<uInt>(framed.bodyLength);
  while (z->avail_in > 0) {
    z->next_out = reinterpret_cast<Bytef*>(out + pos);
    z->avail_out = static_cast<uInt>(bodyEnd - pos);
    if (step(z, Z_SYNC_FLUSH) != Z_OK) {
      QORRti::DtWarn << streamError << std::endl;
      return false;
    }
    pos = bodyEnd - z->avail_out;
    if (z->avail_out == 0) {
      QORRti::DtWarn << spaceError << std::endl;
      return false;
    }
  }
  if (framed.trailerLength != 0) {
    std::memcpy(out + pos, framed.trailer, framed.trailerLength);
    pos += framed.trailerLength;
  }
  *result = out;
  resultLength = pos;
  reader.setMessageSize(out, pos, pos);
  reader.setCompressed(out, pos, compressedFlag);
  return true;
}

}  // namespace

unsigned long DtMsgCompressor::bufferSizeFor(unsigned long maxUncompressedMsgSize) {
  std::uint32_t t = static_cast<std::uint32_t>(maxUncompressedMsgSize) + 12u;
  std::uint32_t m = static_cast<std::uint32_t>(t * 0.001) & ~3u;
  return static_cast<std::uint32_t>(t + m + 4u);
}

unsigned char DtMsgCompressor::checkedLevel(unsigned char level) {
  if (level == 0) {
    QORRti::DtInfo << "Invalid compression level. Must be value from 1-9. Setting to 1." << std::endl;
    return 1;
  }
  if (level > 9) {
    QORRti::DtInfo << "Invalid compression level. Must be value from 1-9. Setting to 9." << std::endl;
    return 9;
  }
  return level;
}

DtMsgCompressor::DtMsgCompressor(DtMsgHeaderReaderPtr const& reader, unsigned long maxUncompressedMsgSize,
                                 unsigned char level)
    : myReader(reader),
      myLevel(checkedLevel(level)),
      myMaxUncompressedMsgSize(maxUncompressedMsgSize),
      myBufferSize(bufferSizeFor(maxUncompressedMsgSize)) {}

DtMsgCompressor::~DtMsgCompressor() {
  if (myDeflateOk) deflateEnd(myDeflate.get());
  if (myInflateOk) inflateEnd(myInflate.get());
}

// The streams and buffers are made at first use: every connection has a compressor, few of them compress, and a
// deflate stream alone takes a quarter of a megabyte (issue 32: idle connections must not hold megabytes each).
bool DtMsgCompressor::readyToDeflate(unsigned long length) {
  if (!myDeflate) {
    myDeflate.reset(new z_stream_s());
    myDeflateOk = deflateInit2(myDeflate.get(), myLevel, Z_DEFLATED, 15, 8, Z_DEFAULT_STRATEGY) == Z_OK;
    if (!myDeflateOk) QORRti::DtWarn << "Cannot initialize socket compressor." << std::endl;
    myStreamLevel = myLevel;
  }
  if (!myDeflateOk) return false;
  // Room for twice this message's worst case, grown by doubling up to the buffer for the largest message.
  unsigned long needed = std::min(2 * bufferSizeFor(length) + 64, myBufferSize);
  if (myCompressBuffer.size() < needed)
    myCompressBuffer.resize(std::min(myBufferSize, std::max<unsigned long>(needed, 2 * myCompressBuffer.size())));
  return true;
}

bool DtMsgCompressor::readyToInflate() {
  if (!myInflate) {
    myInflate.reset(new z_stream_s());
    myInflateOk = inflateInit(myInflate.get()) == Z_OK;
    if (!myInflateOk) QORRti::DtWarn << "Cannot initialize socket uncompressor." << std::endl;
  }
  if (!myInflateOk) return false;
  // An expansion's size is known only once it is done: the buffer is the one for the largest message.
  if (myExpandBuffer.size() < myBufferSize) myExpandBuffer.resize(myBufferSize);
  return true;
}

bool DtMsgCompressor::compressMsg(char* msg, unsigned long length, char** result, unsigned long& resultLength) {
  *result = nullptr;
  resultLength = 0;
  DtFramedMsg framed;
  if (!splitFramedMsg(*myReader, msg, length, framed)) return false;
  if (length > myMaxUncompressedMsgSize || !readyToDeflate(length) || !framed.fitsAround(myCompressBuffer))
    return false;
  if (myStreamLevel != myLevel) {
    // The stream is in its reset state here, so the new level applies from the first byte.
    if (deflateParams(myDeflate.get(), myLevel, Z_DEFAULT_STRATEGY) == Z_OK) myStreamLevel = myLevel;
  }
  bool ok = streamBody(*myReader, framed, myDeflate.get(), deflate, myCompressBuffer, true,
                       "Error occurred while compressing message.",
                       "Failed to compress message. Ran out of buffer space.", result, resultLength);
  deflateReset(myDeflate.get());
  return ok;
}

bool DtMsgCompressor::isCompressed(char const* msg, unsigned long length) const {
  return myReader->isCompressed(msg, length);
}

bool DtMsgCompressor::uncompressMsg(char* msg, unsigned long length, char** result, unsigned long& resultLength) {
  *result = nullptr;
  resultLength = 0;
  DtFramedMsg framed;
  if (!splitFramedMsg(*myReader, msg, length, framed)) return false;
  if (!readyToInflate()) return false;
  if (!framed.fitsAround(myExpandBuffer)) {
    QORRti::DtWarn << "Failed to uncompress message. Ran out of buffer space." << std::endl;
    return false;
  }
  bool ok = streamBody(*myReader, framed, myInflate.get(), inflate, myExpandBuffer, false,
                       "Error occurred while uncompressing message.",
                       "Failed to uncompress message. Ran out of buffer space.", result, resultLength);
  inflateReset(myInflate.get());
  return ok;
}

unsigned char DtMsgCompressor::compressionLevel() const { return myLevel; }

void DtMsgCompressor::setCompressionLevel(unsigned char level) { myLevel = checkedLevel(level); }

unsigned long DtMsgCompressor::maxUncompressedMsgSize() const { return myMaxUncompressedMsgSize; }
