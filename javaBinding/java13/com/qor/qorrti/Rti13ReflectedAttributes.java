package com.qor.qorrti;

import hla.rti.ArrayIndexOutOfBounds;
import hla.rti.Region;
import hla.rti.ReflectedAttributes;

/** The values of one reflection, as the callback's buffer carried them. */
public class Rti13ReflectedAttributes implements ReflectedAttributes {
  private final int myTransport;
  private final int myOrder;
  private final Region myRegion;
  private final int[] myHandles;
  private final byte[][] myValues;

  Rti13ReflectedAttributes(Rti13Message in) {
    myTransport = in.getInt();
    myOrder = in.getInt();
    myRegion = Rti13Region.named(in.getLong(), in.getBoolean());
    int count = in.getInt();
    if (count < 0 || count > in.buffer().remaining() / 8)
      throw new IllegalStateException("a count of " + count + " values does not fit in the message buffer");
    myHandles = new int[count];
    myValues = new byte[count][];
    for (int i = 0; i < count; ++i) {
      myHandles[i] = in.getInt();
      myValues[i] = in.getBytes();
    }
  }

  int transport() {
    return myTransport;
  }

  int order() {
    return myOrder;
  }

  Region region() {
    return myRegion;
  }

  void check(int index) throws ArrayIndexOutOfBounds {
    if (index < 0 || index >= myHandles.length)
      throw new ArrayIndexOutOfBounds("index " + index + " of " + myHandles.length + " values");
  }

  @Override
  public int getAttributeHandle(int index) throws ArrayIndexOutOfBounds {
    check(index);
    return myHandles[index];
  }

  @Override
  public int getOrderType(int index) throws ArrayIndexOutOfBounds {
    check(index);
    return myOrder;
  }

  @Override
  public Region getRegion(int index) throws ArrayIndexOutOfBounds {
    check(index);
    return myRegion;
  }

  @Override
  public int getTransportType(int index) throws ArrayIndexOutOfBounds {
    check(index);
    return myTransport;
  }

  @Override
  public byte[] getValue(int index) throws ArrayIndexOutOfBounds {
    check(index);
    return myValues[index].clone();
  }

  @Override
  public int getValueLength(int index) throws ArrayIndexOutOfBounds {
    check(index);
    return myValues[index].length;
  }

  @Override
  public byte[] getValueReference(int index) throws ArrayIndexOutOfBounds {
    check(index);
    return myValues[index];
  }

  @Override
  public int size() {
    return myHandles.length;
  }
}
