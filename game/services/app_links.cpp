/*
 * Loads the two link addresses from a JSON file and turns each into something a browser or store
 * can open. LoadFile passes both fields through Address, which keeps a value that has a scheme and
 * resolves the rest to an existing file. A missing or unusable field fails the whole load.
 */
#include "game/services/app_links.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <filesystem>

#include "engine/core/content_folder.h"
#include "engine/json/json_element.h"
#include "engine/json/json_file.h"

namespace game {
namespace {

// Expects a letter, then letters, digits, "+", "-" or "." up to the first colon. A single letter
// does not count, so "C:/page.html" is taken as a file path.
bool HasScheme(const std::string& address) {
  size_t colon = address.find(':');
  if (colon == std::string::npos || colon < 2) return false;
  for (size_t i = 0; i < colon; ++i) {
    char c = address[i];
    bool ok = std::isalpha(static_cast<unsigned char>(c)) != 0 ||
              (i > 0 && (std::isdigit(static_cast<unsigned char>(c)) != 0 || c == '+' || c == '-' || c == '.'));
    if (!ok) return false;
  }
  return true;
}

std::string Address(const engine::JsonElement& document, const char* field) {
  const nlohmann::json& address = document.Require(field);
  if (!address.is_string()) document.FailField(field, "must be an address or a file name");
  std::string value = address.get<std::string>();
  if (value.empty()) document.FailField(field, "is empty");
  // A control character would reach the browser's command line as part of the address.
  for (unsigned char c : value)
    if (c < 0x20 || c == 0x7F) document.FailField(field, "holds a control character");
  if (HasScheme(value)) return value;
  std::filesystem::path file(document.Where());
  // Relative to the links file's own folder, not the working directory: "privacy.html" beside
  // /game/content/links.json becomes /game/content/privacy.html.
  std::filesystem::path shipped = std::filesystem::absolute(file.parent_path() / value).lexically_normal();
  if (!std::filesystem::exists(shipped)) document.FailField(field, "names " + shipped.string() + ", which does not exist");
  return "file://" + shipped.string();
}

}  // namespace

std::string AppLinks::DefaultPath() { return engine::ContentFolder() + "/links.json"; }

AppLinks AppLinks::LoadFile(const std::string& path) {
  nlohmann::json json = engine::LoadJsonFile(path, {.cannotOpen = "cannot be read", .notJson = "is not valid JSON"});
  engine::JsonElement document(json, path);
  document.RequireObject("must be an object of addresses");
  return AppLinks(Address(document, "privacyPolicy"), Address(document, "store"));
}

}  // namespace game
