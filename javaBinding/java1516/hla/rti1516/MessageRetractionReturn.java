package hla.rti1516;

/** What a time-stamped send answers: whether a retraction handle was assigned, and the handle. */
public final class MessageRetractionReturn implements java.io.Serializable {
  private static final long serialVersionUID = 1L;
  public boolean retractionHandleIsValid;
  public MessageRetractionHandle handle;

  public MessageRetractionReturn(boolean retractionHandleIsValid, MessageRetractionHandle handle) {
    this.retractionHandleIsValid = retractionHandleIsValid;
    this.handle = handle;
  }
}
