package hla.rti1516e;

/** A federate's handle before and after a restore, and how far its restore has come. */
public final class FederateRestoreStatus implements java.io.Serializable {
  private static final long serialVersionUID = 1L;

  public final FederateHandle preRestoreHandle;
  public final FederateHandle postRestoreHandle;
  public final RestoreStatus status;

  public FederateRestoreStatus(FederateHandle preHandle, FederateHandle postHandle, RestoreStatus rs) {
    preRestoreHandle = preHandle;
    postRestoreHandle = postHandle;
    status = rs;
  }

  @Override
  public String toString() {
    return "<" + preRestoreHandle + "," + postRestoreHandle + "," + status + ">";
  }
}
