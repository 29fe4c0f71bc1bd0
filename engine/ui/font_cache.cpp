#include "engine/ui/font_cache.h"

#include <map>
#include <utility>

#include "engine/render/fonts.h"
#include "engine/ui/utf8.h"

namespace engine::ui {
namespace {

// Glyph coverage does not depend on the size; any size answers the question.
constexpr int CoverageQuerySize = 16;

std::map<std::pair<std::string, int>, Font>& OpenFonts() {
  static std::map<std::pair<std::string, int>, Font> fonts;
  return fonts;
}

bool HasEveryGlyph(const Font& font, const std::string& utf8) {
  if (!font.Valid()) return false;
  size_t position = 0;
  while (position < utf8.size()) {
    char32_t code = utf8::Next(utf8, position);
    // Line breaks and other controls are never drawn as glyphs.
    if (code < 0x20) continue;
    if (!Graphics::FontHasGlyph(font, code)) return false;
  }
  return true;
}

}  // namespace

const Font& FontCache::Get(const std::string& path, int pixelSize) {
  auto key = std::make_pair(path, pixelSize);
  auto found = OpenFonts().find(key);
  if (found != OpenFonts().end()) return found->second;
  // A file that fails stays in the map as an invalid font, so it is reported once.
  return OpenFonts().emplace(key, Graphics::LoadFont(path, pixelSize)).first->second;
}

std::string FontCache::ChooseFontPath(const std::string& utf8, bool bold) {
  std::string game = engine::Fonts::GamePath(bold);
  if (HasEveryGlyph(Get(game, CoverageQuerySize), utf8)) return game;
  return engine::Fonts::FallbackPath(bold);
}

bool FontCache::IsFallback(const std::string& path) {
  return path == engine::Fonts::FallbackPath(true) || path == engine::Fonts::FallbackPath(false);
}

void FontCache::Clear() { OpenFonts().clear(); }

}  // namespace engine::ui
