package com.qor.qorrti1516e.encoding;

import hla.rti1516e.encoding.ByteWrapper;
import hla.rti1516e.encoding.DataElement;
import hla.rti1516e.encoding.DecoderException;
import hla.rti1516e.encoding.EncoderException;
import java.util.List;

/** Members one after the other, each padded to its own octet boundary: the body of arrays and records. */
final class DtComposite {
  private DtComposite() {}

  /** The length from a start position, the padding of each member included. */
  static long lengthOf(List<? extends DataElement> members, long start) {
    long length = start;
    for (DataElement member : members) {
      length += DtElement.padding(length, DtElement.boundaryOf(member)) + member.getEncodedLength();
    }
    return length;
  }

  /**
   * Pads to the composite's boundary, writes the count of the members when asked, then the members. On a
   * failure the wrapper is put back where it stood.
   */
  static void encode(ByteWrapper wrapper, int boundary, boolean counted, List<? extends DataElement> members)
      throws EncoderException {
    int start = wrapper.getPos();
    try {
      DtElement.writePadding(wrapper, boundary);
      if (counted) {
        DtElement.room(wrapper, 4);
        wrapper.putInt(members.size());
      }
      for (DataElement member : members) {
        DtElement.writePadding(wrapper, DtElement.boundaryOf(member));
        member.encode(wrapper);
      }
    } catch (EncoderException failure) {
      DtElement.rewind(wrapper, start);
      throw failure;
    } catch (IndexOutOfBoundsException failure) {
      // An element of the caller's own class wrote past the window.
      DtElement.rewind(wrapper, start);
      throw DtElement.noRoom(failure);
    }
  }

  static void decodeAll(List<? extends DataElement> members, ByteWrapper wrapper) throws DecoderException {
    for (DataElement member : members) decodeOne(member, wrapper);
  }

  static void decodeOne(DataElement member, ByteWrapper wrapper) throws DecoderException {
    DtElement.skipPadding(wrapper, DtElement.boundaryOf(member));
    member.decode(wrapper);
  }
}
