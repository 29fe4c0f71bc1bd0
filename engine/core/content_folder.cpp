/*
 * Keeps the content path in a function-local static, which starts as the build's default on first
 * use.
 */
#include "engine/core/content_folder.h"

#include <utility>

namespace engine {
namespace {

std::string& Folder() {
  static std::string folder = SANDCAT_CONTENT_DIR;
  return folder;
}

}  // namespace

const std::string& ContentFolder() { return Folder(); }

void SetContentFolder(std::string folder) { Folder() = std::move(folder); }

}  // namespace engine
