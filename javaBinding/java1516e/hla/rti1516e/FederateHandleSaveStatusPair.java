package hla.rti1516e;

/** A federate and how far its part of a federation save has come. */
public final class FederateHandleSaveStatusPair implements java.io.Serializable {
  private static final long serialVersionUID = 1L;

  public final FederateHandle handle;
  public final SaveStatus status;

  public FederateHandleSaveStatusPair(FederateHandle fh, SaveStatus ss) {
    handle = fh;
    status = ss;
  }

  @Override
  public String toString() {
    return "<" + handle + "," + status + ">";
  }
}
