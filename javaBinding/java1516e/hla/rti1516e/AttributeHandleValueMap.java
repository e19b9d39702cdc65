package hla.rti1516e;

import hla.rti1516e.encoding.ByteWrapper;
import java.util.Map;

/** Values by handle; a value reference reads a value in place, without copying it. */
public interface AttributeHandleValueMap extends Map<AttributeHandle, byte[]>, java.io.Serializable {
  ByteWrapper getValueReference(AttributeHandle key);

  ByteWrapper getValueReference(AttributeHandle key, ByteWrapper byteWrapper);
}
