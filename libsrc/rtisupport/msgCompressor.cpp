#include <QOR/qzutil/qzPrint.h>
#include <QOR/rtisupport/msgCompressor.h>
#include <zlib.h>

#include <cstring>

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
    : myCompressBuffer(bufferSizeFor(maxUncompressedMsgSize)),
      myExpandBuffer(bufferSizeFor(maxUncompressedMsgSize)),
      myReader(reader),
      myLevel(checkedLevel(level)),
      myMaxUncompressedMsgSize(maxUncompressedMsgSize),
      myDeflate(new z_stream_s()),
      myInflate(new z_stream_s()) {
  myDeflateOk = deflateInit2(myDeflate.get(), myLevel, Z_DEFLATED, 15, 8, Z_DEFAULT_STRATEGY) == Z_OK;
  if (!myDeflateOk) QORRti::DtWarn << "Cannot initialize socket compressor." << std::endl;
  myStreamLevel = myLevel;
  myInflateOk = inflateInit(myInflate.get()) == Z_OK;
  if (!myInflateOk) QORRti::DtWarn << "Cannot initialize socket uncompressor." << std::endl;
}

DtMsgCompressor::~DtMsgCompressor() {
  if (myDeflateOk) deflateEnd(myDeflate.get());
  if (myInflateOk) inflateEnd(myInflate.get());
}

bool DtMsgCompressor::compressMsg(char* msg, unsigned long length, char** result, unsigned long& resultLength) {
  *result = nullptr;
  resultLength = 0;
  if (!myDeflateOk) return false;
  char* header = nullptr;
  char* body = nullptr;
  char* trailer = nullptr;
  unsigned long headerLength = 0, bodyLength = 0, trailerLength = 0;
  if (!myReader->getMessageHeader(msg, length, &header, headerLength)) return false;
  if (!myReader->getMessageBody(msg, length, &body, bodyLength) || bodyLength == 0) return false;
  bool hasTrailer = myReader->getMessageTrailer(msg, length, &trailer, trailerLength);
  if (!hasTrailer) trailerLength = 0;
  std::size_t capacity = myCompressBuffer.size();
  if (length > myMaxUncompressedMsgSize || headerLength + trailerLength >= capacity) return false;
  if (myStreamLevel != myLevel) {
    // The stream is in its reset state here, so the new level applies from the first byte.
    if (deflateParams(myDeflate.get(), myLevel, Z_DEFAULT_STRATEGY) == Z_OK) myStreamLevel = myLevel;
  }
  char* out = myCompressBuffer.data();
  std::memcpy(out, header, headerLength);
  std::size_t pos = headerLength;
  // The trailer's room is kept free so that it can always follow the body.
  std::size_t bodyEnd = capacity - trailerLength;
  bool ok = true;
  z_stream_s* z = myDeflate.get();
  z->next_in = reinterpret_cast<Bytef*>(body);
  z->avail_in = static_cast<uInt>(bodyLength);
  while (z->avail_in > 0) {
    z->next_out = reinterpret_cast<Bytef*>(out + pos);
    z->avail_out = static_cast<uInt>(bodyEnd - pos);
    int rc = deflate(z, Z_SYNC_FLUSH);
    if (rc != Z_OK) {
      QORRti::DtWarn << "Error occurred while compressing message." << std::endl;
      ok = false;
      break;
    }
    pos = bodyEnd - z->avail_out;
    if (z->avail_out == 0) {
      QORRti::DtWarn << "Failed to compress message. Ran out of buffer space." << std::endl;
      ok = false;
      break;
    }
  }
  if (ok) {
    if (trailerLength != 0) {
      std::memcpy(out + pos, trailer, trailerLength);
      pos += trailerLength;
    }
    *result = out;
    resultLength = pos;
    myReader->setMessageSize(out, pos, pos);
    myReader->setCompressed(out, pos, true);
  }
  deflateReset(z);
  return ok;
}

bool DtMsgCompressor::isCompressed(char const* msg, unsigned long length) const {
  return myReader->isCompressed(msg, length);
}

bool DtMsgCompressor::uncompressMsg(char* msg, unsigned long length, char** result, unsigned long& resultLength) {
  *result = nullptr;
  resultLength = 0;
  if (!myInflateOk) return false;
  char* header = nullptr;
  char* body = nullptr;
  char* trailer = nullptr;
  unsigned long headerLength = 0, bodyLength = 0, trailerLength = 0;
  if (!myReader->getMessageHeader(msg, length, &header, headerLength)) return false;
  if (!myReader->getMessageBody(msg, length, &body, bodyLength) || bodyLength == 0) return false;
  bool hasTrailer = myReader->getMessageTrailer(msg, length, &trailer, trailerLength);
  if (!hasTrailer) trailerLength = 0;
  std::size_t capacity = myExpandBuffer.size();
  if (headerLength + trailerLength >= capacity) {
    QORRti::DtWarn << "Failed to uncompress message. Ran out of buffer space." << std::endl;
    return false;
  }
  char* out = myExpandBuffer.data();
  std::memcpy(out, header, headerLength);
  std::size_t pos = headerLength;
  std::size_t bodyEnd = capacity - trailerLength;
  bool ok = true;
  z_stream_s* z = myInflate.get();
  z->next_in = reinterpret_cast<Bytef*>(body);
  z->avail_in = static_cast<uInt>(bodyLength);
  while (z->avail_in > 0) {
    z->next_out = reinterpret_cast<Bytef*>(out + pos);
    z->avail_out = static_cast<uInt>(bodyEnd - pos);
    int rc = inflate(z, Z_SYNC_FLUSH);
    if (rc != Z_OK) {
      QORRti::DtWarn << "Error occurred while uncompressing message." << std::endl;
      ok = false;
      break;
    }
    pos = bodyEnd - z->avail_out;
    if (z->avail_out == 0) {
      QORRti::DtWarn << "Failed to uncompress message. Ran out of buffer space." << std::endl;
      ok = false;
      break;
    }
  }
  if (ok) {
    if (trailerLength != 0) {
      std::memcpy(out + pos, trailer, trailerLength);
      pos += trailerLength;
    }
    *result = out;
    resultLength = pos;
    myReader->setMessageSize(out, pos, pos);
    myReader->setCompressed(out, pos, false);
  }
  inflateReset(z);
  return ok;
}

unsigned char DtMsgCompressor::compressionLevel() const { return myLevel; }

void DtMsgCompressor::setCompressionLevel(unsigned char level) { myLevel = checkedLevel(level); }

unsigned long DtMsgCompressor::maxUncompressedMsgSize() const { return myMaxUncompressedMsgSize; }
