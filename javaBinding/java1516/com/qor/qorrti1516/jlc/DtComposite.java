package com.qor.qorrti1516.jlc;

import hla.rti1516.jlc.ByteWrapper;
import hla.rti1516.jlc.DataElement;
import java.util.ArrayList;
import java.util.Collections;
import java.util.Iterator;
import java.util.List;

/** Members one after the other, each padded to its own boundary: the fields of a record, an array's elements. */
abstract class DtComposite extends DtElement {
  private List<DataElement> myMembers = new ArrayList<>();
  // Whether a count of the members, 4 bytes, comes before them.
  private final boolean myCounted;

  DtComposite(boolean counted) {
    myCounted = counted;
  }

  final List<DataElement> members() {
    return myMembers;
  }

  final void replaceMembers(List<DataElement> members) {
    myMembers = members;
  }

  final void addMember(DataElement member, String who) {
    if (member == null)
      throw new NullPointerException(who + ": no element to add (null)");
    myMembers.add(member);
  }

  /** The largest boundary of the members, at least the given one. */
  final int boundaryOver(int least) {
    int boundary = Math.max(1, least);
    for (DataElement member : myMembers) boundary = Math.max(boundary, boundaryOf(member));
    return boundary;
  }

  /** The members' length from a position that is aligned to the composite's boundary. */
  final long membersLength(long position) {
    long at = position;
    for (DataElement member : myMembers) at += padding(at, boundaryOf(member)) + member.getEncodedLength();
    return at - position;
  }

  static int clampLength(long length) {
    if (length > Integer.MAX_VALUE)
      throw new IllegalStateException("data element: the encoding is longer than one byte array");
    return (int) length;
  }

  final void encodeMembers(ByteWrapper wrapper) {
    for (DataElement member : myMembers) {
      padForWrite(wrapper, boundaryOf(member), 0);
      member.encode(wrapper);
    }
  }


  @Override
  public final int getEncodedLength() {
    int count = myCounted ? 4 : 0;
    return clampLength(count + membersLength(count));
  }

  /**
   * Pads to the composite's boundary, writes the count of members where the composite is counted, then the
   * members; a failure puts the wrapper back where it was.
   */
  @Override
  public final void encode(ByteWrapper wrapper) {
    int start = nonNull(wrapper).getPos();
    try {
      padForWrite(wrapper, getOctetBoundary(), myCounted ? 4 : 0);
      if (myCounted) wrapper.putInt(size());
      encodeMembers(wrapper);
    } catch (RuntimeException failed) {
      rewind(wrapper, start);
      throw failed;
    }
  }

  /** Pads to the element's boundary and decodes it. */
  static void decodeMember(ByteWrapper wrapper, DataElement member) {
    padForRead(wrapper, boundaryOf(member), 0);
    member.decode(wrapper);
  }

  public final int size() {
    return myMembers.size();
  }

  public final DataElement get(int index) {
    if (index < 0 || index >= myMembers.size())
      throw new IndexOutOfBoundsException(getClass().getSimpleName() + ": index " + index + " of " + myMembers.size()
          + " elements");
    return myMembers.get(index);
  }

  public final Iterator<DataElement> iterator() {
    return Collections.unmodifiableList(myMembers).iterator();
  }

  @Override
  public String toString() {
    return getClass().getSimpleName() + myMembers;
  }
}
