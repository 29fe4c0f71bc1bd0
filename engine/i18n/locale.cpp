/*
 * Holds the shipped languages in one list, built on the first call and handed to every caller by
 * reference.
 */
#include "engine/i18n/locale.h"

namespace engine {

const std::vector<Locale>& ShippedLocales() {
  static const std::vector<Locale> locales = {
      {"en", "English"},  {"de", "Deutsch"}, {"fr", "Français"}, {"es", "Español"}, {"pt-BR", "Português (Brasil)"},
      {"it", "Italiano"}, {"pl", "Polski"},  {"ru", "Русский"},  {"tr", "Türkçe"},  {"uk", "Українська"},
  };
  return locales;
}

}  // namespace engine
