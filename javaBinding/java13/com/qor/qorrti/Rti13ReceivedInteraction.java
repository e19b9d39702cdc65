package com.qor.qorrti;

import hla.rti.ArrayIndexOutOfBounds;
import hla.rti.ReceivedInteraction;
import hla.rti.Region;

/** The parameter values of one received interaction, as the callback's buffer carried them. */
public class Rti13ReceivedInteraction implements ReceivedInteraction {
  private final Rti13ReflectedAttributes myValues;

  Rti13ReceivedInteraction(Rti13Message in) {
    myValues = new Rti13ReflectedAttributes(in);
  }

  @Override
  public int getOrderType() {
    return myValues.order();
  }

  @Override
  public int getParameterHandle(int index) throws ArrayIndexOutOfBounds {
    return myValues.getAttributeHandle(index);
  }

  @Override
  public Region getRegion() {
    return myValues.region();
  }

  @Override
  public int getTransportType() {
    return myValues.transport();
  }

  @Override
  public byte[] getValue(int index) throws ArrayIndexOutOfBounds {
    return myValues.getValue(index);
  }

  @Override
  public int getValueLength(int index) throws ArrayIndexOutOfBounds {
    return myValues.getValueLength(index);
  }

  @Override
  public byte[] getValueReference(int index) throws ArrayIndexOutOfBounds {
    return myValues.getValueReference(index);
  }

  @Override
  public int size() {
    return myValues.size();
  }
}
