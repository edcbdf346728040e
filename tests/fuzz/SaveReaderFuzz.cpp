// libFuzzer target for the save reader: any bytes must end in a record or a clean error,
// and a record once accepted must write and read back to the very same bytes.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "progress/SaveGameStream.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const SaveGameStream::Loaded loaded = SaveGameStream::Deserialise(std::span(data, size));
  if (!loaded.data) {
    return 0;
  }
  const std::vector<std::uint8_t> written = SaveGameStream::Serialise(*loaded.data);
  const SaveGameStream::Loaded again = SaveGameStream::Deserialise(written);
  if (!again.data || again.filledLevels + again.filledAchievements != 0 ||
      SaveGameStream::Serialise(*again.data) != written) {
    std::abort();
  }
  return 0;
}
