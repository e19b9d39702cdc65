#include <QOR/assistant/assistantNetStatsTypes.h>

namespace DtAssistantNetStats {

std::vector<unsigned int> saturated(std::uint64_t const* values, std::size_t n, char const* field) {
  constexpr std::uint64_t most = std::numeric_limits<unsigned int>::max();
  std::vector<unsigned int> out;
  out.reserve(n);
  std::size_t clipped = 0;
  for (std::size_t i = 0; i < n; ++i) {
    if (values[i] > most) ++clipped;
    out.push_back(static_cast<unsigned int>(values[i] > most ? most : values[i]));
  }
  if (clipped)
    QORRti::DtWarn << field << ": " << clipped << " running total(s) above " << most
                   << " do not fit the 32-bit field; sent as " << most << "\n";
  return out;
}

}  // namespace DtAssistantNetStats
