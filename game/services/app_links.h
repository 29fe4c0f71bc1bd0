// The addresses the game hands to the system's browser or store: its privacy page and its store
// page. They are content (content/links.json), so a store build can point elsewhere:
//
//   {"privacyPolicy": "privacy.html",
//    "store": "https://play.google.com/store/apps/details?id=io.sandcat.game"}
//
// An address with a scheme ("https:", "market:", "file:") is taken as it stands; a plain path is a
// file shipped in the content folder and becomes a file: address.
#pragma once

#include <string>

namespace game {

class AppLinks {
 public:
  AppLinks() = default;
  AppLinks(std::string privacyPolicyUrl, std::string storeUrl)
      : _privacyPolicyUrl(std::move(privacyPolicyUrl)), _storeUrl(std::move(storeUrl)) {}

  // Throws std::runtime_error naming the file and the field.
  static AppLinks LoadFile(const std::string& path);
  static std::string DefaultPath();

  // Empty when the file could not give one.
  const std::string& PrivacyPolicyUrl() const { return _privacyPolicyUrl; }
  const std::string& StoreUrl() const { return _storeUrl; }

 private:
  std::string _privacyPolicyUrl;
  std::string _storeUrl;
};

}  // namespace game
