// Feeds arbitrary bytes to the strings file reader: it never throws, every problem names the
// file, and every entry kept is one a bracketed template key can reach, with a text to show.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/i18n/string_table_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  engine::StringTableFile file = engine::StringTableFile::Parse(text, "strings/de.json", "de");
  for (const std::string& problem : file.Problems)
    if (problem.find("strings/de.json") == std::string::npos) std::abort();
  for (const auto& [table, entries] : file.Tables)
    for (const auto& [key, value] : entries)
      if (key.empty() || key.find(']') != std::string::npos || value.empty()) std::abort();
  return 0;
}
