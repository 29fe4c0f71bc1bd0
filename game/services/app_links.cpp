#include "game/services/app_links.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "engine/core/content_folder.h"

namespace game {
namespace {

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

std::string Address(const nlohmann::json& document, const char* field, const std::filesystem::path& file) {
  auto fail = [&](const std::string& problem) {
    return std::runtime_error(file.string() + ": \"" + field + "\" " + problem);
  };
  if (!document.contains(field)) throw fail("is missing");
  if (!document[field].is_string()) throw fail("must be an address or a file name");
  std::string value = document[field].get<std::string>();
  if (value.empty()) throw fail("is empty");
  // A control character would reach the browser's command line as part of the address.
  for (unsigned char c : value)
    if (c < 0x20 || c == 0x7F) throw fail("holds a control character");
  if (HasScheme(value)) return value;
  std::filesystem::path shipped = std::filesystem::absolute(file.parent_path() / value).lexically_normal();
  if (!std::filesystem::exists(shipped)) throw fail("names " + shipped.string() + ", which does not exist");
  return "file://" + shipped.string();
}

}  // namespace

std::string AppLinks::DefaultPath() { return engine::ContentFolder() + "/links.json"; }

AppLinks AppLinks::LoadFile(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error(path + ": cannot be read");
  nlohmann::json document = nlohmann::json::parse(in, nullptr, false);
  if (document.is_discarded()) throw std::runtime_error(path + ": is not valid JSON");
  if (!document.is_object()) throw std::runtime_error(path + ": must be an object of addresses");
  return AppLinks(Address(document, "privacyPolicy", path), Address(document, "store", path));
}

}  // namespace game
