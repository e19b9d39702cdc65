package hla.rti;

/** What the RTI does with a resigning federate's attributes and objects. */
public final class ResignAction {
  public static final int RELEASE_ATTRIBUTES = 1;
  public static final int DELETE_OBJECTS = 2;
  public static final int DELETE_OBJECTS_AND_RELEASE_ATTRIBUTES = 3;
  public static final int NO_ACTION = 4;

  private ResignAction() {}
}
