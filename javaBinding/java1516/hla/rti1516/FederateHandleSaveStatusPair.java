package hla.rti1516;

/** A federate and the state of its save. */
public final class FederateHandleSaveStatusPair implements java.io.Serializable {
  private static final long serialVersionUID = 1L;
  public FederateHandle handle;
  public SaveStatus status;

  public FederateHandleSaveStatusPair(FederateHandle handle, SaveStatus status) {
    this.handle = handle;
    this.status = status;
  }

  @Override
  public String toString() {
    return handle + " " + status;
  }
}
