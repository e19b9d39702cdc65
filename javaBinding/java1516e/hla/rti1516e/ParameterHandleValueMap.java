package hla.rti1516e;

import hla.rti1516e.encoding.ByteWrapper;
import java.util.Map;

/** Values by handle; a value reference reads a value in place, without copying it. */
public interface ParameterHandleValueMap extends Map<ParameterHandle, byte[]>, java.io.Serializable {
  ByteWrapper getValueReference(ParameterHandle key);

  ByteWrapper getValueReference(ParameterHandle key, ByteWrapper byteWrapper);
}
