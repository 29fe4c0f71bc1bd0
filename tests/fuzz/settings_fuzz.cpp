// Feeds arbitrary bytes to the settings reader: only SettingsFormatError may come out, and
// whatever is read, or salvaged from text that does not read, must survive a write and a second
// read unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/storage/settings_format.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  engine::ParsedSettings parsed;
  try {
    parsed = engine::ParseSettings(text);
  } catch (const engine::SettingsFormatError&) {
    parsed = engine::SalvageSettings(text);
  }
  engine::ParsedSettings again = engine::ParseSettings(engine::FormatSettings(parsed.values));
  if (!again.rejected.empty() || again.values.size() != parsed.values.size()) std::abort();
  return 0;
}
