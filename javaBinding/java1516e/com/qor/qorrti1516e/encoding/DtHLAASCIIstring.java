package com.qor.qorrti1516e.encoding;

import hla.rti1516e.encoding.ByteWrapper;
import hla.rti1516e.encoding.EncoderException;
import hla.rti1516e.encoding.HLAASCIIstring;
import java.nio.charset.StandardCharsets;

/**
 * A count, then one octet per character. Octets read as the characters U+0000 to U+00FF, so every octet string
 * comes back unchanged; a character above U+00FF has no octet and is refused rather than replaced.
 */
final class DtHLAASCIIstring extends DtStringValue implements HLAASCIIstring {
  DtHLAASCIIstring(String value) {
    super("HLAASCIIstring", 1, value);
  }

  @Override
  void checkEncodable() throws EncoderException {
    String value = getValue();
    for (int i = 0; i < value.length(); ++i) {
      char c = value.charAt(i);
      if (c > 0xFF) {
        throw new EncoderException(
            String.format("HLAASCIIstring character U+%04X at index %d has no octet", (int) c, i));
      }
    }
  }

  @Override
  void writeUnits(ByteWrapper wrapper) {
    wrapper.put(getValue().getBytes(StandardCharsets.ISO_8859_1));
  }

  @Override
  void readUnits(ByteWrapper wrapper, int count) {
    byte[] octets = new byte[count];
    wrapper.get(octets);
    setValue(new String(octets, StandardCharsets.ISO_8859_1));
  }
}
