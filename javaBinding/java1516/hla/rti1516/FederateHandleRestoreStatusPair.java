package hla.rti1516;

/** A federate and the state of its restore. */
public final class FederateHandleRestoreStatusPair implements java.io.Serializable {
  private static final long serialVersionUID = 1L;
  public FederateHandle handle;
  public RestoreStatus status;

  public FederateHandleRestoreStatusPair(FederateHandle handle, RestoreStatus status) {
    this.handle = handle;
    this.status = status;
  }

  @Override
  public String toString() {
    return handle + " " + status;
  }
}
