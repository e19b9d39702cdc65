package com.qor.qorrti;

import hla.rti.EventRetractionHandle;

/** A retraction handle: the serial number and the federate that sent the message. */
public class Rti13EventRetractionHandle implements EventRetractionHandle {
  private static final long serialVersionUID = 1L;
  final int mySerial;
  final int myFederate;

  public Rti13EventRetractionHandle(int serial, int federate) {
    mySerial = serial;
    myFederate = federate;
  }

  public int getSerialNumber() {
    return mySerial;
  }

  public int getSendingFederate() {
    return myFederate;
  }

  @Override
  public boolean equals(Object other) {
    return other instanceof Rti13EventRetractionHandle && ((Rti13EventRetractionHandle) other).mySerial == mySerial
        && ((Rti13EventRetractionHandle) other).myFederate == myFederate;
  }

  @Override
  public int hashCode() {
    return mySerial * 31 + myFederate;
  }

  @Override
  public String toString() {
    return mySerial + "@" + myFederate;
  }
}
